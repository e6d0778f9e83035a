/*
 * Turns table parameters into a DrawnTableView whose children are the editor and views for the
 * cells and titles in columns that ask for them. TableHostState fills in controllers and bars the
 * owner leaves out, listens to the model and both controllers, and builds inside a LayoutBuilder
 * because the set of mounted cells depends on the size. mountedCells works that set out from the
 * current offsets; scrolled compares it with the last one built, and table makes the slots from
 * it. Views obtained from the model are reused between builds until the model or the parameters
 * change.
 */
#include "engine/view/table_view.h"

#include <algorithm>
#include <unordered_map>

#include "engine/async/timer.h"
#include "engine/view/layout_builder.h"
#include "engine/view/scroll_view.h"

namespace engine::view {

// Scans from row 0, so the first match wins if keys repeat, and the cost grows with the row count.
// An empty table or an unknown key gives nullopt.
std::optional<std::size_t> TableModel::rowOfKey(RowKey key) const {
  const std::size_t count = rowCount();
  for (std::size_t row = 0; row < count; ++row) {
    if (rowKey(row) == key) return row;
  }
  return std::nullopt;
}

// The range includes its start and excludes its end: with the default look (padding 8, size 16)
// cellX from 8 up to but not including 24 hits. A slot of 30 widens that to 38.
bool onCheckBox(const TableLook& look, double cellX) {
  const double width = look.checkBoxSlot > 0 ? look.checkBoxSlot : look.checkBoxSize;
  return cellX >= look.cellPadding && cellX < look.cellPadding + width;
}

// With the default look this is 16 + 8 = 24. A positive slot is returned as it is, without padding
// added.
double checkBoxSpan(const TableLook& look) {
  return look.checkBoxSlot > 0 ? look.checkBoxSlot : look.checkBoxSize + look.cellPadding;
}

// The editor takes child index 0 even when it is null, so the cell slots start at index 1.
DrawnTableView::DrawnTableView(TableViewParams p, std::vector<ViewPtr> cells)
    : MultiChildRenderView(p.key), params(std::move(p)) {
  children_.reserve(cells.size() + 1);
  children_.push_back(params.editor);
  for (ViewPtr& cell : cells) children_.push_back(std::move(cell));
}

TableMetrics tableMetrics(const TableViewParams& p, const TableModel& model, Size area, double scrollX,
                          double scrollY) {
  TableMetrics m;
  const std::size_t columns = model.columnCount();
  m.columnWidths.reserve(columns);
  for (std::size_t c = 0; c < columns; ++c) m.columnWidths.push_back(model.column(c).width);
  m.frozenLeading = p.frozenLeading;
  m.frozenTrailing = p.frozenTrailing;
  m.rowCount = model.rowCount();
  m.rowHeight = p.rowHeight;
  m.titleHeight = p.titleHeight;
  m.fieldHeight = p.fieldHeight;
  m.bandHeight = p.bandHeight;
  m.bandLevels = model.bandLevels();
  m.footerHeight = p.footerHeight;
  m.bodyEndPadding = p.bodyEndPadding;
  m.rowsEndPadding = p.rowsEndPadding;
  m.width = area.width;
  m.height = area.height;
  m.scrollX = scrollX;
  m.scrollY = scrollY;
  m.rightToLeft = p.rightToLeft;
  // The horizontal bar's strip: its thickness while the body scrolls
  // sideways, the empty strip's while it fits (the height does not change
  // how far the body scrolls sideways).
  const ThinScrollBarStyle bar = p.horizontalBar ? p.horizontalBar->style() : ThinScrollBarStyle{};
  // layoutTable reads the metrics built so far, so this step comes after all the other fields are
  // filled in. Without an owner's bar the default style supplies both thicknesses.
  m.bottomInset = layoutTable(m).maxScrollX > 0 ? bar.thickness : bar.emptyThickness;
  return m;
}

namespace {

class TableHost final : public StatefulView {
 public:
  explicit TableHost(TableViewParams p) : StatefulView(p.key), params(std::move(p)) {}
  std::unique_ptr<StateBase> createState() const override;
  const TableViewParams params;
};

// Glides a scroll controller to an offset on the scheduler's clock, easing
// out (a click on a scroll bar's track).
class Glide {
 public:
  // Progress comes from the clock, not from a count of ticks, so a late tick skips ahead and the
  // glide still ends on time: 100 ms into a 200 ms glide it is 0.5. A duration of zero is raised
  // to 1 ms, which avoids dividing by zero.
  void start(std::shared_ptr<ScrollController> controller, double target, std::chrono::milliseconds duration) {
    const double from = controller->offset();
    const std::int64_t start = engine::async::nowMillis();
    const double length = static_cast<double>(std::max<std::int64_t>(1, duration.count()));
    // Risk: the ticks capture the controller only; the timer dies with this.
    timer_ = engine::async::Timer::periodic(std::chrono::milliseconds(16), [=](engine::async::Timer& t) {
      const double progress = std::min(1.0, static_cast<double>(engine::async::nowMillis() - start) / length);
      controller->jumpTo(from + (target - from) * cubicCurve(0.215, 0.61, 0.355, 1, progress));
      if (progress >= 1) t.cancel();
    });
  }
  void stop() { timer_.cancel(); }

