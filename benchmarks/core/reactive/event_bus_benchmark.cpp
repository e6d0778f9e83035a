// A storm of one kind of event on a bus that many components listen to, as
// 100,000 "user entered" chat messages meet the listeners of a signed-in
// client: BM_StormToManyListeners fires the storm to one listener of its
// type among listeners of 60 other types; BM_StormToItsListenerAlone fires
// it with that listener alone, the reference in the same run. Delivery goes
// by type, so the first costs about what the second does.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "core/reactive/event.h"
#include "core/reactive/event_bus.h"
#include "engine/async/lifetime_guard.h"
#include "engine/async/scheduler.h"
#include "engine/async/virtual_scheduler.h"

namespace {

using tavrix::Event;
using tavrix::EventBus;

template <int N>
struct KindEvent : Event {};
struct StormEvent : Event {
  explicit StormEvent(int n) : n(n) {}
  int n;
};

struct Listener {
  engine::async::LifetimeGuard guard;
  std::size_t received = 0;
  engine::async::LifetimeGuard& lifetimeGuard() { return guard; }
  void EB_Storm(const StormEvent&) { ++received; }
};

template <int N>
struct KindListener {
  engine::async::LifetimeGuard guard;
  engine::async::LifetimeGuard& lifetimeGuard() { return guard; }
  void EB_Kind(const KindEvent<N>&) {}
};

struct Others {
  template <int... N>
  static void listen(EventBus& bus, std::vector<std::shared_ptr<void>>& owners,
                     std::integer_sequence<int, N...>) {
    (listenTo<N>(bus, owners), ...);
  }
  template <int N>
  static void listenTo(EventBus& bus, std::vector<std::shared_ptr<void>>& owners) {
    auto owner = std::make_shared<KindListener<N>>();
    bus.registerHandler(owner.get(), &KindListener<N>::EB_Kind);
    owners.push_back(owner);
  }
};

void storm(benchmark::State& state, bool others) {
  const int count = static_cast<int>(state.range(0));
  engine::async::VirtualScheduler scheduler;
  engine::async::ScopedScheduler scope(scheduler);
  EventBus bus;
  std::vector<std::shared_ptr<void>> owners;
  if (others) Others::listen(bus, owners, std::make_integer_sequence<int, 60>());
  Listener listener;
  bus.registerHandler(&listener, &Listener::EB_Storm);
  for (auto _ : state) {
    for (int i = 0; i < count; ++i) bus.fire(StormEvent(i));
    scheduler.flushMicrotasks();
  }
  benchmark::DoNotOptimize(listener.received);
  state.SetItemsProcessed(state.iterations() * count);
  bus.dispose();
}

void BM_StormToManyListeners(benchmark::State& state) { storm(state, true); }
void BM_StormToItsListenerAlone(benchmark::State& state) { storm(state, false); }

BENCHMARK(BM_StormToItsListenerAlone)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StormToManyListeners)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
