#pragma once

// The one upload dialog: the maximum size per file, the target folder, a
// skip-existing box, a counter with a bar and the log of the run, over the
// drop zone; Browse, a spinner and Cancel (while a run goes on) or Close in
// the footer. The drop zone and the browse button upload; the dialog's run
// (ZQFileUploadDialogRun) keeps what they report. It closes with "true".
//
//   ZQFileUploadDialog::show(context, {.folderId = folder}).then(...);
//
// Registered as the upload dialog of ZQMetadataTabMediaParts when the
// library is loaded.

#include <memory>
#include <string>

#include "appkit/dialogs/zq_file_upload_dialog_run.h"
#include "engine/async/future.h"
#include "engine/view/params_view.h"
#include "engine/view/view.h"
#include "metadata/zq_metadata_tab_media.h"

namespace tavrix {

struct ZQFileUploadDialogViewParams {
  engine::view::KeyPtr key{};
  ZQFileUploadDialogParams dialog{};
  ZQFileUploadDialogServices services{};
};

class ZQFileUploadDialog final
    : public engine::view::ParamsView<ZQFileUploadDialog, ZQFileUploadDialogViewParams, engine::view::StatefulView> {
 public:
  using ParamsView::ParamsView;
  std::unique_ptr<engine::view::StateBase> createState() const override;

  static constexpr double kHeight = 680;
  static constexpr double kLabelWidth = 150;
  static constexpr double kDataWidth = 675;
  static constexpr double kBarWidth = 150;
  static constexpr double kLogMinHeight = 42;
  static constexpr double kLogMaxHeight = 224;
  // The answer of the Close button.
  static constexpr const char* kClosed = "true";

  // Shown modally over a barrier that a click does not close, with the
  // services of the caller's place.
  static engine::async::Future<std::string> show(engine::view::BuildContext& context, const ZQFileUploadDialogParams& p);
};

}  // namespace tavrix
