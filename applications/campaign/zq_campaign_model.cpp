#include "applications/campaign/zq_campaign_model.h"

#include "core/mixins/zq_client_call_mixin.h"
#include "core/models/config/zq_customer_configuration.h"
#include "protocol/client/client.h"
#include "protocol/records/tavrix_folder.h"

namespace tavrix {

ZQCampaignModel::ZQCampaignModel(std::shared_ptr<Client> client,
                                 std::shared_ptr<const ZQCustomerConfiguration> configuration)
    : client_(std::move(client)), configuration_(std::move(configuration)) {}

void ZQCampaignModel::setWeekFolder(std::shared_ptr<TavrixFolder> folder) {
  weekFolder_ = std::move(folder);
  notifyListeners();
}

std::string ZQCampaignModel::abroadToggleField() const {
  return configuration_ ? configuration_->metaCampaignWeekAbroadToggle() : std::string();
}

bool ZQCampaignModel::abroadStoresCanOrder() const {
  const std::string field = abroadToggleField();
  if (!weekFolder_ || field.empty()) return false;
  const Value value = weekFolder_->getField(field);
  return value.isBool() && value.asBool();
}

engine::async::Future<void> ZQCampaignModel::setAbroadStoresCanOrder(bool value) {
  const std::string field = abroadToggleField();
  auto folder = weekFolder_;
  if (!folder || field.empty() || !client_) co_return;
  folder->setField(field, Value(value));
  auto client = client_;
  auto updating = ZQClientCallMixin::doClientCall<bool>(
      [client, folder] { return client->tavrixFolderPersister.update(folder); },
      {.description = "Update week folder for abroad stores order toggle"});
  co_await updating;
  notifyListeners();
}

}  // namespace tavrix
