#pragma once

// The users that work for a shop, as the service finds them: every user of
// the shop's customer whose "userShopDnaLinks" row names the shop, beside
// the links a test fixes in FakeStorage::dnaLinkedUsers. So a shop's DNA
// users dialog shows again what its Apply wrote.
//
//   FakeDnaUsers dnaUsers(service, records, storage);   // after FakeStorage
//   seedDnaUsersDemo(records, customerId, shopFileId);

#include <cstdint>

namespace tavrix::fake {

class FakeRecordStore;
class FakeService;
class FakeStorage;

class FakeDnaUsers {
 public:
  // Replaces FakeStorage's answer of findUserIdsLinkedToDnaRecord.
  FakeDnaUsers(FakeService& service, FakeRecordStore& records, FakeStorage& storage);
};

// The two shop-link definitions of the customer, and its campaign shop users
// "Winkel Utrecht" (main shop: the shop) and "Winkel Zwolle" (none yet).
void seedDnaUsersDemo(FakeRecordStore& records, std::int64_t customerId, std::int64_t shopFileId);

}  // namespace tavrix::fake
