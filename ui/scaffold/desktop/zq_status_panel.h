#pragma once

// The footer component that shows the active application's status lines and
// a pop-up with a bar for each long operation's progress (the book-keeping is
// ZQStatusLines'). It takes the free width of the footer row. Tag
// "zq-status-panel".

#include <map>
#include <memory>
#include <string>

#include "engine/async/lifetime_guard.h"
#include "engine/view/listenable.h"
#include "engine/view/overlay.h"
#include "engine/view/view.h"
#include "ui/scaffold/desktop/zq_status_lines.h"
#include "ui/scaffold/models/zq_scaffold_model.h"

namespace tavrix {

class EventBus;
class PopupProgressEvent;
class StatusMessageEvent;
class UserIsImpersonatingEvent;
class ZQApplicationActivateEvent;
class ZQApplicationStoppedEvent;

class ZQStatusPanel final : public engine::view::StatefulView {
 public:
  explicit ZQStatusPanel(engine::view::KeyPtr key = {}) : StatefulView(std::move(key)) {}
  std::unique_ptr<engine::view::StateBase> createState() const override;

  // The most width the status line claims from its neighbours; a longer
  // line fades out at its end.
  static constexpr double kLineRoom = 480;
};

namespace detail {

class ZQStatusPanelState final : public engine::view::State<ZQStatusPanel> {
 public:
  void initState() override;
  void dispose() override;
  engine::view::ViewPtr build(engine::view::BuildContext& context) override;

  void EB_UserIsImpersonating(const UserIsImpersonatingEvent& event);
  void EB_StatusMessage(const StatusMessageEvent& event);
  void EB_ApplicationActivate(const ZQApplicationActivateEvent& event);
  void EB_ApplicationStopped(const ZQApplicationStoppedEvent& event);
  void EB_PopupProgressEvent(const PopupProgressEvent& event);

  const std::string& message() const { return lines_.text(); }

 private:
  struct Popup {
    engine::view::ToastHandle toast;
    std::shared_ptr<engine::view::ValueNotifier<int>> percent;
  };
  // Closes the pop-ups on screen and forgets them.
  void closePopups();
  engine::view::ToastPlace popupPlace() const;

  std::shared_ptr<EventBus> bus_;
  std::shared_ptr<ZQScaffoldModel> scaffold_;
  engine::view::ListenerBinding<ZQScaffoldModel> scaffoldListening_;
  ZQStatusLines lines_;
  std::map<std::string, Popup> popups_;
  engine::async::LifetimeGuard guard_;
};

}  // namespace detail

}  // namespace tavrix
