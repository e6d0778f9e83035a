/*
 * Keeps two in-memory views of the chat, the users present and the messages, by applying events
 * from the bus. The constructors register handlers under fixed names; each change to a list is
 * followed by notifyListeners(), so readers take a fresh look through find(). Signing out or
 * impersonating another user empties both lists. The two client calls differ: the answer of
 * whoIsHere is not used, while the answer of enter replaces the message list. Handlers hold a bare
 * this, so they must be unregistered before the store goes.
 */
#include "core/models/data_stores/chat_stores.h"

#include <algorithm>

#include "core/events/app_events.h"
#include "core/mixins/zq_client_call_mixin.h"
#include "core/models/record_stores/service_message_event.h"
#include "core/tracing/zq_tracer_mixin.h"
#include "protocol/client/client.h"
#include "protocol/messages/tavrix_chat_are_you_there.h"
#include "protocol/messages/tavrix_chat_message.h"
#include "protocol/messages/tavrix_chat_user_entered.h"
#include "protocol/messages/tavrix_chat_user_left.h"

namespace tavrix {

using engine::async::Future;

// ---- ChatUsersStore ----

ChatUsersStore::ChatUsersStore(Client& client, EventBus& bus, std::shared_ptr<IStoreUserInfo> userInfo)
    : UsedStorageNotifier(bus, EntityClass::TavrixChatMessage),
      client_(client),
      userInfo_(std::move(userInfo)),
      log_(engine::log::Logger::get("ChatUsersStore")) {
  bus_.registerHandler<ServiceMessageEvent<TavrixChatUserEntered>>(
      this, "EB_ChatUserEntered", [this](const ServiceMessageEvent<TavrixChatUserEntered>& e) {
        // The level is tested first so that toString() is not run for every entry when nothing
        // would be logged.
        if (log_.isLoggable(engine::log::Level::FINEST)) {
          ZQTracerMixin::trace(log_, "EB_ChatUserEntered " + e.message->toString());
        }
        // The length is measured once here and kept with the entry, so the sum only needs
        // adjusting: a user who enters again with 150 instead of 120 raises it by 30.
        users_.enter(e.message, printedJsonLength(*e.message));
        notifyListeners();
      });
  bus_.registerHandler<ServiceMessageEvent<TavrixChatUserLeft>>(
      this, "EB_ChatUserLeft", [this](const ServiceMessageEvent<TavrixChatUserLeft>& e) {
        ZQTracerMixin::trace(log_, "EB_ChatUserLeft");
        // An unknown user id changes nothing in the list, but listeners are still told.
        users_.leave(e.message->userId);
        notifyListeners();
      });
  bus_.registerHandler<SignedInEvent>(this, "EB_SignedIn", [this](const SignedInEvent&) { EB_SignedIn(); });
  // One generic lambda serves two event types; wrapping it in std::function below fixes the event
  // type for each registration.
  auto leave = [this](const auto&) {
    ZQTracerMixin::trace(log_, "EB_Leave");
    users_.clear();
    notifyListeners();
  };
  bus_.registerHandler<SignedOutEvent>(this, "EB_SignedOut", std::function<void(const SignedOutEvent&)>(leave));
  bus_.registerHandler<UsedStorageRequestEvent>(this, "EB_UsedStorageRequest",
                                                [this](const UsedStorageRequestEvent&) { notifyUsedStorage(); });
  bus_.registerHandler<UserIsImpersonatingEvent>(this, "EB_UserIsImpersonating",
                                                 std::function<void(const UserIsImpersonatingEvent&)>(leave));
}

ChatUsersStore::~ChatUsersStore() {
  disconnect();
}

// Reached from both dispose() and the destructor; connected_ makes the second call do nothing.
void ChatUsersStore::disconnect() {
  if (!connected_) return;
  connected_ = false;
  // These names must match those registered in the constructor; one left out here would leave a
  // handler pointing at a destroyed store.
  for (const char* name : {"EB_ChatUserEntered", "EB_ChatUserLeft", "EB_SignedIn", "EB_SignedOut",
                           "EB_UsedStorageRequest", "EB_UserIsImpersonating"}) {
    bus_.unregisterHandler(this, name);
  }
}

void ChatUsersStore::dispose() {
  if (disposed()) return;
  // Handlers go first, so no event can refill the list after it is cleared.
  disconnect();
  users_.clear();
  cancelUsedStorage();
  UsedStorageNotifier::dispose();
}

Future<void> ChatUsersStore::EB_SignedIn() {
  ZQTracerMixin::trace(log_, "EB_SignedIn");
  auto customerId = userInfo_->customerId();
  auto userId = userInfo_->userId();
  // Without both ids there is nobody to ask for, so no call is made.
  if (!customerId || !userId) co_return;
  auto& chat = client_.tavrixChat;
  // The ids are copied into the lambda, so it does not depend on the locals of this coroutine.
  auto pending1 = ZQClientCallMixin::doClientCall<bool>(
      [&chat, c = *customerId, u = *userId] { return chat.whoIsHere(c, u); },
      {.description = "ChatUsersStore._EB_SignedIn"});
  // The bool is dropped, and the store is not touched after the wait; users are added only by
  // entered messages.
  co_await pending1;
}

std::vector<std::shared_ptr<const TavrixChatUserEntered>> ChatUsersStore::find() const { return users_.users(); }

std::int64_t ChatUsersStore::usedStorage() const { return users_.storage(); }

// ---- ChatMessagesStore ----

ChatMessagesStore::ChatMessagesStore(Client& client, EventBus& bus, std::shared_ptr<IStoreUserInfo> userInfo)
    : UsedStorageNotifier(bus, EntityClass::TavrixChatMessage),
      client_(client),
      userInfo_(std::move(userInfo)),
      log_(engine::log::Logger::get("ChatMessagesStore")) {
  auto leave = [this](const auto&) {
    ZQTracerMixin::trace(log_, "EB_Leave");
    messages_.clear();
    notifyListeners();
  };
  bus_.registerHandler<UserIsImpersonatingEvent>(this, "EB_UserIsImpersonating",
                                                 std::function<void(const UserIsImpersonatingEvent&)>(leave));
  bus_.registerHandler<SignedOutEvent>(this, "EB_SignedOut", std::function<void(const SignedOutEvent&)>(leave));
  // The message serves only as a signal; its content is not read.
  bus_.registerHandler<ServiceMessageEvent<TavrixChatAreYouThere>>(
      this, "EB_ChatAreYouThere", [this](const ServiceMessageEvent<TavrixChatAreYouThere>&) { EB_ChatAreYouThere(); });
  bus_.registerHandler<ServiceMessageEvent<TavrixChatMessage>>(
      this, "EB_ChatMessage", [this](const ServiceMessageEvent<TavrixChatMessage>& e) {
        ZQTracerMixin::trace(log_, "EB_ChatMessage");
        messages_.push_back(e.message);
        notifyListeners();
      });
  bus_.registerHandler<UsedStorageRequestEvent>(this, "EB_UsedStorageRequest",
                                                [this](const UsedStorageRequestEvent&) { notifyUsedStorage(); });
}

ChatMessagesStore::~ChatMessagesStore() {
  disconnect();
}

void ChatMessagesStore::disconnect() {
  if (!connected_) return;
  connected_ = false;
  for (const char* name :
       {"EB_SignedOut", "EB_ChatAreYouThere", "EB_ChatMessage", "EB_UserIsImpersonating", "EB_UsedStorageRequest"}) {
    bus_.unregisterHandler(this, name);
  }
}

void ChatMessagesStore::dispose() {
  if (disposed()) return;
  disconnect();
  messages_.clear();
  cancelUsedStorage();
  UsedStorageNotifier::dispose();
}

// Enters the chat with the current ids and takes the returned messages as the new list. It does
// nothing when the customer or user id is missing.
Future<void> ChatMessagesStore::EB_ChatAreYouThere() {
  ZQTracerMixin::trace(log_, "EB_ChatAreYouThere");
  auto customerId = userInfo_->customerId();
  auto userId = userInfo_->userId();
  if (!customerId || !userId) co_return;
  auto& chat = client_.tavrixChat;
  auto pending2 = ZQClientCallMixin::doClientCall<std::vector<std::shared_ptr<TavrixChatMessage>>>(
      [&chat, c = *customerId, u = *userId] { return chat.enter(c, u); }, {.description = "Enter chat"});
  // Members are used after this wait, so it is bound to guard_, which belongs to the store.
  auto answer = co_await guard_.bind(pending2);
  // Clearing after the answer keeps the old messages readable during the call, and repeated
  // requests do not double the list. A missing answer leaves it empty.
  messages_.clear();
  if (answer) {
    for (const auto& m : *answer) {
      // Null elements are left out because usedStorage() dereferences each message.
      if (m) messages_.push_back(m);
    }
  }
  notifyListeners();
}

std::vector<std::shared_ptr<const TavrixChatMessage>> ChatMessagesStore::find() const { return messages_; }

// Measured anew on each call, at a cost that grows with the number of messages; the users store
// keeps a running sum instead.
std::int64_t ChatMessagesStore::usedStorage() const {
  std::int64_t size = 0;
  for (const auto& m : messages_) size += printedJsonLength(*m);
  return size;
}

}  // namespace tavrix