 private:
  engine::async::ScopedTimer timer_;
};

class TableHostState final : public State<TableHost> {
 public:
  // takeParts goes first because follow uses both controllers without a null check.
  void initState() override {
    takeParts();
    follow();
  }

  void didUpdateView(const TableHost& old) override {
    const TableViewParams& p = view().params;
    if (p.model != old.params.model || p.horizontal != old.params.horizontal || p.vertical != old.params.vertical ||
        p.horizontalBar != old.params.horizontalBar || p.verticalBar != old.params.verticalBar) {
      // unfollow must run while the members still hold the old model and controllers; after
      // takeParts the listener ids would be applied to the wrong objects.
      unfollow();
      takeParts();
      follow();
    }
    if (ownHorizontal_) ownHorizontal_->setRightToLeft(p.rightToLeft);
    // New parameters may come with cell views that should differ, so the next build asks the model
    // for them again.
    views_.clear();
  }

  void dispose() override {
    unfollow();
    // The table's own bars may outlive this state in the widget for a moment.
    for (auto* own : {&ownHorizontal_, &ownVertical_}) {
      if (*own) {
        (*own)->jumpTo = nullptr;
        (*own)->glideTo = nullptr;
      }
    }
  }

  ViewPtr build(BuildContext&) override {
    return LayoutBuilder({.builder = [this](BuildContext&, Size size) {
      // The size is stored before mountedCells reads it, and mounted_ before table reads it.
      size_ = size;
      mounted_ = mountedCells();
      return table();
    }});
  }

 private:
  void takeParts() {
    const TableViewParams& p = view().params;
    model_ = p.model;
    // The table's own controllers and bars, made once, where the owner gives none.
    auto own = [](auto& kept) {
      // The object is kept in its own member even while the owner supplies one, so a later fall
      // back to it finds the same object with its state.
      if (!kept) kept = std::make_shared<typename std::decay_t<decltype(kept)>::element_type>();
      return kept;
    };
    horizontal_ = p.horizontal ? p.horizontal : own(ownHorizontalScroll_);
    vertical_ = p.vertical ? p.vertical : own(ownVerticalScroll_);
    // The table's own bars scroll it; the owner's do what the owner says.
    if (!ownHorizontal_) ownHorizontal_ = ownBar(ScrollBarAxis::horizontal, &TableHostState::horizontal_, &TableHostState::horizontalGlide_);
    if (!ownVertical_) ownVertical_ = ownBar(ScrollBarAxis::vertical, &TableHostState::vertical_, &TableHostState::verticalGlide_);
    ownHorizontal_->setRightToLeft(p.rightToLeft);
    horizontalBar_ = p.horizontalBar ? p.horizontalBar : ownHorizontal_;
    verticalBar_ = p.verticalBar ? p.verticalBar : ownVertical_;
  }

  // Risk: the bar's callbacks capture this; dispose clears them.
  std::shared_ptr<ThinScrollBar> ownBar(ScrollBarAxis axis, std::shared_ptr<ScrollController> TableHostState::*controller,
                                        Glide TableHostState::*glide) {
    // The callbacks reach the controller through a member pointer at each call, so a bar made once
    // scrolls whichever controller takeParts has put in place since.
    auto bar = std::make_shared<ThinScrollBar>(axis);
    // The glide is stopped first, or its next tick would pull the offset back onto its own path.
    bar->jumpTo = [this, controller, glide](double offset) {
      (this->*glide).stop();
      (this->*controller)->jumpTo(offset);
    };
    bar->glideTo = [this, controller, glide](double offset, std::chrono::milliseconds duration) {
      (this->*glide).start(this->*controller, offset, duration);
    };
    return bar;
  }

  void follow() {
    if (model_) {
      modelListener_ = model_->addListener([this] {
        // The cache is dropped even when no build follows, so that a later one cannot show
        // outdated views.
        views_.clear();
        if (hasComponents()) setState([] {});
      });
    }
    horizontalListener_ = horizontal_->addListener([this] { scrolled(); });
    verticalListener_ = vertical_->addListener([this] { scrolled(); });
  }

  // The glides stop too, since their timers hold the controller they started with and would go on
  // moving it.
  void unfollow() {
    if (model_) model_->removeListener(modelListener_);
    horizontal_->removeListener(horizontalListener_);
    vertical_->removeListener(verticalListener_);
    horizontalGlide_.stop();
    verticalGlide_.stop();
  }

  // Scrolling builds only when the mounted cells change.
  void scrolled() {
    if (!mounted()) return;
    // Both lists are compared, order included. A table without view columns compares two empty
    // lists and so is not rebuilt by scrolling.
    if (mountedCells() != mounted_) setState([] {});
  }

