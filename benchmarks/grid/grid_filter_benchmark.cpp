// Guards the cost of one change of the grid's filter on 100,000 rows of 30
// text columns: at most 50 ms, so that typing into the filter pop-up never
// freezes the window (every change there filters the grid again).
// - BM_AllColumnsFilterChange: a "contains" filter over all columns, the
//   costliest kind (every cell of every row is tested).
// - BM_AllColumnsFilterChangeAccented: the same where a tenth of the cells
//   hold letters outside ASCII.
// - BM_OneColumnFilterChange: a "contains" filter of one column.
// - BM_AllColumnsEqualsFilterChange: "equals" over all columns.
// - BM_FirstAllColumnsFilter: the first all-columns filter of a grid, which
//   also keeps each row's search text for the changes after it (once; at
//   most 300 ms), with the heap it holds while on and what it leaves when
//   off (counters; at most 64 bytes a row left).
// - BM_ReadEveryCellOnce: every cell's text read once, the floor under a
//   first filter.
// Measured in the optimised build: a change over all columns took 0.71 s
// (accented 0.98 s, one column 36 ms) while every cell was tested; with the
// rows' kept search texts 19 ms (accented 11 ms, one column 14 ms, equals
// 24 ms), the first filter 260 ms. With each row's text gathered in one
// pass and allocated once the first filter took 150 ms (reading every cell
// 53 ms), and turning the filter off frees the texts (380 bytes a row
// before, none now). With the texts made and the rows answered on up to
// eight threads the first filter took 41.5 ms against 134 ms of the code
// before in the same series (a change 9.3 against 20.6 ms); the first
// filter is timed by the wall clock, as the threads share its work. On
// two processors of a machine at a load of 3 to 10, with each row's texts
// lower-cased together in 16-byte steps, the search tried at sixteen
// places at once and the rows ahead asked for, the first filter took 47
// to 67 ms against 62 to 78 ms of the code before in the same series, its
// instructions 349 M against 474 M (a change 6.4 to 12 ms against 11 to
// 15 ms); reading every cell once took 38 to 54 ms there, on one thread.

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <random>
#include <string>
#include <vector>

#include "engine/async/virtual_scheduler.h"
#include "grid/helper/mosla_filter_helper.h"
#include "grid/manager/mosla_grid_state_manager.h"

