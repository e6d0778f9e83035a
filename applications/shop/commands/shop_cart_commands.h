#pragma once

// The row commands of the shop cart's order lines, over the command runner:
// a line is the user's own, so nothing is locked; the line's change itself
// (and what is announced) is ZQShopCartLines'.

#include <cstdint>

#include "engine/async/future.h"

namespace tavrix {

class TavrixText;
class ZQCommandRunner;
class ZQShopCartLines;

struct ZQShopCartCommandContext {
  ZQCommandRunner& runner;
  ZQShopCartLines& lines;
  const TavrixText& texts;
};

// A new amount for a line; a negative one counts down from the line's, and
// nothing left removes the line.
class ZQChangeCartLineAmountCommand {
 public:
  engine::async::Future<void> run(ZQShopCartCommandContext context, std::int64_t lineId, std::int64_t amount) const;
};

// Removes a line without asking.
class ZQRemoveCartLineCommand {
 public:
  engine::async::Future<void> run(ZQShopCartCommandContext context, std::int64_t lineId) const;
};

}  // namespace tavrix
