// The record stores' coalescing of change notifications: any sequence of
// notifications and batch reads keeps the queue's contract. A batch holds
// records of one customer, each once, in the order notified, no more than
// asked for, with the call of the first notification of the wait; a
// record notified while it waits waits once; every wait is read exactly
// once; the queue is empty exactly when nothing waits.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <utility>
#include <vector>

#include "core/models/record_stores/refresh_queue.h"

using namespace tavrix;

namespace {

void check(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  RefreshQueue queue;
  // What waits, per customer in the order notified, and each wait's call.
  std::map<std::int64_t, std::vector<std::int64_t>> waiting;
  std::map<std::pair<std::int64_t, std::int64_t>, StoreCall> calls;
  std::size_t added = 0, taken = 0;
  auto takeBatch = [&](std::size_t most) {
    const RefreshQueue::Batch batch = queue.take(most);
    check(batch.ids.size() == batch.calls.size());
    if (waiting.empty() || most == 0) {
      check(batch.ids.empty());
      return;
    }
    auto first = waiting.begin();
    check(batch.customerId == first->first);
    const std::size_t expected = std::min(most, first->second.size());
    check(batch.ids.size() == expected);
    for (std::size_t i = 0; i < expected; ++i) {
      check(batch.ids[i] == first->second[i]);
      const auto call = calls.find({batch.customerId, batch.ids[i]});
      check(call != calls.end() && call->second == batch.calls[i]);
      calls.erase(call);
    }
    first->second.erase(first->second.begin(), first->second.begin() + static_cast<std::ptrdiff_t>(expected));
    if (first->second.empty()) waiting.erase(first);
    taken += expected;
  };
  for (std::size_t at = 0; at + 1 < size; at += 2) {
    const std::uint8_t op = data[at], arg = data[at + 1];
    if (op & 0x80) {
      takeBatch(arg % 9);
    } else {
      // Customers 0..3 (one of them negative), records 0..63 (ids of two
      // customers meet), the four calls.
      const std::int64_t customer = static_cast<std::int64_t>(op & 0x3) - 1;
      const std::int64_t id = arg & 0x3f;
      const auto call = static_cast<StoreCall>((op >> 2) & 0x3);
      const bool fresh = calls.emplace(std::pair(customer, id), call).second;
      if (fresh) waiting[customer].push_back(id), ++added;
      check(queue.add(customer, id, call) == fresh);
    }
    check(queue.empty() == waiting.empty());
    check(queue.size() == calls.size());
  }
  while (!queue.empty()) takeBatch(5);
  check(waiting.empty() && calls.empty() && taken == added);
  return 0;
}
