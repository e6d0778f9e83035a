#pragma once

// What benchmarks of cached records share: a signed-in customer for the
// stores, of whom nothing is asked of the service, and stores filled by hand
// as the service's answers would fill them.

#include <memory>
#include <optional>
#include <string>

#include "core/models/record_stores/store_user_info.h"
#include "protocol/records/i_database_object.h"

namespace tavrix::bench {

class StoreUser final : public IStoreUserInfo {
 public:
  bool isSignedIn() const override { return true; }
  bool hasConnection() const override { return true; }
  bool impersonatesUser() const override { return false; }
  std::optional<std::int64_t> customerId() const override { return 7; }
  std::optional<std::int64_t> userId() const override { return 70; }
  std::optional<std::string> userName() const override { return "bench"; }
  bool isRootUser() const override { return false; }
  bool isAdministrator() const override { return false; }
  bool isManager() const override { return false; }
};

template <class S>
class FilledStore final : public S {
 public:
  using S::S;
  void put(const std::shared_ptr<IDatabaseObject>& record) { this->putQuietly(record); }
};

}  // namespace tavrix::bench
