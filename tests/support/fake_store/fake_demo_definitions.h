#pragma once

// What the development service holds beside the demo content for the
// metadata definitions application: definitions of the two input types the
// demo records do not use (so that every input type has a definition to
// open), and a file link whose default names a picture of the image bank,
// which the JSON export writes as its path.

#include <cstdint>

namespace tavrix::fake {

class FakeRecordStore;

void seedDemoDefinitions(FakeRecordStore& records, std::int64_t customerId);

}  // namespace tavrix::fake
