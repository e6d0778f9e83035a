#pragma once

// The screens of the two imports over their runs (zq_import_runs.h): the
// spreadsheet import slide-out and the JSON import application, each a
// column of form rows (size, target, definition and options, files, the
// spinner and the status table while processing, the result) over a footer
// of Browse, Import and (the slide-out) Close.

#include <memory>

#include "appkit/slideouts/zq_launched_slideout.h"

namespace tavrix {

class ZQImportStatusModel;

// The counts of the model's latest talkback under their headings, 105 high.
engine::view::ViewPtr importStatusStrip(const std::shared_ptr<ZQImportStatusModel>& model);

class ZQSpreadsheetImportSlideout final : public ZQLaunchedSlideout<ZQSpreadsheetImportSlideout> {
 public:
  using ZQLaunchedSlideout::ZQLaunchedSlideout;
  static engine::view::ViewPtr fromMap(const engine::view::KeyPtr& key, const ValueMapPtr& parameters) {
    return create(key, parameters);
  }
  std::unique_ptr<engine::view::StateBase> createState() const override;
  ZQCaptionFunction caption(engine::view::BuildContext& context) const override;
};

class ZQJsonImportApp final : public ZQLaunchedSlideout<ZQJsonImportApp> {
 public:
  using ZQLaunchedSlideout::ZQLaunchedSlideout;
  static engine::view::ViewPtr fromMap(const engine::view::KeyPtr& key, const ValueMapPtr& parameters) {
    return create(key, parameters);
  }
  std::unique_ptr<engine::view::StateBase> createState() const override;
  ZQCaptionFunction caption(engine::view::BuildContext& context) const override;
};

}  // namespace tavrix
