#pragma once

// The service's record edit locks: one holder per (customer, class, record),
// asked with isLocked and areLocked, taken with lock, given back with
// unlock, unlockMultiple and unlockAll (every lock of a user in a customer).
// Taking and giving back a lock pushes TavrixEntityLocked and
// TavrixEntityUnlocked on the endpoint's notifications.

#include <cstdint>
#include <map>
#include <string>
#include <tuple>

#include "tests/support/fake_service/fake_service.h"

namespace tavrix::fake {

class FakeEntityLocks {
 public:
  explicit FakeEntityLocks(FakeService& service);
  FakeEntityLocks(const FakeEntityLocks&) = delete;
  FakeEntityLocks& operator=(const FakeEntityLocks&) = delete;

  using Key = std::tuple<std::int64_t, std::string, std::int64_t>;  // customer, class name, record id
  // Takes a lock for a user (as the service does for another session).
  void lock(std::int64_t customerId, const std::string& className, std::int64_t recordId, std::int64_t userId);
  // The holders by lock.
  const std::map<Key, std::int64_t>& locks() const { return locks_; }

 private:
  void release(const Key& key);

  FakeService& service_;
  std::map<Key, std::int64_t> locks_;
};

}  // namespace tavrix::fake
