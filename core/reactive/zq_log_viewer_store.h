#pragma once

// The records of a log viewer, added and cleared through its two actions.
// The store listens to its actions before anybody else, so a view that
// follows the actions finds the record already stored. Change events pass
// through a throttle of 100 ms. A store with a capacity keeps only that many
// of the newest records; an older one goes as a new one comes.

#include <cstddef>
#include <limits>
#include <vector>

#include "core/reactive/zq_action.h"
#include "core/reactive/zq_log_info.h"
#include "core/reactive/zq_store.h"

namespace tavrix {

struct ZQLogViewerActions {
  ZQAction<ZQLogInfo> add;
  ZQAction<> clear;
};

class ZQLogViewerStore : public ZQStore {
 public:
  static constexpr std::size_t kUnbounded = std::numeric_limits<std::size_t>::max();
  explicit ZQLogViewerStore(std::size_t capacity = kUnbounded);

  ZQLogViewerActions& actions() { return actions_; }

  // All records, in the order added.
  const std::vector<ZQLogInfo>& fetchAll() const { return records_; }
  // The last `limit` records (cut to a whole number; all of them when there
  // are fewer or the limit is infinite or not a number), in the order added.
  std::vector<ZQLogInfo> fetchAll(double limit) const;

  bool isEmpty() const { return records_.empty(); }
  bool isNotEmpty() const { return !records_.empty(); }

 private:
  void doAdd(const ZQLogInfo& info);
  void doClear();

  std::size_t capacity_;
  std::vector<ZQLogInfo> records_;
  ZQLogViewerActions actions_;
};

}  // namespace tavrix