  // The columns whose cells, and those whose titles, are views.
  std::pair<std::vector<std::size_t>, std::vector<std::size_t>> componentColumns() const {
    std::pair<std::vector<std::size_t>, std::vector<std::size_t>> columns;
    if (!model_) return columns;
    const std::size_t count = model_->columnCount();
    // Columns are collected in ascending order, which the binary search in mountedCells relies on.
    for (std::size_t c = 0; c < count; ++c) {
      const TableColumn column = model_->column(c);
      if (column.cellViews) columns.first.push_back(c);
      if (column.titleView) columns.second.push_back(c);
    }
    return columns;
  }
  bool hasComponents() const {
    auto [cells, titles] = componentColumns();
    return !cells.empty() || !titles.empty();
  }

  // The mounted cells, then the mounted titles (as cells of row 0).
  struct Mounted {
    std::vector<TableCell> cells, titles;
    bool operator==(const Mounted&) const = default;
  };
  Mounted mountedCells() const {
    auto [columns, titleColumns] = componentColumns();
    Mounted mounted;
    // Returning here spares a table without view columns the metrics and layout on every scroll
    // step.
    if (columns.empty() && titleColumns.empty()) return mounted;
    const TableViewParams p = paramsWithParts();
    const TableMetrics m = tableMetrics(p, *model_, size_, horizontal_->offset(), vertical_->offset());
    const TableLayout layout = layoutTable(m);
    mounted.cells = cellsInWindow(layout, m, columns);
    // The current cell stays, wherever it lies.
    auto current = model_->currentCell();
    // The row check leaves out a current cell beyond the last row, as after rows were removed. The
    // search for a duplicate matters because a cell listed twice would give two slots with the
    // same key.
    if (current && current->row < m.rowCount && std::binary_search(columns.begin(), columns.end(), current->column) &&
        std::find(mounted.cells.begin(), mounted.cells.end(), *current) == mounted.cells.end()) {
      mounted.cells.push_back(*current);
    }
    if (p.titleHeight > 0) {
      for (std::size_t c : columnsInWindow(layout, m, titleColumns)) mounted.titles.push_back({0, c});
    }
    return mounted;
  }

  TableViewParams paramsWithParts() const {
    TableViewParams p = view().params;
    // The key already sits on the TableHost, so the inner view goes without it.
    p.key = nullptr;
    p.horizontal = horizontal_;
    p.vertical = vertical_;
    p.horizontalBar = horizontalBar_;
    p.verticalBar = verticalBar_;
    return p;
  }

  ViewPtr table() {
    std::vector<ViewPtr> slots;
    slots.reserve(mounted_.cells.size() + mounted_.titles.size());
    // Collects the views of this build alone; swapping it in at the end drops those of cells no
    // longer mounted.
    std::unordered_map<std::string, ViewPtr> views;
    auto mount = [&](const TableCell& cell, bool title) {
      const TableColumn column = model_->column(cell.column);
      // A cell by its row's key and its column's; a title by its column's.
      std::string id = title ? std::string("title") : std::to_string(model_->rowKey(cell.row));
      // The separator keeps the two parts apart: row key 1 with column "23" and row key 12 with
      // column "3" would otherwise both read "123". Row keys are written as numbers, so none can
      // equal "title".
      id += '\x1f';
      // A column without a key is identified by its position, so its cells' ids change when it
      // moves.
      id += column.key.empty() ? std::to_string(cell.column) : column.key;
      auto cached = views_.find(id);
      ViewPtr child = cached != views_.end() ? cached->second
                      : title               ? model_->titleView(cell.column)
                                            : model_->cellView(cell.row, cell.column);
      views.emplace(id, child);
      slots.push_back(
          std::make_shared<TableCellSlot>(TableCellSlotParams{.key = key(id), .cell = cell, .title = title, .child = child}));
    };
    for (const TableCell& cell : mounted_.cells) mount(cell, false);
    for (const TableCell& cell : mounted_.titles) mount(cell, true);
    views_ = std::move(views);
    return std::make_shared<DrawnTableView>(paramsWithParts(), std::move(slots));
  }

  std::shared_ptr<TableModel> model_;
  std::shared_ptr<ScrollController> horizontal_, vertical_;
  std::shared_ptr<ThinScrollBar> horizontalBar_, verticalBar_;
  std::shared_ptr<ScrollController> ownHorizontalScroll_, ownVerticalScroll_;
  std::shared_ptr<ThinScrollBar> ownHorizontal_, ownVertical_;
  Glide horizontalGlide_, verticalGlide_;
  ListenerId modelListener_ = 0, horizontalListener_ = 0, verticalListener_ = 0;
  // Written by the LayoutBuilder and reused by scrolled, which runs outside a layout; zero until
  // the first build.
  Size size_{};
  Mounted mounted_;
  // The views of the mounted cells, kept until the model tells a change.
  std::unordered_map<std::string, ViewPtr> views_;
};

std::unique_ptr<StateBase> TableHost::createState() const { return std::make_unique<TableHostState>(); }

}  // namespace

ViewPtr TableView(TableViewParams p) { return std::make_shared<TableHost>(std::move(p)); }

}  // namespace engine::view
