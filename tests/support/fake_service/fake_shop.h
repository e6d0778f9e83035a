#pragma once

// What the service answers about the web shop: the folder tree below a
// folder, each node with the number of active files it holds itself, as the
// shop's drawer asks for it. The carts and their lines are the record
// store's.

#include <cstdint>

#include "tests/support/fake_service/fake_service.h"

namespace tavrix::fake {

class FakeRecordStore;

class FakeShop {
 public:
  FakeShop(FakeService& service, FakeRecordStore& records);
  FakeShop(const FakeShop&) = delete;
  FakeShop& operator=(const FakeShop&) = delete;

  // The tree below (and with) the folder: {"@rid", "name", "count", "children"}.
  Json folderTree(std::int64_t customerId, std::int64_t folderId) const;

 private:
  FakeRecordStore& records_;
};

// A shop below the customer's "Shop" folder: groups of folders with files.
void seedShopDemo(FakeRecordStore& records, std::int64_t customerId);

}  // namespace tavrix::fake
