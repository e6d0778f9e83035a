#pragma once

// The modal slide-out that gives many files one template: the form with the
// template file, the option "Only existing PDF templates" and the parent
// folder's context, the chosen template's type, the progress of the run,
// and Process and Cancel. The run is ZQLettrixDefinitionReplaceRun's.

#include "appkit/slideouts/zq_launched_slideout.h"

namespace tavrix {

class ZQLettrixDefinitionReplaceSlideout final : public ZQLaunchedSlideout<ZQLettrixDefinitionReplaceSlideout> {
 public:
  using ZQLaunchedSlideout::ZQLaunchedSlideout;

  std::unique_ptr<engine::view::StateBase> createState() const override;
  // "Replace template".
  ZQCaptionFunction caption(engine::view::BuildContext& context) const override {
    return zqFixedCaption(&TavrixText::replaceTemplate);
  }
};

}  // namespace tavrix
