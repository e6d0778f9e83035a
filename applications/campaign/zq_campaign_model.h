#pragma once

// The state of the weekly campaigns as far as the campaign components read
// it: the selected week folder and whether the customer's shops abroad may
// order from that week. The latter is a boolean field of the week folder,
// named by the customer configuration; changing it stores the folder on the
// service and then notifies.

#include <memory>
#include <string>

#include "engine/async/future.h"
#include "engine/view/listenable.h"

namespace tavrix {

class Client;
class TavrixFolder;
class ZQCustomerConfiguration;

class ZQCampaignModel final : public engine::view::ChangeNotifier {
 public:
  ZQCampaignModel(std::shared_ptr<Client> client, std::shared_ptr<const ZQCustomerConfiguration> configuration);

  const std::shared_ptr<TavrixFolder>& weekFolder() const { return weekFolder_; }
  void setWeekFolder(std::shared_ptr<TavrixFolder> folder);

  // The name of the week folder's field that says whether shops abroad may
  // order; empty where the customer has no such field.
  std::string abroadToggleField() const;
  // False without a week folder, without a field name or without a value.
  bool abroadStoresCanOrder() const;
  // Writes the value on the week folder, stores the folder and notifies once
  // the service answered. Nothing happens without a week folder or field.
  engine::async::Future<void> setAbroadStoresCanOrder(bool value);

 private:
  std::shared_ptr<Client> client_;
  std::shared_ptr<const ZQCustomerConfiguration> configuration_;
  std::shared_ptr<TavrixFolder> weekFolder_;
};

}  // namespace tavrix
