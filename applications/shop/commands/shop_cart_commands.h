#pragma once

// The row commands of the shop cart's order lines, over the command runner:
// a line is the user's own, so nothing is locked; the line's change itself
// (and what is announced) is ZQShopCartLines'.

#include <cstdint>

#include "appkit/commands/zq_command.h"
#include "engine/async/future.h"

namespace tavrix {

class ZQShopCartLines;

// What the cart's commands see besides every command's context.
struct ZQShopCartCommandScope {
  ZQShopCartLines& lines;
  std::int64_t lineId = 0;
  // The new amount (a change).
  std::int64_t amount = 0;
};

struct ZQShopCartCommandContext : ZQCommandContext, ZQShopCartCommandScope {};

// A new amount for a line; a negative one counts down from the line's, and
// nothing left removes the line.
class ZQChangeCartLineAmountCommand final : public ZQCommand<ZQShopCartCommandContext> {
 public:
  engine::async::Future<void> run(ZQShopCartCommandContext context) const override;
};

// Removes a line without asking.
class ZQRemoveCartLineCommand final : public ZQCommand<ZQShopCartCommandContext> {
 public:
  engine::async::Future<void> run(ZQShopCartCommandContext context) const override;
};

}  // namespace tavrix
