// Guards the campaign list's cost of its amount steppers: a scroll step of
// one row (moving the position, the frame that follows, painting the area)
// of the campaign's item table, whose amount cells are the whole-number
// input with steppers that the list mounts while a row is in view, costs at
// most 10 % more over 2,000 items (BM_CampaignScrollStep/2000) than over 20
// (BM_CampaignScrollStep/20). Measured in the optimised build (medians of 3
// runs on a busy machine): 1,207 us over 2,000 items against 1,405 us over
// 20 (0.86x).
//
// And the cost of one amount step: the stepped amount written into the
// item's record, the list's saving mark set (every amount cell of the page
// listens to it and rebuilds, the written item's cell disabled), the frame
// that follows and the painting (BM_CampaignAmountStep), at most 1.5x that
// of the grid's plain cell update, where the amount column is a drawn text
// cell: the record written and the area painted (BM_PlainCellUpdate). Both
// over a page of 20 items; the call to the service that follows the step
// runs in the background and is not part of it. Measured in the optimised
// build (medians of 3 runs on a busy machine, two series): 708 us against
// 666 us (1.06x) and 825 us against 929 us (0.89x).

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/view/basic_views.h"
#include "engine/view/build_owner.h"
#include "engine/view/layout_views.h"
#include "engine/view/listenable_builder.h"
#include "engine/view/recording_backend.h"
#include "engine/view/scroll_view.h"
#include "engine/view/table_layout.h"
#include "engine/view/table_painter.h"
#include "engine/view/table_view.h"
#include "lists/zq_record_list_table.h"
#include "metadata/zq_metadata_rows.h"
#include "ui/components/input/zq_integer_input.h"

namespace tavrix {
namespace {

namespace ev = engine::view;

constexpr double kWidth = 1100, kHeight = 700, kRowHeight = 42;

// A cell painted from its display: the item's name as text.
class NameText final : public ev::StatelessView, public IMetadataDisplaySource {
 public:
  explicit NameText(std::string text) : text_(std::move(text)) {}
  std::optional<MetadataDisplay> display(const MetadataDisplayContext&) const override {
    return MetadataDisplay{.text = text_};
  }
  ev::ViewPtr build(ev::BuildContext&) const override { return ev::Text(text_); }

 private:
  std::string text_;
};

// The amount cell as the campaign mounts it: 100 wide, the number between
// a minus and a plus button.
ev::ViewPtr stepper(std::int64_t id, std::int64_t amount) {
  return ev::SizedBox({.width = 100,
                       .child = ZQIntegerInput::make({.key = ev::key("amount-" + std::to_string(id)),
                                                      .name = "campaignItemOrderAmount",
                                                      .text = std::to_string(amount),
                                                      .onChanged = [](const std::string&) {},
                                                      .withSteppers = true,
                                                      .minimumValue = 0,
                                                      .maximumValue = 100,
                                                      .subtractIcon = ev::Text("-"),
                                                      .addIcon = ev::Text("+")})});
}

// The table view as the list shows it: its frames built on a recording
// backend, its area painted into an image.
struct DrawnTable {
  explicit DrawnTable(std::shared_ptr<ZQRecordListTableModel> m)
      : model(std::move(m)),
        params{.model = model, .rowHeight = kRowHeight, .titleHeight = ZQRecordListTable::kTitleHeight,
               .bodyEndPadding = 12, .horizontal = std::make_shared<ev::ScrollController>(),
               .vertical = std::make_shared<ev::ScrollController>()},
        surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(kWidth), static_cast<int>(kHeight))),
        cr(cairo_create(surface)) {
    backend.setLayoutSize({kWidth, kHeight});
    owner.setRootView(ev::TableView(params), backend.host());
    owner.drawFrame();
  }
  ~DrawnTable() {
    owner.setRootView(ev::Empty(), backend.host());
    owner.drawFrame();
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
  }
  ev::TableMetrics metrics(double y) const { return ev::tableMetrics(params, *model, {kWidth, kHeight}, 0, y); }
  void paint(const ev::TableMetrics& m, const ev::TableLayout& layout) { ev::paintTable(cr, *model, m, layout, look, true); }

  std::shared_ptr<ZQRecordListTableModel> model;
  const ev::TableViewParams params;
  ev::RecordingBackend backend;
  ev::BuildOwner owner{backend};
  cairo_surface_t* surface;
  cairo_t* cr;
  const ev::TableLook look{};
};

