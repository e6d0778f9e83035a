/*
 * Gives locked records back to the service through a shared core whose held flag marks whether an
 * unlock is still owed. ZQRecordLock points to that core and lets go of it on release, hand-over
 * or dismissal, so its destructor then has nothing left to do. A lock dropped while still held
 * takes the quiet path, which swallows a failed unlock.
 */
#include "appkit/commands/zq_record_lock.h"

#include "appkit/commands/record_lock_core.h"
#include "core/models/user/zq_user_info_model.h"
#include "protocol/client/client.h"

namespace tavrix {

using engine::async::Future;

namespace detail {

Future<void> RecordLockCore::unlock() {
  if (!held || !client) return Future<void>::value();
  // Cleared before the call goes out, so a second call during the wait gets a finished future; a
  // failed unlock is not tried again.
  held = false;
  auto unlocking = single ? client->tavrixEntityLocks.unlock(customerId, className, ids.front(), userId)
                          : client->tavrixEntityLocks.unlockMultiple(customerId, className, ids, userId);
  return unlocking.then([](bool) {});
}

void RecordLockCore::unlockQuietly() {
  if (!held) return;
  // Signed out or offline, the flag is cleared without a call.
  if (user && (!user->isSignedIn() || !user->hasConnection())) {
    held = false;
    return;
  }
  unlock().catchError([](std::exception_ptr) {});
}

}  // namespace detail

namespace {
const std::vector<std::int64_t>& noIds() {
  static const std::vector<std::int64_t> none;
  return none;
}
const std::string& noClass() {
  static const std::string none;
  return none;
}
}  // namespace

ZQRecordLock& ZQRecordLock::operator=(ZQRecordLock&& other) noexcept {
  if (this != &other) {
    // The records held so far go back before core_ is overwritten.
    drop();
    core_ = std::move(other.core_);
  }
  return *this;
}

ZQRecordLock::~ZQRecordLock() { drop(); }

void ZQRecordLock::drop() {
  if (core_) core_->unlockQuietly();
  core_.reset();
}

const std::string& ZQRecordLock::className() const { return core_ ? core_->className : noClass(); }
const std::vector<std::int64_t>& ZQRecordLock::ids() const { return core_ ? core_->ids : noIds(); }
bool ZQRecordLock::held() const { return core_ && core_->held; }

Future<void> ZQRecordLock::release() {
  if (!core_) return Future<void>::value();
  auto core = std::move(core_);
  return core->unlock();
}

void ZQRecordLock::handTo(const std::string& componentId) {
  if (!held()) return;
  // The core stays held; only this object lets go of it.
  auto core = std::move(core_);
  if (auto handed = core->handed.lock()) (*handed)[componentId].push_back(std::move(core));
  // No runner any more: the component gives the records back itself.
}

void ZQRecordLock::dismiss() {
  if (core_) core_->held = false;
  core_.reset();
}

}  // namespace tavrix
