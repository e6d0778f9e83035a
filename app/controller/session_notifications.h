#pragma once

// The notification streams of a running session: one subscription to the
// push messages of each of the 18 service endpoints that offer them. Every
// message goes on the event bus unchanged, followed by a WebSocketInfoEvent
// with the running counts of record notifications (tavrixEntityLocks,
// tavrixEntityNotifier) and of all other messages. A closed WebSocket fires
// LostConnectionEvent. A stream that ends otherwise (its connection failed,
// the service refused or ended it) is subscribed again after a pause, logged
// at WARNING, so that the session never silently stops following changes:
// the pause doubles with each failure in a row up to kLongestPause, and
// streams that stayed up that long start again from kFirstPause. Once a new
// subscription after such a gap has reached the service (the stream
// connection is open), NotificationsResumedEvent fires, once for the gap
// however many tries it took.

#include <array>
#include <cstdint>
#include <exception>
#include <map>
#include <string>
#include <string_view>

#include "core/values/value.h"
#include "engine/async/future.h"
#include "engine/async/stream.h"
#include "engine/async/timer.h"
#include "engine/log/logger.h"

namespace tavrix {

class Client;
class EventBus;

class SessionNotifications {
 public:
  static constexpr std::size_t kStreamCount = 18;
  static constexpr engine::async::Millis kFirstPause{1000};
  static constexpr engine::async::Millis kLongestPause{60000};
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

  // Subscribes every stream that is not subscribed, in subscribeOrder(),
  // keeping each subscription.
  void subscribe();
  // Cancels the subscriptions one after the other, in cancelOrder(), and
  // forgets all of them; a pending subscription again is dropped.
  engine::async::Future<void> cancel();
  // Cancels every subscription at once (teardown), without waiting.
  void cancelNow();

  std::size_t subscriptionCount() const { return subscriptions_.size(); }
  // Whether ended streams wait to be subscribed again, and for how long the
  // next such wait will be.
  bool isWaitingToSubscribe() const { return again_.isActive(); }
  engine::async::Millis nextPause() const { return pause_; }
  std::int64_t messageCount() const { return messages_; }
  std::int64_t notificationCount() const { return notifications_; }
  void resetCounts();

 private:
  engine::async::Stream<ModelPtr> streamOf(std::string_view endpoint);
  void ON_Notify(const ModelPtr& message);
  void ON_Message(const ModelPtr& message);
  void ON_Error(const std::string& endpoint, std::exception_ptr error);
  void ON_Done(const std::string& endpoint);
  void subscribeAgainLater(const std::string& cause);
  // The stream connection opened: a gap waiting for its resumption ends.
  void ON_ConnectionOpened();
  void resumed();
  void forward(const ModelPtr& message);

  struct Subscription {
    engine::async::StreamSubscription subscription;
    // The stream failed with a closed WebSocket: the session ends.
    bool lost = false;
    std::string cause;
  };

  Client& client_;
  EventBus& bus_;
  engine::log::Logger& log_;
  std::map<std::string, Subscription, std::less<>> subscriptions_;
  std::int64_t messages_ = 0;
  std::int64_t notifications_ = 0;
  engine::async::ScopedTimer again_;
  engine::async::Millis pause_ = kFirstPause;
  std::int64_t subscribedAt_ = 0;
  // Streams were subscribed again after a gap, and have not reached the
  // service yet.
  bool resumePending_ = false;
  engine::async::StreamSubscription openings_;
  engine::async::LifetimeGuard guard_;
};

}  // namespace tavrix
