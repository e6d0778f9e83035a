/*
 * Adds a workflow name to the storage and two metadata definitions, one active and one inactive,
 * to the record store. The workflow is added only when it is absent, while the definitions are
 * seeded on each call.
 */
#include "tests/support/fake_store/fake_gallery_demo.h"

#include <algorithm>

#include "tests/support/fake_service/fake_storage.h"
#include "tests/support/fake_store/fake_record_store.h"

namespace tavrix::fake {

namespace {

// Unlike the other fields, the active flag is a parameter, because the two definitions differ in
// it. Both share one sort key, so the key alone does not order them.
Json galleryDefinition(std::int64_t customerId, const char* name, bool active, const char* english, const char* dutch,
                       const char* valueType, const char* inputType) {
  return Json{{"customerId", customerId},
              {"name", name},
              {"active", active},
              {"createdAt", nowText()},
              {"description", ""},
              {"sortKey", "g01"},
              {"label", {{"en_US", english}, {"nl_NL", dutch}}},
              {"help", {{"en_US", ""}, {"nl_NL", ""}}},
              {"valueType", valueType},
              {"inputType", inputType},
              {"inputValidation", Json::object()},
              {"batchEditable", false},
              {"private", false},
              {"settings", Json::object()},
              {"userGroupIds", Json::array()},
              {"metadataDefinitionIds", Json::array()},
              {"metadata", Json::array()}};
}

}  // namespace

void seedGalleryDemo(FakeRecordStore& records, FakeStorage& storage, std::int64_t customerId) {
  // The search keeps the name from being listed twice when the storage already has it or this
  // function runs again.
  if (std::find(storage.workflows.begin(), storage.workflows.end(), "ScriptRunner") == storage.workflows.end()) {
    storage.workflows.push_back("ScriptRunner");
  }
  records.seed("TavrixMetadataDefinition",
               galleryDefinition(customerId, "dozijn", true, "Dozen", "Dozijn", "JsonBlob", "StockItem"));
  // The false makes this the inactive one.
  records.seed("TavrixMetadataDefinition",
               galleryDefinition(customerId, "oud_formaat", false, "Old format", "Oud formaat", "String", "TextInput"));
}

}  // namespace tavrix::fake
