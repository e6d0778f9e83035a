/*
 * Runs the deletions as one coroutine that takes ids off the front of a list, one a pass, and
 * notifies listeners as each starts. A cancel only sets flags, which the coroutine reads after its
 * next pause. Its waits are bound to a guard that the destructor disposes.
 */
#include "appkit/dialogs/zq_deleting_files_progress.h"

#include "core/tracing/zq_tracer_mixin.h"
#include "engine/async/outcome.h"
#include "engine/async/timer.h"
#include "engine/log/logger.h"
#include "protocol/client/client.h"
#include "protocol/records/tavrix_file.h"

namespace tavrix {

using engine::async::Future;

ZQDeletingFilesProgress::ZQDeletingFilesProgress(Client& client, std::int64_t customerId, std::vector<std::int64_t> ids,
                                                 std::function<void(std::exception_ptr)> reportError)
    : ZQDeletingFilesProgress(
          [&client, customerId](std::int64_t id) {
            // The empty continuation drops the returned record, so that the call fits DeleteOne's
            // Future<void>.
            return client.tavrixFilePersister.deleteById(customerId, id).then([](const std::shared_ptr<TavrixFile>&) {});
          },
          std::move(ids), std::move(reportError)) {}

ZQDeletingFilesProgress::ZQDeletingFilesProgress(DeleteOne deleteOne, std::vector<std::int64_t> ids,
                                                 std::function<void(std::exception_ptr)> reportError)
    : deleteOne_(std::move(deleteOne)),
      ids_(std::move(ids)),
      reportError_(std::move(reportError)),
      count_(static_cast<int>(ids_.size())) {}

ZQDeletingFilesProgress::~ZQDeletingFilesProgress() { guard_.dispose(); }

Future<std::string> ZQDeletingFilesProgress::run() {
  while (true) {
    auto pause = Future<void>::delayed(engine::async::Millis(kPauseMillis));
    co_await guard_.bind(pause);
    // Tested after the pause, so a cancel made during it still spares the next file.
    if (ids_.empty() || cancelled_) co_return std::string("no");
    const std::int64_t id = ids_.front();
    ids_.erase(ids_.begin());
    // Counted before the call: the first of five files shows "1 / 5" while it is being deleted.
    ++processed_;
    notifyListeners();
    auto deleting = deleteOne_(id);
    const auto deleted = co_await engine::async::outcomeOf(guard_, deleting);
    // The failure arrives as a value, not a throw; the ids still in the list stay undeleted.
    if (deleted.failed()) {
      if (reportError_) reportError_(deleted.failure());
      co_return std::string("no");
    }
  }
}

void ZQDeletingFilesProgress::cancel() {
  ZQTracerMixin::trace(engine::log::Logger::get("ZQDeletingFilesDialog"), "cancel");
  cancelled_ = true;
  processing_ = true;
  notifyListeners();
}

}  // namespace tavrix
