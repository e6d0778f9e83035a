#pragma once

// The slide-out in which one folder record is edited, or a new folder before
// it exists: the metadata container in edit mode with the parent folder's
// context, the user groups and the users, each validation error beside its
// field, and Validate, Cancel and Save in the footer. The rounds are
// ZQFolderRecordEditorRound's.

#include <memory>

#include "core/values/value.h"
#include "engine/view/view.h"
#include "ui/scaffold/applications/zq_application_component_mixin.h"

namespace tavrix {

class ZQFolderRecordEditorSlideout final : public engine::view::StatefulView, public ZQApplicationComponentMixin {
 public:
  ZQFolderRecordEditorSlideout(engine::view::KeyPtr key, ValueMapPtr parameters)
      : StatefulView(std::move(key)), parameters(std::move(parameters)) {}
  static engine::view::ViewPtr create(const engine::view::KeyPtr& key, const ValueMapPtr& parameters);

  std::unique_ptr<engine::view::StateBase> createState() const override;
  // "Folder '<name>'" for a payload folder with an id, else "Folder".
  ZQCaptionFunction caption(engine::view::BuildContext& context) const override;

  // The slide-out's description; none: a new folder.
  const ValueMapPtr parameters;
};

}  // namespace tavrix
