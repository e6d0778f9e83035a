/*
 * Guards the base notifier's calls with a loop-thread check and a disposed flag. The debounce is
 * keyed by this object and one operation name, so scheduling and cancelling meet on the same
 * entry.
 */
#include "core/reactive/zq_change_notifier.h"

#include "engine/async/debounce_registry.h"

namespace tavrix {

namespace {
constexpr std::string_view kNotifyOperation = "notifyListeners";
}

// The pending callback captures a bare this, so it must not outlive the object.
ZQChangeNotifier::~ZQChangeNotifier() { cancelDebounced(); }

void ZQChangeNotifier::notifyListeners() {
  loopCheck_.check("ZQChangeNotifier::notifyListeners");
  if (disposed_ || !hasListeners()) return;
  engine::view::ChangeNotifier::notifyListeners();
}

void ZQChangeNotifier::notifyListenersDebounced(int milliseconds) {
  loopCheck_.check("ZQChangeNotifier::notifyListenersDebounced");
  if (disposed_) return;
  // A negative delay counts as 0.
  engine::async::debounce({this, kNotifyOperation}, engine::async::Millis(milliseconds < 0 ? 0 : milliseconds),
                          [this] { notifyListeners(); });
}

void ZQChangeNotifier::dispose() {
  if (disposed_) return;
  disposed_ = true;
  cancelDebounced();
  engine::view::ChangeNotifier::dispose();
}

void ZQChangeNotifier::cancelDebounced() { engine::async::cancelDebounce({this, kNotifyOperation}); }

}  // namespace tavrix
