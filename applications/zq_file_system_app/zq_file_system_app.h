#pragma once

// The file system application: the folder tree beside the files of the
// selected folder, the breadcrumb and the search fields in the app bar, the
// drawer of commands, the action button and the slide-out area. Registered
// as "zq-file-system-app"; the state (zq_file_system_app_state.h) decides,
// this view shows it and forwards what the user does.

#include <memory>

#include "core/values/value.h"
#include "engine/view/view.h"
#include "ui/scaffold/applications/zq_application_component_mixin.h"

namespace tavrix {

class ZQFileSystemApp final : public engine::view::StatefulView, public ZQApplicationComponentMixin {
 public:
  ZQFileSystemApp(engine::view::KeyPtr key, ValueMapPtr parameters)
      : StatefulView(std::move(key)), parameters(std::move(parameters)) {}
  static engine::view::ViewPtr create(const engine::view::KeyPtr& key, const ValueMapPtr& parameters);

  std::unique_ptr<engine::view::StateBase> createState() const override;
  ZQCaptionFunction caption(engine::view::BuildContext& context) const override;

  // The description of this running application in its map form.
  const ValueMapPtr parameters;
};

}  // namespace tavrix
