#pragma once

// The administration tools ("zq-admin-app"): maintenance mode, the update
// runs of the server and of its scripts with their progress, the server's
// restart and the list of scheduled jobs, over a log panel. The behaviour
// is ZQAdminAppModel's; each button runs its command (commands/) on the
// frame's runner, which asks through the view's question dialog; the view
// shows the log.

#include <memory>

#include "appkit/frame/zq_application_view.h"

namespace tavrix {

class ZQAdminApp final : public ZQApplicationView<ZQAdminApp> {
 public:
  using ZQApplicationView::ZQApplicationView;

  std::unique_ptr<engine::view::StateBase> createState() const override;
  // "Admin tools" in both languages.
  ZQCaptionFunction caption(engine::view::BuildContext& context) const override;
};

}  // namespace tavrix
