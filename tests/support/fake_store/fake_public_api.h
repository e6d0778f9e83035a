#pragma once

// The service's answers about itself that a sign-in asks for: whether it
// holds any customer, whether it is in maintenance, its run mode, the
// creation of development data for a customer, who is in the chat room, and
// the public password generator (letters, digits and symbols, each kind at
// least once from a length of 4).

#include <cstdint>
#include <deque>
#include <random>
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
  // The next answers of the password generator, before generated ones.
  void queueGeneratedPasswords(std::vector<std::string> passwords) {
    generated_.insert(generated_.end(), passwords.begin(), passwords.end());
  }
  // The lengths the generator was asked for, in order.
  const std::vector<std::int64_t>& generatorRequests() const { return generatorRequests_; }
  // The customers that development data was asked for, in order.
  const std::vector<std::int64_t>& developmentDataRequests() const { return developmentData_; }

 private:
  bool maintenance_ = false;
  std::string runMode_ = "production";
  std::vector<std::int64_t> developmentData_;
  std::deque<std::string> generated_;
  std::vector<std::int64_t> generatorRequests_;
  std::mt19937 random_{std::random_device{}()};
  // (customer id, user id) of the users in the chat room.
  std::set<std::pair<std::int64_t, std::int64_t>> chatting_;
};

}  // namespace tavrix::fake
