#pragma once

// What the service answers the users spreadsheet export: a sheet of the
// users' fields, a line per id, answered with the description of a
// temporary file to download. The calls' arguments are kept.

#include <vector>

#include "tests/support/fake_service/fake_service.h"

namespace tavrix::fake {

class FakeRecordStore;
class FakeStorage;

class FakeUserExports {
 public:
  FakeUserExports(FakeService& service, FakeRecordStore& records, FakeStorage& storage);
  FakeUserExports(const FakeUserExports&) = delete;
  FakeUserExports& operator=(const FakeUserExports&) = delete;

  std::vector<Json> calls;
};

}  // namespace tavrix::fake
