#pragma once

// The notification rule that the data stores share with the record stores:
// viewers are notified at once, and 30 ms after the last notification of a
// burst the store announces its used storage on the bus.

#include <cstdint>
#include <memory>

#include "core/reactive/event_bus.h"
#include "core/values/entity_class.h"
#include "engine/async/timer.h"

namespace tavrix {

template <class Base>
class UsedStorageNotifier : public Base {
 public:
  UsedStorageNotifier(EventBus& bus, EntityClass entityClass) : bus_(bus), entityClass_(entityClass) {}

  void notifyListeners() override {
    Base::notifyListeners();
    // The timer is a member: it is cancelled with the store.
    timer_ = engine::async::Timer::run(engine::async::Millis(30), [this] { notifyUsedStorage(); });
  }
  // Fires UsedStorageEvent with the store's entity class and size.
  void notifyUsedStorage();
  // The summed UTF-16 length of the entries' printed JSON maps.
  virtual std::int64_t usedStorage() const = 0;

 protected:
  void cancelUsedStorage() { timer_.cancel(); }
  EventBus& bus_;

 private:
  EntityClass entityClass_;
  engine::async::ScopedTimer timer_;
};

// The printed length of a message's JSON map, as the stores measure it.
std::int64_t printedJsonLength(const class SerializableModel& model);
void fireUsedStorage(EventBus& bus, EntityClass entityClass, std::int64_t size);

template <class Base>
void UsedStorageNotifier<Base>::notifyUsedStorage() {
  fireUsedStorage(bus_, entityClass_, usedStorage());
}

}  // namespace tavrix
