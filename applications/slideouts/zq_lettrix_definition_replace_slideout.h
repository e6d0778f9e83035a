#pragma once

// The modal slide-out that gives many files one template: the form with the
// template file, the option "Only existing PDF templates" and the parent
// folder's context, the chosen template's type, the progress of the run,
// and Process and Cancel. The run is ZQLettrixDefinitionReplaceRun's.

#include <memory>

#include "core/values/value.h"
#include "engine/view/view.h"
#include "ui/scaffold/applications/zq_application_component_mixin.h"

namespace tavrix {

class ZQLettrixDefinitionReplaceSlideout final : public engine::view::StatefulView,
                                                 public ZQApplicationComponentMixin {
 public:
  ZQLettrixDefinitionReplaceSlideout(engine::view::KeyPtr key, ValueMapPtr parameters)
      : StatefulView(std::move(key)), parameters(std::move(parameters)) {}
  static engine::view::ViewPtr create(const engine::view::KeyPtr& key, const ValueMapPtr& parameters);

  std::unique_ptr<engine::view::StateBase> createState() const override;
  // "Replace template".
  ZQCaptionFunction caption(engine::view::BuildContext& context) const override;

  const ValueMapPtr parameters;
};

}  // namespace tavrix
