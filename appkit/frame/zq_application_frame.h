#pragma once

// The shell that an application's view stands in, written once: the
// application's description with the providers every application reads,
// the services it hands its model (launch under the application's id, open
// and close the drawer, report a failure, save a text into the downloads
// folder, the time stamp of file names, the fields hidden in a view type), the rebuild when a child of the application starts
// or stops, and the scaffold around the application's own body with the
// slide-out area. The area shows the child slide-out that the applications
// store records for the application (the last one while it closes) and
// closes when that child stops, also while the drawer is open beside it.
// The frame owns the one runner of the application's commands (over the
// client, bus and user above the view); the view gives it the way the
// application asks a question and shows itself busy.
//
// The view keeps the frame as a member made in initState and builds
// through it:
//
//   frame_ = std::make_unique<ZQApplicationFrame>(context(), ZQApplicationFrame::infoOf(view().parameters),
//                                                 guard().bind([this] { setState({}); }));
//   ...
//   frame_->commandHooks({.ask = ask, .busy = guard().bind([this](bool on) { state_->setBusy(on); })});
//   state_ = std::make_shared<State>(frame_->info(), services, frame_->runner());
//   ...
//   return frame_->scaffold({.caption = view().caption(context), .body = body(context)});

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "appkit/commands/zq_command_runner.h"
#include "appkit/frame/zq_drawer_table.h"
#include "core/types/view_type.h"
#include "core/values/value.h"
#include "engine/async/future.h"
#include "engine/async/lifetime_guard.h"
#include "engine/async/stream.h"
#include "engine/view/view.h"
#include "ui/scaffold/applications/zq_application_info.h"
#include "ui/scaffold/frame/zq_application_scaffold.h"

namespace engine::view {
class GlobalKey;
}

namespace tavrix {

class Client;
class EventBus;
class IWidgetFactory;
class MetadataDefinitionsStore;
class ZQApplicationStartedEvent;
class ZQApplicationStoppedEvent;
class ZQApplicationsStore;
class ZQUserInfoModel;

// How an application asks its commands' questions (completes with the
// answer; without a hook every answer is "no") and shows itself busy.
struct ZQCommandHooks {
  std::function<engine::async::Future<std::string>(const ZQCommandQuestion&)> ask{};
  std::function<void(bool)> busy{};
};

class ZQApplicationFrame {
 public:
  // The description the view was made with; an empty one without.
  static ZQApplicationInfoPtr infoOf(const ValueMapPtr& parameters);

  // Reads the bus and the applications store above context. `rebuild` is
  // called when a child of the application started, or stopped while the
  // slide-out area was closed; bind it to the view's guard.
  ZQApplicationFrame(engine::view::BuildContext& context, ZQApplicationInfoPtr info, std::function<void()> rebuild);
  ~ZQApplicationFrame();
  ZQApplicationFrame(const ZQApplicationFrame&) = delete;
  ZQApplicationFrame& operator=(const ZQApplicationFrame&) = delete;

  const ZQApplicationInfoPtr& info() const { return info_; }
  const std::string& id() const { return info_->componentId; }
  const std::shared_ptr<EventBus>& bus() const { return bus_; }
  // The providers above the view that the frame read (null without one).
  const std::shared_ptr<Client>& client() const { return client_; }
  const std::shared_ptr<ZQUserInfoModel>& user() const { return user_; }
  const std::shared_ptr<MetadataDefinitionsStore>& definitions() const { return definitions_; }

  // Launches a child under the application's id; nothing without a bus.
  void launch(ZQApplicationInfoPtr child) const;
  std::function<void(ZQApplicationInfoPtr)> launcher() const;
  void openDrawer();
  // Closes the drawer when it is open (and nothing else).
  void closeDrawer();

  // Reports a failure to the user through the error-reporting mixin.
  static void reportError(std::exception_ptr failure);
  // Saves a text into the downloads folder and says so.
  static engine::async::Future<void> saveText(const std::string& content, const std::string& fileName);
  // The local time as file names carry it.
  static std::string timestamp();
  // The fields whose viewers cannot show themselves in a view type, from the
  // definitions store and the widget factory above the view (none without).
  std::function<std::vector<std::string>(ViewType)> hiddenFields() const;

  bool slideoutOpen() const { return slideoutOpen_; }
  const std::shared_ptr<engine::view::GlobalKey>& scaffoldKey() const { return scaffoldKey_; }
  // The application's scaffold: its key, slide-out area and slide-out
  // callback are the frame's; the callback given is told after the frame
  // noted the change.
  engine::view::ViewPtr scaffold(ZQApplicationScaffoldParams params);
  // The drawer of the application's commands, built from its table.
  engine::view::ViewPtr drawer(engine::view::BuildContext& context, const ZQDrawerTable& table) const;

  // The runner every command of the application runs on; its waits end
  // with the frame.
  ZQCommandRunner& runner() { return runner_; }
  // The runner's question and busy hooks from now on.
  void commandHooks(ZQCommandHooks hooks) { hooks_ = std::move(hooks); }

  engine::async::LifetimeGuard& lifetimeGuard() { return guard_; }

 private:
  void EB_ApplicationStarted(const ZQApplicationStartedEvent& event);
  void EB_ApplicationStopped(const ZQApplicationStoppedEvent& event);
  engine::view::ViewPtr slideout();

  ZQApplicationInfoPtr info_;
  std::function<void()> rebuild_;
  std::shared_ptr<EventBus> bus_;
  std::shared_ptr<ZQApplicationsStore> applications_;
  std::shared_ptr<MetadataDefinitionsStore> definitions_;
  std::shared_ptr<IWidgetFactory> registry_;
  std::shared_ptr<engine::view::GlobalKey> scaffoldKey_;
  engine::view::ViewPtr remembered_;
  bool slideoutOpen_ = false;
  std::vector<engine::async::StreamSubscription> subscriptions_;
  std::shared_ptr<Client> client_;
  std::shared_ptr<ZQUserInfoModel> user_;
  ZQCommandHooks hooks_;
  ZQCommandRunner runner_;
  engine::async::LifetimeGuard guard_;
};

}  // namespace tavrix
