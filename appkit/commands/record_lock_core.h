#pragma once

// What a ZQRecordLock and its runner share: the records, in whose name they
// were locked, and where a lock handed to a launched component waits. Only
// for zq_record_lock.cpp and zq_command_runner.cpp.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/future.h"

namespace tavrix {

class Client;
class ZQUserInfoModel;

namespace detail {

struct RecordLockCore;
using HandedLocks = std::map<std::string, std::vector<std::shared_ptr<RecordLockCore>>>;

struct RecordLockCore {
  Client* client = nullptr;
  std::shared_ptr<ZQUserInfoModel> user;
  std::string className;
  std::vector<std::int64_t> ids;
  // Taken with lock (one record) rather than lockMultiple.
  bool single = false;
  std::int64_t customerId = 0;
  std::optional<std::int64_t> userId;
  bool held = true;
  std::weak_ptr<HandedLocks> handed;

  // The unlock call for the records (once); a second call completes at once.
  engine::async::Future<void> unlock();
  // The same without a wait and without a report, while the user is signed
  // in and connected (a lock left behind by a closed component or an ended
  // command; the service frees the rest in time).
  void unlockQuietly();
};

}  // namespace detail
}  // namespace tavrix