void BM_CampaignScrollStep(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  RecordIds ids;
  for (int i = 1; i <= n; ++i) ids.push_back(1000 + i);
  auto model = std::make_shared<ZQRecordListTableModel>();
  const std::vector<ZQRecordListColumn> columns{
      {.fieldName = "name", .title = "Name", .numeric = false, .sortable = true, .fieldIndex = 0},
      {.fieldName = "campaignItemOrderAmount", .title = "Amount", .fieldIndex = 1, .component = true},
      {.fieldName = "campaignItemOrder", .title = "Order", .fieldIndex = 2, .component = true},
      {.fieldName = "actions", .title = "Actions", .component = true}};
  model->set(columns, {400, 140, 140, 100}, false, ids, RecordIds(ids.size(), 1), 1,
             [](std::int64_t id) -> std::optional<ZQMetadataTableRow> {
               ZQMetadataTableRow row;
               row.cells = {MyDataCell("name", std::make_shared<NameText>("Item " + std::to_string(id) + ".pdf")),
                            MyDataCell("campaignItemOrderAmount", stepper(id, id % 25)),
                            MyDataCell("campaignItemOrder", stepper(-id, id % 2)),
                            MyDataCell("actions", ev::SizedBox({.width = 24, .height = 24}))};
               return row;
             },
             nullptr, {});
  DrawnTable table(model);
  const double max = ev::layoutTable(table.metrics(0)).maxScrollY;
  int step = 0;
  for (auto _ : state) {
    const double y = max > 0 ? std::fmod(kRowHeight * ++step, max) : 0;
    table.params.vertical->setPosition(y, max, kHeight);
    table.owner.drawFrame();
    const ev::TableMetrics metrics = table.metrics(y);
    table.paint(metrics, ev::layoutTable(metrics));
  }
}
BENCHMARK(BM_CampaignScrollStep)->Arg(20)->Arg(2000)->Unit(benchmark::kMicrosecond);

// The amounts of a page of items, as their records hold them, and the
// list's mark of the item being written.
struct AmountPage {
  std::vector<std::int64_t> amounts = std::vector<std::int64_t>(20, 4);
  std::shared_ptr<ev::ValueNotifier<bool>> saving = std::make_shared<ev::ValueNotifier<bool>>(false);
  std::int64_t savingRow = -1;
};

// A drawn text cell that shows the record's amount as it is when painted.
class AmountText final : public ev::StatelessView, public IMetadataDisplaySource {
 public:
  AmountText(const AmountPage& page, std::size_t row) : page_(page), row_(row) {}
  std::optional<MetadataDisplay> display(const MetadataDisplayContext&) const override {
    return MetadataDisplay{.text = std::to_string(page_.amounts[row_])};
  }
  ev::ViewPtr build(ev::BuildContext&) const override { return ev::Text(std::to_string(page_.amounts[row_])); }

 private:
  const AmountPage& page_;
  std::size_t row_;
};

// One amount step on a page of 20 items (range 1) or one plain cell update
// (range 0), each followed by the frame and the painting.
void amountUpdates(benchmark::State& state, bool steppers) {
  AmountPage page;
  const std::size_t n = page.amounts.size();
  RecordIds ids;
  for (std::size_t i = 0; i < n; ++i) ids.push_back(static_cast<std::int64_t>(1000 + i));
  auto model = std::make_shared<ZQRecordListTableModel>();
  const std::vector<ZQRecordListColumn> columns{
      {.fieldName = "name", .title = "Name", .numeric = false, .sortable = true, .fieldIndex = 0},
      {.fieldName = "campaignItemOrderAmount", .title = "Amount", .fieldIndex = 1, .component = steppers}};
  model->set(columns, {400, 140}, false, ids, RecordIds(ids.size(), 1), 1,
             [&page, steppers](std::int64_t id) -> std::optional<ZQMetadataTableRow> {
               const auto row = static_cast<std::size_t>(id - 1000);
               ZQMetadataTableRow r;
               r.cells.push_back(MyDataCell("name", std::make_shared<NameText>("Item " + std::to_string(id) + ".pdf")));
               if (!steppers) {
                 r.cells.push_back(MyDataCell("campaignItemOrderAmount", std::make_shared<AmountText>(page, row)));
                 return r;
               }
               r.cells.push_back(MyDataCell(
                   "campaignItemOrderAmount",
                   ev::ValueListenableBuilder<bool>(
                       {.valueListenable = page.saving,
                        .builder = [&page, row, id](ev::BuildContext&, const bool& saving, const ev::ViewPtr&) {
                          const bool disabled = saving && page.savingRow == static_cast<std::int64_t>(row);
                          return ev::SizedBox(
                              {.width = 130,
                               .child = ZQIntegerInput::make({.key = ev::key("amount-" + std::to_string(id)),
                                                              .name = "campaignItemOrderAmount",
                                                              .text = std::to_string(page.amounts[row]),
                                                              .onChanged = [](const std::string&) {},
                                                              .withSteppers = true,
                                                              .readOnly = disabled,
                                                              .minimumValue = 0,
                                                              .maximumValue = 9999999,
                                                              .subtractIcon = ev::Text("-"),
                                                              .addIcon = ev::Text("+")})});
                        }})));
               return r;
             },
             nullptr, {});
  DrawnTable table(model);
  const ev::TableMetrics metrics = table.metrics(0);
  const ev::TableLayout layout = ev::layoutTable(metrics);
  std::size_t step = 0;
  for (auto _ : state) {
    const std::size_t row = step++ % n;
    ++page.amounts[row];
    if (steppers) {
      // The mark of the write that the step starts, then its end (the
      // answer's frame is drawn with the next step's).
      page.savingRow = static_cast<std::int64_t>(row);
      page.saving->setValue(true);
    }
    table.owner.drawFrame();
    table.paint(metrics, layout);
    if (steppers) page.saving->setValue(false);
  }
}

void BM_CampaignAmountStep(benchmark::State& state) { amountUpdates(state, true); }
void BM_PlainCellUpdate(benchmark::State& state) { amountUpdates(state, false); }
BENCHMARK(BM_CampaignAmountStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainCellUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tavrix
