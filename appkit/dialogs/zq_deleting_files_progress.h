#pragma once

// The work of the deleting-files dialog: the files are deleted one at a
// time, 50 ms apart, each counted as it starts; a cancel takes effect
// before the next file, and a failure is reported and ends the run. The
// run always ends with "no". The same work deletes records of another
// class with their own deletion call (the deleting-users dialog).
//
//   auto progress = std::make_shared<ZQDeletingFilesProgress>(client, customerId, ids, report);
//   progress->run().then(...);   // the dialog closes with the answer

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/reactive/zq_change_notifier.h"
#include "engine/async/future.h"
#include "engine/async/lifetime_guard.h"

namespace tavrix {

class Client;

class ZQDeletingFilesProgress final : public ZQChangeNotifier {
 public:
  static constexpr int kPauseMillis = 50;

  using DeleteOne = std::function<engine::async::Future<void>(std::int64_t id)>;

  ZQDeletingFilesProgress(Client& client, std::int64_t customerId, std::vector<std::int64_t> ids,
                          std::function<void(std::exception_ptr)> reportError);
  ZQDeletingFilesProgress(DeleteOne deleteOne, std::vector<std::int64_t> ids,
                          std::function<void(std::exception_ptr)> reportError);
  ~ZQDeletingFilesProgress() override;

  // Starts after the first pause; completes with "no" when the last file
  // is deleted, after a cancel or after a failure.
  engine::async::Future<std::string> run();
  // The deletion under way completes; the next is not started.
  void cancel();

  int count() const { return count_; }
  int processed() const { return processed_; }
  bool cancelled() const { return cancelled_; }
  // Set by cancel: the dialog dims under a spinner.
  bool processing() const { return processing_; }
  // "2 / 5"
  std::string progressText() const { return std::to_string(processed_) + " / " + std::to_string(count_); }

 private:
  DeleteOne deleteOne_;
  std::vector<std::int64_t> ids_;
  std::function<void(std::exception_ptr)> reportError_;
  int count_ = 0;
  int processed_ = 0;
  bool cancelled_ = false;
  bool processing_ = false;
  engine::async::LifetimeGuard guard_;
};

}  // namespace tavrix
