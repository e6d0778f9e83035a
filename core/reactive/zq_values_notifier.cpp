/*
 * Merges several listenables into one handler that flips a bool, whose listeners are the
 * notifier's own.
 */
#include "core/reactive/zq_values_notifier.h"

namespace tavrix {

// The list is copied into listenables_ before merged_ takes it by move.
ZQValuesNotifier::ZQValuesNotifier(std::vector<engine::view::Listenable*> listenables)
    : listenables_(listenables), merged_(std::move(listenables)) {
  handlerId_ = merged_.addListener([this] { ON_Changed(); });
}

ZQValuesNotifier::~ZQValuesNotifier() { dispose(); }

void ZQValuesNotifier::ON_Changed() { value_.setValue(!value_.value()); }

engine::view::ListenerId ZQValuesNotifier::addListener(engine::view::Listener listener) {
  return value_.addListener(std::move(listener));
}

void ZQValuesNotifier::removeListener(engine::view::ListenerId id) { value_.removeListener(id); }

void ZQValuesNotifier::dispose() {
  // Zero marks the handler as removed, so the destructor can follow an explicit dispose().
  if (handlerId_ != 0) {
    merged_.removeListener(handlerId_);
    handlerId_ = 0;
  }
  value_.dispose();
}

}  // namespace tavrix
