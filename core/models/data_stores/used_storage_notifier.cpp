/*
 * Holds the parts of the used storage notifier that need no template: measuring a model's printed
 * JSON and firing the size as a bus event.
 */
#include "core/models/data_stores/used_storage_notifier.h"

#include "core/events/app_events.h"
#include "core/text/text.h"
#include "core/values/serializable_model.h"

namespace tavrix {

std::int64_t printedJsonLength(const SerializableModel& model) {
  return static_cast<std::int64_t>(text::length(Value(model.toJson()).toString()));
}

void fireUsedStorage(EventBus& bus, EntityClass entityClass, std::int64_t size) {
  bus.fire(UsedStorageEvent(entityClass, size));
}

}  // namespace tavrix
