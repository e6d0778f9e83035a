#pragma once

// The service's answers about itself that a sign-in asks for: whether it
// holds any customer, whether it is in maintenance, its run mode, the
// creation of development data for a customer, and who is in the chat room.

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/fake_service/fake_service.h"

namespace tavrix::fake {

class FakeRecordStore;

class FakePublicApi {
 public:
  FakePublicApi(FakeService& service, FakeRecordStore& records);
  FakePublicApi(const FakePublicApi&) = delete;
  FakePublicApi& operator=(const FakePublicApi&) = delete;

  void setMaintenance(bool on) { maintenance_ = on; }
  void setRunMode(std::string mode) { runMode_ = std::move(mode); }
  // The customers that development data was asked for, in order.
  const std::vector<std::int64_t>& developmentDataRequests() const { return developmentData_; }

 private:
  bool maintenance_ = false;
  std::string runMode_ = "production";
  std::vector<std::int64_t> developmentData_;
  // (customer id, user id) of the users in the chat room.
  std::set<std::pair<std::int64_t, std::int64_t>> chatting_;
};

}  // namespace tavrix::fake
