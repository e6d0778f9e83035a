/*
 * Measures the cost of futures, coroutines and streams on a virtual scheduler, without a real
 * event loop. Each benchmark installs its own scheduler before it creates a future or stream,
 * queues work by completing a future or adding events, and then drains it with flushMicrotasks.
 * Results are read only after that flush. The items processed make runs of different sizes
 * comparable.
 */
#include <benchmark/benchmark.h>

#include "engine/async/future.h"
#include "engine/async/stream.h"
#include "engine/async/virtual_scheduler.h"

namespace {

using engine::async::Completer;
using engine::async::Future;
using engine::async::ScopedScheduler;
using engine::async::StreamController;
using engine::async::VirtualScheduler;

// A chain of `range` continuations, completed and run to its end.
void BM_FutureThenChain(benchmark::State& state) {
  VirtualScheduler scheduler;
  ScopedScheduler install(scheduler);
  const auto length = state.range(0);
  for (auto _ : state) {
    Completer<int> start;
    Future<int> f = start.future();
    // Each then returns a new future that replaces f, so f ends up as the tail of the chain.
    // Building the chain is timed along with running it.
    for (int64_t i = 0; i < length; ++i) f = f.then([](int v) { return v + 1; });
    start.complete(0);
    scheduler.flushMicrotasks();
    // Each link adds 1 to the starting 0, so a chain of 10 yields 10. The flush has to come first,
    // as get needs a completed future.
    benchmark::DoNotOptimize(f.get());
  }
  state.SetItemsProcessed(state.iterations() * length);
}
BENCHMARK(BM_FutureThenChain)->Arg(10)->Arg(1000);

// The future is taken by value, so the coroutine's frame keeps its own copy while suspended, even
// though the caller overwrites f.
Future<int> addOne(Future<int> f) { co_return (co_await f) + 1; }

// Coroutines awaiting each other, `range` deep.
void BM_FutureAwaitChain(benchmark::State& state) {
  VirtualScheduler scheduler;
  ScopedScheduler install(scheduler);
  const auto length = state.range(0);
  for (auto _ : state) {
    Completer<int> start;
    Future<int> f = start.future();
    for (int64_t i = 0; i < length; ++i) f = addOne(f);
    start.complete(0);
    scheduler.flushMicrotasks();
    benchmark::DoNotOptimize(f.get());
  }
  state.SetItemsProcessed(state.iterations() * length);
}
BENCHMARK(BM_FutureAwaitChain)->Arg(1000);

// 1000 events of a broadcast stream delivered to `range` listeners.
void BM_BroadcastDelivery(benchmark::State& state) {
  VirtualScheduler scheduler;
  ScopedScheduler install(scheduler);
  auto bus = StreamController<int>::broadcast();
  int64_t sum = 0;
  // Listeners are added once and stay for all iterations. They write to sum by reference, so sum
  // has to outlive the deliveries.
  for (int64_t i = 0; i < state.range(0); ++i) bus.stream().listen([&sum](int v) { sum += v; });
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) bus.add(i);
    scheduler.flushMicrotasks();
  }
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(state.iterations() * 1000 * state.range(0));
}
BENCHMARK(BM_BroadcastDelivery)->Arg(1)->Arg(8);

// A filtered and mapped single-subscription stream.
void BM_TransformedStream(benchmark::State& state) {
  VirtualScheduler scheduler;
  ScopedScheduler install(scheduler);
  StreamController<int> controller;
  int64_t sum = 0;
  // Of the values 0 to 999 the 500 even ones pass and are tripled, so each iteration adds 748,500
  // to sum.
  controller.stream().where([](int v) { return v % 2 == 0; }).map([](int v) { return v * 3; }).listen([&sum](int v) {
    sum += v;
  });
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) controller.add(i);
    scheduler.flushMicrotasks();
  }
  benchmark::DoNotOptimize(sum);
  // Counts the 1,000 events added, not the 500 that reach the listener.
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_TransformedStream);

}  // namespace
