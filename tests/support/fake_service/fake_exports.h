#pragma once

// What the service answers the spreadsheet exports: the export of file
// records (a sheet of the records' fields, a line per id, answered with the
// description of a temporary file to download) and the DNA history export,
// which answers at once and then reports on the "tavrixDnaUtilities"
// notifications with TavrixDnaGetHistoryChangesTalkback messages for the
// call's talkback address: progress steps, then one with the produced file.
// Knobs make either fail, or hold its answer.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "tests/support/fake_service/fake_service.h"

namespace tavrix::fake {

class FakeRecordStore;
class FakeStorage;

class FakeExports {
 public:
  FakeExports(FakeService& service, FakeRecordStore& records, FakeStorage& storage);
  FakeExports(const FakeExports&) = delete;
  FakeExports& operator=(const FakeExports&) = delete;

  // The arguments of each call, in order.
  std::vector<Json> fileExports;
  std::vector<Json> historyExports;
  // Progress talkbacks before the last one, and how many of them are sent
  // (all when negative).
  int historySteps = 3;
  int historyStepsSent = -1;
  // The last talkback carries no file (the export seems to go on forever).
  bool historyWithoutResult = false;
  // The calls fail with the service exception of this error type.
  std::optional<int> failFileExport;
  std::optional<int> failHistory;
  // The file export answers without a file.
  bool fileExportWithoutResult = false;
  // The file export answers only when released.
  bool holdFileExport = false;
  void releaseFileExports();

 private:
  Json fileExport(const CallRequest& r, FakeRecordStore& records, FakeStorage& storage);
  std::vector<std::function<void()>> held_;
};

}  // namespace tavrix::fake
