/*
 * Caches customers and refreshes them on sign-in, impersonation and entity notifications. Sign-in
 * empties the cache and loads the whole list again, while the other events mostly read a single
 * customer by id. Customer ids in events are passed on but not compared with the user's own. The
 * sign-in handler is registered here in addition to what the base class does, so it has to be
 * removed here too.
 */
#include "core/models/record_stores/customers_store.h"

#include "core/events/app_events.h"
#include "core/tracing/zq_tracer_mixin.h"
#include "protocol/client/client.h"
#include "protocol/messages/tavrix_entity_changed.h"
#include "protocol/messages/tavrix_entity_created.h"
#include "protocol/records/tavrix_customer.h"

namespace tavrix {

using engine::async::Future;

CustomersStore::CustomersStore(Client& client, EventBus& bus, std::shared_ptr<IStoreUserInfo> userInfo)
    : RecordStore(
          bus, std::move(userInfo),
          RecordStoreSettings{
              .className = "TavrixCustomer",
              .entityClass = EntityClass::TavrixCustomer,
              .loggerName = "CustomersStore",
              .warnNullId = true,
              .filterByCustomer = false,
              .findIdsByParent = false,
              .listenersGetParent = false,
              .label =
                  [](StoreCall call, std::int64_t id, std::int64_t) {
                    switch (call) {
                      case StoreCall::afterCreate:
                        return "_EB_EntityCreated(" + std::to_string(id) + ")";
                      case StoreCall::afterChange:
                        return "_EB_EntityChanged(" + std::to_string(id) + ")";
                      case StoreCall::bulkLoad:
                        return std::string("_EB_EntityCreated(find all)");
                      case StoreCall::fetchById:
                        break;
                    }
                    return "fetchById(" + std::to_string(id) + ")";
                  },
          },
          // Customers are read by id alone.
          [&client](std::int64_t, std::int64_t id) {
            return client.tavrixCustomerPersister.findById(id).then(
                [](const std::shared_ptr<TavrixCustomer>& c) { return Record(c); });
          }),
      client_(client) {
  // The handler captures this, so it must be off the bus before the object goes. Either dispose()
  // or the destructor sees to that.
  bus_.registerHandler<SignedInEvent>(this, "EB_SignedIn", [this](const SignedInEvent&) { EB_SignedIn(); });
}

CustomersStore::~CustomersStore() {
  // After dispose() the handler is already gone, so it is removed here just for a store that was
  // never disposed.
  if (!disposed()) bus_.unregisterHandler(this, "EB_SignedIn");
}

void CustomersStore::dispose() {
  // Makes a repeated dispose() harmless. The store's own handler is removed before the base class
  // is torn down.
  if (disposed()) return;
  bus_.unregisterHandler(this, "EB_SignedIn");
  RecordStore::dispose();
}

Future<void> CustomersStore::loadAll() {
  auto& persister = client_.tavrixCustomerPersister;
  auto pending1 = loadStream(
      [&persister] { return persister.find(); },
      label(StoreCall::bulkLoad, 0));
  co_await guard_.bind(pending1);
  notifyListenersDebounced(30);
}

void CustomersStore::EB_SignedIn() {
  ZQTracerMixin::trace(log_, "EB_SignedIn");
  // The predicate matches every record, so nothing of the previous session remains visible while
  // the new list loads. The removal is quiet; loadAll() asks for the notification once the stream
  // is done.
  removeQuietlyIf([](const IDatabaseObject&) { return true; });
  loadAll();
}

void CustomersStore::EB_UserIsImpersonating() {
  ZQTracerMixin::trace(log_, "EB_UserIsImpersonating");
  // Without a customer id there is nothing to read and the cache stays as it is.
  if (auto customer = userInfo_->customerId()) fetchById(Value(*customer));
}

void CustomersStore::EB_EntityCreated(const TavrixEntityCreated& event) {
  if (event.className != settings().className) return;
  ZQTracerMixin::trace(log_, "EB_EntityCreated " + event.toString());
  // With nothing cached, one new customer would make the list look loaded when it is not, so the
  // whole list is read instead.
  if (isEmpty()) {
    loadAll();
    return;
  }
  refetch(event.customerId, event.id, StoreCall::afterCreate);
}

// Refetches without looking in the cache or comparing versions, so a customer not cached so far is
// read as well.
void CustomersStore::EB_EntityChanged(const TavrixEntityChanged& event) {
  if (event.className != settings().className) return;
  ZQTracerMixin::trace(log_, "EB_EntityChanged " + event.toString());
  refetch(event.customerId, event.id, StoreCall::afterChange);
}

}  // namespace tavrix
