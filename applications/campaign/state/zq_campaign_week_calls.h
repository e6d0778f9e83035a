#pragma once

// The service calls of the week workflow with the values they share: the
// ids of the customer, the shops' (DNA) folder and the week, the locale and
// the customer's configurable field names, taken once from the
// configuration. The fixed field names travel as the endpoint sends them.
// Each call runs through the client-call wrapper under its label.

#include <cstdint>
#include <string>

#include "engine/async/future.h"

namespace tavrix {

class Client;
class ZQCustomerConfiguration;

enum class ZQCampaignWeekChange { published, unpublished, approved, disapproved };

struct ZQCampaignWeekCallValues {
  std::int64_t customerId = 0;
  std::int64_t dnaFolderId = 0;
  std::int64_t weekFolderId = 0;
  std::string locale;
  std::string senderAddress;
  std::string senderName;
  std::string itemShopType;
  std::string itemProductionType;
  std::string abroadToggle;
  std::string dnaShopType;
  // The second distribution field, else the first, else "sortKey".
  std::string mediaCategory;

  static ZQCampaignWeekCallValues of(const ZQCustomerConfiguration& configuration, std::int64_t customerId,
                                     std::int64_t dnaFolderId, std::int64_t weekFolderId, std::string locale);
};

namespace campaign_week_calls {
engine::async::Future<void> mailShops(Client& client, ZQCampaignWeekChange change, ZQCampaignWeekCallValues v);
engine::async::Future<void> mailManagers(Client& client, ZQCampaignWeekChange change, ZQCampaignWeekCallValues v);
engine::async::Future<void> updateDeadline(Client& client, ZQCampaignWeekCallValues v);
engine::async::Future<void> createAllUserOrderFolders(Client& client, ZQCampaignWeekCallValues v,
                                                      std::string talkbackAddress);
}  // namespace campaign_week_calls

}  // namespace tavrix
