/*
 * Keeps the signed-in user entered in the chat while the view is mounted, and shows a notification
 * when a chat message mentions the user. On start it leaves the chat, drops old subscriptions,
 * subscribes anew and enters; disposal leaves again. Application events maintain chatRoomActive_,
 * which silences notifications while the chat room is in front. The view itself is just an icon
 * with a tooltip.
 */
#include "ui/scaffold/desktop/zq_chat_listener.h"

#include "core/events/app_events.h"
#include "core/mixins/zq_client_call_mixin.h"
#include "core/models/record_stores/service_message_event.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/reactive/event_bus.h"
#include "core/reactive/zq_component_tags.h"
#include "core/reactive/zq_provider.h"
#include "core/translations/tavrix_text.h"
#include "engine/view/layout_views.h"
#include "protocol/client/client.h"
#include "protocol/messages/tavrix_chat_are_you_there.h"
#include "protocol/messages/tavrix_chat_message.h"
#include "ui/components/registry/zq_widget_factory.h"
#include "ui/kit/material/zq_icons.h"
#include "ui/kit/material/zq_tooltip.h"
#include "ui/scaffold/applications/zq_application_events.h"
#include "ui/scaffold/desktop/zq_notification_texts.h"

namespace tavrix {

namespace ev = engine::view;

namespace {


// Constructing this object at start-up enters the builder under its tag; the object is not read
// afterwards.
const ZQWidgetFactory::Registration kChatListenerRegistration("zq-chat-listener", [](const ev::KeyPtr& key, const ValueMapPtr&) {
  return std::make_shared<const ZQChatListener>(key);
});

// A null description counts as not being the chat room, so callers may pass an event's info
// unchecked.
bool isChatRoom(const ZQApplicationInfoPtr& info) { return info && info->componentTag == tags::kChatRoomApp; }

}  // namespace

std::unique_ptr<ev::StateBase> ZQChatListener::createState() const {
  return std::make_unique<detail::ZQChatListenerState>();
}

namespace detail {

void ZQChatListenerState::initState() {
  client_ = context().maybeRead<Client>();
  bus_ = context().maybeRead<EventBus>();
  user_ = context().maybeRead<ZQUserInfoModel>();
  // With any of the three missing the listener stays idle. dispose() repeats this test, so it
  // unregisters just what was registered here.
  if (!bus_ || !client_ || !user_) return;
  bus_->registerHandler(this, &ZQChatListenerState::EB_ApplicationActivate);
  bus_->registerHandler(this, &ZQChatListenerState::EB_ApplicationDeactivate);
  bus_->registerHandler(this, &ZQChatListenerState::EB_ApplicationStarted);
  bus_->registerHandler(this, &ZQChatListenerState::EB_ApplicationStopped);
  engine::async::scheduleMicrotask(guard_.bind([this] {
    // Entering waits for the leave, so the leave cannot overtake it and undo it.
    doDisconnect().then(guard_.bind([this] { return doConnect(); }));
  }));
}

void ZQChatListenerState::dispose() {
  if (bus_ && client_ && user_) {
    bus_->unregisterHandler(this, &ZQChatListenerState::EB_ApplicationActivate);
    bus_->unregisterHandler(this, &ZQChatListenerState::EB_ApplicationDeactivate);
    bus_->unregisterHandler(this, &ZQChatListenerState::EB_ApplicationStarted);
    bus_->unregisterHandler(this, &ZQChatListenerState::EB_ApplicationStopped);
    removeChatSubscriptions();
    if (user_->isSignedIn()) {
      // The call captures copies and not this, because it may still be running when the state has
      // gone.
      auto client = client_;
      const auto customer = user_->customerId().value_or(0);
      const auto user = user_->userId().value_or(0);
      ZQClientCallMixin::doClientCall<std::int64_t>([client, customer, user] { return client->tavrixChat.leave(customer, user); },
                                                    {.description = "chat leave"});
    }
  }
  guard_.dispose();
}

void ZQChatListenerState::removeChatSubscriptions() {
  // These two handlers are lambdas and are removed by name, so the names must equal those used in
  // doConnect().
  bus_->unregisterHandler(this, "EB_AreYouThere");
  bus_->unregisterHandler(this, "EB_Chat");
}

void ZQChatListenerState::enter() {
  auto client = client_;
  // Both ids are read at the time of the call and copied into it; if either is absent, the lambda
  // throws before a request is made.
  auto customer = user_->customerId();
  auto user = user_->userId();
  ZQClientCallMixin::doClientCall<std::vector<std::shared_ptr<TavrixChatMessage>>>(
      [client, customer, user]() -> engine::async::Future<std::vector<std::shared_ptr<TavrixChatMessage>>> {
        if (!customer || !user) throw std::runtime_error("no effective customer or user");
        return client->tavrixChat.enter(*customer, *user);
      },
      {.description = "chat enter"});
}

engine::async::Future<void> ZQChatListenerState::doConnect() {
  // Clears earlier subscriptions first, so connecting again does not leave two handlers for one
  // message.
  removeChatSubscriptions();
  bus_->registerHandler<ServiceMessageEvent<TavrixChatAreYouThere>>(
      this, "EB_AreYouThere", [this](const ServiceMessageEvent<TavrixChatAreYouThere>& e) {
        // Entering again is the reply to the server's question; a question for another customer is
        // ignored.
        if (user_->customerId() == e.message->customerId) enter();
      });
  bus_->registerHandler<ServiceMessageEvent<TavrixChatMessage>>(this, "EB_Chat", [this](const ServiceMessageEvent<TavrixChatMessage>& e) {
    // While the room is in front the message is not announced a second time. Otherwise it must
    // mention the signed-in user's name.
    if (chatRoomActive_) return;
    const auto& account = user_->signedInUserInfo();
    if (!account || !isChatMention(e.message->message, account->userName)) return;
    const TavrixText& texts = TavrixText::of(context());
    // A chat message is text from another user: never a file link.
    bus_->fire(PopupNotificationEvent(texts.userSays(e.message->userName), e.message->message, ErrorSeverity::info));
  });
  enter();
  // Already completed: the returned future does not wait for the enter call.
  return engine::async::Future<void>::value();
}

engine::async::Future<void> ZQChatListenerState::doDisconnect() {
  // Starts out completed, so a signed-out user skips the leave call and goes straight to the
  // clean-up below.
  engine::async::Future<void> left = engine::async::Future<void>::value();
  if (user_->isSignedIn()) {
    auto client = client_;
    const auto customer = user_->customerId().value_or(0);
    const auto user = user_->userId().value_or(0);
    left = ZQClientCallMixin::doClientCall<std::int64_t>([client, customer, user] { return client->tavrixChat.leave(customer, user); },
                                                         {.description = "chat leave"})
               .then([](const std::optional<std::int64_t>&) {});
  }
  // Bound to the guard, so a state disposed during the leave call is not touched when the answer
  // comes.
  return left.then(guard_.bind([this] { removeChatSubscriptions(); }));
}

void ZQChatListenerState::EB_ApplicationActivate(const ZQApplicationActivateEvent& e) {
  // Activating another application does not clear the flag; the started or deactivate event does
  // that. Opening the chat room as a tab sets it here, and the started event that follows leaves
  // it set.
  if (isChatRoom(e.info)) chatRoomActive_ = true;
}
void ZQChatListenerState::EB_ApplicationDeactivate(const ZQApplicationDeactivateEvent& e) {
  if (isChatRoom(e.info)) chatRoomActive_ = false;
}
void ZQChatListenerState::EB_ApplicationStarted(const ZQApplicationStartedEvent& e) {
  // A started event without a description says nothing about what is in front, so the flag keeps
  // its value.
  if (e.info && !isChatRoom(e.info)) chatRoomActive_ = false;
}
void ZQChatListenerState::EB_ApplicationStopped(const ZQApplicationStoppedEvent& e) {
  if (!isChatRoom(e.info)) return;
  chatRoomActive_ = false;
  // Enters again after the room closes; the subscriptions from doConnect() have stayed in place,
  // so mentions are announced from here on.
  enter();
}

ev::ViewPtr ZQChatListenerState::build(ev::BuildContext&) {
  return material::ZQTooltip::make({.message = [] { return std::string("Chatroom"); }, .child = material::ZQIcon::make({.icon = material::ZQIcons::chat, .size = 16})});
}

}  // namespace detail

}  // namespace tavrix
