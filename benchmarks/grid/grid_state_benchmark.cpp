// Guards two costs of the grid's state on 100,000 rows:
// - Sorting by a text column (BM_SortRowsByTextColumn) costs at most 1.2x a
//   plain std::stable_sort of the same texts (BM_StableSortOfTheTexts), for
//   random texts and for texts after a shared prefix (prefix:1). Measured
//   in the optimised build: 0.55x and 0.78x with the keys copied into one
//   array before the sort (1.6x and 7x while it read them from the cells).
// - The state's memory beyond the row data (BM_StateMemoryPerRow) is at most
//   64 bytes per row. Measured: under 1 byte per row sorted and unfiltered
//   (the state keeps the owner's row list itself; sorting's buffers are
//   freed), 21 bytes per row with a row filter set (the filtered list holds
//   one shared pointer per shown row).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <malloc.h>
#include <random>
#include <string>
#include <vector>

#include "engine/async/virtual_scheduler.h"
#include "grid/manager/mosla_grid_state_manager.h"

namespace {

using namespace tavrix;

constexpr int kRows = 100'000;

// Bytes of the heap in use (the C library's count).
long long liveBytes() { return static_cast<long long>(mallinfo2().uordblks); }

// Random texts of 6 to 14 letters; with `prefix`, each after the same 24
// characters, as numbered names of one kind are.
std::vector<std::string> makeTexts(bool prefix = false) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> length(6, 14), letter('a', 'z');
  std::vector<std::string> texts;
  texts.reserve(kRows);
  for (int i = 0; i < kRows; ++i) {
    std::string text(static_cast<std::size_t>(length(random)), ' ');
    for (char& c : text) c = static_cast<char>(letter(random));
    texts.push_back(prefix ? "Customer invoice 2026 - " + text : std::move(text));
  }
  return texts;
}

MoslaGridStateManagerParams makeGrid(const std::vector<std::string>& texts) {
  MoslaGridStateManagerParams params;
  for (const char* field : {"name", "city", "code"}) {
    params.columns->push_back(std::make_shared<MoslaColumn>(MoslaColumnParams{.title = field, .field = field}));
  }
  params.rows->reserve(texts.size());
  for (const auto& text : texts) {
    MoslaCellMap cells{{"name", std::make_shared<MoslaCell>(Value(text))},
                       {"city", std::make_shared<MoslaCell>(Value("Delft"))},
                       {"code", std::make_shared<MoslaCell>(Value(12))}};
    params.rows->push_back(std::make_shared<MoslaRow>(std::move(cells)));
  }
  return params;
}

void BM_StableSortOfTheTexts(benchmark::State& state) {
  const std::vector<std::string> texts = makeTexts(state.range(0) != 0);
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<std::string> copy = texts;
    state.ResumeTiming();
    std::stable_sort(copy.begin(), copy.end());
    benchmark::DoNotOptimize(copy.data());
  }
}
BENCHMARK(BM_StableSortOfTheTexts)->ArgName("prefix")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_SortRowsByTextColumn(benchmark::State& state) {
  engine::async::VirtualScheduler scheduler;
  engine::async::ScopedScheduler scoped(scheduler);
  MoslaGridStateManager grid(makeGrid(makeTexts(state.range(0) != 0)));
  const MoslaColumnPtr name = grid.columns().front();
  for (auto _ : state) {
    state.PauseTiming();
    grid.sortBySortIdx(name, false);
    state.ResumeTiming();
    grid.sortAscending(name, false);
  }
  grid.dispose();
}
BENCHMARK(BM_SortRowsByTextColumn)->ArgName("prefix")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_StateMemoryPerRow(benchmark::State& state) {
  engine::async::VirtualScheduler scheduler;
  engine::async::ScopedScheduler scoped(scheduler);
  const std::vector<std::string> texts = makeTexts();
  for (auto _ : state) {
    auto params = makeGrid(texts);
    const long long before = liveBytes();
    {
      MoslaGridStateManager grid(std::move(params));
      grid.setLayout(1200, 800);
      grid.sortAscending(grid.columns().front(), false);
      const long long sorted = liveBytes();
      grid.setFilter([](const MoslaRowPtr& row) { return row->sortIdx >= 0; }, false);
      const long long filtered = liveBytes();
      state.counters["state_bytes_per_row"] = static_cast<double>(sorted - before) / kRows;
      state.counters["filtered_state_bytes_per_row"] = static_cast<double>(filtered - before) / kRows;
      grid.dispose();
    }
  }
}
BENCHMARK(BM_StateMemoryPerRow)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
