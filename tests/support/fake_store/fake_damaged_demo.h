#pragma once

// A folder of the development service whose records include one that the
// client cannot read at all (its data names another class), as a damaged
// service would send it: the list shows the others and says how many could
// not be shown.

#include <cstdint>

namespace tavrix::fake {

class FakeRecordStore;

// The folder's id.
std::int64_t seedDamagedRecordDemo(FakeRecordStore& records, std::int64_t customerId);

}  // namespace tavrix::fake
