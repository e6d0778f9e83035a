/*
 * Runs the removal of one cart line through the command runner, leaving the work to
 * ZQShopCartLines.
 */
#include "appkit/commands/zq_command_runner.h"
#include "applications/shop/commands/shop_cart_commands.h"
#include "applications/shop/zq_shop_cart_lines.h"

namespace tavrix {

engine::async::Future<void> ZQRemoveCartLineCommand::run(ZQShopCartCommandContext c) const {
  // Held by pointer, so the lines must outlive the action. The action returns the removal's own
  // future, not a finished one.
  ZQShopCartLines* lines = &c.lines;
  const std::int64_t lineId = c.lineId;
  return c.runner.run({.className = "TavrixShopCartItem",
                       .ids = {lineId},
                       .checkLocked = false,
                       .lock = ZQLockMode::none,
                       .act = [lines, lineId, texts = &c.texts](ZQRecordLock&) { return lines->remove(lineId, *texts); }},
                      c.texts);
}

}  // namespace tavrix
