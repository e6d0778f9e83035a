#pragma once

// The running applications of the applications store as tabs: one tab per
// application, the active application's component below them, and a close
// button for the active application. A tab change is reported to the store
// and announced on the bus: ZQApplicationTabChangedEvent, then
// ZQApplicationDeactivateEvent for the application that was active and
// ZQApplicationActivateEvent for the new one. The container also answers
// the caption requests of the applications and slide-outs it shows.
//
// It rebuilds on the turn after the store changes (a turn's changes make one
// rebuild) and whenever the scaffold model notifies. The close button shows
// while applications run, the active one has no slide-out open, tabs are
// shown and the drawer is not fixed.

#include <functional>
#include <memory>
#include <string>

#include "engine/async/timer.h"
#include "engine/view/listenable.h"
#include "engine/view/focus_node.h"
#include "engine/view/params_view.h"
#include "engine/view/view.h"
#include "ui/scaffold/applications/zq_application_events.h"

namespace tavrix {

class EventBus;
class ZQApplicationsStore;

struct ZQTabbedApplicationContainerParams {
  engine::view::KeyPtr key{};
  // The close button's tooltip ("Close active application").
  std::function<std::string()> tooltip{};
};

class ZQTabbedApplicationContainer final
    : public engine::view::ParamsView<ZQTabbedApplicationContainer, ZQTabbedApplicationContainerParams,
                                      engine::view::StatefulView> {
 public:
  using ParamsView::ParamsView;
  std::unique_ptr<engine::view::StateBase> createState() const override;

  // The close button's distance from the right edge.
  static constexpr double kCloseRight = 20;
};

class ZQTabbedApplicationContainerState final : public engine::view::State<ZQTabbedApplicationContainer> {
 public:
  void initState() override;
  engine::view::ViewPtr build(engine::view::BuildContext& context) override;
  void dispose() override;

  // The close button: stops the active application.
  void ON_Close();
  // The tab view moved to index.
  void ON_TabIndexChanged(int index);

 private:
  void ON_ApplicationsStoreChanged();
  void EB_ApplicationCaptionRequest(const ZQApplicationCaptionRequestEvent& event);
  // In a micro-task, fires E with the active application's description.
  template <class E>
  void fireForActiveApp();
  void doDeactivateApp();
  void doActivateApp();
  void doNotifyTabChanged();

  // After an application that held the keyboard focus went: the focus to
  // the application that is active now, or to the scaffold's bar.
  void doKeepFocus();

  std::shared_ptr<ZQApplicationsStore> store_;
  std::shared_ptr<EventBus> bus_;
  engine::view::ListenerId listener_ = 0;
  engine::async::ScopedTimer rebuild_;
  std::shared_ptr<engine::view::FocusNode> focus_ = std::make_shared<engine::view::FocusNode>();
  std::size_t shown_ = 0;
  bool refocus_ = false;
};

}  // namespace tavrix
