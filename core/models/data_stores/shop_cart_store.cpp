/*
 * Session events on the bus drop the held cart id and the entity subscriptions, and all but
 * sign-out then start a run. A run is a chain of coroutines: look up a cart, insert one if there
 * is none, load it by id, hold its id and subscribe to entity events, then load its items. Unless
 * disposal stops it, a run ends in stateReady, directly or by way of stateError, which lowers
 * fetching_ and notifies the listeners. The waits between the steps go through guard_, and
 * fetching_ turns away a second run.
 */
#include "core/models/data_stores/shop_cart_store.h"

#include "core/events/app_events.h"
#include "core/formatters/date_time_extension.h"
#include "core/mixins/zq_client_call_mixin.h"
#include "core/models/record_stores/service_message_event.h"
#include "core/models/record_stores/shop_record_stores.h"
#include "core/tracing/zq_tracer_mixin.h"
#include "core/types/not_implemented_exception.h"
#include "core/values/date_time.h"
#include "core/values/record_ids.h"
#include "engine/async/scheduler.h"
#include "protocol/client/client.h"
#include "protocol/messages/tavrix_entity_changed.h"
#include "protocol/messages/tavrix_entity_created.h"
#include "protocol/messages/tavrix_entity_deleted.h"
#include "protocol/records/tavrix_shop_cart.h"

