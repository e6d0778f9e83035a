/*
 * Composes a multi-line delivery address from a shop record and places the order through three
 * chained service calls: find the cart, read it, update it. Each outcome arrives as an optional
 * that stays unset after a failure, which keeps a failed call apart from an answer that says no.
 * The processing flag is raised before the first call and reported through the changed callback.
 * Success ends in a thanks alert and a delayed close; every wait goes through the one lifetime
 * guard.
 */
#include "applications/shop/zq_shop_cart_finalization.h"

#include "applications/shop/zq_shop_texts.h"
#include "core/json/json_blob.h"
#include "core/mixins/zq_client_call_mixin.h"
#include "core/mixins/zq_error_handling_mixin.h"
#include "core/models/config/zq_customer_configuration.h"
#include "core/reactive/event_bus.h"
#include "core/types/alert_event.h"
#include "engine/async/debounce_registry.h"
#include "engine/log/logger.h"
#include "protocol/client/client.h"
#include "protocol/records/tavrix_file.h"
#include "protocol/records/tavrix_shop_cart.h"
#include "protocol/records/tavrix_user.h"
#include "core/values/record_ids.h"

namespace tavrix {

namespace {

constexpr engine::async::Millis kCloseDelay{1000};

const engine::log::Logger& finalizationLogger() { return engine::log::Logger::get("ZQShopCartFinalization"); }

}  // namespace

// A setup without reportError gets the default here, so the calls below can hand the function on
// without testing it.
ZQShopCartFinalization::ZQShopCartFinalization(Setup setup) : setup_(std::move(setup)) {
  if (!setup_.reportError) {
    setup_.reportError = [](std::exception_ptr failure) { ZQErrorHandlingMixin::doReportErrorResult(failure); };
  }
}

// The guard goes first so that nothing bound to it continues on an object being destroyed. The
// pending close is then dropped, because its key holds this object's address.
ZQShopCartFinalization::~ZQShopCartFinalization() {
  guard_.dispose();
  engine::async::cancelDebounce({this, "close"});
}

std::string ZQShopCartFinalization::emptyForNull(const std::string& text) { return text == "null" ? "" : text; }

std::string ZQShopCartFinalization::makeAddress(const std::string& text) {
  std::string out = text;
  // The four characters found shrink to one, so a match at index 1 leaves the line break there and
  // the search goes on at index 2.
  for (auto at = out.find("<br>"); at != std::string::npos; at = out.find("<br>", at + 1)) out.replace(at, 4, "\n");
  return out;
}

// With customer "C", shop name "12" and branch "Centrum" the first line is "C Filiaal 12,
// Centrum". If all the fields are empty, that line ends after the comma and space, and the next
// two hold a single space each. The customer name is the one part that is not checked for "null".
std::string ZQShopCartFinalization::composeAddress(const std::string& customerName, const IDatabaseObject& shop,
                                                   const ZQCustomerConfiguration& c) {
  const auto field = [&shop](const std::string& name) { return emptyForNull(shop.getString(name)); };
  return makeAddress(customerName + " " + "Filiaal " + emptyForNull(shop.name) + ", " +
                     field(c.metaDnaFiliaalnaam()) + "<br>" + field(c.metaDnaNawAdres()) + " " +
                     field(c.metaDnaNawHuisnummer()) + "<br>" + field(c.metaDnaNawPostcode()) + " " +
                     field(c.metaDnaNawPlaats()) + "<br>" + field(c.metaDnaNawTelefoonnummer()));
}

engine::async::Future<std::optional<std::string>> ZQShopCartFinalization::shopAddress(std::int64_t shopId) {
  if (shopId <= 0) co_return std::nullopt;
  auto client = setup_.client;
  const std::int64_t customerId = setup_.customerId;
  // Two levels of absence: the optional is unset when the call failed, while a null pointer inside
  // it means that no shop was found. Both give no address.
  std::optional<std::shared_ptr<TavrixFile>> shop;
  auto fetching = ZQClientCallMixin::doClientCall<std::shared_ptr<TavrixFile>>(
      [client, customerId, shopId] { return client->tavrixFilePersister.findById(customerId, shopId); },
      handingFailureOn<std::shared_ptr<TavrixFile>>("Find shop for the delivery address", setup_.reportError));
  shop = co_await guard_.bind(fetching);
  if (!shop || !*shop) co_return std::nullopt;
  co_return composeAddress(setup_.customerName, **shop, *setup_.configuration);
}

engine::async::Future<std::optional<std::int64_t>> ZQShopCartFinalization::userShopId(std::string linkField) {
  // Without a link field there is nothing to read, so the user is not fetched at all.
  if (linkField.empty()) co_return std::nullopt;
  auto client = setup_.client;
  const std::int64_t customerId = setup_.customerId;
  const std::int64_t userId = setup_.userId;
  std::optional<std::shared_ptr<TavrixUser>> user;
  auto fetching = ZQClientCallMixin::doClientCall<std::shared_ptr<TavrixUser>>(
      [client, customerId, userId] { return client->tavrixUserPersister.findById(customerId, userId); },
      handingFailureOn<std::shared_ptr<TavrixUser>>("Find user for the delivery address", setup_.reportError));
  user = co_await guard_.bind(fetching);
  if (!user || !*user) co_return std::nullopt;
  const Value shop = (*user)->getField(linkField);
  if (!isRecordId(shop)) co_return std::nullopt;
  co_return toRecordId(shop);
}

void ZQShopCartFinalization::setProcessing(bool processing) {
  processing_ = processing;
  if (setup_.changed) setup_.changed();
}

// Three outcomes: no answer lowers the flag without a further alert, an answer with a null cart or
// false goes through fail(), and a confirmation leaves the flag raised for the next step.
bool ZQShopCartFinalization::goesOn(bool answered, bool confirmed) {
  if (!answered) {
    setProcessing(false);  // the failed call is reported
  } else if (!confirmed) {
    fail();
  }
  return answered && confirmed;
}

void ZQShopCartFinalization::fail() {
  setup_.bus->fire(AlertEvent(std::string(ZQShopTexts(*texts_).orderNotPlaced()), "", ErrorSeverity::error));
  setProcessing(false);
}

engine::async::Future<void> ZQShopCartFinalization::placeOrder(std::string reference, std::string address,
                                                              const TavrixText& texts) {
  // A second call during a placement returns before it touches texts_, so the running order keeps
  // its language.
  if (processing_) co_return;
  texts_ = &TavrixText::lasting(texts);
  auto client = setup_.client;
  const std::int64_t customerId = setup_.customerId;
  const std::int64_t userId = setup_.userId;
  std::optional<std::shared_ptr<TavrixShopCart>> current;
  std::optional<std::shared_ptr<TavrixShopCart>> stored;
  std::optional<bool> updated;
  std::shared_ptr<TavrixShopCart> cart;
  std::int64_t cartId = 0;
  finalizationLogger().info("Referentienummer: " + reference);
  finalizationLogger().info("Afleveradres: " + address);
  // Raised before the first wait, so that a repeated press already meets the check at the top.
  setProcessing(true);

  auto finding = ZQClientCallMixin::doClientCall<std::shared_ptr<TavrixShopCart>>(
      [client, customerId, userId] { return client->tavrixShopCartPersister.exists(customerId, userId); },
      handingFailureOn<std::shared_ptr<TavrixShopCart>>("Find current shop cart", setup_.reportError));
  current = co_await guard_.bind(finding);
  if (!goesOn(current.has_value(), current && *current)) co_return;
  // The record found first serves only for its id; the one that is changed and written back is
  // read by that id in the next call.
  cartId = (*current)->id.value_or(0);
  auto fetching = ZQClientCallMixin::doClientCall<std::shared_ptr<TavrixShopCart>>(
      [client, customerId, cartId] { return client->tavrixShopCartPersister.findById(customerId, cartId); },
      handingFailureOn<std::shared_ptr<TavrixShopCart>>("Fetch shop cart", setup_.reportError));
  stored = co_await guard_.bind(fetching);
  if (!goesOn(stored.has_value(), stored && *stored)) co_return;
  cart = *stored;
  // These changes touch only the local record until the update is confirmed. After a refusal it is
  // dropped, and a new attempt reads the cart again from the start.
  cart->finalized = true;
  cart->reference = reference;
  cart->address = JsonBlob::create();
  cart->address->set("value", Value(address));
  auto updating = ZQClientCallMixin::doClientCall<bool>(
      [client, cart] { return client->tavrixShopCartPersister.update(cart); },
      handingFailureOn<bool>("Finalize shop cart", setup_.reportError));
  updated = co_await guard_.bind(updating);
  if (!goesOn(updated.has_value(), updated && *updated)) co_return;
  setup_.bus->fire(
      AlertEvent(std::string(ZQShopTexts(*texts_).thankYouForYourOrder()), "", ErrorSeverity::ok));
  // The processing flag stays raised after success, so the controls remain disabled and no second
  // order can start from here in the time before the close.
  engine::async::debounce({this, "close"}, kCloseDelay, guard_.bind([this] {
                            if (setup_.close) setup_.close();
                          }));
}

}  // namespace tavrix
