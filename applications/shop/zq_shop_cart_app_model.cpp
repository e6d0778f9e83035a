/*
 * Decides what the cart view may do: edit lines, or show them read-only while the order is being
 * finalised. Line changes run as commands on lines_ with a context built per call, and the cart
 * itself is fetched at start and again on each refresh event. Placing an order launches a modal
 * slide-out, whose opening and closing, reported back through ON_SlideoutOpened(), sets the mode.
 * After dispose() lines_ is null and the line handlers do nothing.
 */
#include "applications/shop/zq_shop_cart_app_model.h"

#include "applications/shop/commands/shop_cart_commands.h"
#include "applications/shop/zq_shop_cart_lines.h"
#include "core/events/app_events.h"
#include "core/mixins/zq_error_handling_mixin.h"
#include "core/models/data_stores/shop_cart_store.h"
#include "core/models/record_stores/shop_record_stores.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/reactive/event_bus.h"
#include "core/reactive/zq_component_tags.h"
#include "engine/log/logger.h"

namespace tavrix {

namespace {

engine::log::Logger& cartLog() { return engine::log::Logger::get("ZQShopCartApp"); }

}  // namespace

ZQShopCartAppModel::ZQShopCartAppModel(Setup setup, ZQCommandRunner& runner)
    : setup_(std::move(setup)),
      lines_(std::make_unique<ZQShopCartLines>(setup_.client, setup_.bus,
                                               setup_.user && setup_.user->customerId()
                                                   ? *setup_.user->customerId()
                                                   : 0)),
      runner_(runner) {}

ZQShopCartAppModel::~ZQShopCartAppModel() { dispose(); }

ZQCommandContext ZQShopCartAppModel::commandContext(const TavrixText& texts) {
  // The commands wait on the service: the catalogue of the language that lasts.
  return {.runner = runner_, .guard = guard_, .texts = TavrixText::lasting(texts), .log = cartLog(), .launch = setup_.launch};
}

void ZQShopCartAppModel::start() {
  // Registered before the first fetch, so that a refresh event arriving meanwhile is handled.
  if (setup_.bus) refresh_ = setup_.bus->registerHandler(this, &ZQShopCartAppModel::EB_ShopCartRefresh);
  if (setup_.cart) ZQErrorHandlingMixin::reportOnError(setup_.cart->fetch());
}

// Runs again from the destructor after the view has called it, so each step has to bear repeating.
void ZQShopCartAppModel::dispose() {
  refresh_.cancel();
  // A pending update toast goes with the lines.
  lines_.reset();
  guard_.dispose();
  ZQChangeNotifier::dispose();
}

// Empty without stores or without a current cart; otherwise the ids of the items whose parent is
// that cart.
std::vector<std::int64_t> ZQShopCartAppModel::lineIds() const {
  if (!setup_.cart || !setup_.items) return {};
  const auto cartId = setup_.cart->currentShopCartId();
  if (!cartId) return {};
  return setup_.items->findIds({.parentId = Value(*cartId)});
}

engine::async::Future<void> ZQShopCartAppModel::ON_OrderLineRefreshClick(std::int64_t lineId, std::int64_t amount,
                                                                          const TavrixText& texts) {
  // After dispose() there are no lines to work on, so the caller gets a future that is already
  // complete.
  if (!lines_) return engine::async::Future<void>::value();
  return ZQChangeCartLineAmountCommand().run(
      {commandContext(texts), {.lines = *lines_, .lineId = lineId, .amount = amount}});
}

engine::async::Future<void> ZQShopCartAppModel::ON_OrderLineRemoveClick(std::int64_t lineId, const TavrixText& texts) {
  if (!lines_) return engine::async::Future<void>::value();
  return ZQRemoveCartLineCommand().run({commandContext(texts), {.lines = *lines_, .lineId = lineId}});
}

ZQApplicationInfoPtr ZQShopCartAppModel::describeFinalization() const {
  return ZQApplicationInfo::make({.parentId = setup_.applicationId,
                                  .componentId = setup_.newUuid ? setup_.newUuid() : std::string(),
                                  .componentTag = tags::kShopCartFinalizeSlideout,
                                  .modal = true});
}

void ZQShopCartAppModel::ON_PlaceOrderButtonClick() {
  // Switched before the launch, so the lines turn read-only at once. slideoutOpen_ stays false
  // until the slide-out reports itself open.
  mode_ = ZQShopCartAppMode::finalize;
  notifyListeners();
  if (setup_.launch) setup_.launch(describeFinalization());
}

bool ZQShopCartAppModel::ON_SlideoutOpened(bool open) {
  cartLog().finest(std::string("open: ") + (open ? "true" : "false"));
  // Repeats are dropped: the reports true, true, false give two notifications and two events. The
  // mode follows the open state, so closing makes the lines editable again.
  if (open == slideoutOpen_) return false;
  slideoutOpen_ = open;
  mode_ = open ? ZQShopCartAppMode::finalize : ZQShopCartAppMode::edit;
  notifyListeners();
  // Fired after mode and listeners are up to date, so a handler that asks the model sees the new
  // state.
  if (setup_.bus) setup_.bus->fire(ShopCartFinalizingEvent(open));
  return true;
}

// The event's content is not used; it only prompts a new fetch of the cart.
void ZQShopCartAppModel::EB_ShopCartRefresh(const ShopCartRefreshEvent&) {
  if (setup_.cart) ZQErrorHandlingMixin::reportOnError(setup_.cart->fetch());
}

}  // namespace tavrix
