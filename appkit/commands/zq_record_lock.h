#pragma once

// The lock that a command holds on records of one class, taken by the
// command runner (zq_command_runner.h). It names the ids it locked, never
// the selection of the moment, and gives them back once. Its holder says
// what becomes of it:
//
//   co_await guard_.bind(lock.release());  // give the records back now
//   lock.handTo(info->componentId);        // the component just launched keeps
//                                          // them until it closes
//   lock.dismiss();                        // nothing to give back (deleted)
//
// A lock dropped without one of these (a failure, a cancel at the question,
// the owner's dispose ending the command) gives its records back by itself.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/future.h"

namespace tavrix {

namespace detail {
struct RecordLockCore;
}  // namespace detail

class ZQRecordLock {
 public:
  ZQRecordLock() = default;
  explicit ZQRecordLock(std::shared_ptr<detail::RecordLockCore> core) : core_(std::move(core)) {}
  ZQRecordLock(ZQRecordLock&&) noexcept = default;
  ZQRecordLock& operator=(ZQRecordLock&& other) noexcept;
  ZQRecordLock(const ZQRecordLock&) = delete;
  ZQRecordLock& operator=(const ZQRecordLock&) = delete;
  ~ZQRecordLock();

  const std::string& className() const;
  // The records locked: the selection as it was when the lock was taken.
  const std::vector<std::int64_t>& ids() const;
  // Still to be given back by this holder.
  bool held() const;

  // Gives the records back now (once; a second call does nothing). The wait
  // fails with the unlock call's failure.
  engine::async::Future<void> release();
  // The component with this id keeps the records; they go back when it
  // closes, while the runner that took the lock lives.
  void handTo(const std::string& componentId);
  // The records need no unlock any more.
  void dismiss();

 private:
  void drop();

  std::shared_ptr<detail::RecordLockCore> core_;
};

}  // namespace tavrix
