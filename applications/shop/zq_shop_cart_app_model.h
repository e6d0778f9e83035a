#pragma once

// What the shop cart application decides: its mode (the lines are edited,
// or shown read-only while the order is finalised), the open slide-out, the
// line changes (through the cart's commands) and the launch of the
// finalisation beside the cart. The view shows it and forwards what the
// user does; the line commands run on the runner of the application's frame.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "appkit/commands/zq_command.h"
#include "appkit/commands/zq_command_runner.h"
#include "core/reactive/zq_change_notifier.h"
#include "core/translations/tavrix_text.h"
#include "engine/async/future.h"
#include "engine/async/lifetime_guard.h"
#include "ui/scaffold/applications/zq_application_info.h"

namespace tavrix {

class Client;
class EventBus;
class ShopCartItemsStore;
class ShopCartRefreshEvent;
class ShopCartStore;
class ZQShopCartLines;
class ZQUserInfoModel;

enum class ZQShopCartAppMode { edit, finalize };

class ZQShopCartAppModel final : public ZQChangeNotifier {
 public:

  struct Setup {
    std::string applicationId{};
    std::shared_ptr<Client> client{};
    std::shared_ptr<EventBus> bus{};
    std::shared_ptr<ZQUserInfoModel> user{};
    std::shared_ptr<ShopCartStore> cart{};
    std::shared_ptr<ShopCartItemsStore> items{};
    std::function<std::string()> newUuid{};
    // Launches a description beside the cart.
    std::function<void(ZQApplicationInfoPtr)> launch{};
  };

  ZQShopCartAppModel(Setup setup, ZQCommandRunner& runner);
  ~ZQShopCartAppModel() override;

  // Connects the cart's refresh and loads the cart.
  void start();
  void dispose() override;

  ZQShopCartAppMode mode() const { return mode_; }
  bool slideoutOpen() const { return slideoutOpen_; }
  const std::string& applicationId() const { return setup_.applicationId; }
  // The lines of the current cart; "Place order" needs one at least.
  std::vector<std::int64_t> lineIds() const;
  bool placeOrderEnabled() const { return !lineIds().empty(); }

  engine::async::Future<void> ON_OrderLineRefreshClick(std::int64_t lineId, std::int64_t amount,
                                                       const TavrixText& texts);
  engine::async::Future<void> ON_OrderLineRemoveClick(std::int64_t lineId, const TavrixText& texts);
  void ON_PlaceOrderButtonClick();
  // True when the open state changed (the view then rebuilds).
  bool ON_SlideoutOpened(bool open);
  void EB_ShopCartRefresh(const ShopCartRefreshEvent& event);

  // The finalisation's description: a modal child of the cart.
  ZQApplicationInfoPtr describeFinalization() const;

  engine::async::LifetimeGuard& lifetimeGuard() { return guard_; }

 private:
  ZQCommandContext commandContext(const TavrixText& texts);
  Setup setup_;
  ZQShopCartAppMode mode_ = ZQShopCartAppMode::edit;
  bool slideoutOpen_ = false;
  std::unique_ptr<ZQShopCartLines> lines_;
  engine::async::StreamSubscription refresh_;
  ZQCommandRunner& runner_;
  engine::async::LifetimeGuard guard_;
};

}  // namespace tavrix
