/*
 * Builds sample grids on a page of the desktop kit. demoGrid joins generated columns and rows by
 * field name; demoComponentGrid makes its own set, in which renderers draw some cells as icons or
 * badges. Both wrap the grid in the same page helper and pass the state manager to the caller's
 * callback once the grid has loaded. The pop-up demo is built on demoGrid and uses that callback
 * to open a pop-up over it. Cell contents are computed from row and column numbers, so they are
 * the same on every run.
 */
#include "tests/grid/gtk/demo_grid.h"

#include <string>

#include "engine/view/layout_views.h"
#include "grid/ui/mosla_grid.h"
#include "grid/ui/mosla_grid_popup.h"
#include "grid/ui/mosla_grid_table_model.h"
#include "engine/view/basic_views.h"
#include "tests/support/provide_value.h"
#include "ui/kit/material/zq_dark_mode_model.h"
#include "ui/kit/material/zq_icons.h"
#include "ui/kit/material/zq_material_theme.h"
#include "ui/kit/material/zq_theme_model.h"

namespace tavrix::demo {

using namespace engine::view;

// Gives 30 columns: two frozen at the start, then c3 to c30. The field names are the link to
// demoGridRows, which must fill the same ones.
std::vector<MoslaColumnPtr> demoGridColumns() {
  std::vector<MoslaColumnPtr> columns;
  columns.push_back(std::make_shared<MoslaColumn>(MoslaColumnParams{
      .title = "Number", .field = "number", .width = 110, .textAlign = MoslaColumnTextAlign::end,
      .frozen = MoslaColumnFrozen::start}));
  columns.push_back(std::make_shared<MoslaColumn>(
      MoslaColumnParams{.title = "Name", .field = "name", .width = 160, .titleTextAlign = MoslaColumnTextAlign::center,
                        .frozen = MoslaColumnFrozen::start}));
  // Counting starts at 3 because Number and Name are columns 1 and 2, so a title's number is its
  // place in the grid.
  for (int c = 3; c <= 30; ++c) {
    columns.push_back(std::make_shared<MoslaColumn>(
        MoslaColumnParams{.title = "Column " + std::to_string(c), .field = "c" + std::to_string(c), .width = 130}));
  }
  return columns;
}

// Rows count from 1: the first holds the number 1, "Item 1" and then "R1 C3" to "R1 C30". A count
// of 0 gives an empty list.
std::vector<MoslaRowPtr> demoGridRows(std::size_t count) {
  std::vector<MoslaRowPtr> rows;
  rows.reserve(count);
  for (std::size_t r = 1; r <= count; ++r) {
    std::vector<MoslaCellMap::Entry> cells;
    // Two named cells and 28 numbered ones. The entries are gathered in a vector and moved into
    // the map in one go.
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

namespace {

// The desktop kit in its dark mode, chosen without storing the choice.
class DarkMode final : public material::ZQDarkModeModel {
 public:
  DarkMode() { mode_ = ThemeMode::dark; }
};

// A page of the desktop kit, light or dark as the grid, with the grid on it.
ViewPtr page(ViewPtr grid, bool dark) {
  // Typed as the base model, so provide is given the same type for the light and the dark page.
  std::shared_ptr<material::ZQDarkModeModel> mode =
      dark ? std::make_shared<DarkMode>() : std::make_shared<material::ZQDarkModeModel>();
  // The theme model and the mode model are placed outside the material theme, so both are already
  // provided around it and the grid.
  return test_support::provide(
      std::make_shared<ZQThemeModel>(ZQTheme::Default),
      test_support::provide(mode, ZQMaterialTheme::make({.child = DecoratedBox(
                                                             {.color = moslaColor(dark ? 0xFF111111 : 0xFFF4F5F7),
                                                              .padding = EdgeInsets::all(12),
                                                              .child = grid})})));
}

}  // namespace

// Both modes show the same data; dark picks the grid's configuration and the page around it, so
// the two match.
ViewPtr demoGrid(std::size_t rows, bool dark, std::function<void(MoslaGridStateManager&)> onLoaded,
                 MoslaTextDirection direction) {
  const MoslaGridConfiguration configuration = dark ? MoslaGridConfiguration::dark() : MoslaGridConfiguration::light();
  ViewPtr grid = MoslaGrid::make({.columns = demoGridColumns(),
                                  .rows = demoGridRows(rows),
                                  .onLoaded = [onLoaded](const MoslaGridOnLoadedEvent& e) {
                                    // onLoaded may be empty, and calling an empty std::function
                                    // throws.
                                    if (onLoaded) onLoaded(*e.stateManager);
                                  },
                                  .configuration = configuration,
                                  .textDirection = direction});
  return page(grid, dark);
}

namespace {

// The text is compared exactly. Anything other than "Approved" or "Draft", such as "Pending", gets
// the third colour.
ViewPtr badge(const std::string& status) {
  const std::uint32_t color = status == "Approved" ? 0xFF2E7D32 : status == "Draft" ? 0xFF757575 : 0xFFEF6C00;
  return Align({.x = 0, .child = DecoratedBox({.color = moslaColor(color),
                                               .radius = 9,
                                               .padding = EdgeInsets::symmetric(8, 2),
                                               .child = Text(status, {.color = Color::rgb(0xffffff), .size = 12,
                                                                      .weight = 600})})});
}

ViewPtr icons(std::vector<tavrix::material::ZQIcons> names, std::uint32_t color) {
  std::vector<ViewPtr> children;
  for (auto name : names) children.push_back(tavrix::material::ZQIcon::make({.icon = name, .color = moslaColor(color), .size = 18}));
  return Align({.x = 0, .child = Row({.children = std::move(children), .spacing = 10,
                                      .crossAlign = CrossAlign::Center})});
}

}  // namespace

// Gives 30 columns too: two frozen at the start, c3 to c28 scrolling between, and two frozen at
// the end. Of the middle ones, 5, 10, 15, 20 and 25 are drawn as badges.
ViewPtr demoComponentGrid(bool dark, std::function<void(MoslaGridStateManager&)> onLoaded) {
  using tavrix::material::ZQIcons;
  const std::uint32_t ink = dark ? 0xFFE0E0E0 : 0xFF424242;
  std::vector<MoslaColumnPtr> columns;
  auto add = [&](MoslaColumnParams p) { columns.push_back(std::make_shared<MoslaColumn>(std::move(p))); };
  add({.title = "No.", .field = "number", .width = 80, .textAlign = MoslaColumnTextAlign::end,
       .frozen = MoslaColumnFrozen::start});
  // The renderer copies ink, as it is called after this function has returned.
  add({.title = "Lock", .field = "lock", .width = 90, .frozen = MoslaColumnFrozen::start,
       .renderer = [ink](const MoslaColumnRendererContext& c) {
         return icons({c.cell->value().asBool() ? ZQIcons::lockClose : ZQIcons::lockOpen}, ink);
       }});
  for (int c = 3; c <= 28; ++c) {
    const std::string field = "c" + std::to_string(c);
    // The row loop below repeats this test to choose a cell's text. The two must agree, or badges
    // would be drawn around plain "R1 C5" texts.
    if (c % 5 == 0) {
      add({.title = "Status " + std::to_string(c), .field = field, .width = 140,
           .renderer = [](const MoslaColumnRendererContext& context) { return badge(moslaTextOf(context.cell->value())); }});
    } else {
      add({.title = "Column " + std::to_string(c), .field = field, .width = 130});
    }
  }
  add({.title = "Total", .field = "total", .width = 100, .textAlign = MoslaColumnTextAlign::end,
       .frozen = MoslaColumnFrozen::end});
  add({.title = "Actions", .field = "actions", .width = 110, .frozen = MoslaColumnFrozen::end,
       .renderer = [ink](const MoslaColumnRendererContext&) { return icons({ZQIcons::edit, ZQIcons::info}, ink); }});
  static const char* const statuses[] = {"Approved", "Draft", "Pending"};
  std::vector<MoslaRowPtr> rows;
  for (int r = 1; r <= 250; ++r) {
    MoslaCellMap cells;
    cells.set("number", std::make_shared<MoslaCell>(Value(static_cast<std::int64_t>(r))));
    // Every third row, 3, 6, 9 and so on, is true and shows the closed lock.
    cells.set("lock", std::make_shared<MoslaCell>(Value(r % 3 == 0)));
    for (int c = 3; c <= 28; ++c) {
      // Adding r and c shifts the statuses from row to row and column to column. In c5, rows 1, 2
      // and 3 give 6, 7 and 8, so indexes 0, 1 and 2: Approved, Draft, Pending. In c10, row 1
      // gives 11 and starts at Pending.
      const std::string text = c % 5 == 0 ? statuses[(r + c) % 3] : "R" + std::to_string(r) + " C" + std::to_string(c);
      cells.set("c" + std::to_string(c), std::make_shared<MoslaCell>(Value(text)));
    }
    // The total is text and wraps below 1000: row 142 gives "994.00", row 143 gives 1001 and so
    // "1.00".
    cells.set("total", std::make_shared<MoslaCell>(Value(std::to_string(r * 7 % 1000) + ".00")));
    // The value stays empty because the renderer of this column ignores its cell and draws the
    // same two icons in each row.
    cells.set("actions", std::make_shared<MoslaCell>(Value()));
    rows.push_back(std::make_shared<MoslaRow>(std::move(cells)));
  }
  const MoslaGridConfiguration configuration = dark ? MoslaGridConfiguration::dark() : MoslaGridConfiguration::light();
  ViewPtr grid = MoslaGrid::make({.columns = std::move(columns),
                                  .rows = std::move(rows),
                                  .onLoaded = [onLoaded](const MoslaGridOnLoadedEvent& e) {
                                    if (onLoaded) onLoaded(*e.stateManager);
                                  },
                                  .configuration = configuration});
  return page(grid, dark);
}

namespace {

class PopupDemo final : public StatefulView {
 public:
  explicit PopupDemo(bool setColumns) : setColumns(setColumns) {}
  std::unique_ptr<StateBase> createState() const override;
  bool setColumns;
};

// Keeps the grid it made. A rebuild returns the same view, so it neither makes a new grid nor sets
// up the pop-up a second time.
class PopupDemoState final : public State<PopupDemo> {
 public:
  ViewPtr build(BuildContext&) override {
    if (!grid_) {
      // Control runs from the grid's load to a callback after the frame, and from there to the
      // pop-up. The callback holds `this` and the state manager by reference, so both must still
      // be alive when it runs.
      grid_ = demoGrid(60, false, [this](MoslaGridStateManager& s) {
        // The pop-up opens once the grid is on screen.
        postFrameCallback([this, &s] {
          if (view().setColumns) {
            showSetColumnsPopup(context(), s);
          } else {
            // Display column 1 is Name: Number and Name are both frozen at the start, in that
            // order.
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
// Defined down here because make_unique needs the complete PopupDemoState.
std::unique_ptr<StateBase> PopupDemo::createState() const { return std::make_unique<PopupDemoState>(); }

}  // namespace

// True opens the pop-up for setting columns, false the filter pop-up of the Name column.
ViewPtr demoGridPopup(bool setColumns) { return std::make_shared<PopupDemo>(setColumns); }

}  // namespace tavrix::demo
