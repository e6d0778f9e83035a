#pragma once

// The footer component that keeps the signed-in user present in the
// effective customer's chat and pops up a notification for a chat message
// that mentions the user while the chat room is not the active tab. The
// notification is never made a file link (isChatMention decides what counts
// as a mention). Tag "zq-chat-listener".

#include <memory>

#include "engine/async/future.h"
#include "engine/async/lifetime_guard.h"
#include "engine/view/view.h"

namespace tavrix {

class Client;
class EventBus;
class ZQUserInfoModel;
class ZQApplicationActivateEvent;
class ZQApplicationDeactivateEvent;
class ZQApplicationStartedEvent;
class ZQApplicationStoppedEvent;

class ZQChatListener final : public engine::view::StatefulView {
 public:
  explicit ZQChatListener(engine::view::KeyPtr key = {}) : StatefulView(std::move(key)) {}
  std::unique_ptr<engine::view::StateBase> createState() const override;
};

namespace detail {

class ZQChatListenerState final : public engine::view::State<ZQChatListener> {
 public:
  void initState() override;
  void dispose() override;
  engine::view::ViewPtr build(engine::view::BuildContext& context) override;

  void EB_ApplicationActivate(const ZQApplicationActivateEvent& event);
  void EB_ApplicationDeactivate(const ZQApplicationDeactivateEvent& event);
  void EB_ApplicationStarted(const ZQApplicationStartedEvent& event);
  void EB_ApplicationStopped(const ZQApplicationStoppedEvent& event);

  bool chatRoomActive() const { return chatRoomActive_; }

 private:
  engine::async::Future<void> doConnect();
  engine::async::Future<void> doDisconnect();
  void enter();
  void removeChatSubscriptions();

  std::shared_ptr<Client> client_;
  std::shared_ptr<EventBus> bus_;
  std::shared_ptr<ZQUserInfoModel> user_;
  bool chatRoomActive_ = false;
  engine::async::LifetimeGuard guard_;
};

}  // namespace detail

}  // namespace tavrix
