/*
 * Draws unique key numbers from one process-wide atomic counter, and writes keys as "[#7]" or
 * "[<value>]".
 */
#include "grid/model/mosla_key.h"

#include <atomic>

namespace tavrix {

std::uint64_t newMoslaUniqueKey() {
  static std::atomic<std::uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

std::string MoslaRowKey::toString() const {
  if (unique != 0) return "[#" + std::to_string(unique) + "]";
  return "[<" + value.toString() + ">]";
}

}  // namespace tavrix
