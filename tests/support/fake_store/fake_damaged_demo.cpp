/*
 * Seeds a folder with three files and then changes the class name in the second one's data, so the
 * odd record lies between two ordinary ones.
 */
#include "tests/support/fake_store/fake_damaged_demo.h"

#include <string_view>
#include <utility>

#include "tests/support/fake_store/fake_record_store.h"

namespace tavrix::fake {

std::int64_t seedDamagedRecordDemo(FakeRecordStore& records, std::int64_t customerId) {
  const auto folderId = records.seedFolder(customerId, "Onleesbaar")["id"].get<std::int64_t>();
  for (const char* name : {"brief.pdf", "beschadigd.pdf", "offerte.pdf"}) {
    Json file{{"customerId", customerId}, {"parentId", folderId},      {"name", name},
              {"active", true},           {"createdAt", "2025-09-01T08:00:00.000Z"}, {"fileType", "--"}};
    // The stored record is kept because its id, known only after seeding, is what the change goes
    // by.
    const auto stored = records.seed("TavrixFile", std::move(file));
    // Stored as a file, sent as data that names another class.
    if (std::string_view(name) == "beschadigd.pdf") {
      records.change("TavrixFile", stored["id"].get<std::int64_t>(),
                     [](Json& record) { record["__className__"] = "TavrixFolder"; });
    }
  }
  return folderId;
}

}  // namespace tavrix::fake
