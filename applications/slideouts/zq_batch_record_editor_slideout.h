#pragma once

// The modal slide-out that sets one metadata field on many records at once:
// the search and the field list, the field-set and uniform-value switches
// with the paste button, the uniform editor's form, the progress of a run,
// the table of records with their current and new values (or each record's
// editor), and Validate, Cancel and Save. The work is
// ZQBatchRecordEditorModel's; the view shows it and forwards the input.

#include <memory>

#include "core/values/value.h"
#include "engine/view/view.h"
#include "ui/scaffold/applications/zq_application_component_mixin.h"

namespace tavrix {

class ZQBatchRecordEditorSlideout final : public engine::view::StatefulView, public ZQApplicationComponentMixin {
 public:
  ZQBatchRecordEditorSlideout(engine::view::KeyPtr key, ValueMapPtr parameters)
      : StatefulView(std::move(key)), parameters(std::move(parameters)) {}
  static engine::view::ViewPtr create(const engine::view::KeyPtr& key, const ValueMapPtr& parameters);

  std::unique_ptr<engine::view::StateBase> createState() const override;
  // "Edit multiple records".
  ZQCaptionFunction caption(engine::view::BuildContext& context) const override;

  const ValueMapPtr parameters;
};

}  // namespace tavrix
