/*
 * Two containers are kept in step: a queue of ids for each customer, which holds the order, and a
 * map keyed by customer and id, which rejects duplicates and remembers the call.
 */
#include "core/models/record_stores/refresh_queue.h"

#include <algorithm>

namespace tavrix {

bool RefreshQueue::add(std::int64_t customerId, std::int64_t id, StoreCall call) {
  if (!calls_.emplace(std::pair(customerId, id), call).second) return false;
  waiting_[customerId].push_back(id);
  return true;
}

RefreshQueue::Batch RefreshQueue::take(std::size_t most) {
  Batch batch;
  if (waiting_.empty() || most == 0) return batch;
  auto first = waiting_.begin();
  batch.customerId = first->first;
  std::deque<std::int64_t>& waiting = first->second;
  const std::size_t taken = std::min(waiting.size(), most);
  batch.ids.assign(waiting.begin(), waiting.begin() + static_cast<std::ptrdiff_t>(taken));
  waiting.erase(waiting.begin(), waiting.begin() + static_cast<std::ptrdiff_t>(taken));
  // A customer's emptied queue must go, since empty() and the choice of the next customer look
  // only at the keys.
  if (waiting.empty()) waiting_.erase(first);
  batch.calls.reserve(taken);
  for (std::int64_t id : batch.ids) {
    // Found for each id, because add fills both containers together.
    auto call = calls_.find({batch.customerId, id});
    batch.calls.push_back(call->second);
    calls_.erase(call);
  }
  return batch;
}

}  // namespace tavrix
