/*
 * Serves a table whose cell texts are generated on demand from row keys, together with the screen
 * that edits it. Key and pointer events arrive in TableDemoState, which moves the current cell
 * through setCurrent and stores finished edits through setText; both report the touched rows with
 * rowsChanged. An edit runs from startEditing to finishEditing, and its text stays in a text
 * controller until it is kept. Edits are tied to a row's key, not its position, so they follow the
 * row when the order changes. The model is shared with the caller, while the edit in progress
 * belongs to the state.
 */
#include "tests/engine/view_gtk/demo_table.h"

#include <glib.h>

#include <algorithm>

#include "engine/view/basic_views.h"
#include "engine/view/focus_node.h"
#include "engine/view/layout_views.h"
#include "engine/view/listenable_builder.h"
#include "engine/view/scroll_view.h"
#include "engine/view/table_view.h"
#include "engine/view/text_editing_controller.h"
#include "tests/engine/view_gtk/demo_views.h"

namespace demo {

using namespace engine::view;

// Keys start at 1, so at first row 0 has key 1. The scroll controllers belong to the model, so the
// positions can outlast the view.
DemoTableModel::DemoTableModel(std::size_t rows)
    : horizontal(std::make_shared<ScrollController>()), vertical(std::make_shared<ScrollController>()) {
  order.reserve(rows);
  for (std::size_t i = 0; i < rows; ++i) order.push_back(i + 1);
}

TableColumn DemoTableModel::column(std::size_t c) const {
  if (c == 0) return {.title = "Number", .width = 90, .align = TextAlign::End};
  if (c == 1) return {.title = "Name", .width = 140};
  // Titles count from one and every third column is wider: index 2 is "Column 3" at 110, index 3
  // is "Column 4" at 150.
  return {.title = "Column " + std::to_string(c + 1), .width = c % 3 ? 110.0 : 150.0};
}

// The row must be below rowCount(), as order is indexed without a check. An edited text wins over
// the generated one, in the number column too. For key 5 and column index 5 the generated text is
// "R5 C6".
std::string DemoTableModel::cellText(std::size_t row, std::size_t c) const {
  ++cellsAsked;
  lowestRowAsked = std::min(lowestRowAsked, row);
  highestRowAsked = std::max(highestRowAsked, row);
  const RowKey key = order[row];
  if (auto it = edited.find({key, c}); it != edited.end()) return it->second;
  if (c == 0) return std::to_string(key);
  if (c == 1) return "Item " + std::to_string(key);
  return "R" + std::to_string(key) + " C" + std::to_string(c + 1);
}

CellLook DemoTableModel::cellLook(std::size_t row, std::size_t c) const {
  CellLook look;
  // Marks the current row in its first two columns, the ones the screen freezes, so the mark stays
  // in sight when the rest is scrolled sideways.
  look.selected = current && current->row == row && c < 2;
  if (edited.count({order[row], c})) look.weight = 700;
  return look;
}

void DemoTableModel::setCurrent(TableCell cell) {
  // With no rows, rowCount() - 1 would wrap round to a huge number. The current cell is then left
  // as it was.
  if (rowCount() == 0) return;
  cell.row = std::min(cell.row, rowCount() - 1);
  cell.column = std::min(cell.column, columnCount() - 1);
  auto old = current;
  // Stored before the rows are reported, so whoever reacts to the report already reads the new
  // cell.
  current = cell;
  if (old) rowsChanged(old->row);
  rowsChanged(cell.row);
}

// The cell must exist. An entry is stored even when the text equals the generated one, and
// cellLook() then shows the cell in bold.
void DemoTableModel::setText(TableCell cell, std::string text) {
  edited[{order[cell.row], cell.column}] = std::move(text);
  rowsChanged(cell.row);
}

void DemoTableModel::resetAsked() const {
  cellsAsked = 0;
  // Starting from the largest value lets the first row asked for become the lowest. Until a cell
  // is asked for, the lowest is above the highest, which marks an empty range.
  lowestRowAsked = static_cast<std::size_t>(-1);
  highestRowAsked = 0;
}

namespace {

class TableDemo final : public StatefulView {
 public:
  explicit TableDemo(std::shared_ptr<DemoTableModel> model) : model(std::move(model)) {}
  std::unique_ptr<StateBase> createState() const override;
  std::shared_ptr<DemoTableModel> model;
};

class TableDemoState final : public State<TableDemo> {
 public:
  // Puts the current cell at the first row and column, also when the model arrives with another
  // one. An empty model keeps none.
  void initState() override { view().model->setCurrent({0, 0}); }

  ViewPtr build(BuildContext&) override {
    // Listens to the model, so a move of the current cell changes the line without a setState
    // here. The "(editing)" part depends on editing_, which changes through setState.
    ViewPtr status = ListenableBuilder({.listenable = view().model, .builder = [this](BuildContext&, const ViewPtr&) {
      const auto& cell = view().model->current;
      return Text(cell ? "Row " + std::to_string(cell->row + 1) + ", column " + std::to_string(cell->column + 1) +
                             (editing_ ? " (editing)" : "")
                       : std::string("No current cell"));
    }});
    ViewPtr table = TableView({.model = view().model,
                               .frozenLeading = 2,
                               .rowHeight = 34,
                               .horizontal = view().model->horizontal,
                               .vertical = view().model->vertical,
                               .editing = editing_,
                               .editor = TextInput({.controller = edited_, .style = {.size = 13}}),
                               .focusNode = focus_,
                               .autofocus = true,
                               .onKey = [this](const TableKeyEvent& e) { return onKey(e); },
                               .onPointer = [this](const TablePointerEvent& e) { onPointer(e); }});
    return Padding({.padding = EdgeInsets::all(12),
                    .child = Column({.children = {status, Expanded({.child = table})}, .spacing = 8})});
  }

