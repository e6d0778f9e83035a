/*
 * Answers the two spreadsheet exports with tab-separated sheets stored as temporary files. The
 * file export builds its sheet within the call and replies with the file's description, at once or
 * when the held replies are released. The history export replies null and delivers its file
 * through pushed talkback messages. The public fields are read at each call, so a test sets them
 * before the call they should affect, and the arguments are recorded before a failure is thrown.
 */
#include "tests/support/fake_service/fake_exports.h"

#include <algorithm>
#include <string>

#include "tests/support/fake_service/fake_storage.h"
#include "tests/support/fake_store/fake_record_store.h"

namespace tavrix::fake {

namespace {

// A text goes in without JSON quotes and null as an empty cell; other values go in as their JSON
// text, so 12 becomes "12" and true becomes "true".
std::string cell(const Json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_null()) return "";
  return value.dump();
}

}  // namespace

Json FakeExports::fileExport(const CallRequest& r, FakeRecordStore& records, FakeStorage& storage) {
  const auto& user = r.requireUser();
  fileExports.push_back(r.arguments);
  if (failFileExport) throw ServiceFailure::exception(*failFileExport, "export failed");
  if (fileExportWithoutResult) return nullptr;
  std::vector<std::string> fields;
  for (const auto& f : r.arguments.value("withSelectedFields", Json::array())) fields.push_back(f.get<std::string>());
  if (fields.empty()) fields = {"id", "name"};
  std::string sheet;
  for (std::size_t i = 0; i < fields.size(); ++i) sheet += (i ? "\t" : "") + fields[i];
  sheet += "\n";
  for (const auto& id : r.arguments.value("fileIds", Json::array())) {
    auto file = records.find("TavrixFile", id.get<std::int64_t>());
    if (!file) continue;
    for (std::size_t i = 0; i < fields.size(); ++i) {
      // The record's own key wins; the metadata rows are searched only without one, and the last
      // row with the key counts. The pointer refers into this turn's record.
      const Json* value = file->contains(fields[i]) ? &(*file)[fields[i]] : nullptr;
      if (!value && file->contains("metadata") && (*file)["metadata"].is_array()) {
        for (const auto& row : (*file)["metadata"]) {
          if (row.value("key", "") == fields[i]) value = &row["value"];
        }
      }
      sheet += (i ? "\t" : "") + (value ? cell(*value) : std::string());
    }
    sheet += "\n";
  }
  const std::string extension = r.textArgument("fileExtension");
  return storage.temporaryFile(r.intArgument("customerId"), user.userId, "files." + extension, sheet);
}

void FakeExports::releaseFileExports() {
  // The held answers are moved to a local list first, so an export that starts while they run is
  // held for the next release and does not change the list being walked.
  auto held = std::move(held_);
  held_.clear();
  for (auto& answer : held) answer();
}

FakeExports::FakeExports(FakeService& service, FakeRecordStore& records, FakeStorage& storage) {
  service.handleAsync("tavrixFilePersister", "export", [this, &records, &storage](const CallRequest& r, Reply reply) {
    try {
      Json answer = fileExport(r, records, storage);
      if (!holdFileExport) return reply.result(answer);
      // The sheet is already built from the records as they were at the call; only the reply
      // waits. A failure skips this and is replied at once.
      held_.push_back([reply, answer] { reply.result(answer); });
    } catch (const ServiceFailure& failure) {
      reply.fail(failure);
    }
  });
  service.handle("tavrixDnaUtilities", "getHistoryChanges", [this, &service, &storage](const CallRequest& r) -> Json {
    const auto& user = r.requireUser();
    historyExports.push_back(r.arguments);
    if (failHistory) throw ServiceFailure::exception(*failHistory, "history export failed");
    const std::string address = r.textArgument("talkbackAddress");
    const std::int64_t customerId = r.intArgument("customerId");
    const std::int64_t userId = r.intArgument("userId");
    auto talkback = [&](const std::string& message, int current, const Json& result) {
      Json data = {{"__className__", "TavrixDnaGetHistoryChangesTalkback"},
                   {"talkbackAddress", address},
                   {"message", message},
                   {"progressCurrent", current},
                   {"progressMaximum", historySteps},
                   {"customerId", customerId},
                   {"userId", userId},
                   {"result", result}};
      service.pushNotification("tavrixDnaUtilities", data);
    };
    const auto ids = r.arguments.value("ids", Json::array());
    // With 3 steps, -1 sends 3 messages, 2 sends 2 and 9 is cut to 3.
    const int sent = historyStepsSent < 0 ? historySteps : std::min(historyStepsSent, historySteps);
    for (int step = 1; step <= sent; ++step) {
      talkback("Reading history " + std::to_string(step) + " of " + std::to_string(historySteps), step, nullptr);
    }
    std::string sheet = "id\tname\tfiliaalnaam\tchanged\n";
    for (const auto& id : ids) sheet += id.dump() + "\t\t\t\n";
    // Ends before the temporary file is made and before the "Ready" talkback, so the listener
    // hears only the progress steps.
    if (historyWithoutResult) return nullptr;
    talkback("Ready", historySteps, storage.temporaryFile(customerId, user.userId, r.textArgument("fileName"), sheet));
    return nullptr;
  });
}

}  // namespace tavrix::fake
