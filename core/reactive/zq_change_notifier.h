#pragma once

// The base of every model and store: a change notifier that skips
// notifications nobody can hear, collapses bursts through a debounced form,
// and is disposed once for good. Models and stores are loop-only: notifying
// from another thread fails loudly in the test build.

#include "engine/async/loop_thread_check.h"
#include "engine/view/listenable.h"

namespace tavrix {

class ZQChangeNotifier : public engine::view::ChangeNotifier {
 public:
  ZQChangeNotifier() = default;
  // Cancels a pending debounced notification.
  ~ZQChangeNotifier() override;

  // Notifies every listener; does nothing once disposed or without listeners.
  void notifyListeners() override;

  // Schedules notifyListeners() (the concrete class's) after `milliseconds`;
  // a call while one is pending replaces it, so a burst notifies once, after
  // the delay of its last call. Refused once disposed.
  void notifyListenersDebounced(int milliseconds = 30);

  // Idempotent: cancels a pending debounced notification and drops all
  // listeners. A disposed notifier never notifies again.
  void dispose() override;

  bool disposed() const { return disposed_; }

 protected:
  // For the state of the derived models and stores too.
  [[no_unique_address]] engine::async::LoopThreadCheck loopCheck_;

 private:
  void cancelDebounced();

  bool disposed_ = false;
};

}  // namespace tavrix
