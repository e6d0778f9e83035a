#pragma once

// The modal slide-out that sets one metadata field on many records at once:
// the search and the field list, the field-set and uniform-value switches
// with the paste button, the uniform editor's form, the progress of a run,
// the table of records with their current and new values (or each record's
// editor), and Validate, Cancel and Save. The work is
// ZQBatchRecordEditorModel's; the view shows it and forwards the input.

#include "appkit/slideouts/zq_launched_slideout.h"

namespace tavrix {

class ZQBatchRecordEditorSlideout final : public ZQLaunchedSlideout<ZQBatchRecordEditorSlideout> {
 public:
  using ZQLaunchedSlideout::ZQLaunchedSlideout;

  std::unique_ptr<engine::view::StateBase> createState() const override;
  // "Edit multiple records".
  ZQCaptionFunction caption(engine::view::BuildContext& context) const override {
    return zqFixedCaption(&TavrixText::editMultipleRecords);
  }
};

}  // namespace tavrix
