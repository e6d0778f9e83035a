/*
 * Ties a watch to the bus and to its silence timer, with both callbacks bound to a guard that
 * dispose ends last.
 */
#include "appkit/talkbacks/zq_talkback_watch.h"

namespace tavrix {

ZQTalkbackWatchBase::ZQTalkbackWatchBase(std::string address, std::chrono::milliseconds silence,
                                         std::function<void()> silent)
    : address_(std::move(address)), silence_(silence), silent_(std::move(silent)) {}

void ZQTalkbackWatchBase::listen(EventBus& bus, std::function<void(const AnyServiceMessageEvent&)> each) {
  subscription_ = bus.on<AnyServiceMessageEvent>().listen(
      guard_.bind([each = std::move(each)](const std::shared_ptr<const AnyServiceMessageEvent>& event) {
        if (event) each(*event);
      }));
}

// Hearing a message does not restart or stop this wait; the model does so itself through expect()
// or quiet().
void ZQTalkbackWatchBase::expect() {
  silenceTimer_ = engine::async::Timer::run(silence_, guard_.bind([this] {
    if (silent_) silent_();
  }));
}

void ZQTalkbackWatchBase::dispose() {
  subscription_.cancel();
  silenceTimer_.cancel();
  guard_.dispose();
}

}  // namespace tavrix
