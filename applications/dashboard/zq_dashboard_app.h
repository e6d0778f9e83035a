#pragma once

// The dashboard application ("zq-dashboard-app"): a tab of small status
// components side by side, which its payload names by their tags. The
// registry creates each component once, when the dashboard starts; they
// refresh by their own timers and on ZQDashboardUpdateRequestEvent, which
// the dashboard fires whenever a dashboard tab is activated or the language
// changes. A slide-out opened into the dashboard shows at its right, and
// keeps its contents while it closes.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "appkit/frame/zq_application_frame.h"
#include "appkit/frame/zq_application_view.h"
#include "applications/dashboard/zq_dashboard_app_payload.h"
#include "engine/view/key.h"
#include "engine/view/listenable.h"
#include "engine/view/view.h"
#include "ui/scaffold/applications/zq_application_events.h"

namespace tavrix {

class EventBus;
class ZQDashboardWeekCommands;
namespace material {
class ZQLocaleModel;
}

class ZQDashboardApp final : public ZQApplicationView<ZQDashboardApp> {
 public:
  // parameters: the launched description in its map form (its "payload"
  // holds the payload's text), or none.
  using ZQApplicationView::ZQApplicationView;

  std::unique_ptr<engine::view::StateBase> createState() const override;
  // "Dashboard" in both languages.
  ZQCaptionFunction caption(engine::view::BuildContext& context) const override;
};

namespace detail {

class ZQDashboardAppState final : public engine::view::State<ZQDashboardApp> {
 public:
  void initState() override;
  void dispose() override;
  engine::view::ViewPtr build(engine::view::BuildContext& context) override;

  void EB_ApplicationActivated(const ZQApplicationActivateEvent& event);
  void ON_LocaleChanged();

  // For tests.
  const std::optional<ZQDashboardAppPayload>& payload() const { return payload_; }
  std::size_t widgetCount() const { return widgets_.size(); }
  bool slideoutOpen() const;

 private:
  void fireUpdateRequest() const;

  std::optional<ZQDashboardAppPayload> payload_;
  std::vector<engine::view::ViewPtr> widgets_;
  std::shared_ptr<EventBus> eventbus_;
  engine::view::ListenerBinding<material::ZQLocaleModel> localeModel_;
  std::string shownLocale_;
  std::unique_ptr<ZQApplicationFrame> frame_;
  // Over the frame's runner: handed to the week cards.
  std::shared_ptr<ZQDashboardWeekCommands> weekCommands_;
};

}  // namespace detail

}  // namespace tavrix
