/*
 * Gives one customer three more metadata definitions. The picture search runs first because the
 * third definition carries the id it finds, so the customer's files must be in the store before
 * this call. A shared builder fills the fields that stay the same, and the calls pass the names,
 * types and settings that differ.
 */
#include "tests/support/fake_store/fake_demo_definitions.h"

#include "tests/support/fake_store/fake_record_store.h"

namespace tavrix::fake {

namespace {

Json demoDefinition(std::int64_t customerId, const char* name, const char* sortKey, const char* english,
                    const char* dutch, const char* valueType, const char* inputType, Json settings) {
  return Json{{"customerId", customerId},
              {"name", name},
              {"active", true},
              {"createdAt", nowText()},
              {"description", ""},
              {"sortKey", sortKey},
              {"label", {{"en_US", english}, {"nl_NL", dutch}}},
              {"help", {{"en_US", ""}, {"nl_NL", ""}}},
              {"valueType", valueType},
              {"inputType", inputType},
              {"inputValidation", Json::object()},
              {"batchEditable", false},
              {"private", false},
              {"settings", std::move(settings)},
              {"userGroupIds", Json::array()},
              {"metadataDefinitionIds", Json::array()},
              {"metadata", Json::array()}};
}

}  // namespace

void seedDemoDefinitions(FakeRecordStore& records, std::int64_t customerId) {
  // Stays 0 when the customer has no such picture; the logo definition is seeded all the same,
  // with 0 as its default.
  std::int64_t pictureId = 0;
  for (const auto& file : records.records("TavrixFile")) {
    // The loop does not stop at a match, so with two files of this name the last one listed wins.
    if (file.value("customerId", Json(0)) == customerId && file.value("name", "") == "gevel.jpg") {
      pictureId = file["id"].get<std::int64_t>();
    }
  }
  records.seed("TavrixMetadataDefinition",
               demoDefinition(customerId, "winkelveld", "w01", "Shop field", "Winkelveld", "String",
                              "ShopMetadataFieldComboBox", Json::object()));
  records.seed("TavrixMetadataDefinition",
               demoDefinition(customerId, "bestellimiet", "w02", "Order limit", "Bestellimiet", "int",
                              "ShopOrderAmountLimitInput", Json{{"minimumValue", 0}, {"maximumValue", 500}}));
  Json logo = demoDefinition(customerId, "standaard_logo", "w03", "Default logo", "Standaard logo", "int", "FileLink",
                             Json{{"defaultValue", pictureId}});
  // The builder leaves the validation an empty object, so the same default is written here too,
  // before the record is moved into the store.
  logo["inputValidation"] = Json{{"type", "integer"}, {"default", pictureId}};
  records.seed("TavrixMetadataDefinition", std::move(logo));
}

}  // namespace tavrix::fake
