/*
 * Keeps what the orders list is narrowed by and what is selected, and turns clicks into commands.
 * start() loads the user's settings, applies the flags and then fetches; it works once per object.
 * The flags and the search text fill separate slots of one filtering model, and after a change to
 * either the selection is cut down to the orders that still pass. Views learn of changes through
 * notifyListeners.
 */
#include "applications/shop/zq_shop_orders_app_state.h"

#include <algorithm>

#include "applications/shop/commands/shop_order_commands.h"
#include "applications/shop/zq_shop_order_record.h"
#include "core/json/json_object_v2.h"
#include "core/mixins/zq_error_handling_mixin.h"
#include "core/models/record_stores/shop_record_stores.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/reactive/i_application.h"
#include "core/translations/tavrix_text.h"
#include "engine/async/outcome.h"
#include "engine/log/logger.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "protocol/records/tavrix_shop_cart.h"
#include "ui/scaffold/applications/zq_application_launcher_service.h"

namespace tavrix {

using engine::async::Future;

namespace {
engine::log::Logger& ordersLog() { return engine::log::Logger::get("ZQShopOrdersApp"); }
}  // namespace

// A null info is replaced by an empty one, so applicationId() can read info_ without a test. The
// runner is held by reference and must outlive this object.
ZQShopOrdersAppState::ZQShopOrdersAppState(ZQApplicationInfoPtr info, Services services, ZQCommandRunner& runner)
    : info_(info ? std::move(info) : ZQApplicationInfo::make({})),
      services_(std::move(services)),
      filtering_(std::make_shared<Filtering>()),
      runner_(runner) {
  // Puts the starting flags, both true, into the settings document. When there is no application
  // to load from, ON_CookieSettings reads these back; without this call both would read false.
  writeSettings();
}

ZQShopOrdersAppState::~ZQShopOrdersAppState() = default;

const std::vector<std::string>& ZQShopOrdersAppState::fields() {
  // Serves as the table's columns and is also written to the settings under "fields".
  static const std::vector<std::string> names{"name",   "orderId",   "userName",  "productionPath", "createdAt",
                                              "active", "reference", "finalized", "processed"};
  return names;
}

std::vector<std::shared_ptr<TavrixMetadataDefinition>> ZQShopOrdersAppState::columnDefinitions() {
  return zqShopOrderListDefinitions();
}

// Changes only the document in memory; doSaveCookieSettings is what stores it.
void ZQShopOrdersAppState::writeSettings() {
  auto& s = *cookies_.cookieSettings();
  s.set("fields", Value::stringList(fields()));
  s.set("finalized", Value(finalized_));
  s.set("processed", Value(processed_));
}

Future<void> ZQShopOrdersAppState::start() {
  if (started_) co_return;
  // Set before the first wait, so a second call returns at once even while the first is still
  // loading.
  started_ = true;
  const std::string customer = services_.user ? services_.user->customerName().value_or("null") : "null";
  // The name selects which settings are loaded, so it must be set before the load. A customer
  // called "north" gives "zq-shop-orders-app-north"; without a user or a customer name it ends in
  // "null".
  cookies_.cookieSettingsName = kSettingsPrefix + customer;
  if (services_.application) {
    auto loading = cookies_.doLoadCookieSettings(*services_.application);
    co_await guard_.bind(loading);
  }
  // Runs before the fetch, so the filter is already in place when the orders arrive.
  ON_CookieSettings();
  auto refreshing = ON_Refresh();
  co_await guard_.bind(refreshing);
}

void ZQShopOrdersAppState::dispose() {
  // The guard goes first, so that pending waits of start(), a refresh or a command do not resume
  // on an object that is being taken down.
  guard_.dispose();
  filtering_->dispose();
  ZQChangeNotifier::dispose();
}

void ZQShopOrdersAppState::ON_CookieSettings() {
  const auto& s = *cookies_.cookieSettings();
  // A flag that the stored document lacks (or that is no bool) reads false.
  finalized_ = s.getBoolean("finalized", false);
  processed_ = s.getBoolean("processed", false);
  notifyListeners();
  doUpdateFilters();
}

Future<void> ZQShopOrdersAppState::ON_Refresh() {
  if (!services_.carts) co_return;
  auto fetching = services_.carts->fetch();
  // The failure comes back as a value instead of an exception, so a failed fetch is reported here
  // and does not break off start(), which awaits this.
  const auto fetched = co_await engine::async::outcomeOf(guard_, fetching);
  if (!fetched.failed()) co_return;
  if (services_.reportError) {
    services_.reportError(fetched.failure());
  } else {
    ZQErrorHandlingMixin::doReportErrorResult(fetched.failure());
  }
}

bool ZQShopOrdersAppState::passes(const IDatabaseObject& record) const {
  const auto* order = dynamic_cast<const TavrixShopCart*>(&record);
  // Both flags must match exactly: with Finalized ticked and Processed unticked, only orders that
  // are finalized and not yet processed pass. The filter in doUpdateFilters repeats this test, so
  // change both together.
  return order && order->finalized == finalized_ && order->processed == processed_;
}

void ZQShopOrdersAppState::doUpdateFilters() {
  const bool finalized = finalized_;
  const bool processed = processed_;
  // The filter holds copies of the flags and not this object, so each change of a flag needs a new
  // filter.
  filtering_->setListFilterImpl1(Filtering::makeFilter([finalized, processed](const Filtering::Records& records) {
    Filtering::Records kept;
    for (const auto& r : records) {
      const auto* order = dynamic_cast<const TavrixShopCart*>(r.get());
      if (order && order->finalized == finalized && order->processed == processed) kept.push_back(r);
    }
    return kept;
  }));
  // Has to follow the new filter, since it runs the filtering model as it now stands.
  dropHiddenSelection();
}

void ZQShopOrdersAppState::dropHiddenSelection() {
  if (selected_.empty()) return;
  Filtering::Records cached;
  if (services_.carts) {
    for (const auto& cart : services_.carts->find()) cached.push_back(cart);
  }
  // Applies the list's filters to the cached carts to learn which are shown. Without a store
  // nothing is shown and the whole selection is dropped.
  const Filtering::Records shown = ZQListFilteringMixin::listFilter<IDatabaseObject>(filtering_->asList(), std::move(cached));
  std::vector<std::int64_t> kept;
  for (const std::int64_t id : selected_) {
    if (std::any_of(shown.begin(), shown.end(), [id](const auto& r) { return r && r->id == id; })) kept.push_back(id);
  }
  // The order of ids is kept, so equality means that nothing was hidden and no notification is
  // needed. With 4 and 9 selected and 9 now hidden, kept is {4} and the views are told.
  if (kept == selected_) return;
  selected_ = std::move(kept);
  notifyListeners();
}

void ZQShopOrdersAppState::doSaveCookieSettings() {
  // A change before the settings have loaded is applied, not stored.
  if (!cookies_.cookieSettingsLoaded() || !services_.application) return;
  // The document is brought up to date just before it is stored, as the flags change only in the
  // members.
  writeSettings();
  cookies_.doSaveCookieSettings(*services_.application);
}

void ZQShopOrdersAppState::ON_FilterFinalized(bool value) {
  finalized_ = value;
  // Cleared before the notification, so that the redrawn box, the stored settings and the filter
  // agree: unticking from true and true gives false and false.
  if (!value) processed_ = false;
  notifyListeners();
  doSaveCookieSettings();
  doUpdateFilters();
}

void ZQShopOrdersAppState::ON_FilterProcessed(bool value) {
  // Leaves finalized_ as it is; the link between the two flags works in one direction only.
  processed_ = value;
  doSaveCookieSettings();
  doUpdateFilters();
}

void ZQShopOrdersAppState::ON_ListFilterSimple(Filtering::Filter filter) {
  // The search has its own slot, so a change of flags does not remove it.
  filtering_->setListFilterImpl2(std::move(filter));
  dropHiddenSelection();
}

void ZQShopOrdersAppState::ON_SelectionChanged(std::vector<std::int64_t> ids) {
  // An unchanged selection stops here; otherwise a list that reports its selection again after a
  // rebuild could keep causing rebuilds.
  if (ids == selected_) return;
  selected_ = std::move(ids);
  notifyListeners();
}

bool ZQShopOrdersAppState::ON_SlideoutOpened(bool open) {
  if (open == slideoutOpen_) return false;
  slideoutOpen_ = open;
  notifyListeners();
  return true;
}

ZQApplicationInfoPtr ZQShopOrdersAppState::describe(const std::string& tag, const TavrixShopCart& record,
                                                    bool modal) const {
  return ZQApplicationInfo::make({.parentId = applicationId(),
                                  .componentId = services_.newUuid ? services_.newUuid() : std::string(),
                                  .componentTag = tag,
                                  .componentUnique = "",
                                  .payload = record.toString(),
                                  .pushValue = "",
                                  .modal = modal,
                                  .fullWidth = false});
}

void ZQShopOrdersAppState::launch(const ZQApplicationInfoPtr& info) const {
  // A launch function given in the services replaces the application launcher altogether.
  if (services_.launch) {
    services_.launch(info);
    return;
  }
  ZQApplicationLauncherService::launch(applicationId(), info, services_.bus);
}

// Dereferences the carts store, so callers must test it first, as ON_ItemInfo and ON_EditClick do.
// The row id stays 0 for the edit command, which works from the selection.
ZQShopOrderCommandContext ZQShopOrdersAppState::commandContext(const TavrixText& texts, std::int64_t rowId) {
  return {{.runner = runner_,
           .guard = guard_,
           .texts = texts,
           .log = ordersLog(),
           .launch = [this](const ZQApplicationInfoPtr& info) { launch(info); }},
          {.carts = *services_.carts,
           .selection = selected_,
           .describe = [this](const std::string& tag, const TavrixShopCart& r, bool modal) {
             return describe(tag, r, modal);
           },
           .rowId = rowId}};
}

void ZQShopOrdersAppState::ON_ItemInfo(std::int64_t id, const TavrixText& texts) {
  if (!services_.carts) return;
  ordersLog().finest("_ON_ItemInfo " + std::to_string(id));
  ZQShopOrderInfoCommand().run(commandContext(TavrixText::lasting(texts), id));
}

Future<void> ZQShopOrdersAppState::ON_EditClick(const TavrixText& texts) {
  // The drawer closes even when there is no store and the edit ends here with a completed future.
  if (services_.closeDrawer) services_.closeDrawer();
  notifyListeners();
  if (!services_.carts) return Future<void>::value();
  // The runner acts only while this state lives (its waits go through the guard).
  return ZQEditShopOrderCommand().run(commandContext(TavrixText::lasting(texts)));
}

}  // namespace tavrix
