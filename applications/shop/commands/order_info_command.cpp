/*
 * Opens the viewer for the order of the row the command came from, whatever the selection is,
 * through the command runner and without a lock.
 */
#include "appkit/commands/zq_command_runner.h"
#include "applications/shop/commands/shop_order_commands.h"
#include "applications/shop/zq_shop_orders_app_state.h"
#include "core/models/record_stores/shop_record_stores.h"
#include "protocol/records/tavrix_shop_cart.h"

namespace tavrix {

engine::async::Future<void> ZQShopOrderInfoCommand::run(ZQShopOrderCommandContext c) const {
  const std::int64_t rowId = c.rowId;
  // The context is this call's own copy, so the action captures what it needs from it; the store
  // is held by pointer and must outlive the action.
  const ShopCartsStore* carts = &c.carts;
  auto describe = c.describe;
  auto launch = c.launch;
  return c.runner.run({.className = "TavrixShopCart",
                       .ids = {rowId},
                       .checkLocked = false,
                       .lock = ZQLockMode::none,
                       .act = [carts, describe, launch, rowId](ZQRecordLock&) {
                         // Looked up when the action runs, so an order gone by then opens nothing.
                         if (auto record = carts->findById(rowId)) {
                           launch(describe(ZQShopOrdersAppState::kViewerTag, *record, false));
                         }
                         return engine::async::Future<void>::value();
                       }},
                      c.texts);
}

}  // namespace tavrix
