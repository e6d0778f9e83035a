/*
 * Answers the user export with a tab-separated sheet, one header line and one line per user found,
 * handed to the storage as a temporary file. Each call's arguments are kept once the user check
 * has passed. The handler holds references to the records and the storage, so both must live as
 * long as it can be called.
 */
#include "tests/support/fake_service/fake_user_exports.h"

#include <string>

#include "tests/support/fake_service/fake_storage.h"
#include "tests/support/fake_store/fake_record_store.h"

namespace tavrix::fake {

namespace {

// A field on the user itself wins over metadata, even when it is null, which gives an empty cell.
// Among metadata rows with the same key the last one wins. Text is written without quotes, other
// values as JSON, such as 7 or true.
std::string cellOf(const Json& user, const std::string& field) {
  const Json* value = user.contains(field) ? &user[field] : nullptr;
  if (!value && user.contains("metadata") && user["metadata"].is_array()) {
    for (const auto& row : user["metadata"]) {
      if (row.value("key", "") == field) value = &row["value"];
    }
  }
  if (!value || value->is_null()) return "";
  return value->is_string() ? value->get<std::string>() : value->dump();
}

}  // namespace

FakeUserExports::FakeUserExports(FakeService& service, FakeRecordStore& records, FakeStorage& storage) {
  service.handle("tavrixUserPersister", "export", [this, &records, &storage](const CallRequest& r) -> Json {
    const auto& user = r.requireUser();
    calls.push_back(r.arguments);
    std::vector<std::string> fields;
    for (const auto& f : r.arguments.value("withSelectedFields", Json::array())) fields.push_back(f.get<std::string>());
    if (fields.empty()) fields = {"id", "name", "email"};
    std::string sheet;
    for (std::size_t i = 0; i < fields.size(); ++i) sheet += (i ? "\t" : "") + fields[i];
    sheet += "\n";
    for (const auto& id : r.arguments.value("userIds", Json::array())) {
      auto found = records.find("TavrixUser", id.get<std::int64_t>());
      if (!found) continue;
      for (std::size_t i = 0; i < fields.size(); ++i) sheet += (i ? "\t" : "") + cellOf(*found, fields[i]);
      sheet += "\n";
    }
    return storage.temporaryFile(r.intArgument("customerId"), user.userId,
                                 "users." + r.textArgument("fileExtension"), sheet);
  });
}

}  // namespace tavrix::fake
