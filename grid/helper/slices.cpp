#include "grid/helper/slices.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>
#include <vector>

namespace tavrix {

std::size_t usableProcessors() {
  // The processors this process may run on (taskset, a container's share),
  // not all the machine has.
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof(set), &set) == 0) {
    const int count = CPU_COUNT(&set);
    if (count > 0) return static_cast<std::size_t>(count);
  }
  return std::max(1u, std::thread::hardware_concurrency());
}

void forEachSlice(std::size_t count, SliceParams params,
                  const std::function<void(std::size_t from, std::size_t to)>& work) {
  const std::size_t minSlice = std::max<std::size_t>(params.minSlice, 1);
  const std::size_t cores = usableProcessors();
  const std::size_t threads = std::min({params.maxThreads, cores, count / minSlice});
  if (threads <= 1) {
    if (count > 0) work(0, count);
    return;
  }
  // A few slices per thread, none smaller than minSlice.
  const std::size_t slice = std::max(minSlice, count / (threads * 4));
  std::atomic<std::size_t> next{0};
  auto take = [&] {
    for (;;) {
      const std::size_t from = next.fetch_add(slice, std::memory_order_relaxed);
      if (from >= count) return;
      work(from, std::min(count, from + slice));
    }
  };
  std::vector<std::jthread> helpers;
  helpers.reserve(threads - 1);
  for (std::size_t i = 1; i < threads; ++i) {
    try {
      helpers.emplace_back(take);
    } catch (const std::system_error&) {
      // No thread to be had: the ones running, and the caller, share the rest.
      break;
    }
  }
  take();
}

}  // namespace tavrix
