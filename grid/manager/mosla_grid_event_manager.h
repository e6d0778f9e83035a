#pragma once

// MoslaGridEventManager: runs the grid events against the state manager.
//
//   MoslaGridEventManager events(stateManager);
//   events.init();
//   stateManager.setEventManager(&events);
//   events.addEvent(std::make_shared<MoslaGridCellGestureEvent>(...));
//
// Events are handled asynchronously, after addEvent returns: `normal` ones
// on the next micro-task; `throttleLeading` ones at once when no window is
// open (opening one of the event's duration; those arriving inside it are
// dropped); `throttleTrailing` ones at the end of the window; `debounce`
// ones when their delay passes without a newer debounced event. Windows and
// timers are shared by all events of one type. listener() sees every event
// as it is added, before any timing. After dispose() nothing is handled.

#include <functional>
#include <memory>

#include "engine/async/stream.h"
#include "engine/async/timer.h"
#include "grid/manager/event/mosla_grid_event.h"

namespace tavrix {

class MoslaGridEventManager {
 public:
  explicit MoslaGridEventManager(MoslaGridStateManager& stateManager);
  ~MoslaGridEventManager();
  MoslaGridEventManager(const MoslaGridEventManager&) = delete;
  MoslaGridEventManager& operator=(const MoslaGridEventManager&) = delete;

  MoslaGridStateManager& stateManager() { return stateManager_; }
  // Builds the timed pipeline; once.
  void init();
  void addEvent(std::shared_ptr<MoslaGridEvent> event);
  // Every event at the moment it is added; cancel the subscription.
  engine::async::StreamSubscription listener(std::function<void(const std::shared_ptr<MoslaGridEvent>&)> callback);
  void dispose();

 private:
  void pass(const std::shared_ptr<MoslaGridEvent>& event);

  MoslaGridStateManager& stateManager_;
  engine::async::StreamController<std::shared_ptr<MoslaGridEvent>> subject_;
  engine::async::StreamSubscription subscription_;
  engine::async::ScopedTimer leadingWindow_;
  engine::async::ScopedTimer trailingWindow_;
  std::shared_ptr<MoslaGridEvent> trailingEvent_;
  engine::async::ScopedTimer debounceTimer_;
  bool initialized_ = false;
  bool disposed_ = false;
  engine::async::LifetimeGuard guard_;  // last
};

}  // namespace tavrix
