/*
 * Lays out, paints and steers a scrolling grid of texts. setViewport() has to come first: it
 * measures sample rows and fixes the column widths, their offsets and the common row height; until
 * then window() is empty and keys and taps do nothing. Scrolling goes through scrollTo(), which
 * clamps the offsets, feeds the bars and calls update(); cursor moves end in moved() or in a
 * glide. update() notifies the listeners when the window changed or a repaint was forced, and the
 * canvas, with the layout as its repaint source, paints again. The view's state passes size,
 * wheel, keys and pointer on, and replaces the layout when the rows change.
 */
#include "ui/datagrid/data_grid.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "core/tracing/zq_tracer_mixin.h"
#include "engine/async/scheduler.h"
#include "engine/view/canvas_view.h"
#include "engine/view/focus_node.h"
#include "engine/view/layout_views.h"
#include "engine/view/palette.h"
#include "engine/view/text_metrics.h"
#include "engine/view/text_pen.h"

namespace tavrix {

namespace ev = engine::view;

namespace {

const engine::log::Logger& gridLog() { return engine::log::Logger::get("ZQDataGrid"); }

constexpr double kTextSize = 14;

// Used for measuring as well as painting, so that a column measured with bold header text is wide
// enough when that text is drawn.
ev::TextStyle cellStyle(bool header, const ev::ColorRef& color) {
  return {.color = color, .size = kTextSize, .weight = header ? 700 : 400};
}

ev::ThinScrollBarStyle barStyle() {
  // Always shown, the thumb dimmed, the track only under the pointer.
  return {.thickness = DataGridLayout::kBarRoom,
          .emptyThickness = DataGridLayout::kBarRoom,
          .trackThickness = 8,
          .radius = 8,
          .track = ev::Color::rgb(0x9e9e9e, 0),
          .trackHover = ev::Color::rgb(0x9e9e9e, 0.2),
          .thumb = ev::Color::rgb(0x9e9e9e, 0.45),
          .thumbHover = ev::Color::rgb(0x9e9e9e, 0.7),
          .fades = false};
}

// Draws nothing for an empty area or a colour the palette can't resolve; alpha multiplies the
// colour's own opacity.
void fillRect(cairo_t* cr, const ev::ColorRef& color, double x, double y, double w, double h, double alpha = 1) {
  if (w <= 0 || h <= 0) return;
  auto c = ev::Palette::current().resolve(color);
  if (!c) return;
  cairo_set_source_rgba(cr, c->r, c->g, c->b, c->a * alpha);
  cairo_rectangle(cr, x, y, w, h);
  cairo_fill(cr);
}

// The top byte is the opacity: 0x64BDBDBD gives the colour 0xBDBDBD at 100 / 255, about 0.39.
ev::Color argb(std::uint32_t value) {
  return ev::Color::rgb(value & 0xffffff, static_cast<double>(value >> 24) / 255.0);
}

bool named(const ev::KeyEvent& key, std::initializer_list<std::string_view> names) {
  return std::find(names.begin(), names.end(), key.name) != names.end();
}

}  // namespace

// The texts of one paint, one Pango layout for all.
class GridPen {
 public:
  ev::TextPen pen;
};

DataGridLayout::DataGridLayout(DataGridParams params, Measure measure)
    : params_(std::move(params)),
      measure_(std::move(measure)),
      horizontalBar_(ev::ScrollBarAxis::horizontal, barStyle()),
      verticalBar_(ev::ScrollBarAxis::vertical, barStyle()) {
  // Without a measure from the caller the texts are measured in the style they are painted in; the
  // colour has no effect on the size.
  if (!measure_) {
    measure_ = [](std::string_view text, bool header) {
      const ev::TextMetrics m = ev::measureText(text, cellStyle(header, ev::Color::rgb(0)));
      return ev::Size{m.width, m.height};
    };
  }
  // In a table of header rows only, this row equals rowCount() and is no real cell, so
  // setCursor(), key(), tap() and paint() check for body rows before they use the cursor.
  cursor_ = {0, headerRows()};
  // Each bar moves its own axis and hands back the other offset as it stands at that moment.
  horizontalBar_.jumpTo = [this](double x) { scrollTo(x, v_); };
  horizontalBar_.glideTo = [this](double x, std::chrono::milliseconds d) { animateTo(x, v_, d); };
  verticalBar_.jumpTo = [this](double y) { scrollTo(h_, y); };
  verticalBar_.glideTo = [this](double y, std::chrono::milliseconds d) { animateTo(h_, y, d); };
  // Risk: the bars' listeners capture this; the bars are members.
  horizontalBar_.addListener([this] { notifyListeners(); });
  verticalBar_.addListener([this] { notifyListeners(); });
}

DataGridLayout::~DataGridLayout() = default;

// At least one and at most all rows: 0 asked of ten rows gives 1, 2 asked of a single row gives 1,
// and an empty table gives 0.
std::size_t DataGridLayout::headerRows() const {
  return std::min(std::max<std::size_t>(1, params_.frozenTopRows), rowCount());
}

// Whatever number above zero is asked for, it is column 0 alone that is frozen. The width is 0
// before the first layout.
double DataGridLayout::frozenLeftWidth() const {
  return params_.frozenLeftColumns > 0 && !widths_.empty() ? widths_[0] : 0;
}

// The same size again costs nothing, but the first call lays out whatever the size is.
void DataGridLayout::setViewport(ev::Size size) {
  if (size == viewport_ && laidOut_) return;
  ZQTracerMixin::finest(gridLog());
  viewport_ = size;
  prepare();
  layOut();
}

void DataGridLayout::prepare() {
  laidOut_ = false;
  const std::size_t header = headerRows();
  if (cursor_.row < header) cursor_.row = header;
}

// Measures the sample rows (the row with the most lines, then each column's
// widest) and lays every column out at its widest text.
void DataGridLayout::layOut() {
  const DataGridRows& table = rows();
  const std::size_t columns = table.columnCount();
  std::vector<std::size_t> samples;
  if (table.rowCount() > 0) samples.push_back(table.mostLinesRow());
  for (const auto& widest : table.widest()) {
    // One row may be the widest in several columns; it is measured once. With n columns at most n
    // + 1 rows are measured, however long the table is.
    if (std::find(samples.begin(), samples.end(), widest.row) == samples.end()) samples.push_back(widest.row);
  }
  std::vector<double> widest(columns, 0);
  double tallest = 0;
  const std::size_t header = headerRows();
  for (std::size_t row : samples) {
    for (std::size_t c = 0; c < columns; ++c) {
      // Every cell of a sample row is measured, not just the one it was picked for, since a text
      // with fewer characters can still be the wider one.
      const ev::Size size = measure_(table.cell(row, c), row < header);
      widest[c] = std::max(widest[c], size.width + 2 * params_.cellPadding);
      tallest = std::max(tallest, size.height);
    }
  }
  // All rows share one height, so a row's position is simply its index times rowHeight_.
  rowHeight_ = std::max(tallest, params_.minRowHeight);
  widths_.assign(columns, 0);
  offsets_.assign(columns, 0);
  double x = 0;
  for (std::size_t c = 0; c < columns; ++c) {
    // A text 50 wide with the default padding of 20/3 gives 50 + 13.33 + 1 = 64.33. A lone column
    // takes the viewport's width instead of its text's.
    widths_[c] = (columns == 1 ? viewport_.width : widest[c]) + 1;
    offsets_[c] = x;
    x += widths_[c];
  }
  totalWidth_ = x;
  totalHeight_ = static_cast<double>(table.rowCount()) * rowHeight_;
  laidOut_ = true;
  // The new sizes may leave the window's indices as they were, so the repaint is forced.
  forced_ = true;
  // The limits depend on the totals set above. Content 1000 high in a viewport of 400 scrolls to
  // 620; once the viewport grows to 700 the limit is 320, and an offset of 620 comes back to it.
  h_ = std::clamp(h_, 0.0, maxScrollX());
  v_ = std::clamp(v_, 0.0, maxScrollY());
  feedBars();
  update();
}

// The room for the bars counts as content, so that the last column and row can be scrolled clear
// of them.
double DataGridLayout::maxScrollX() const { return std::max(0.0, totalWidth_ + kBarRoom - viewport_.width); }
double DataGridLayout::maxScrollY() const { return std::max(0.0, totalHeight_ + kBarRoom - viewport_.height); }

void DataGridLayout::scrollTo(double x, double y) {
  x = std::clamp(x, 0.0, maxScrollX());
  y = std::clamp(y, 0.0, maxScrollY());
  // Compared after clamping: a push against an edge neither feeds the bars nor notifies.
  if (x == h_ && y == v_) return;
  h_ = x;
  v_ = y;
  feedBars();
  update();
}

bool DataGridLayout::scrollBy(double dx, double dy) {
  // A glide works out its positions from its own start and target, so its next tick would undo the
  // wheel's move.
  animation_.cancel();
  const double x = h_, y = v_;
  scrollTo(h_ + dx, v_ + dy);
  return x != h_ || y != v_;
}

void DataGridLayout::animateTo(double x, double y, std::chrono::milliseconds duration) {
  x = std::clamp(x, 0.0, maxScrollX());
  y = std::clamp(y, 0.0, maxScrollY());
  const double fromX = h_, fromY = v_;
  const std::int64_t start = engine::async::nowMillis();
  // At least 1, as progress divides by it.
  const double length = static_cast<double>(std::max<std::int64_t>(1, duration.count()));
  // Risk: the ticks capture this; the timer is a member, cancelled with it.
  animation_ = engine::async::Timer::periodic(std::chrono::milliseconds(16), [=, this](engine::async::Timer& t) {
    // Taken from the clock and not from the number of ticks, so late ticks don't lengthen the
    // glide: with the default 50 ms, a tick at 16 ms stands at 0.32 and one at 64 ms is capped at
    // 1, which lands on the target and ends the timer.
    const double progress = std::min(1.0, static_cast<double>(engine::async::nowMillis() - start) / length);
    const double eased = ev::cubicCurve(0.25, 0.1, 0.25, 1, progress);
    scrollTo(fromX + (x - fromX) * eased, fromY + (y - fromY) * eased);
    if (progress >= 1) t.cancel();
  });
}

// The last argument is the track's length, shortened by the corner where the bars would meet;
// paint() gives the bars the same length.
void DataGridLayout::feedBars() {
  horizontalBar_.setExtents(h_, maxScrollX(), viewport_.width, std::max(0.0, viewport_.width - kBarRoom));
  verticalBar_.setExtents(v_, maxScrollY(), viewport_.height, std::max(0.0, viewport_.height - kBarRoom));
}

DataGridLayout::Window DataGridLayout::window() const {
  Window w;
  const std::size_t rowsCount = rowCount(), columns = columnCount();
  if (!laidOut_ || rowsCount == 0 || columns == 0) return w;
  const std::size_t header = headerRows();
  const double rh = rowHeight_;
  // Every row any part of which shows under the header band, and no index
  // beyond the table, wherever the offset stands.
  const auto first = static_cast<std::size_t>(std::max(0.0, std::floor(v_ / rh))) + header;
  // With rows 32 high, one header row, an offset of 40 and a height of 100, the first row is
  // floor(1.25) + 1 = 2 and the end is ceil(4.375) = 5: rows 2 to 4. Row 1 lies wholly under the
  // header band.
  const auto end = static_cast<std::size_t>(std::max(0.0, std::ceil((v_ + viewport_.height) / rh)));
  w.firstRow = std::min(first, rowsCount);
  // In an area lower than the header band the end can fall before the first row; the clamp then
  // makes the range empty. It needs firstRow limited to rowsCount first.
  w.endRow = std::clamp(end, w.firstRow, rowsCount);
  // The column under the frozen column's right edge, then those to the right
  // edge of the area.
  const double edge = frozenLeftWidth() + h_;
  // Stands when no later column starts beyond the edge. With offsets 0, 100 and 180 and a frozen
  // width of 100, an offset of 0 finds column 1, and an offset of 90 puts the edge at 190 and
  // leaves the last column, 2.
  w.firstColumn = columns - 1;
  for (std::size_t c = 1; c < columns; ++c) {
    if (offsets_[c] > edge) {
      w.firstColumn = c - 1;
      break;
    }
  }
  w.endColumn = columns;
  double sum = 0;
  for (std::size_t c = w.firstColumn; c < columns; ++c) {
    sum += widths_[c];
    if (sum > viewport_.width) {
      w.endColumn = c + 1;
      break;
    }
  }
  // Whole pixels, so that a move from 10.2 to 10.4 compares as the same window and is not
  // repainted.
  w.x = std::lround(h_);
  w.y = std::lround(v_);
  return w;
}

bool DataGridLayout::update() {
  const Window w = window();
  // forced_ stands for changes a Window doesn't hold, such as the cursor or the row height.
  if (w == shown_ && !forced_) {
    ZQTracerMixin::finest(gridLog(), "skip update");
    return false;
  }
  shown_ = w;
  forced_ = false;
  notifyListeners();
  return true;
}

void DataGridLayout::setCursor(DataGridCell cell) {
  // Beyond having no cell to choose, such tables would make columnCount() - 1 wrap around or give
  // the clamp a lower bound above its upper one.
  if (rowCount() <= headerRows() || columnCount() == 0) return;
  // A cell outside the body goes to the nearest one inside it. The grid doesn't scroll to it.
  cursor_ = {std::min(cell.column, columnCount() - 1), std::clamp(cell.row, headerRows(), rowCount() - 1)};
  moved();
}

void DataGridLayout::moved() {
  forced_ = true;
  update();
}

// A known key counts as taken even when nothing can move, for example Up on the first body row;
// other keys, releases and keys before the layout are left to the caller.
bool DataGridLayout::key(const ev::KeyEvent& key) {
  if (key.phase == ev::KeyPhase::up || !laidOut_) return false;
  ZQTracerMixin::finest(gridLog(), key.name);
  const bool cursorKeys = rowCount() > headerRows();
  const double rh = rowHeight_;
  if (named(key, {"Up", "KP_Up", "KP_8"})) {
    if (cursorKeys) moveUp();
  } else if (named(key, {"Down", "KP_Down", "KP_2"})) {
    if (cursorKeys) moveDown();
  } else if (named(key, {"Left", "KP_Left", "KP_4"})) {
    if (cursorKeys) moveLeft();
  } else if (named(key, {"Right", "KP_Right", "KP_6"})) {
    if (cursorKeys) moveRight();
  } else if (named(key, {"Page_Up", "Prior", "KP_Page_Up", "KP_Prior", "KP_9"})) {
    // The target may lie outside the range, here and for the keys below: animateTo() clamps it.
    animateTo(h_, std::max(-rh, v_ - viewport_.height));
  } else if (named(key, {"Page_Down", "Next", "KP_Page_Down", "KP_Next", "KP_3"})) {
    animateTo(h_, std::min(totalHeight_, v_ + viewport_.height));
  } else if (named(key, {"Home", "KP_Home", "KP_7"})) {
    if (key.ctrl) {
      animateTo(h_, 0);
    } else {
      animateTo(0, v_);
    }
  } else if (named(key, {"End", "KP_End", "KP_1"})) {
    if (key.ctrl) {
      animateTo(h_, totalHeight_);
    } else if (columnCount() > 1) {
      animateTo(totalWidth_, v_);
    }
  } else {
    return false;
  }
  return true;
}

// The cursor keeps in view: within the area left of the vertical bar, above
// the horizontal one, right of the frozen column and below the header band.
void DataGridLayout::moveRight() {
  if (cursor_.column + 1 < columnCount()) ++cursor_.column;
  const double x = offsets_[cursor_.column], w = widths_[cursor_.column];
  // The space left between the cell's right edge and the vertical bar. In a viewport 400 wide at
  // offset 0, a column at 350 with width 80 gives 380 - 430 = -50, so the grid glides to 50.
  const double overshoot = viewport_.width - kBarRoom + h_ - (x + w);
  if (overshoot < 0) {
    animateTo(h_ - overshoot, v_);
  } else {
    // No scrolling means the same window, so the moved cursor shows only through a forced repaint.
    moved();
  }
}

void DataGridLayout::moveLeft() {
  // The keys never move the cursor into the frozen column.
  if (cursor_.column > 1) --cursor_.column;
  const double x = offsets_[cursor_.column];
  // Column 0 is left out: its target, 0 less the frozen width, would be clamped to 0 and throw the
  // view back to the left end.
  if (x - h_ < frozenLeftWidth() && cursor_.column > 0) {
    animateTo(x - frozenLeftWidth(), v_);
  } else {
    moved();
  }
}

void DataGridLayout::moveDown() {
  if (cursor_.row + 1 < rowCount()) ++cursor_.row;
  const double y = static_cast<double>(cursor_.row) * rowHeight_;
  // In a viewport 300 high at offset 0 with rows of 32, row 10 ends at 352: 280 - 352 = -72, so
  // the grid glides down by 72.
  const double below = viewport_.height - kBarRoom + v_ - (y + rowHeight_);
  if (below < 0) {
    animateTo(h_, v_ - below);
  } else {
    moved();
  }
}

void DataGridLayout::moveUp() {
  if (cursor_.row > headerRows()) --cursor_.row;
  const double y = static_cast<double>(cursor_.row) * rowHeight_;
  const double band = static_cast<double>(headerRows()) * rowHeight_;
  // Hidden, at least in part, by the header band. With one header row of 32 and an offset of 100,
  // row 3 at 96 is above 132 and the grid glides to 64, which puts the row right under the band.
  if (y < v_ + band) {
    animateTo(h_, y - band);
  } else if (y + rowHeight_ > v_ + viewport_.height - kBarRoom) {
    // The wheel can leave the cursor below the view; its row then comes to rest just above the
    // horizontal bar.
    animateTo(h_, y + rowHeight_ - (viewport_.height - kBarRoom));
  } else {
    moved();
  }
}

// The offsets ascend, so the column is the one before the first that starts beyond x: with offsets
// 0, 100 and 180, both 100 and 150 give column 1. Anything past the last start gives the last
// column.
std::size_t DataGridLayout::columnAt(double x) const {
  for (std::size_t c = 0; c < offsets_.size(); ++c) {
    if (offsets_[c] > x) return c == 0 ? 0 : c - 1;
  }
  return offsets_.empty() ? 0 : offsets_.size() - 1;
}

void DataGridLayout::tap(double x, double y) {
  if (!laidOut_ || rowCount() <= headerRows()) return;
  const double cx = x + h_, cy = y + v_;
  const auto row = static_cast<std::size_t>(std::max(0.0, std::floor(cy / rowHeight_)));
  // A point below the last row gives the last row, and one that falls on a header row gives the
  // first body row.
  cursor_ = {columnAt(cx), std::min(std::max(row, headerRows()), rowCount() - 1)};
  moved();
}

// The position is passed apart from the row and column, as frozen cells are painted at the area's
// edge and not at their place in the content.
void DataGridLayout::paintCell(cairo_t* cr, GridPen& pen, const DataGridColors& colors, std::size_t row,
                               std::size_t column, double x, double y) const {
  const std::size_t header = headerRows();
  const std::size_t last = columnCount() - 1;
  const double w = widths_[column], rh = rowHeight_;
  const bool headerRow = row < header;
  if (headerRow) {
    fillRect(cr, argb(0x64BDBDBD), x, y, w, rh);
  } else if (column == 0 || column == last) {
    // The other body cells get no fill, so the cursor's highlight, painted before them, stays
    // visible.
    fillRect(cr, argb(0xFFEAEAEA), x, y, w, rh);
  }
  const std::string_view text = rows().cell(row, column);
  // The first and the last column stand on a fixed light grey: their text is
  // dark in a dark theme too.
  const bool greyed = !headerRow && (column == 0 || column == last);
  const ev::TextStyle shown =
      cellStyle(headerRow, headerRow ? colors.onBand : greyed ? ev::ColorRef(ev::Color::rgb(0x202124)) : colors.text);
  const double pad = params_.cellPadding;
  if (text.find('\n') == std::string_view::npos) {
    pen.pen.draw(cr, text, shown, ev::TextAlign::Start, x + pad, y, w - 2 * pad, rh);
  } else {
    // A text of several lines is centred by its own measured height, and the clip keeps it from
    // running into the neighbouring cells. In a row of 50 a text 34 high starts 8 below the top.
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, rh);
    cairo_clip(cr);
    const ev::TextMetrics m = ev::measureText(text, shown);
    ev::drawText(cr, x + pad, y + std::round((rh - m.height) / 2), text, shown);
    cairo_restore(cr);
  }
  // Lines: the frozen column's right side stands for the next one's left.
  if (!(header > 0 && row == header)) fillRect(cr, colors.divider, x, y, w, 1);
  // Rows draw their top line; the table's last row and the last header row close with a bottom
  // line as well, the latter standing in for the first body row's top line.
  if (row + 1 == rowCount() || row + 1 == header) fillRect(cr, colors.divider, x, y + rh - 1, w, 1);
  if (column == 0 || column >= 2) fillRect(cr, colors.divider, x, y, 1, rh);
  if (column == 0 || column == last) fillRect(cr, colors.divider, x + w - 1, y, 1, rh);
}

