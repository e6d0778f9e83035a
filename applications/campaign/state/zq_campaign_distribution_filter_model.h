#pragma once

// The values one distribution filter of the campaign list offers: the keys
// of the distribution the service reports for the listed folder and the
// filter's field ("filter1" to "filter4"). A failed call, or a folder that
// is no record, leaves it empty.

#include <cstdint>
#include <string>
#include <vector>

#include "core/reactive/zq_change_notifier.h"
#include "engine/async/future.h"
#include "engine/async/lifetime_guard.h"

namespace tavrix {

class Client;

class ZQCampaignDistributionFilterModel final : public ZQChangeNotifier {
 public:
  explicit ZQCampaignDistributionFilterModel(std::string name) : name_(std::move(name)) {}
  ~ZQCampaignDistributionFilterModel() override;

  const std::string& name() const { return name_; }
  // The distribution's keys, in the service's order.
  const std::vector<std::string>& keys() const { return keys_; }
  bool empty() const { return keys_.empty(); }
  bool contains(const std::string& key) const;

  engine::async::Future<void> update(Client* client, std::int64_t customerId, std::int64_t folderId, bool forManager,
                                     std::string field, std::string locale);
  void clear();
  void dispose() override;

 private:
  std::string name_;
  std::vector<std::string> keys_;
  engine::async::LifetimeGuard guard_;  // last
};

}  // namespace tavrix
