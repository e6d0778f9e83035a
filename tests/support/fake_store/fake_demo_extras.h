#pragma once

// What the development service shows beside the demo content, so that the
// features built on it can be tried from the README's run: in the folder
// "Voorbeelden" a plan whose earlier versions are kept (the history
// navigator and its exports), two flyers whose fields the batch editor edits
// (batch-editable definitions), a field that names the demo user (a user
// link), and a customer whose name matches no edition (the shell's home
// page).

#include <cstdint>
#include <vector>

namespace tavrix::fake {

class FakeRecordStore;
class FakeStorage;

struct FakeDemoExtras {
  std::int64_t folderId = 0;
  // Saved twice after it was made: versions 1 and 2 are history records.
  std::int64_t historyFileId = 0;
  std::vector<std::int64_t> flyerIds;
  std::vector<std::int64_t> batchDefinitionIds;
  std::int64_t userLinkDefinitionId = 0;
  std::int64_t noEditionCustomerId = 0;
};

FakeDemoExtras seedDemoExtras(FakeRecordStore& records, FakeStorage& storage, std::int64_t customerId,
                              std::int64_t userId);

}  // namespace tavrix::fake