// Later layers cover earlier ones: highlights, body, header band, corner, left band, bars. A
// changed order would let scrolled cells show over the frozen ones.
void DataGridLayout::paint(cairo_t* cr, const DataGridColors& colors) const {
  const double W = viewport_.width, H = viewport_.height;
  fillRect(cr, colors.background, 0, 0, W, H);
  const Window w = window();
  const std::size_t columns = columnCount();
  if (!laidOut_ || columns == 0) return;
  const std::size_t header = headerRows();
  const double rh = rowHeight_;
  const double p = h_, q = v_;
  const double band = static_cast<double>(header) * rh;
  const double w0 = frozenLeftWidth();
  GridPen pen;
  cairo_save(cr);
  // From here on drawing is in content coordinates. Whatever is placed at p and q cancels the
  // shift and stays fixed to the area's edges.
  cairo_translate(cr, -h_, -v_);

  // The cursor's row and column, and the cursor.
  const bool hasCursor = rowCount() > header;
  const double cx = hasCursor ? offsets_[cursor_.column] : 0, cy = static_cast<double>(cursor_.row) * rh;
  if (hasCursor) {
    if (columns > 1) {
      // The cursor's cell lies under both strips and its own stronger fill. With a single column
      // the strips are left out.
      fillRect(cr, colors.cursor, 0, cy, totalWidth_, rh, 45.0 / 255);
      fillRect(cr, colors.cursor, cx, band, widths_[cursor_.column], totalHeight_ - band, 45.0 / 255);
    }
    fillRect(cr, colors.cursor, cx, cy, widths_[cursor_.column], rh, 150.0 / 255);
  }
  // The body.
  for (std::size_t r = w.firstRow; r < w.endRow; ++r) {
    for (std::size_t c = w.firstColumn; c < w.endColumn; ++c) {
      paintCell(cr, pen, colors, r, c, offsets_[c], static_cast<double>(r) * rh);
    }
  }
  // The header band over its columns, then the top-left corner.
  fillRect(cr, colors.band, p, q, W, band);
  for (std::size_t r = 0; r < header; ++r) {
    for (std::size_t c = w.firstColumn; c < w.endColumn; ++c) {
      // Header cells scroll sideways with their columns; q keeps them at the top.
      paintCell(cr, pen, colors, r, c, offsets_[c], q + static_cast<double>(r) * rh);
    }
  }
  if (params_.frozenLeftColumns > 0) {
    // Covers the header cells that have scrolled under the frozen column, before the corner's own
    // cells are drawn.
    fillRect(cr, colors.band, p, q, w0, band);
    for (std::size_t r = 0; r < header; ++r) paintCell(cr, pen, colors, r, 0, p, q + static_cast<double>(r) * rh);
    // The left band: the frozen column of the body rows in view, and the
    // cursor's row over it.
    cairo_save(cr);
    // The first row in view may be partly under the header band; without the clip its frozen cell
    // would be painted over the corner.
    cairo_rectangle(cr, p, q + band, w0, std::max(0.0, H - band));
    cairo_clip(cr);
    fillRect(cr, colors.canvas, p, q + band, w0, H - band);
    for (std::size_t r = w.firstRow; r < w.endRow; ++r) paintCell(cr, pen, colors, r, 0, p, static_cast<double>(r) * rh);
    // The frozen cells' opaque fill has hidden the highlight, so it is painted again; the clip
    // cuts it to the frozen width.
    if (hasCursor && columns > 1) fillRect(cr, colors.cursor, p, cy, totalWidth_, rh, 45.0 / 255);
    cairo_restore(cr);
  }
  cairo_restore(cr);
  ev::paintThinScrollBar(cr, horizontalBar_, {0, H - kBarRoom, W - kBarRoom, kBarRoom});
  ev::paintThinScrollBar(cr, verticalBar_, {W - kBarRoom, 0, kBarRoom, H - kBarRoom});
}

