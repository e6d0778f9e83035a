#pragma once

// The instructions of the spans between start() and stop(), for figures
// that the machine's load does not move. Where the kernel gives the
// processor's counter, the user-space instructions of this thread are
// reported per span as the counter "instructions". Under callgrind
// (valgrind --tool=callgrind --collect-atstart=no) the spans alone are
// collected, so that its total divided by the counter "spans" (the spans of
// the whole process: run one benchmark a process) is the same figure on a
// machine without that counter.
//
//   InstructionCount counted;
//   for (auto _ : state) { counted.start(); work(); counted.stop(); }
//   counted.report(state);

#include <benchmark/benchmark.h>
#include <linux/perf_event.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <unistd.h>

// Callgrind's requests where valgrind's headers are installed; else none.
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#endif

#include <cstdint>
#include <cstring>

namespace tavrix::bench {

class InstructionCount {
 public:
  InstructionCount() {
    perf_event_attr attr;
    std::memset(&attr, 0, sizeof attr);
    attr.size = sizeof attr;
    attr.type = PERF_TYPE_HARDWARE;
    attr.config = PERF_COUNT_HW_INSTRUCTIONS;
    attr.disabled = 1;
    attr.exclude_kernel = 1;
    attr.exclude_hv = 1;
    fd_ = static_cast<int>(syscall(SYS_perf_event_open, &attr, 0, -1, -1, 0));
  }
  ~InstructionCount() {
    if (fd_ >= 0) close(fd_);
  }
  InstructionCount(const InstructionCount&) = delete;
  InstructionCount& operator=(const InstructionCount&) = delete;

  void start() {
    CALLGRIND_TOGGLE_COLLECT;
    if (fd_ >= 0) ioctl(fd_, PERF_EVENT_IOC_ENABLE, 0);
  }
  void stop() {
    if (fd_ >= 0) ioctl(fd_, PERF_EVENT_IOC_DISABLE, 0);
    CALLGRIND_TOGGLE_COLLECT;
    ++spans_;
    ++processSpans();
  }
  // The spans counted, and the instructions per span.
  void report(benchmark::State& state) const {
    state.counters["spans"] = static_cast<double>(processSpans());
    std::uint64_t count = 0;
    if (fd_ < 0 || spans_ == 0 || read(fd_, &count, sizeof count) != sizeof count) return;
    state.counters["instructions"] = static_cast<double>(count) / static_cast<double>(spans_);
  }

 private:
  static std::uint64_t& processSpans() {
    static std::uint64_t spans = 0;
    return spans;
  }
  int fd_ = -1;
  std::uint64_t spans_ = 0;
};

}  // namespace tavrix::bench
