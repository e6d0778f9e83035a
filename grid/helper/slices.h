#pragma once

// forEachSlice: work over a range of positions shared by a few threads, the
// caller's among them; it returns once all of it is done.
//
// For work that reads data nobody changes meanwhile (the loop waits in
// forEachSlice, so nothing on it runs) and writes only to what belongs to
// the positions of its slice:
//
//   forEachSlice(rows.size(), {.minSlice = 2048}, [&](std::size_t from, std::size_t to) {
//     for (std::size_t r = from; r < to; ++r) rows[r]->prepare();
//   });
//
// The work must not throw, nor touch anything of the loop (futures,
// schedulers, notifiers, views). Slices are handed out one at a time, so a
// thread that the machine's other load slows takes fewer of them. A range
// of fewer than two slices, or a process that may run on one processor
// only, runs on the caller alone.

#include <cstddef>
#include <functional>

namespace tavrix {

struct SliceParams {
  // The fewest positions worth a thread of their own.
  std::size_t minSlice = 1024;
  // The most threads, the caller's included (never more than the processors
  // the process may run on).
  std::size_t maxThreads = 8;
};

// The processors that this process may run on now (its affinity mask), at
// least 1.
std::size_t usableProcessors();

void forEachSlice(std::size_t count, SliceParams params,
                  const std::function<void(std::size_t from, std::size_t to)>& work);

}  // namespace tavrix
