#pragma once

// The chat of the signed-in user's customer: who is present, and the
// messages. Filled from the chat endpoint's push messages and two calls.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/models/data_stores/chat_presence.h"
#include "core/models/data_stores/used_storage_notifier.h"
#include "core/models/record_stores/store_user_info.h"
#include "core/reactive/zq_change_notifier.h"
#include "engine/async/lifetime_guard.h"
#include "engine/async/future.h"
#include "engine/log/logger.h"

namespace tavrix {

class Client;
class TavrixChatUserEntered;
class TavrixChatMessage;

class ChatUsersStore : public UsedStorageNotifier<ZQChangeNotifier> {
 public:
  ChatUsersStore(Client& client, EventBus& bus, std::shared_ptr<IStoreUserInfo> userInfo);
  ~ChatUsersStore() override;

  // A copy of the present users, in order of entry.
  std::vector<std::shared_ptr<const TavrixChatUserEntered>> find() const;
  // Brings a copy that find() or an earlier refresh gave up to date; `seen`
  // starts at 0 and is kept with the copy.
  void refresh(std::vector<std::shared_ptr<const TavrixChatUserEntered>>& copy, std::uint64_t& seen) const {
    users_.refresh(copy, seen);
  }
  std::size_t count() const { return users_.count(); }
  std::int64_t usedStorage() const override;
  void dispose() override;

 private:
  engine::async::Future<void> EB_SignedIn();
  void disconnect();
  Client& client_;
  std::shared_ptr<IStoreUserInfo> userInfo_;
  engine::log::Logger& log_;
  ChatPresence<TavrixChatUserEntered> users_;
  bool connected_ = true;
  engine::async::LifetimeGuard guard_;
};

class ChatMessagesStore : public UsedStorageNotifier<ZQChangeNotifier> {
 public:
  ChatMessagesStore(Client& client, EventBus& bus, std::shared_ptr<IStoreUserInfo> userInfo);
  ~ChatMessagesStore() override;

  // A copy of the messages, in order of arrival.
  std::vector<std::shared_ptr<const TavrixChatMessage>> find() const;
  std::size_t count() const { return messages_.size(); }
  std::int64_t usedStorage() const override;
  void dispose() override;

 private:
  engine::async::Future<void> EB_ChatAreYouThere();
  void disconnect();
  Client& client_;
  std::shared_ptr<IStoreUserInfo> userInfo_;
  engine::log::Logger& log_;
  std::vector<std::shared_ptr<const TavrixChatMessage>> messages_;
  bool connected_ = true;
  engine::async::LifetimeGuard guard_;
};

}  // namespace tavrix
