#pragma once

// The commands of the web-shop orders application over the command runner:
// the viewer of a row's order, opened beside the list without a lock, and
// the editor of the selected order, opened modally only once the service has
// granted the lock (a refused lock opens nothing and says so). The editor
// gives the lock back itself when it ends.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "appkit/commands/zq_command.h"
#include "engine/async/future.h"
#include "ui/scaffold/applications/zq_application_info.h"

namespace tavrix {

class ShopCartsStore;
class TavrixShopCart;

// What the orders' commands see besides every command's context.
struct ZQShopOrderCommandScope {
  const ShopCartsStore& carts;
  std::vector<std::int64_t> selection;
  std::function<ZQApplicationInfoPtr(const std::string& tag, const TavrixShopCart& record, bool modal)> describe;
  // The order of the row the command came from (the viewer's).
  std::int64_t rowId = 0;
};

struct ZQShopOrderCommandContext : ZQCommandContext, ZQShopOrderCommandScope {};

class ZQEditShopOrderCommand final : public ZQCommand<ZQShopOrderCommandContext> {
 public:
  engine::async::Future<void> run(ZQShopOrderCommandContext context) const override;
};

class ZQShopOrderInfoCommand final : public ZQCommand<ZQShopOrderCommandContext> {
 public:
  engine::async::Future<void> run(ZQShopOrderCommandContext context) const override;
};

}  // namespace tavrix