namespace tavrix {

using engine::async::Future;
using Cart = std::shared_ptr<TavrixShopCart>;

ShopCartStore::ShopCartStore(Client& client, EventBus& bus, std::shared_ptr<IStoreUserInfo> userInfo,
                             ShopCartItemsStore& shopCartItemsStore)
    : client_(client),
      bus_(bus),
      userInfo_(std::move(userInfo)),
      items_(shopCartItemsStore),
      log_(engine::log::Logger::get("ShopCartStore")) {
  // The session handlers capture this and are registered under it as owner, so they have to be
  // unregistered before the store goes away. disconnectSession does that by these same three
  // names.
  bus_.registerHandler<UserIsImpersonatingEvent>(this, "EB_UserIsImpersonating", [this](const UserIsImpersonatingEvent&) {
    ZQTracerMixin::trace(log_, "EB_UserIsImpersonating");
    clear();
    disconnectNotifications();
    // The entity handlers stay off until stateFetchCart has found the new user's cart and connects
    // them again.
    fetch();
  });
  bus_.registerHandler<SignedInEvent>(this, "EB_SignedIn", [this](const SignedInEvent&) {
    ZQTracerMixin::trace(log_, "EB_SignedIn");
    clear();
    disconnectNotifications();
    // Subscribed before a cart is known; onEntityEvent ignores whatever arrives until an id is
    // held.
    connectNotifications();
    fetch();
  });
  bus_.registerHandler<SignedOutEvent>(this, "EB_SignedOut", [this](const SignedOutEvent&) {
    ZQTracerMixin::trace(log_, "EB_SignedOut");
    clear();
    disconnectNotifications();
  });
}

// May follow dispose(); both calls test their flag first, so nothing is unregistered twice.
ShopCartStore::~ShopCartStore() {
  disconnectSession();
  disconnectNotifications();
}

void ShopCartStore::disconnectSession() {
  if (!sessionConnected_) return;
  sessionConnected_ = false;
  for (const char* name : {"EB_UserIsImpersonating", "EB_SignedIn", "EB_SignedOut"}) bus_.unregisterHandler(this, name);
}

void ShopCartStore::dispose() {
  if (disposed()) return;
  // A run under way stops where it waits: it neither takes a cart nor
  // listens to the bus again.
  guard_.dispose();
  // Both groups of handlers go before the base class is disposed, so no bus event reaches a
  // disposed store. The id is reset directly and not through clear(), which would notify
  // listeners.
  disconnectSession();
  disconnectNotifications();
  currentShopCartId_.reset();
  IRecordProvider::dispose();
}

// Does not test the flag itself: a caller that may already be connected calls
// disconnectNotifications first. The names must match the list there.
void ShopCartStore::connectNotifications() {
  notificationsConnected_ = true;
  bus_.registerHandler<ServiceMessageEvent<TavrixEntityChanged>>(
      this, "EB_EntityChanged", [this](const ServiceMessageEvent<TavrixEntityChanged>& e) {
        onEntityEvent(e.message->className, e.message->id, e.message->parentId);
      });
  bus_.registerHandler<ServiceMessageEvent<TavrixEntityCreated>>(
      this, "EB_EntityCreated", [this](const ServiceMessageEvent<TavrixEntityCreated>& e) {
        onEntityEvent(e.message->className, e.message->id, e.message->parentId);
      });
  bus_.registerHandler<ServiceMessageEvent<TavrixEntityDeleted>>(
      this, "EB_EntityDeleted", [this](const ServiceMessageEvent<TavrixEntityDeleted>& e) {
        onEntityEvent(e.message->className, e.message->id, e.message->parentId);
      });
}

void ShopCartStore::disconnectNotifications() {
  if (!notificationsConnected_) return;
  notificationsConnected_ = false;
  for (const char* name : {"EB_EntityChanged", "EB_EntityCreated", "EB_EntityDeleted"}) {
    bus_.unregisterHandler(this, name);
  }
}

void ShopCartStore::clear() {
  currentShopCartId_.reset();
  notifyListeners();
}

// Starts a new run if the event concerns the held cart. With cart 7 held, a TavrixShopCart event
// with id 7 or a TavrixShopCartItem event with parentId 7 counts, while an item with parentId 9 or
// without a parent does not.
void ShopCartStore::onEntityEvent(const std::string& className, std::int64_t id,
                                  const std::optional<std::int64_t>& parentId) {
  if (!currentShopCartId_) return;
  const bool concernsCart = (className == "TavrixShopCart" && id == *currentShopCartId_) ||
                            (className == "TavrixShopCartItem" && parentId == currentShopCartId_);
  if (!concernsCart) return;
  ZQTracerMixin::trace(log_, "_doHandleEntityEvent " + className + " " + std::to_string(id));
  // The future is not awaited, here or in the session handlers; callers learn of the end through
  // the notification in stateReady.
  fetch();
}

Future<void> ShopCartStore::fetch() { return stateStart(); }

// ---- The states ----

Future<void> ShopCartStore::stateStart() {
  ZQTracerMixin::trace(log_, "_stateStart");
  // No wait lies between this test and the set below, so a fetch() made while a run is waiting
  // finds the flag raised and completes at once.
  if (fetching_) co_return;
  fetching_ = true;
  auto customerId = userInfo_->customerId();
  auto userId = userInfo_->userId();
  // Both ids are needed for the lookup and for a new cart, so without them the run ends before any
  // client call.
  if (!customerId || !isRecordId(Value(*customerId)) || !userId || !isRecordId(Value(*userId))) {
    stateError();
    co_return;
  }
  // Any failure of the check stops the run: a user whose cart could not be
  // looked up must not get a second one.
  auto failed = std::make_shared<bool>(false);
  auto& persister = client_.tavrixShopCartPersister;
  auto pending1 = ZQClientCallMixin::doClientCall<Cart>(
      [&persister, c = *customerId, u = *userId] { return persister.exists(c, u); },
      {.description = "Check for existing shopping cart",
       .onError = [failed](std::exception_ptr, const std::string&) {
         *failed = true;
         return Future<std::optional<Cart>>::value(std::nullopt);
       }});
  auto existing = co_await guard_.bind(pending1);
  // The error handler answers nullopt, which on its own would read as "no cart" and lead to
  // stateCreate. The flag tells the two apart, and it is shared so that it lives as long as the
  // callback that writes it.
  if (*failed) {
    stateError();
    co_return;
  }
  // The result can be absent in two ways, an empty optional or a null pointer inside it, and both
  // mean that a cart has to be created.
  if (!existing || !*existing) {
    auto creating = stateCreate();
    co_await guard_.bind(creating);
  } else {
    // A cart without an id is passed on as 0, which stateExists puts to isRecordId before it calls
    // the client.
    auto pending2 = stateExists((*existing)->id.value_or(0));
    co_await guard_.bind(pending2);
  }
}

// Inserts a cart for the current user, named after the present time, and goes on with the id that
// the insert returns. Runs only after a lookup that ended without failure and without a cart.
Future<void> ShopCartStore::stateCreate() {
  ZQTracerMixin::trace(log_, "_stateCreate");
  auto cart = IDatabaseObject::forClass<TavrixShopCart>(EntityClass::TavrixShopCart);
  cart->customerId = userInfo_->customerId().value_or(0);
  cart->userId = userInfo_->userId();
  cart->userName = userInfo_->userName();
  auto now = DateTime::fromMillisecondsSinceEpoch(engine::async::Scheduler::current().now());
  cart->name = DateTimeExtension::toFormattedDateTime(now);
  auto failed = std::make_shared<bool>(false);
  auto& persister = client_.tavrixShopCartPersister;
  // The callback holds its own shared pointer to the cart, so the record lives as long as the call
  // needs it.
  auto pending3 = ZQClientCallMixin::doClientCall<std::int64_t>(
      [&persister, cart] { return persister.insert(cart); },
      {.description = "Create new shopping cart",
       .onError = [failed](std::exception_ptr, const std::string&) {
         *failed = true;
         return Future<std::optional<std::int64_t>>::value(std::int64_t{-1});
       }});
  auto newId = co_await guard_.bind(pending3);
  if (*failed || !newId || !isRecordId(Value(*newId))) {
    stateError();
    co_return;
  }
  // The new cart is loaded again by its id instead of using the local record, so new and existing
  // carts take the same path from here.
  auto pending4 = stateExists(*newId);
  co_await guard_.bind(pending4);
}

Future<void> ShopCartStore::stateExists(std::int64_t cartId) {
  ZQTracerMixin::trace(log_, "_stateExists");
  // Other events may have been handled during the earlier waits, so the user info is asked again
  // instead of relying on the check in stateStart.
  if (userInfo_->isInvalid() || !isRecordId(Value(cartId))) {
    stateError();
    co_return;
  }
  auto failed = std::make_shared<bool>(false);
  auto& persister = client_.tavrixShopCartPersister;
  auto pending5 = ZQClientCallMixin::doClientCall<Cart>(
      [&persister, c = *userInfo_->customerId(), cartId] { return persister.findById(c, cartId); },
      {.description = "Fetch shopping cart by id",
       .onError = [failed](std::exception_ptr, const std::string&) {
         *failed = true;
         return Future<std::optional<Cart>>::value(std::nullopt);
       }});
  auto cart = co_await guard_.bind(pending5);
  // A failed call, an empty result and a null cart all end the run here, before the held id is
  // touched.
  if (*failed || !cart || !*cart) {
    stateError();
    co_return;
  }
  auto pending6 = stateFetchCart(*cart);
  co_await guard_.bind(pending6);
}

Future<void> ShopCartStore::stateFetchCart(const Cart& cart) {
  ZQTracerMixin::trace(log_, "_stateFetchCart");
  // Disconnecting first replaces the subscriptions of an earlier run or of the sign-in instead of
  // adding a second set.
  disconnectNotifications();
  currentShopCartId_ = cart->id;
  connectNotifications();
  auto fetching = stateFetchItems();
  co_await guard_.bind(fetching);
}

// Needs currentShopCartId_ to hold a value; stateFetchCart assigns it beforehand.
Future<void> ShopCartStore::stateFetchItems() {
  ZQTracerMixin::trace(log_, "_stateFetchItems");
  auto pending7 = items_.fetch(*currentShopCartId_);
  co_await guard_.bind(pending7);
  stateReady();
}

// The common end of a run. The flag is lowered before the listeners are called, so a listener that
// calls fetch() in response can start a new run.
void ShopCartStore::stateReady() {
  ZQTracerMixin::trace(log_, "_stateReady");
  fetching_ = false;
  notifyListeners();
}

// Ends the run like a success and leaves currentShopCartId_ as it was: when a repeated run fails
// in the lookup, the id from the earlier run stays held.
void ShopCartStore::stateError() {
  ZQTracerMixin::trace(log_, "_stateError");
  stateReady();
}

// ---- Not served ----

ModelPtr ShopCartStore::findModelById(std::int64_t) const { throw NotImplementedException("Not implemented"); }

// Unlike the synchronous lookups, which throw, this one answers with a completed future holding
// null.
Future<ModelPtr> ShopCartStore::fetchModelById(const Value&, FetchByIdArgs) { return Future<ModelPtr>::value(nullptr); }

std::vector<std::int64_t> ShopCartStore::findIds(const FindIdsArgs&) const {
  throw NotImplementedException("Use ShopCartItemsStore.findIds() instead.");
}

std::vector<std::int64_t> ShopCartStore::findVersions(const std::vector<std::int64_t>&) const {
  throw NotImplementedException("Use ShopCartItemsStore.findVersions() instead.");
}

}  // namespace tavrix
