#pragma once

// Follows the talkback messages of one address that a job at the service
// sends while it runs, for the model that shows the job's state: each
// message of the watched type to that address goes to `heard`, except a
// repeated delivery of the last one heard; messages of other addresses are
// left alone. While the model expects the job to talk (expect()), a silence
// of `silence` without a heard message calls `silent` once.
//
//   watch_(bus, address, kSilence, [this](const Message& m) { onMessage(m); }, [this] { onSilence(); })
//
// The model declares the watch after the state that the callbacks touch: it
// goes first, and with it every callback.

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "core/models/record_stores/service_message_event.h"
#include "core/reactive/event_bus.h"
#include "engine/async/lifetime_guard.h"
#include "engine/async/stream_subscription.h"
#include "engine/async/timer.h"

namespace tavrix {

// The untyped part: the silence timer and the subscription.
class ZQTalkbackWatchBase {
 public:
  ZQTalkbackWatchBase(std::string address, std::chrono::milliseconds silence, std::function<void()> silent);
  ~ZQTalkbackWatchBase() { dispose(); }
  ZQTalkbackWatchBase(const ZQTalkbackWatchBase&) = delete;
  ZQTalkbackWatchBase& operator=(const ZQTalkbackWatchBase&) = delete;

  const std::string& address() const { return address_; }
  // Starts the wait for the next message anew.
  void expect();
  // Waits no more until the next expect().
  void quiet() { silenceTimer_.cancel(); }
  void dispose();

 protected:
  // Every service message on the bus goes to `each` while the watch lives.
  void listen(EventBus& bus, std::function<void(const AnyServiceMessageEvent&)> each);

 private:
  std::string address_;
  std::chrono::milliseconds silence_;
  std::function<void()> silent_;
  engine::async::StreamSubscription subscription_;
  engine::async::ScopedTimer silenceTimer_;
  engine::async::LifetimeGuard guard_;  // last
};

template <class Talkback>
class ZQTalkbackWatch final : public ZQTalkbackWatchBase {
 public:
  using Message = std::shared_ptr<const Talkback>;

  // `also` is told of every other service message, for the talkbacks of
  // another type that the model reads as well.
  ZQTalkbackWatch(EventBus& bus, std::string address, std::chrono::milliseconds silence,
                  std::function<void(const Message&)> heard, std::function<void()> silent,
                  std::function<void(const AnyServiceMessageEvent&)> also = {})
      : ZQTalkbackWatchBase(std::move(address), silence, std::move(silent)), heard_(std::move(heard)) {
    listen(bus, [this, also = std::move(also)](const AnyServiceMessageEvent& event) {
      if (auto message = std::dynamic_pointer_cast<const Talkback>(event.model)) {
        hear(message);
      } else if (also) {
        also(event);
      }
    });
  }

  // A message as it came from the bus: heard when it is to this address
  // and not the last one heard.
  void hear(const Message& message) {
    if (!message || message->talkbackAddress != address() || message == last_) return;
    last_ = message;
    heard_(message);
  }
  // The last message heard (or kept), or none.
  const Message& last() const { return last_; }
  // Keeps a message of the model's own making as the last one, unheard.
  void keep(Message message) { last_ = std::move(message); }

 private:
  std::function<void(const Message&)> heard_;
  Message last_;
};

}  // namespace tavrix
