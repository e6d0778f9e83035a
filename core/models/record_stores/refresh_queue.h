#pragma once

// The refreshes that a store's change notifications ask for, coalesced: a
// record notified again while its refresh waits waits once, with the call
// of its first notification; the waiting records are taken in batches of
// one customer, in the order notified. Once taken, a record that is
// notified again waits again (its change may have come after the read).

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <utility>
#include <vector>

namespace tavrix {

// Why a store calls the service (for the call's label in the log).
enum class StoreCall { fetchById, afterCreate, afterChange, bulkLoad };

class RefreshQueue {
 public:
  struct Batch {
    std::int64_t customerId = 0;
    std::vector<std::int64_t> ids;
    std::vector<StoreCall> calls;  // one for each id
  };

  // Whether the record did not wait yet.
  bool add(std::int64_t customerId, std::int64_t id, StoreCall call);
  bool empty() const { return waiting_.empty(); }
  std::size_t size() const { return calls_.size(); }
  // Up to `most` waiting records of the customer with the lowest id.
  Batch take(std::size_t most);

 private:
  std::map<std::int64_t, std::deque<std::int64_t>> waiting_;
  std::map<std::pair<std::int64_t, std::int64_t>, StoreCall> calls_;
};

}  // namespace tavrix