 private:
  DemoTableModel& model() { return *view().model; }

  // Returns true when the key has been used up. Releases are ignored, so one press does not act
  // twice.
  bool onKey(const TableKeyEvent& e) {
    if (e.key.phase == KeyPhase::up) return false;
    if (e.fromEditor) {
      if (e.key.name == "Return" || e.key.name == "KP_Enter") return finishEditing(true, 1, 0);
      // ISO_Left_Tab is the name GTK gives to Tab with Shift held.
      if (e.key.name == "Tab" || e.key.name == "ISO_Left_Tab") return finishEditing(true, 0, e.key.shift ? -1 : 1);
      if (e.key.name == "Escape") return finishEditing(false, 0, 0);
      return false;
    }
    auto cell = model().current.value_or(TableCell{});
    const std::size_t page = 10;
    // Works in signed numbers so that a step past the start goes below zero instead of wrapping.
    // Page_Up from row 3 gives -7, clamped to 0; Page_Down from row 99,995 of 100,000 gives
    // 100,005, clamped to 99,999. The 30 must match columnCount().
    auto moveBy = [&](long rows, long columns) {
      auto clampTo = [](std::size_t at, long by, std::size_t count) {
        long to = static_cast<long>(at) + by;
        return static_cast<std::size_t>(std::clamp(to, 0L, static_cast<long>(count) - 1));
      };
      model().setCurrent({clampTo(cell.row, rows, model().rowCount()), clampTo(cell.column, columns, 30)});
      return true;
    };
    const std::string& k = e.key.name;
    if (k == "Down") return moveBy(1, 0);
    if (k == "Up") return moveBy(-1, 0);
    if (k == "Right") return moveBy(0, 1);
    if (k == "Left") return moveBy(0, -1);
    if (k == "Page_Down") return moveBy(page, 0);
    if (k == "Page_Up") return moveBy(-static_cast<long>(page), 0);
    if (k == "Home" && e.key.ctrl) return moveBy(-static_cast<long>(cell.row), 0);
    // Steps by the full row count, which overshoots on purpose; the clamp brings it back to the
    // last row.
    if (k == "End" && e.key.ctrl) return moveBy(static_cast<long>(model().rowCount()), 0);
    if (k == "Return" || k == "F2") {
      startEditing(cell, model().cellText(cell.row, cell.column));
      return true;
    }
    // A printable character typed without Ctrl, Alt or Meta starts an edit that replaces the old
    // text. Control characters and delete (0x7f) are left out.
    if (e.key.unicode >= 0x20 && e.key.unicode != 0x7f && !e.key.ctrl && !e.key.alt && !e.key.meta) {
      // g_unichar_to_utf8 writes at most six bytes and no terminator, so the zeroed buffer
      // supplies the end of the string.
      char utf8[8] = {};
      g_unichar_to_utf8(e.key.unicode, utf8);
      startEditing(cell, utf8);
      return true;
    }
    return false;
  }

  void onPointer(const TablePointerEvent& e) {
    if (e.hit.part != TableHit::Part::cell) return;
    const TableCell cell{e.hit.row, e.hit.column};
    if (e.kind == TablePointerEvent::Kind::down && e.button == 1) {
      // Pressing another cell keeps the open edit. This must precede setCurrent, because
      // finishEditing makes the edited cell current itself.
      if (editing_ && *editing_ != cell) finishEditing(true, 0, 0);
      model().setCurrent(cell);
    } else if (e.kind == TablePointerEvent::Kind::doubleClick) {
      startEditing(cell, model().cellText(cell.row, cell.column));
    }
  }

  void startEditing(TableCell cell, std::string text) {
    edited_->setText(std::move(text));
    editKey_ = model().rowKey(cell.row);
    setState([this, cell] { editing_ = cell; });
  }

  // The edited row may have moved since the editing began: it is found by
  // its key.
  bool finishEditing(bool keep, long rows, long columns) {
    if (!editing_) return false;
    auto edited = model().rowOfKey(editKey_);
    if (!edited) {
      setState([this] { editing_.reset(); });
      return true;
    }
    // The column is copied out now because editing_ is emptied below.
    TableCell cell{*edited, editing_->column};
    if (keep) model().setText(cell, edited_->text());
    setState([this] { editing_.reset(); });
    // Steps count from where the row is now: if it moved from 7 to 12 during the edit, Enter leads
    // to 13. The row was found, so the count is at least 1 and the upper bound is not negative.
    const long row = std::clamp(static_cast<long>(cell.row) + rows, 0L, static_cast<long>(model().rowCount()) - 1);
    const long column = std::clamp(static_cast<long>(cell.column) + columns, 0L, 29L);
    model().setCurrent({static_cast<std::size_t>(row), static_cast<std::size_t>(column)});
    return true;
  }

  std::optional<TableCell> editing_;
  // Has a meaning only while editing_ is set.
  TableModel::RowKey editKey_ = 0;
  std::shared_ptr<TextEditingController> edited_ = std::make_shared<TextEditingController>();
  std::shared_ptr<FocusNode> focus_ = std::make_shared<FocusNode>();
};
std::unique_ptr<StateBase> TableDemo::createState() const { return std::make_unique<TableDemoState>(); }

// Each build of the section makes a new model of 100,000 rows. The last two numbers are the
// window's width and height.
const DemoSection table(
    "table", [](std::shared_ptr<DemoModel>) { return tableDemo(std::make_shared<DemoTableModel>(100'000)); }, 960,
    640);

}  // namespace

ViewPtr tableDemo(std::shared_ptr<DemoTableModel> model) { return std::make_shared<TableDemo>(std::move(model)); }

}  // namespace demo
