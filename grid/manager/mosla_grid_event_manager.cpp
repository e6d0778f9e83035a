/*
 * Sends added events through one broadcast stream to a single subscription, which chooses by event
 * type whether the handler runs now, later or not at all. init() installs that subscription, and
 * until then nothing here calls pass(). dispose() ends the subscription and the timers together.
 */
#include "grid/manager/mosla_grid_event_manager.h"

#include <stdexcept>

namespace tavrix {

using engine::async::Timer;

MoslaGridEventManager::MoslaGridEventManager(MoslaGridStateManager& stateManager)
    : stateManager_(stateManager),
      subject_(engine::async::StreamController<std::shared_ptr<MoslaGridEvent>>::broadcast()) {}

MoslaGridEventManager::~MoslaGridEventManager() { dispose(); }

void MoslaGridEventManager::init() {
  if (initialized_) throw std::logic_error("MoslaGridEventManager::init called twice: the pipeline is set once");
  initialized_ = true;
  subscription_ = subject_.stream().listen(guard_.bind([this](const std::shared_ptr<MoslaGridEvent>& event) {
    switch (event->type) {
      case MoslaGridEventType::normal:
        pass(event);
        break;
      case MoslaGridEventType::throttleLeading:
        // With a duration of 100 ms, events at 0, 40 and 120 run, drop and run: the dropped one
        // does not lengthen the window.
        if (leadingWindow_.isActive()) break;
        leadingWindow_ = Timer::run(event->duration, [] {});
        pass(event);
        break;
      case MoslaGridEventType::throttleTrailing:
        // The newest event replaces the waiting one, but the window keeps the length set by its
        // first: A at 0 with 100 ms and B at 60 means only B runs, at 100.
        trailingEvent_ = event;
        if (!trailingWindow_.isActive()) {
          trailingWindow_ = Timer::run(event->duration, guard_.bind([this] {
            // Moving empties the member before the handler runs, so the next window starts with
            // nothing waiting.
            auto last = std::move(trailingEvent_);
            if (last) pass(last);
          }));
        }
        break;
      case MoslaGridEventType::debounce:
        debounceTimer_ = Timer::run(event->duration, guard_.bind([this, event] { pass(event); }));
        break;
    }
  }));
}

void MoslaGridEventManager::pass(const std::shared_ptr<MoslaGridEvent>& event) {
  if (disposed_) return;
  event->handler(stateManager_);
}

void MoslaGridEventManager::addEvent(std::shared_ptr<MoslaGridEvent> event) {
  if (disposed_ || !event) return;
  subject_.add(std::move(event));
}

engine::async::StreamSubscription MoslaGridEventManager::listener(
    std::function<void(const std::shared_ptr<MoslaGridEvent>&)> callback) {
  return subject_.stream().listen(std::move(callback));
}

void MoslaGridEventManager::dispose() {
  if (disposed_) return;
  // Set first, so that a second call, such as the destructor's, returns at once.
  disposed_ = true;
  subscription_.cancel();
  leadingWindow_.cancel();
  trailingWindow_.cancel();
  debounceTimer_.cancel();
  subject_.close();
  guard_.dispose();
}

}  // namespace tavrix
