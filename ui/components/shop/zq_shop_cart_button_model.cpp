#include "ui/components/shop/zq_shop_cart_button_model.h"

#include "core/events/app_events.h"
#include "core/mixins/zq_client_call_mixin.h"
#include "core/models/data_stores/shop_cart_store.h"
#include "core/models/record_stores/shop_record_stores.h"
#include "core/models/record_stores/store_user_info.h"
#include "core/reactive/event_bus.h"
#include "core/types/alert_event.h"
#include "core/types/zq_uuid_factory.h"
#include "protocol/client/client.h"
#include "protocol/records/tavrix_shop_cart_item.h"
#include "ui/scaffold/applications/zq_application_info.h"
#include "ui/scaffold/applications/zq_application_launcher_service.h"

namespace tavrix {

namespace ea = engine::async;

ZQShopCartButtonModel::ZQShopCartButtonModel(ZQShopCartButtonModelParams params)
    : params_(std::move(params)), launchId_(ZQUuidFactory::instance().newUuid()) {}

ZQShopCartButtonModel::~ZQShopCartButtonModel() { dispose(); }

void ZQShopCartButtonModel::start() {
  if (disposed() || !subscriptions_.empty()) return;
  if (params_.bus) {
    subscriptions_.push_back(params_.bus->on<ShopCartRefreshEvent>().listen(
        guard_.bind([this](const std::shared_ptr<const ShopCartRefreshEvent>&) {
          if (params_.cart) params_.cart->fetch();
        })));
    subscriptions_.push_back(params_.bus->on<ShopCartFinalizingEvent>().listen(
        guard_.bind([this](const std::shared_ptr<const ShopCartFinalizingEvent>& event) {
          closePopup();
          finalizing_ = event->finalizing;
          notifyListeners();
        })));
  }
  // The count and the lines follow both stores.
  if (params_.cart) cartListener_ = params_.cart->addListener(guard_.bind([this] { notifyListeners(); }));
  if (params_.items) itemsListener_ = params_.items->addListener(guard_.bind([this] { notifyListeners(); }));
  if (params_.cart) params_.cart->fetch();
}

void ZQShopCartButtonModel::dispose() {
  if (disposed()) return;
  for (auto& subscription : subscriptions_) subscription.cancel();
  subscriptions_.clear();
  if (params_.cart && cartListener_) params_.cart->removeListener(cartListener_);
  if (params_.items && itemsListener_) params_.items->removeListener(itemsListener_);
  guard_.dispose();
  ZQChangeNotifier::dispose();
}

std::vector<std::int64_t> ZQShopCartButtonModel::lineIds() const {
  if (!params_.cart || !params_.items) return {};
  auto cartId = params_.cart->currentShopCartId();
  if (!cartId) return {};
  std::vector<std::int64_t> ids;
  for (auto id : params_.items->findIds({.parentId = Value(*cartId)})) {
    if (params_.items->findById(id)) ids.push_back(id);
  }
  return ids;
}

std::shared_ptr<TavrixShopCartItem> ZQShopCartButtonModel::line(std::int64_t id) const {
  return params_.items ? params_.items->findById(id) : nullptr;
}

void ZQShopCartButtonModel::closePopup() {
  if (onClosePopup) onClosePopup();
}

void ZQShopCartButtonModel::launchShopCart() { launch(kShopCartAppTag); }
void ZQShopCartButtonModel::launchWebShop() { launch(kWebShopAppTag); }

void ZQShopCartButtonModel::launch(const std::string& tag) {
  closePopup();
  const std::string id = ZQUuidFactory::instance().newUuid();
  auto info = ZQApplicationInfo::make({.componentId = id, .componentTag = tag});
  ZQApplicationLauncherService::make(id, info, params_.bus)->doLaunch();
}

ea::Future<bool> ZQShopCartButtonModel::removeLine(std::int64_t lineId, bool dutch) {
  if (!params_.client || !params_.user) co_return false;
  auto client = params_.client;
  const std::int64_t customerId = params_.user->customerId().value_or(0);
  // The calls and their options are made outside the awaits: temporaries
  // in an awaited expression do not survive the suspension reliably.
  ClientCallOptions<std::shared_ptr<TavrixShopCartItem>> findOptions;
  findOptions.description = "remove: " + std::to_string(lineId);
  auto finding = ZQClientCallMixin::doClientCall<std::shared_ptr<TavrixShopCartItem>>(
      [client, customerId, lineId] { return client->tavrixShopCartItemPersister.findById(customerId, lineId); },
      std::move(findOptions));
  auto line = co_await guard_.bind(finding);
  if (!line || !*line) co_return false;
  auto found = *line;
  ClientCallOptions<bool> deleteOptions;
  deleteOptions.description = "Delete shop cart line " + std::to_string(lineId);
  auto deleting = ZQClientCallMixin::doClientCall<bool>(
      [client, found] { return client->tavrixShopCartItemPersister.delete_(found); }, std::move(deleteOptions));
  auto deleted = co_await guard_.bind(deleting);
  if (!deleted || !*deleted) co_return false;
  if (params_.bus) {
    params_.bus->fire(AlertEvent(dutch ? found->name + " verwijderd" : "Deleted " + found->name, "", ErrorSeverity::ok));
  }
  co_return true;
}

}  // namespace tavrix
