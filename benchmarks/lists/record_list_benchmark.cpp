// Guards the record lists' costs that grow with the records:
// - A recompute of the list frame over 100,000 cached files with a search
//   text (the search box's filter, which builds each record's value text
//   from its wire form, and the sort by sort string: BM_RecomputeWithSearch)
//   costs at most 3x one pass that encodes each record's wire JSON
//   (BM_EncodeEachRecordsWireJson).
// - On one page holding every record (page size 0), a scroll step of one
//   row (moving the position, the frame that follows, painting the area) of
//   the table view (BM_TableScrollStep) and of the grid view
//   (BM_GridScrollStep) over 100,000 records costs at most 20 % more than
//   over 100 records. Their rows are made as the records' metadata rows
//   are: a text cell per field painted from its display, a lock and an
//   action component mounted while in view.
// Measured in the optimised build (medians of 5 to 7 interleaved runs on a
// busy machine): a recompute 292 ms against 496 ms of encoding (0.59x, 11
// records found); a table step 723 us over 100,000 records against 837 us
// over 100 (0.86x), a grid step 1,123 against 1,130 us (0.99x).

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/models/record_stores/record_store.h"
#include "core/models/record_stores/store_user_info.h"
#include "core/reactive/event_bus.h"
#include "engine/async/virtual_scheduler.h"
#include "engine/view/basic_views.h"
#include "engine/view/build_owner.h"
#include "engine/view/layout_views.h"
#include "engine/view/recording_backend.h"
#include "engine/view/scroll_view.h"
#include "engine/view/table_layout.h"
#include "engine/view/table_painter.h"
#include "engine/view/table_view.h"
#include "grid/manager/mosla_grid_state_manager.h"
#include "grid/ui/mosla_grid_table_model.h"
#include "lists/filters/zq_list_filter_simple.h"
#include "lists/generic/paging/generic_list_paging.h"
#include "lists/zq_record_list_grid.h"
#include "lists/zq_record_list_model.h"
#include "lists/zq_record_list_table.h"
#include "metadata/zq_metadata_rows.h"
#include "protocol/records/tavrix_file.h"

