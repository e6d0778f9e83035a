#include "tests/grid/gtk/demo_grid.h"

#include <string>

#include "engine/view/layout_views.h"
#include "grid/ui/mosla_grid.h"
#include "grid/ui/mosla_grid_popup.h"
#include "grid/ui/mosla_grid_table_model.h"

namespace tavrix::demo {

using namespace engine::view;

std::vector<MoslaColumnPtr> demoGridColumns() {
  std::vector<MoslaColumnPtr> columns;
  columns.push_back(std::make_shared<MoslaColumn>(MoslaColumnParams{
      .title = "Number", .field = "number", .width = 110, .textAlign = MoslaColumnTextAlign::end,
      .frozen = MoslaColumnFrozen::start}));
  columns.push_back(std::make_shared<MoslaColumn>(
      MoslaColumnParams{.title = "Name", .field = "name", .width = 160, .frozen = MoslaColumnFrozen::start}));
  for (int c = 3; c <= 30; ++c) {
    columns.push_back(std::make_shared<MoslaColumn>(
        MoslaColumnParams{.title = "Column " + std::to_string(c), .field = "c" + std::to_string(c), .width = 130}));
  }
  return columns;
}

std::vector<MoslaRowPtr> demoGridRows(std::size_t count) {
  std::vector<MoslaRowPtr> rows;
  rows.reserve(count);
  for (std::size_t r = 1; r <= count; ++r) {
    std::vector<MoslaCellMap::Entry> cells;
    cells.reserve(30);
    cells.emplace_back("number", std::make_shared<MoslaCell>(Value(static_cast<std::int64_t>(r))));
    cells.emplace_back("name", std::make_shared<MoslaCell>(Value("Item " + std::to_string(r))));
    for (int c = 3; c <= 30; ++c) {
      cells.emplace_back("c" + std::to_string(c),
                         std::make_shared<MoslaCell>(Value("R" + std::to_string(r) + " C" + std::to_string(c))));
    }
    rows.push_back(std::make_shared<MoslaRow>(MoslaCellMap(std::move(cells))));
  }
  return rows;
}

ViewPtr demoGrid(std::size_t rows, bool dark, std::function<void(MoslaGridStateManager&)> onLoaded) {
  const MoslaGridConfiguration configuration = dark ? MoslaGridConfiguration::dark() : MoslaGridConfiguration::light();
  ViewPtr grid = MoslaGrid::make({.columns = demoGridColumns(),
                                  .rows = demoGridRows(rows),
                                  .onLoaded = [onLoaded](const MoslaGridOnLoadedEvent& e) {
                                    if (onLoaded) onLoaded(*e.stateManager);
                                  },
                                  .configuration = configuration});
  return DecoratedBox({.color = moslaColor(dark ? 0xFF111111 : 0xFFF4F5F7), .padding = EdgeInsets::all(12),
                       .child = grid});
}

namespace {

class PopupDemo final : public StatefulView {
 public:
  explicit PopupDemo(bool setColumns) : setColumns(setColumns) {}
  std::unique_ptr<StateBase> createState() const override;
  bool setColumns;
};

class PopupDemoState final : public State<PopupDemo> {
 public:
  ViewPtr build(BuildContext&) override {
    if (!grid_) {
      grid_ = demoGrid(60, false, [this](MoslaGridStateManager& s) {
        // The pop-up opens once the grid is on screen.
        postFrameCallback([this, &s] {
          if (view().setColumns) {
            showSetColumnsPopup(context(), s);
          } else {
            showFilterPopup(context(), s, s.displayColumns()[1]);
          }
        });
      });
    }
    return grid_;
  }

 private:
  ViewPtr grid_;
};
std::unique_ptr<StateBase> PopupDemo::createState() const { return std::make_unique<PopupDemoState>(); }

}  // namespace

ViewPtr demoGridPopup(bool setColumns) { return std::make_shared<PopupDemo>(setColumns); }

}  // namespace tavrix::demo
