#pragma once

// The footer component that shows pop-up notifications and alerts as toasts
// over the window, one at a time (a new toast closes the one showing). A
// notification's detail is a link that opens the file only under the rule of
// ZQNotificationTexts::isDownloadLink. In the footer it shows an icon of the
// last severity while a user is signed in. Tag "zq-notifications".

#include <memory>

#include "core/types/error_severity.h"
#include "engine/async/lifetime_guard.h"
#include "engine/view/listenable.h"
#include "engine/view/overlay.h"
#include "engine/view/view.h"
#include "ui/scaffold/desktop/zq_long_press.h"

namespace tavrix {

class AlertEvent;
class EventBus;
class PopupNotificationEvent;
class ZQUserInfoModel;

class ZQNotifications final : public engine::view::StatefulView {
 public:
  explicit ZQNotifications(engine::view::KeyPtr key = {}) : StatefulView(std::move(key)) {}
  std::unique_ptr<engine::view::StateBase> createState() const override;
};

namespace detail {

class ZQNotificationsState final : public engine::view::State<ZQNotifications> {
 public:
  void initState() override;
  void dispose() override;
  engine::view::ViewPtr build(engine::view::BuildContext& context) override;

  void EB_Alert(const AlertEvent& event);
  void EB_Notification(const PopupNotificationEvent& event);

  ErrorSeverity lastSeverity() const { return severity_; }

 private:
  void show(engine::view::ViewPtr content, bool centred = false);
  void demonstrate();

  std::shared_ptr<EventBus> bus_;
  std::shared_ptr<ZQUserInfoModel> user_;
  engine::view::ListenerBinding<ZQUserInfoModel> listening_;
  ErrorSeverity severity_ = ErrorSeverity::none;
  engine::view::ToastHandle toast_;
  ZQLongPress press_;
  engine::async::LifetimeGuard guard_;
};

}  // namespace detail

}  // namespace tavrix
