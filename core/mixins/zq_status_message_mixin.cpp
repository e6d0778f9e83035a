/*
 * Fires status texts as events on the bus the caller passes, and keeps a progress model that
 * notifies its listeners on a change of value.
 */
#include "core/mixins/zq_status_message_mixin.h"

#include "core/events/app_events.h"
#include "core/reactive/event_bus.h"

namespace tavrix {

void ZQStatusMessageMixin::statusMessageUpdate(EventBus& eventBus, const std::string& applicationId,
                                               const std::string& message, const std::optional<std::string>& name) {
  // Without a name the id serves as the name: a text sent for "shop" alone is cleared with "shop"
  // as both id and name.
  eventBus.fire(StatusMessageEvent(applicationId, name.value_or(applicationId), message));
}

void ZQStatusMessageMixin::statusMessageClear(EventBus& eventBus, const std::string& applicationId,
                                              const std::string& name) {
  eventBus.fire(StatusMessageEvent(applicationId, name, ""));
}

void ZQStatusMessageModel::setProgressCurrent(double value) {
  if (value == progressCurrent_) return;
  // Stored before notifying, so listeners read the new value.
  progressCurrent_ = value;
  notifyListeners();
}

void ZQStatusMessageModel::setProgressMaximum(double value) {
  if (value == progressMaximum_) return;
  progressMaximum_ = value;
  notifyListeners();
}

}  // namespace tavrix