namespace {

class DataGridState final : public ev::State<DataGrid> {
 public:
  void initState() override { layout_ = std::make_shared<DataGridLayout>(view().params); }

  void didUpdateView(const DataGrid& old) override {
    // The rows are compared by pointer: a new object starts a fresh layout, its cursor and offsets
    // reset, even when its texts are the same.
    if (view().params.rows == old.params.rows && view().params.frozenTopRows == old.params.frozenTopRows) return;
    // Other rows start at the top.
    const ev::Size size = layout_->viewport();
    // Both point into the old layout, which may be destroyed by the next line.
    hoveredBar_ = pressedBar_ = nullptr;
    layout_ = std::make_shared<DataGridLayout>(view().params);
    // The area itself has not changed, so the new layout takes its size from the old one rather
    // than wait for a resize.
    if (size.width > 0) layout_->setViewport(size);
  }

  ev::ViewPtr build(ev::BuildContext&) override {
    if (!view().params.rows) return ev::Empty();
    // The callbacks share ownership, so the layout they were built with outlives its replacement
    // for as long as they are held.
    auto layout = layout_;
    return ev::Canvas({.painter = [layout](cairo_t* cr, double, double) { layout->paint(cr, DataGridColors{}); },
                       .repaint = layout,
                       .focusNode = focus_,
                       .onPointer = [this](const ev::CanvasPointerEvent& e) { onPointer(e); },
                       .onWheel = [layout](const ev::WheelEvent& e) { return layout->scrollBy(e.dx, e.dy); },
                       .onKey = [layout](const ev::KeyEvent& e) { return layout->key(e); },
                       .onResize = [this, layout](ev::Size size) {
                         layout->setViewport(size);
                         if (!announced_ && view().params.onLaidOut) {
                           // Set before the call, so that a resize from inside the callback
                           // doesn't announce again.
                           announced_ = true;
                           view().params.onLaidOut(*layout);
                         }
                       }});
  }

