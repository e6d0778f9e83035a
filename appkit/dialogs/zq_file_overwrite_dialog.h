#pragma once

// The question asked when a file is to be placed in a folder that holds a
// file of its name: the source and target places, the name to copy under
// (checked against the service as it is typed, or suggested), and Cancel,
// Rename, Overwrite and Skip, with "Apply to all" when the operation has
// more than one file. The dialog only decides; the caller carries it out.
//
//   ZQFileOverwriteDialog::show(context, kept.copyWith(file, from, to), fileCount)
//       .then([](const std::optional<ZQFileOverwriteDialogPayload>& answer) { ... });

#include <memory>
#include <optional>

#include "appkit/dialogs/zq_file_overwrite_dialog_model.h"
#include "appkit/dialogs/zq_file_overwrite_dialog_payload.h"
#include "engine/async/future.h"
#include "engine/view/params_view.h"
#include "engine/view/view.h"

namespace tavrix {

struct ZQFileOverwriteDialogParams {
  engine::view::KeyPtr key{};
  ZQFileOverwriteDialogPayload payload{};
  // The number of files in the operation.
  int fileCount = 1;
  ZQFileOverwriteDialogServices services{};
};

class ZQFileOverwriteDialog final
    : public engine::view::ParamsView<ZQFileOverwriteDialog, ZQFileOverwriteDialogParams, engine::view::StatefulView> {
 public:
  using ParamsView::ParamsView;
  std::unique_ptr<engine::view::StateBase> createState() const override;

  // Wider than the form layout's slide-out, as its data column is.
  static constexpr double kExtraWidth = 160;
  static constexpr double kHeight = 340;
  // The name input is this much narrower than the usual data column.
  static constexpr double kInputNarrower = 100;

  // Shown modally over a barrier that a click does not close, with the
  // services of the caller's place; gives the decision (none only when the
  // dialog was taken away without one).
  static engine::async::Future<std::optional<ZQFileOverwriteDialogPayload>> show(
      engine::view::BuildContext& context, ZQFileOverwriteDialogPayload payload, int fileCount);
};

}  // namespace tavrix