namespace tavrix {
namespace {

namespace ev = engine::view;

// Files are created under this parent and the recompute's paging asks for the same one. If the two
// differed, the search would have no records of this folder to go through.
constexpr std::int64_t kFolder = 7;
constexpr int kRecords = 100000;

// Customer 1 here is the customerId that fileOf gives each record, so the signed-in user and the
// files belong together. Change both or neither.
struct SignedIn : IStoreUserInfo {
  bool isSignedIn() const override { return true; }
  bool hasConnection() const override { return true; }
  std::optional<std::int64_t> customerId() const override { return 1; }
  bool impersonatesUser() const override { return false; }
  std::optional<std::int64_t> userId() const override { return 1; }
  std::optional<std::string> userName() const override { return "bench"; }
  bool isRootUser() const override { return false; }
  bool isAdministrator() const override { return true; }
  bool isManager() const override { return false; }
};

// A files store holding records put into it, without a service.
class CachedFiles final : public RecordStore<TavrixFile> {
 public:
  explicit CachedFiles(EventBus& bus)
      : RecordStore(bus, std::make_shared<SignedIn>(),
                    RecordStoreSettings{.className = "TavrixFile", .entityClass = EntityClass::TavrixFile,
                                        .loggerName = "CachedFiles"},
                    nullptr) {}
  // Files calls this once per record while it fills the store, before any timing starts.
  void put(const Record& record) { putQuietly(record); }
};

// The record depends on i alone, so a run over 100 records and one over 100,000 agree on their
// first 100. For i = 4: id 100004, "artwork-4.pdf", as 4 % 3 is 1; i = 3 gives "artwork-3.png".
std::shared_ptr<TavrixFile> fileOf(int i) {
  auto file = IDatabaseObject::forClass<TavrixFile>(EntityClass::TavrixFile);
  file->id = 100000 + i;
  file->customerId = 1;
  file->parentId = kFolder;
  file->name = "artwork-" + std::to_string(i) + (i % 3 ? ".pdf" : ".png");
  file->fileType = i % 3 ? "pdf" : "png";
  file->active = true;
  file->version = 3;
  file->createdAt = DateTime::utc(2025, 9, 1);
  file->metadataDefinitionIds = std::vector<std::int64_t>{40, 41, 42};
  // Ninety-seven different descriptions repeat through the records: i = 100 reads "Campaign 3 for
  // the shop in Utrecht".
  file->setField("description", Value("Campaign " + std::to_string(i % 97) + " for the shop in Utrecht"));
  file->setField("printed", Value(i % 4 != 0));
  // Runs from 2 to 31: i = 5 gives 2 + 35 % 30 = 7. As 7 and 30 share no factor, 30 records in a
  // row hold 30 different page counts.
  file->setField("pages", Value(std::int64_t{2 + (i * 7) % 30}));
  return file;
}

// The order of the members matters: the scheduler comes before the scope that refers to it, and
// the bus before the store built on it. They are destroyed in reverse, so each outlives what uses
// it.
struct Files {
  engine::async::VirtualScheduler scheduler;
  engine::async::ScopedScheduler scoped{scheduler};
  EventBus bus;
  std::shared_ptr<CachedFiles> store = std::make_shared<CachedFiles>(bus);
  std::vector<std::shared_ptr<TavrixFile>> records;
  explicit Files(int n) {
    // Counting starts at 1, so the ids run from 100001 to 100000 + n.
    for (int i = 1; i <= n; ++i) {
      records.push_back(fileOf(i));
      store->put(records.back());
    }
  }
  // Disposes the store in the destructor's body, while the bus and the scheduler are still alive;
  // the members go only after it.
  ~Files() { store->dispose(); }
};

// ---- The recompute ----

void BM_RecomputeWithSearch(benchmark::State& state) {
  Files files(kRecords);
  auto shared = std::make_shared<ZQListFilterSimpleFilter::Shared>();
  // The names begin with a small letter and this text with a capital, so a match rests on both
  // sides being compared in normalised form. It is found in artwork-7777 and in artwork-77770 to
  // artwork-77779, but not in artwork-17777, where the hyphen is followed by another digit.
  shared->search = ZQListFilterSimpleMatch::normalise("Artwork-7777");
  const ZQListFilterSimpleFilter search(shared);
  GenericListPaging paging({.store = files.store,
                            .parentId = [] { return std::optional<std::int64_t>(kFolder); },
                            .filtering = {.current = [search]() -> RecordListFilter {
                              // Captures the search by value, so the returned filter stays usable
                              // after the call that made it. Records keep their order, and a model
                              // that is no IDatabaseObject is dropped.
                              return [search](const std::vector<ModelPtr>& records) {
                                std::vector<ModelPtr> kept;
                                for (const auto& r : records) {
                                  const auto* record = dynamic_cast<const IDatabaseObject*>(r.get());
                                  if (record && search.passes(*record)) kept.push_back(r);
                                }
                                return kept;
                              };
                            }},
                            .sorter = ZQRecordListModel::sortStringSorter(),
                            .take = 10});
  std::size_t found = 0;
  for (auto _ : state) {
    paging.recompute();
    state.PauseTiming();
    // Runs what the recompute left on the scheduler, outside the timed span, so that nothing piles
    // up for the next iteration. The figure therefore covers only what recompute() does before it
    // returns.
    files.scheduler.runUntilIdle();
    // Counts all matches, not those of one page: 11 here, although the page takes 10.
    found = paging.pagingModel()->filteredIds().size();
    state.ResumeTiming();
  }
  state.counters["found"] = static_cast<double>(found);
}
BENCHMARK(BM_RecomputeWithSearch)->Unit(benchmark::kMillisecond);

void BM_EncodeEachRecordsWireJson(benchmark::State& state) {
  Files files(kRecords);
  std::size_t bytes = 0;
  for (auto _ : state) {
    // Starting from zero on each pass makes the counter the size of one pass, whatever number of
    // iterations the library picks.
    bytes = 0;
    for (const auto& record : files.records) bytes += record->toString().size();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_EncodeEachRecordsWireJson)->Unit(benchmark::kMillisecond);

// ---- The scroll steps ----

// A metadata cell painted from its display: the record's field as text.
class FieldText final : public ev::StatelessView, public IMetadataDisplaySource {
 public:
  explicit FieldText(std::string text) : text_(std::move(text)) {}
  // Returns the text that build() would show, so a cell reads the same whether it is painted or
  // mounted.
  std::optional<MetadataDisplay> display(const MetadataDisplayContext&) const override {
    return MetadataDisplay{.text = text_};
  }
  ev::ViewPtr build(ev::BuildContext&) const override { return ev::Text(text_); }

 private:
  std::string text_;
};

// A plain view that is no IMetadataDisplaySource, unlike FieldText: it offers no text to paint in
// its place.
ev::ViewPtr icon(const char* glyph) {
  return ev::SizedBox({.width = 24, .height = 24, .child = ev::Center(ev::Text(glyph))});
}

// The cells a record's metadata row holds in the list.
std::vector<MyDataCell> cellsOf(const TavrixFile& file) {
  // The names tie cells to columns: both scroll benchmarks use these five as their columns' field
  // names, so a rename has to be made in all three places. The table calls this whenever a row is
  // asked for, the grid once per record before timing.
  return {MyDataCell("resourceLock", icon("L")),
          MyDataCell("name", std::make_shared<FieldText>(file.name)),
          MyDataCell("description", std::make_shared<FieldText>(file.getString("description", ""))),
          MyDataCell("pages", std::make_shared<FieldText>(file.getString("pages", ""))),
          MyDataCell("itemInfo", icon("i"))};
}

// The surface in Steps repeats these two as whole numbers; keep them equal, or the painted area
// and the laid-out one differ.
constexpr double kWidth = 1100, kHeight = 700;

// The backend is declared before the owner that is built on it, and so outlives it.
struct Steps {
  ev::RecordingBackend backend;
  ev::BuildOwner owner{backend};
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1100, 700);
  cairo_t* cr = cairo_create(surface);
  // Swapping in an empty root and drawing one more frame takes the table's views down while the
  // backend and the caller's model still exist.
  ~Steps() {
    owner.setRootView(ev::Empty(), backend.host());
    owner.drawFrame();
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
  }
  // One row a step through the whole body, then from the top again.
  void run(benchmark::State& state, const ev::TableViewParams& params, const ev::TableModel& model, double rowHeight) {
    backend.setLayoutSize({kWidth, kHeight});
    owner.setRootView(ev::TableView(params), backend.host());
    owner.drawFrame();
    const ev::TableLook look{};
    // Taken once, at position 0, and used for the whole run. It must be above 0, since fmod by 0
    // gives no number: the rows have to be taller than the area, as 100 rows of 43 are.
    const double max = ev::layoutTable(ev::tableMetrics(params, model, {kWidth, kHeight}, 0, 0)).maxScrollY;
    int step = 0;
    for (auto _ : state) {
      // The first step lands on row 1, not 0. The wrap keeps the remainder: with a max of 3,650
      // and rows of 43, step 84 is at 3,612 and step 85 at 3,655 - 3,650 = 5, so later passes stop
      // partway through a row.
      const double y = std::fmod(rowHeight * ++step, max);
      params.vertical->setPosition(y, max, kHeight);
      owner.drawFrame();
      // Uses the same y as the controller above. With another value, the cells painted would not
      // be those of the frame just drawn.
      const ev::TableMetrics metrics = ev::tableMetrics(params, model, {kWidth, kHeight}, 0, y);
      ev::paintTable(cr, model, metrics, ev::layoutTable(metrics), look, true);
    }
  }
};

void BM_TableScrollStep(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Files files(n);
  RecordIds ids;
  for (const auto& r : files.records) ids.push_back(*r->id);
  auto model = std::make_shared<ZQRecordListTableModel>();
  // Five columns, in the same order as the five widths handed to set() below. Only the text
  // columns carry a fieldIndex; the two icon columns are marked as components instead.
  std::vector<ZQRecordListColumn> columns{
      {.fieldName = "resourceLock", .numeric = true, .component = true},
      {.fieldName = "name", .title = "Name", .numeric = false, .sortable = true, .fieldIndex = 0},
      {.fieldName = "description", .title = "Description", .sortable = true, .fieldIndex = 1},
      {.fieldName = "pages", .title = "Pages", .sortable = true, .fieldIndex = 2},
      {.fieldName = "itemInfo", .numeric = true, .component = true}};
  auto store = files.store;
  model->set(columns, {48, 300, 400, 120, 48}, true, ids, RecordIds(ids.size(), 1), 1,
             [store](std::int64_t id) -> std::optional<ZQMetadataTableRow> {
               // Looks the record up and builds its cells afresh on each call, so no rows are made
               // ahead for the 100,000 ids. An id that the store lacks gives no row.
               auto file = store->findById(id);
               if (!file) return std::nullopt;
               ZQMetadataTableRow row;
               row.cells = cellsOf(*file);
               return row;
             },
             nullptr, {});
  const ev::TableViewParams params{.model = model, .rowHeight = ZQRecordListTable::kDefaultRowHeight,
                                   .titleHeight = ZQRecordListTable::kTitleHeight, .bodyEndPadding = 12,
                                   .horizontal = std::make_shared<ev::ScrollController>(),
                                   .vertical = std::make_shared<ev::ScrollController>()};
  // Declared last, so it is destroyed first and unmounts the table before the model, the store and
  // the records go.
  Steps steps;
  steps.run(state, params, *model, ZQRecordListTable::kDefaultRowHeight);
}
BENCHMARK(BM_TableScrollStep)->Arg(100)->Arg(kRecords)->Unit(benchmark::kMicrosecond);

void BM_GridScrollStep(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Files files(n);
  MoslaGridStateManagerParams grid;
  auto column = [](const char* field, double width, MoslaColumnFrozen frozen) {
    return std::make_shared<MoslaColumn>(
        MoslaColumnParams{.title = field, .field = field, .readOnly = true, .width = width, .frozen = frozen});
  };
  // Two columns frozen at the start and one at the end; frozenLeading and frozenTrailing below
  // have to state the same counts.
  std::vector<MoslaColumnPtr> columns{column("resourceLock", 34, MoslaColumnFrozen::start),
                                      column("name", 200, MoslaColumnFrozen::start),
                                      column("description", 400, MoslaColumnFrozen::none),
                                      column("pages", 200, MoslaColumnFrozen::none),
                                      column("itemInfo", 34, MoslaColumnFrozen::end)};
  std::vector<MoslaRowPtr> rows;
  rows.reserve(files.records.size());
  for (const auto& file : files.records) {
    MoslaCellMap cells;
    for (const auto& cell : cellsOf(*file)) cells.set(cell.name(), std::make_shared<MoslaCell>(cell.toValue()));
    // The row's key is the record's id, which keeps rows distinct. The id is read without a check,
    // as fileOf always sets it.
    rows.push_back(std::make_shared<MoslaRow>(std::move(cells), MoslaRowParams{.key = MoslaRowKey::of(Value(*file->id))}));
  }
  // The list is moved in and replaced by the one returned; the steps after this work on the
  // returned rows.
  rows = ZQRecordListGrid::gridRows(columns, std::move(rows));
  ZQRecordListGrid::mountComponentsWhereNeeded(columns, rows, {});
  for (const auto& c : columns) grid.columns->push_back(c);
  for (const auto& r : rows) grid.rows->push_back(r);
  MoslaGridStateManager manager(std::move(grid));
  manager.setLayout(kWidth, kHeight);
  auto model = std::make_shared<MoslaGridTableModel>(manager);
  const ev::TableViewParams params{.model = model, .frozenLeading = 2, .frozenTrailing = 1, .rowHeight = 43,
                                   .titleHeight = 42, .bodyEndPadding = 12,
                                   .horizontal = std::make_shared<ev::ScrollController>(),
                                   .vertical = std::make_shared<ev::ScrollController>()};
  {
    // The inner block ends the life of Steps, and with it the mounted table, before the manager
    // behind its model is disposed.
    Steps steps;
    // The same 43 as rowHeight above, so that a step is exactly one row.
    steps.run(state, params, *model, 43);
  }
  manager.dispose();
}
BENCHMARK(BM_GridScrollStep)->Arg(100)->Arg(kRecords)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tavrix