 private:
  // The bar under a point, and where along it.
  ev::ThinScrollBar* barAt(double x, double y, double& along) {
    const ev::Size s = layout_->viewport();
    const double room = DataGridLayout::kBarRoom;
    // The corner belongs to neither bar: in an area of 400 by 300 the point (385, 290) finds none.
    // A bar with nothing to scroll lets the pointer through to the cells.
    if (x >= s.width - room && y < s.height - room && layout_->verticalBar().scrollable()) {
      along = y;
      return &layout_->verticalBar();
    }
    if (y >= s.height - room && x < s.width - room && layout_->horizontalBar().scrollable()) {
      along = x;
      return &layout_->horizontalBar();
    }
    return nullptr;
  }

  void onPointer(const ev::CanvasPointerEvent& e) {
    using Kind = ev::CanvasPointerEvent::Kind;
    double along = 0;
    ev::ThinScrollBar* under = e.kind == Kind::exit ? nullptr : barAt(e.x, e.y, along);
    // A pressed bar gets every move until the release, even when the pointer has left it.
    if (pressedBar_) {
      // Not taken from along, which stays 0 when the pointer is off the bars.
      const double at = pressedBar_->axis() == ev::ScrollBarAxis::vertical ? e.y : e.x;
      if (e.kind == Kind::move) pressedBar_->pointerMove(at);
      if (e.kind == Kind::up) {
        pressedBar_->pointerUp(at);
        if (under != pressedBar_) pressedBar_->pointerLeave();
        hoveredBar_ = under;
        pressedBar_ = nullptr;
      }
      return;
    }
    if (under != hoveredBar_) {
      if (hoveredBar_) hoveredBar_->pointerLeave();
      hoveredBar_ = under;
      if (under) under->pointerEnter();
    }
    if (under) {
      if (e.kind == Kind::move) under->pointerMove(along);
      if (e.kind == Kind::down && e.button == 1) {
        pressedBar_ = under;
        under->pointerDown(along);
      }
      // Events on a bar end here, so a press on it doesn't count as the start of a tap.
      return;
    }
    // A tap: pressed and let go without moving away.
    if (e.kind == Kind::down && e.button == 1) pressedAt_ = {e.x, e.y};
    if (e.kind == Kind::up && e.button == 1 && pressedAt_) {
      // Less than 6 on both axes: pressed at (100, 100), a release at (104, 103) is a tap and one
      // at (107, 100) is not.
      if (std::abs(e.x - pressedAt_->first) < 6 && std::abs(e.y - pressedAt_->second) < 6) layout_->tap(e.x, e.y);
      pressedAt_.reset();
    }
  }

  std::shared_ptr<DataGridLayout> layout_;
  std::shared_ptr<ev::FocusNode> focus_ = std::make_shared<ev::FocusNode>();
  // Neither bar pointer owns anything: they refer to members of layout_ and are cleared when it is
  // replaced.
  ev::ThinScrollBar* hoveredBar_ = nullptr;
  ev::ThinScrollBar* pressedBar_ = nullptr;
  std::optional<std::pair<double, double>> pressedAt_;
  bool announced_ = false;
};

}  // namespace

std::unique_ptr<ev::StateBase> DataGrid::createState() const { return std::make_unique<DataGridState>(); }

}  // namespace tavrix
