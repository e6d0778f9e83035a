#pragma once

// The administration tools ("zq-admin-app"): maintenance mode, the update
// runs of the server and of its scripts with their progress, the server's
// restart and the list of scheduled jobs, over a log panel. The behaviour
// is ZQAdminAppModel's; the view asks before each tool and shows the log.

#include <memory>

#include "core/values/value.h"
#include "engine/view/view.h"
#include "ui/scaffold/applications/zq_application_component_mixin.h"

namespace tavrix {

class ZQAdminApp final : public engine::view::StatefulView, public ZQApplicationComponentMixin {
 public:
  explicit ZQAdminApp(engine::view::KeyPtr key) : StatefulView(std::move(key)) {}
  static engine::view::ViewPtr fromMap(const engine::view::KeyPtr& key, const ValueMapPtr& parameters);

  std::unique_ptr<engine::view::StateBase> createState() const override;
  // "Admin tools" in both languages.
  ZQCaptionFunction caption(engine::view::BuildContext& context) const override;
};

}  // namespace tavrix
