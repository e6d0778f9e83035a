#pragma once

// The notification streams of a running session: one subscription to the
// push messages of each of the 18 service endpoints that offer them. Every
// message goes on the event bus unchanged, followed by a WebSocketInfoEvent
// with the running counts of record notifications (tavrixEntityLocks,
// tavrixEntityNotifier) and of all other messages. A closed WebSocket fires
// LostConnectionEvent; any other stream error is ignored.

#include <array>
#include <cstdint>
#include <exception>
#include <map>
#include <string>
#include <string_view>

#include "core/values/value.h"
#include "engine/async/future.h"
#include "engine/async/stream.h"
#include "engine/log/logger.h"

namespace tavrix {

class Client;
class EventBus;

class SessionNotifications {
 public:
  static constexpr std::size_t kStreamCount = 18;
  // The endpoints in the order they are subscribed.
  static const std::array<std::string_view, kStreamCount>& subscribeOrder();
  // The endpoints in the order they are cancelled at the end of a session.
  static const std::array<std::string_view, kStreamCount>& cancelOrder();
  // Whether an endpoint's messages count as record notifications.
  static bool carriesNotifications(std::string_view endpoint);

  SessionNotifications(Client& client, EventBus& bus);
  // Cancels what is still subscribed.
  ~SessionNotifications();
  SessionNotifications(const SessionNotifications&) = delete;
  SessionNotifications& operator=(const SessionNotifications&) = delete;

  // Subscribes every stream, in subscribeOrder(), keeping each subscription.
  void subscribe();
  // Cancels the subscriptions one after the other, in cancelOrder(), and
  // forgets all of them.
  engine::async::Future<void> cancel();
  // Cancels every subscription at once (teardown), without waiting.
  void cancelNow();

  std::size_t subscriptionCount() const { return subscriptions_.size(); }
  std::int64_t messageCount() const { return messages_; }
  std::int64_t notificationCount() const { return notifications_; }
  void resetCounts();

 private:
  engine::async::Stream<ModelPtr> streamOf(std::string_view endpoint);
  void ON_Notify(const ModelPtr& message);
  void ON_Message(const ModelPtr& message);
  void ON_Error(std::exception_ptr error);
  void forward(const ModelPtr& message);

  Client& client_;
  EventBus& bus_;
  engine::log::Logger& log_;
  std::map<std::string, engine::async::StreamSubscription, std::less<>> subscriptions_;
  std::int64_t messages_ = 0;
  std::int64_t notifications_ = 0;
  engine::async::LifetimeGuard guard_;
};

}  // namespace tavrix
