/*
 * Holds the choices of one list filter, taken from the keys of a distribution the service
 * computes. update() replaces them for a folder and clear() empties them, and both notify the
 * listeners when done.
 */
#include "applications/campaign/state/zq_campaign_distribution_filter_model.h"

#include <algorithm>

#include "core/json/json_blob.h"
#include "core/values/value.h"
#include "engine/async/outcome.h"
#include "engine/log/logger.h"
#include "protocol/client/client.h"

namespace tavrix {

namespace ea = engine::async;

ZQCampaignDistributionFilterModel::~ZQCampaignDistributionFilterModel() { guard_.dispose(); }

bool ZQCampaignDistributionFilterModel::contains(const std::string& key) const {
  return std::find(keys_.begin(), keys_.end(), key) != keys_.end();
}

// The old keys go first, so a missing client, a folder id of 0 or less, or a failed call ends with
// an empty list and not with another folder's values. The texts are taken by value because they
// must outlive the wait.
ea::Future<void> ZQCampaignDistributionFilterModel::update(Client* client, std::int64_t customerId,
                                                           std::int64_t folderId, bool forManager, std::string field,
                                                           std::string locale) {
  keys_.clear();
  if (client && folderId > 0) {
    auto asking = client->tavrixCampaign.getMediaDistribution(customerId, folderId, forManager, field, locale);
    const auto answer = co_await ea::outcomeOf(guard_, asking);
    if (answer.failed()) {
      engine::log::Logger::get("ZQCampaignDistributionFilterModel").warning("getMediaDistribution failed");
    } else if (const auto& blob = answer.value(); blob && blob->data()) {
      keys_ = blob->data()->keys();
    }
  }
  notifyListeners();
}

void ZQCampaignDistributionFilterModel::clear() {
  keys_.clear();
  notifyListeners();
}

void ZQCampaignDistributionFilterModel::dispose() {
  guard_.dispose();
  ZQChangeNotifier::dispose();
}

}  // namespace tavrix
