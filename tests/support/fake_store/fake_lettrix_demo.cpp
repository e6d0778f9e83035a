/*
 * Stores a definition for a customer's template file and points its picture at the customer's
 * logo. Both files are found by name, so they must be seeded first. Without the template nothing
 * is written; without the logo the document keeps its own picture.
 */
#include "tests/support/fake_store/fake_lettrix_demo.h"

#include <nlohmann/json.hpp>

#include "tests/support/fake_service/fake_lettrix.h"
#include "tests/support/fake_service/fake_storage.h"
#include "tests/support/fake_store/fake_record_store.h"

namespace tavrix::fake {

void seedLettrixDemo(FakeRecordStore& records, FakeStorage& storage, std::int64_t customerId) {
  std::int64_t templateId = 0, logoId = 0;
  for (const auto& file : records.records("TavrixFile")) {
    if (file.value("customerId", 0) != customerId) continue;
    if (file.value("name", "") == "Poster weekaanbieding.ltx") templateId = file["id"].get<std::int64_t>();
    if (file.value("name", "") == "logo.png") logoId = file["id"].get<std::int64_t>();
  }
  if (templateId == 0) return;
  auto document = nlohmann::json::parse(FakeLettrix::demoTemplate());
  document["id"] = "lettrix";
  if (logoId != 0) {
    // The picture is reached by position, as the second child of the first child, so this depends
    // on the element order in demoTemplate.
    auto& image = document["children"][0]["children"][1];
    image["imageId"] = logoId;
    image["imageFit"] = "contain";
    // The logo's own bytes serve as its single preview page; if no bytes are stored, no preview is
    // set.
    const auto stored = storage.files.find(storage.filePath(customerId, logoId));
    if (stored != storage.files.end()) storage.previews[logoId] = {stored->second};
  }
  records.seed("TavrixLettrixDefinition", {{"customerId", customerId},
                                           {"belongsToId", templateId},
                                           {"name", "Poster weekaanbieding.ltx"},
                                           {"active", true},
                                           {"createdAt", "2026-01-05T09:00:00.000Z"},
                                           {"definition", document}});
}

}  // namespace tavrix::fake
