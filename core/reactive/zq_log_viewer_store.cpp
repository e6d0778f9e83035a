/*
 * Keeps log records in a vector that changes only through handlers bound to the two actions. Each
 * handler edits the vector before the base store triggers.
 */
#include "core/reactive/zq_log_viewer_store.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/rate/zq_throttler.h"

namespace tavrix {

// Zero is raised to 1, because doAdd() subtracts one from the capacity and would wrap around.
ZQLogViewerStore::ZQLogViewerStore(std::size_t capacity)
    : ZQStore([](const ChangeStream& source) {
        return ZQThrottler<ZQStore*>(engine::async::Millis(100)).bind(source);
      }),
      capacity_(std::max<std::size_t>(capacity, 1)) {
  triggerOnActionV2(actions_.add, [this](const ZQLogInfo& info) { doAdd(info); });
  triggerOnActionV2(actions_.clear, [this] { doClear(); });
}

std::vector<ZQLogInfo> ZQLogViewerStore::fetchAll(double limit) const {
  if (std::isnan(limit) || limit == std::numeric_limits<double>::infinity()) return records_;
  const double whole = std::trunc(limit);
  // With five records, a limit of 2.7 gives the last two; a negative limit gives none.
  const std::size_t count = whole <= 0 ? 0 : static_cast<std::size_t>(std::min<double>(whole, records_.size()));
  return {records_.end() - static_cast<std::ptrdiff_t>(count), records_.end()};
}

void ZQLogViewerStore::doAdd(const ZQLogInfo& info) {
  if (records_.size() >= capacity_) records_.erase(records_.begin(), records_.end() - static_cast<std::ptrdiff_t>(capacity_ - 1));
  records_.push_back(info);
}

void ZQLogViewerStore::doClear() { records_.clear(); }

}  // namespace tavrix