namespace {

using namespace tavrix;

constexpr int kRows = 100'000;
constexpr int kColumns = 30;

// Bytes of the heap in use (the C library's count).
long long liveBytes() { return static_cast<long long>(mallinfo2().uordblks); }

// Cell texts of a few words ("Delft 4711 ab"), short enough to live inside
// their strings; a share of them with an accented letter.
MoslaGridStateManagerParams makeGrid(double accentedShare) {
  static const char* const kWords[] = {"Delft", "Leiden", "Gouda", "Breda", "Assen", "Emmen", "Venlo", "Hoorn"};
  static const char* const kAccented[] = {"Café", "Zoë", "Ærø", "Łódź"};
  std::mt19937 random(11);
  std::uniform_int_distribution<int> word(0, 7), accented(0, 3), number(0, 9999), letter('a', 'z');
  std::uniform_real_distribution<double> share(0, 1);
  MoslaGridStateManagerParams params;
  for (int c = 0; c < kColumns; ++c) {
    const std::string field = "c" + std::to_string(c);
    params.columns->push_back(std::make_shared<MoslaColumn>(MoslaColumnParams{.title = field, .field = field}));
  }
  params.rows->reserve(kRows);
  for (int r = 0; r < kRows; ++r) {
    std::vector<MoslaCellMap::Entry> cells;
    cells.reserve(kColumns);
    for (int c = 0; c < kColumns; ++c) {
      std::string text = share(random) < accentedShare ? kAccented[accented(random)] : kWords[word(random)];
      text += ' ' + std::to_string(number(random));
      text += static_cast<char>(letter(random));
      cells.emplace_back("c" + std::to_string(c), std::make_shared<MoslaCell>(Value(std::move(text))));
    }
    params.rows->push_back(std::make_shared<MoslaRow>(MoslaCellMap(std::move(cells))));
  }
  return params;
}

// Each iteration is one change as the pop-up makes it: the filter rows
// with the next search text. The first change, before the loop, is left
// out (BM_FirstAllColumnsFilter measures it).
void filterChanges(benchmark::State& state, const std::string& columnField, MoslaFilterTypePtr type,
                   double accentedShare, const std::vector<std::string>& searches) {
  engine::async::VirtualScheduler scheduler;
  engine::async::ScopedScheduler scoped(scheduler);
  MoslaGridStateManager grid(makeGrid(accentedShare));
  std::size_t next = 0;
  std::size_t shown = 0;
  auto change = [&] {
    const std::string& search = searches[next++ % searches.size()];
    grid.setFilterWithFilterRows(
        {MoslaFilterHelper::createFilterRow({.columnField = columnField, .filterType = type, .filterValue = search})});
    shown += grid.rows().size();
  };
  change();
  for (auto _ : state) change();
  benchmark::DoNotOptimize(shown);
  grid.dispose();
}

const std::vector<std::string> kSearches = {"4", "47", "471", "4711", "Del", "gouda 12x"};

void BM_AllColumnsFilterChange(benchmark::State& state) {
  filterChanges(state, MoslaFilterHelper::allColumnsKey, MoslaFilterType::contains(), 0, kSearches);
}
BENCHMARK(BM_AllColumnsFilterChange)->Unit(benchmark::kMillisecond);

void BM_AllColumnsFilterChangeAccented(benchmark::State& state) {
  filterChanges(state, MoslaFilterHelper::allColumnsKey, MoslaFilterType::contains(), 0.1,
                {"4", "café 1", "ZOË", "łódź 99"});
}
BENCHMARK(BM_AllColumnsFilterChangeAccented)->Unit(benchmark::kMillisecond);

void BM_OneColumnFilterChange(benchmark::State& state) {
  filterChanges(state, "c7", MoslaFilterType::contains(), 0, kSearches);
}
BENCHMARK(BM_OneColumnFilterChange)->Unit(benchmark::kMillisecond);

void BM_AllColumnsEqualsFilterChange(benchmark::State& state) {
  filterChanges(state, MoslaFilterHelper::allColumnsKey, MoslaFilterType::of(MoslaFilterType::Kind::equals), 0,
                {"delft 4711x", "Gouda 12a", "x"});
}
BENCHMARK(BM_AllColumnsEqualsFilterChange)->Unit(benchmark::kMillisecond);

void BM_FirstAllColumnsFilter(benchmark::State& state) {
  engine::async::VirtualScheduler scheduler;
  engine::async::ScopedScheduler scoped(scheduler);
  long long kept = 0, left = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto grid = std::make_unique<MoslaGridStateManager>(makeGrid(0));
    const long long before = liveBytes();
    state.ResumeTiming();
    grid->setFilterWithFilterRows(
        {MoslaFilterHelper::createFilterRow({.columnField = MoslaFilterHelper::allColumnsKey, .filterValue = "47"})});
    benchmark::DoNotOptimize(grid->rows().size());
    state.PauseTiming();
    kept = liveBytes() - before;
    grid->setFilterWithFilterRows({});
    left = liveBytes() - before;
    grid->dispose();
    grid.reset();
    state.ResumeTiming();
  }
  // The heap that the filter holds while on, and what it leaves when off.
  state.counters["filtered_bytes_per_row"] = static_cast<double>(kept) / kRows;
  state.counters["bytes_per_row_after"] = static_cast<double>(left) / kRows;
}
BENCHMARK(BM_FirstAllColumnsFilter)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The floor under a first filter: every cell's text read once.
void BM_ReadEveryCellOnce(benchmark::State& state) {
  const MoslaGridStateManagerParams params = makeGrid(0);
  for (auto _ : state) {
    std::size_t bytes = 0;
    for (const auto& row : *params.rows) {
      for (const auto& entry : row->cells) bytes += entry.second->value().asString().size();
    }
    benchmark::DoNotOptimize(bytes);
  }
}
BENCHMARK(BM_ReadEveryCellOnce)->Unit(benchmark::kMillisecond);

}  // namespace
