#include "appkit/commands/zq_command_runner.h"
#include "applications/shop/commands/shop_order_commands.h"
#include "applications/shop/zq_shop_orders_app_state.h"
#include "core/models/record_stores/shop_record_stores.h"
#include "protocol/records/tavrix_shop_cart.h"

namespace tavrix {

engine::async::Future<void> ZQEditShopOrderCommand::run(ZQShopOrderCommandContext c) const {
  const ShopCartsStore* carts = &c.carts;
  auto describe = c.describe;
  auto launch = c.launch;
  return c.runner.run({.className = "TavrixShopCart",
                       .ids = c.selection,
                       .checkLocked = true,
                       .lock = ZQLockMode::first,
                       .act = [carts, describe, launch](ZQRecordLock& lock) {
                         // An order gone from the store meanwhile opens nothing; its lock goes back.
                         if (auto record = carts->findById(lock.ids().front())) {
                           launch(describe(ZQShopOrdersAppState::kEditorTag, *record, true));
                           // The editor gives the order back when it ends, however it ends.
                           lock.dismiss();
                         }
                         return engine::async::Future<void>::value();
                       }},
                      c.texts);
}

}  // namespace tavrix
