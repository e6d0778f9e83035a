#include "engine/view/table_painter.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "engine/view/palette.h"
#include "engine/view/pango_text.h"
#include "engine/view/table_view.h"
#include "engine/view/text_pen.h"

namespace engine::view {

namespace {

bool setColor(cairo_t* cr, const ColorRef& color) {
  auto c = Palette::current().resolve(color);
  if (!c) return false;
  cairo_set_source_rgba(cr, c->r, c->g, c->b, c->a);
  return true;
}

void fill(cairo_t* cr, const ColorRef& color, double x, double y, double w, double h) {
  if (w <= 0 || h <= 0 || !setColor(cr, color)) return;
  cairo_rectangle(cr, x, y, w, h);
  cairo_fill(cr);
}

// The relative luminance of an opaque colour, and how far apart two are
// (from 1, the same, to 21, black on white).
double luminance(const Color& c) {
  auto linear = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}
double contrast(const Color& a, const Color& b) {
  const double x = luminance(a), y = luminance(b);
  return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

// A control's outline that stands out from its ground at least 3:1: the
// frame as given where it does, else the first of its mixes towards the ink
// (the text colour, which reads on the ground) that does.
std::optional<Color> readableFrame(const ColorRef& frame, const ColorRef& ground, const ColorRef& ink) {
  const auto f = Palette::current().resolve(frame);
  const auto g = Palette::current().resolve(ground);
  const auto i = Palette::current().resolve(ink);
  if (!f || !g || !i) return f;
  auto over = [](const Color& c, const Color& under) {
    return Color{c.r * c.a + under.r * (1 - c.a), c.g * c.a + under.g * (1 - c.a), c.b * c.a + under.b * (1 - c.a), 1};
  };
  const Color from = over(*f, *g), to = over(*i, *g);
  for (int step = 0; step <= 10; ++step) {
    const double t = step / 10.0;
    const Color mixed{from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t, 1};
    if (contrast(mixed, *g) >= 3) return mixed;
  }
  return to;
}

TextStyle cellStyle(const TableLook& look, const CellLook& cell) {
  TextStyle style = look.text;
  if (cell.color) style.color = cell.color;
  if (cell.weight > 0) style.weight = cell.weight;
  if (cell.italic) style.italic = true;
  return style;
}

// The title's icon of 18 pixels centred at (cx, cy): the sort (three bars
// of falling length, green and turned for ascending, red for descending), a
// menu (three bars) or angle brackets.
void drawTitleIcon(cairo_t* cr, TitleIcon icon, SortIndicator sort, const ColorRef& color, double cx, double cy) {
  const double left = cx - 7, top = cy - 5;
  if (sort != SortIndicator::none) {
    if (sort == SortIndicator::ascending) {
      cairo_set_source_rgb(cr, 0x4c / 255.0, 0xaf / 255.0, 0x50 / 255.0);
    } else {
      cairo_set_source_rgb(cr, 0xf4 / 255.0, 0x43 / 255.0, 0x36 / 255.0);
    }
    // Lines shorter downwards from the left edge; ascending, the same turned
    // half round (shorter upwards, from the right edge).
    for (int i = 0; i < 3; ++i) {
      const double length = 14.0 - 4.0 * i;
      const bool turned = sort == SortIndicator::ascending;
      cairo_rectangle(cr, turned ? left + 14 - length : left, turned ? top + 8 - 4.0 * i : top + 4.0 * i, length, 2);
    }
    cairo_fill(cr);
    return;
  }
  if (!setColor(cr, color)) return;
  if (icon == TitleIcon::menu) {
    for (int i = 0; i < 3; ++i) cairo_rectangle(cr, left, top + 4.0 * i, 14, 2);
    cairo_fill(cr);
  } else if (icon == TitleIcon::resize) {
    cairo_set_line_width(cr, 1.6);
    cairo_move_to(cr, cx - 2, cy - 5);
    cairo_line_to(cr, cx - 7, cy);
    cairo_line_to(cr, cx - 2, cy + 5);
    cairo_move_to(cr, cx + 2, cy - 5);
    cairo_line_to(cr, cx + 7, cy);
    cairo_line_to(cr, cx + 2, cy + 5);
    cairo_stroke(cr);
  }
}

// An outlined funnel of 14 pixels centred at (cx, cy): a filter applies.
void drawFilterMark(cairo_t* cr, const ColorRef& color, double cx, double cy) {
  if (!setColor(cr, color)) return;
  cairo_set_line_width(cr, 1.5);
  cairo_move_to(cr, cx - 7, cy - 6);
  cairo_line_to(cr, cx + 7, cy - 6);
  cairo_line_to(cr, cx + 2, cy);
  cairo_line_to(cr, cx + 2, cy + 6);
  cairo_line_to(cr, cx - 2, cy + 4);
  cairo_line_to(cr, cx - 2, cy);
  cairo_close_path(cr);
  cairo_stroke(cr);
}

// A small triangle pointing up (ascending) or down at the end of a title.
void drawSortMark(cairo_t* cr, SortIndicator sort, const TextStyle& style, double x, double y, double h) {
  const double size = 8;
  const double top = y + (h - size / 2) / 2;
  if (!style.color || !setColor(cr, *style.color)) cairo_set_source_rgb(cr, 0, 0, 0);
  if (sort == SortIndicator::ascending) {
    cairo_move_to(cr, x, top + size / 2);
    cairo_line_to(cr, x + size, top + size / 2);
    cairo_line_to(cr, x + size / 2, top);
  } else {
    cairo_move_to(cr, x, top);
    cairo_line_to(cr, x + size, top);
    cairo_line_to(cr, x + size / 2, top + size / 2);
  }
  cairo_close_path(cr);
  cairo_fill(cr);
}

class TableCanvas {
 public:
  TableCanvas(cairo_t* cr, const TableModel& model, const TableMetrics& m, const TableLayout& layout,
          const TableLook& look)
      : cr_(cr), model_(model), m_(m), layout_(layout), look_(look) {}

  // An area without columns in view (a body whose columns are all frozen)
  // still shows the title band's and the rows' grounds across its room.
  void paintArea(const TableArea& area) {
    if (area.width <= 0) return;
    cairo_save(cr_);
    // Filled and clipped at whole pixels: areas that meet within a pixel
    // would each cover only part of it, and the table's background would
    // show through the seam.
    TableArea pixels = area;
    pixels.x = std::round(area.x);
    pixels.width = std::round(area.x + area.width) - pixels.x;
    cairo_rectangle(cr_, pixels.x, 0, pixels.width, m_.height);
    cairo_clip(cr_);
    paintRows(pixels);
    paintFooters(pixels);
    paintHeader(pixels);
    cairo_restore(cr_);
  }

  // Under the header, and beside each frozen area on the body's side.
  void paintDividers() {
    const double h = m_.height;
    const TableArea& leading = layout_.leading;
    const TableArea& trailing = layout_.trailing;
    if (layout_.headerHeight > 0) fill(cr_, look_.divider, 0, layout_.headerHeight - 1, m_.width, 1);
    if (leading.width > 0) fill(cr_, look_.divider, rtl() ? leading.x : leading.x + leading.width - 1, 0, 1, h);
    if (trailing.width > 0) fill(cr_, look_.divider, rtl() ? trailing.x + trailing.width - 1 : trailing.x, 0, 1, h);
  }

  void paintCurrentCell(bool focused) {
    auto current = model_.currentCell();
    if (!current || current->row < layout_.firstRow || current->row >= layout_.endRow) return;
    const Rect shown = look_.currentFramesRow ? visibleRowRect(current->row) : visibleCellRect(layout_, m_, *current);
    if (shown.width <= 0 || shown.height <= 0) return;
    const Rect cell = look_.currentFramesRow ? Rect{shown.x, layout_.rowY(current->row), shown.width, layout_.rowHeight}
                                             : cellRect(layout_, m_, *current);
    cairo_save(cr_);
    cairo_rectangle(cr_, shown.x, shown.y, shown.width, shown.height);
    cairo_clip(cr_);
    if (setColor(cr_, focused ? look_.currentBorder : look_.inactiveCurrentBorder)) {
      const double line = look_.currentBorderWidth;
      cairo_set_line_width(cr_, line);
      cairo_rectangle(cr_, cell.x + line / 2, cell.y + line / 2, cell.width - line, cell.height - line);
      cairo_stroke(cr_);
    }
    cairo_restore(cr_);
  }

 private:
  bool rtl() const { return layout_.rightToLeft; }
  // The part of a row that shows: across the cells of every area, below the
  // header and above the footers.
  Rect visibleRowRect(std::size_t row) const {
    double left = m_.width, right = 0;
    for (const TableArea* area : {&layout_.leading, &layout_.body, &layout_.trailing}) {
      if (area->empty()) continue;
      const double shown = std::clamp(area->contentWidth - area->scroll, 0.0, area->width);
      const double x = rtl() ? area->x + area->width - shown : area->x;
      left = std::min(left, x);
      right = std::max(right, x + shown);
    }
    const double top = std::max(layout_.rowY(row), layout_.headerHeight);
    const double bottom = std::min(layout_.rowY(row) + layout_.rowHeight, layout_.rowsBottom);
    if (right <= left || bottom <= top) return {};
    return {left, top, right - left, bottom - top};
  }
  // The left edge of a box `size` wide at the start of a span from x, w
  // wide, `inset` in from its start edge.
  double atStart(double x, double w, double inset, double size) const {
    return rtl() ? x + w - inset - size : x + inset;
  }
  // Fills the area from the end of its last column (from x, w wide) to the
  // area's end.
  void fillAfter(const TableArea& area, double x, double w, const ColorRef& color, double y, double h) {
    const double from = rtl() ? area.x : x + w;
    const double to = rtl() ? x : area.x + area.width;
    fill(cr_, color, from, y, to - from, h);
  }
  // From a check box's slot to the box in its middle.
  double boxInset() const {
    return look_.checkBoxSlot > look_.checkBoxSize ? std::round((look_.checkBoxSlot - look_.checkBoxSize) / 2) : 0;
  }
  // The end side's line of a column from x, w wide.
  double endLine(double x, double w) const { return rtl() ? x : x + w - 1; }
  // A text's alignment: the start edge is the right one in right-to-left text.
  TextAlign aligned(TextAlign align) const {
    if (!rtl() || align == TextAlign::Center) return align;
    return align == TextAlign::Start ? TextAlign::End : TextAlign::Start;
  }

  void paintRows(const TableArea& area) {
    const double rowsTop = layout_.headerHeight;
    cairo_save(cr_);
    cairo_rectangle(cr_, area.x, rowsTop, area.width, std::max(0.0, layout_.rowsBottom - rowsTop));
    cairo_clip(cr_);
    const double pad = look_.cellPadding;
    for (std::size_t r = layout_.firstRow; r < layout_.endRow; ++r) {
      const double y = layout_.rowY(r);
      const double h = layout_.rowHeight;
      auto rowColor = model_.rowBackground(r);
      const ColorRef rowGround = rowColor ? *rowColor : (r % 2 ? look_.alternateBackground : look_.background);
      fill(cr_, rowGround, area.x, y, area.width, h);
      for (std::size_t c = area.firstVisible; c < area.endVisible; ++c) {
        const double x = layout_.columnX(c);
        const double w = m_.columnWidths[c];
        const CellLook cell = model_.cellLook(r, c);
        const ColorRef ground = cell.selected ? look_.selection : cell.background ? *cell.background : rowGround;
        if (cell.selected || cell.background) fill(cr_, ground, x, y, w, h);
        if (cell.crossed) {
          const double boxHeight = cell.crossedHeight > 0 ? std::min(h, cell.crossedHeight) : h;
          drawCrossedBox(*cell.crossed, x + pad, y + std::round((h - boxHeight) / 2), w - 2 * pad, boxHeight);
        }
        const TableColumn column = columnOf(c);
        const TextAlign align = aligned(cell.align.value_or(column.align));
        // A cell with a view of its own: the view lies over it.
        const std::string text = column.cellViews ? std::string() : model_.cellText(r, c);
        // The text's span: within the padding, after the check box. A check
        // box without a text stands where the column's texts do.
        double textLeft = x + pad, textRight = x + w - pad;
        if (cell.checked) {
          const double size = look_.checkBoxSize;
          double left = atStart(x, w, pad + boxInset(), size);
          if (text.empty() && align == TextAlign::End) left = x + w - pad - size;
          if (text.empty() && align == TextAlign::Center) left = x + (w - size) / 2;
          if (text.empty() && align == TextAlign::Start) left = x + pad + boxInset();
          drawCheckBox(*cell.checked ? CheckMark::checked : CheckMark::unchecked, left, y, h,
                       Ground{ground, cellStyle(look_, cell).color});
          (rtl() ? textRight : textLeft) += (rtl() ? -1 : 1) * checkBoxSpan(look_);
        }
        if (!column.cellViews) pen_.draw(cr_, text, cellStyle(look_, cell), align, textLeft, y, textRight - textLeft, h);
        if (look_.verticalLines) fill(cr_, look_.gridLine, endLine(x, w), y, 1, h);
        // The room after the area's last column (the body's end padding)
        // goes on in that cell's ground, so a row is not cut short of the
        // frozen columns.
        if ((cell.selected || cell.background) && c + 1 == area.endColumn) fillAfter(area, x, w, ground, y, h);
        if (cell.border && setColor(cr_, *cell.border)) {
          cairo_set_line_width(cr_, 1);
          cairo_rectangle(cr_, x + 0.5, y + 0.5, w - 1, h - 1);
          cairo_stroke(cr_);
        }
      }
      if (look_.horizontalLines) fill(cr_, look_.gridLine, area.x, y + h - 1, area.width, 1);
    }
    cairo_restore(cr_);
  }

  // The row of footers under the rows: one empty cell per column in its
  // background, with the column's line.
  void paintFooters(const TableArea& area) {
    const double h = std::max(0.0, m_.footerHeight);
    if (h <= 0) return;
    const double top = layout_.rowsBottom;
    fill(cr_, look_.titleBackground, area.x, top, area.width, h);
    fill(cr_, look_.divider, area.x, top, area.width, 1);
    for (std::size_t c = area.firstVisible; c < area.endVisible; ++c) {
      const double x = layout_.columnX(c);
      const double w = m_.columnWidths[c];
      const TableColumn& column = columnOf(c);
      if (column.background) fill(cr_, *column.background, x, top + 1, w, h - 1);
      if (look_.verticalLines) fill(cr_, look_.gridLine, endLine(x, w), top, 1, h);
    }
  }

  void paintHeader(const TableArea& area) {
    if (layout_.headerHeight <= 0) return;
    fill(cr_, look_.titleBackground, area.x, 0, area.width, layout_.headerHeight);
    const double pad = look_.cellPadding;
    const double titleHeight = std::max(0.0, m_.titleHeight);
    const double fieldHeight = std::max(0.0, m_.fieldHeight);
    const double titleTop = layout_.headerHeight - fieldHeight - titleHeight;
    for (std::size_t level = 0; level < m_.bandLevels; ++level) {
      const double y = static_cast<double>(level) * m_.bandHeight;
      for (const TableBand& band : model_.bands(level)) {
        // The band's part within this area.
        const std::size_t first = std::max(band.first, area.firstVisible);
        const std::size_t end = std::min(band.first + band.count, area.endVisible);
        if (first >= end) continue;
        const std::size_t from = band.first < area.firstColumn ? first : band.first;
        const double a = layout_.columnX(from), b = layout_.columnX(end - 1);
        const double x = std::min(a, b);
        const double right = std::max(a + m_.columnWidths[from], b + m_.columnWidths[end - 1]);
        pen_.draw(cr_, band.title, look_.title, TextAlign::Center, x + pad, y, right - x - 2 * pad, m_.bandHeight);
        fill(cr_, look_.gridLine, endLine(x, right - x), y, 1, m_.bandHeight);
        fill(cr_, look_.gridLine, x, y + m_.bandHeight - 1, right - x, 1);
      }
    }
    paintFields(area);
    if (titleHeight <= 0) return;
    for (std::size_t c = area.firstVisible; c < area.endVisible; ++c) {
      const double x = layout_.columnX(c);
      const double w = m_.columnWidths[c];
      const TableColumn column = columnOf(c);
      if (column.background) fill(cr_, *column.background, x, titleTop, w, titleHeight);
      if (column.background && c + 1 == area.endColumn) fillAfter(area, x, w, *column.background, titleTop, titleHeight);
      if (column.dropTarget) {
        fill(cr_, look_.dropTarget, x, titleTop, w, titleHeight);
        if (setColor(cr_, look_.dropTargetBorder)) {
          cairo_set_line_width(cr_, 1.5);
          cairo_rectangle(cr_, x + 0.75, titleTop + 0.75, w - 1.5, titleHeight - 1.5);
          cairo_stroke(cr_);
        }
      }
      // A title with a view of its own: the view lies over it.
      if (column.titleView) {
        if (look_.titleLines) fill(cr_, look_.gridLine, endLine(x, w), titleTop, 1, titleHeight);
        continue;
      }
      // From the end edge: the icon (reaching 3 beyond it) or the sort
      // mark, then the filter mark; the text takes the rest after the
      // check box. Each place is measured from the end edge (`along` pixels
      // in from it).
      auto fromEnd = [&](double along) { return rtl() ? x + along : x + w - along; };
      const bool icon = column.icon != TitleIcon::none;
      double mark = icon ? 31 : column.sort == SortIndicator::none ? 0 : 14;
      if (column.filtered) {
        mark += TableColumn::kFilterMarkWidth;
        drawFilterMark(cr_, look_.hint, fromEnd(mark - TableColumn::kFilterMarkWidth / 2), titleTop + titleHeight / 2);
      }
      double textLeft = x + pad, textRight = x + w - pad;
      (rtl() ? textLeft : textRight) += (rtl() ? 1 : -1) * mark;
      if (column.titleCheck) {
        drawCheckBox(*column.titleCheck, atStart(x, w, pad + boxInset(), look_.checkBoxSize), titleTop, titleHeight);
        (rtl() ? textRight : textLeft) += (rtl() ? -1 : 1) * checkBoxSpan(look_);
      }
      pen_.draw(cr_, column.title, look_.title, aligned(column.titleAlign.value_or(column.align)), textLeft, titleTop, textRight - textLeft,
                titleHeight);
      if (icon) {
        drawTitleIcon(cr_, column.icon, column.sort, look_.hint, fromEnd(17 - 3), titleTop + titleHeight / 2);
      } else if (mark > 0) {
        drawSortMark(cr_, column.sort, look_.title, rtl() ? x + pad : x + w - pad - 8, titleTop, titleHeight);
      }
      if (look_.titleLines) fill(cr_, look_.gridLine, endLine(x, w), titleTop, 1, titleHeight);
    }
  }

  // The row of fields under the titles: each column's box, inset, with its
  // text or its hint.
  void paintFields(const TableArea& area) {
    const double h = std::max(0.0, m_.fieldHeight);
    if (h <= 0) return;
    const double top = layout_.headerHeight - h;
    const double inset = look_.fieldInset;
    fill(cr_, look_.gridLine, area.x, top, area.width, 1);
    for (std::size_t c = area.firstVisible; c < area.endVisible; ++c) {
      const double x = layout_.columnX(c);
      const double w = m_.columnWidths[c];
      const TableField field = model_.field(c);
      const double bw = w - 2 * inset, bh = h - 1 - 2 * inset;
      fill(cr_, field.enabled ? look_.field : look_.disabledField, x + inset, top + 1 + inset, bw, bh);
      if (bw > 0 && bh > 0 && setColor(cr_, look_.gridLine)) {
        cairo_set_line_width(cr_, 1);
        cairo_rectangle(cr_, x + inset + 0.5, top + 1 + inset + 0.5, bw - 1, bh - 1);
        cairo_stroke(cr_);
      }
      TextStyle style = look_.text;
      std::string text = field.text;
      if (text.empty() && field.enabled) {
        text = field.hint;
        style.color = look_.hint;
      }
      pen_.draw(cr_, text, style, aligned(TextAlign::Start), x + 2 * inset, top + 1 + inset, bw - 2 * inset, bh);
      if (look_.verticalLines) fill(cr_, look_.gridLine, endLine(x, w), top, 1, h);
    }
  }

  void drawCrossedBox(const ColorRef& color, double x, double y, double w, double h) {
    if (w < 2 || h < 2 || !setColor(cr_, color)) return;
    strokeCrossedBox(cr_, x, y, w, h);
  }

  // What lies under a check box, and the ink that reads on it.
  struct Ground {
    ColorRef color;
    std::optional<ColorRef> ink;
  };

  // A box of the look's size, centred in the row's height: a frame, and
  // when ticked a filled box with a white tick (a white bar when mixed).
  // On a known ground the frame reads on it (a row in the colour of the
  // current row, say).
  void drawCheckBox(CheckMark mark, double x, double y, double h, std::optional<Ground> ground = std::nullopt) {
    const double size = look_.checkBoxSize;
    const double top = y + std::round((h - size) / 2);
    const ColorRef& box = look_.checkBoxFill ? *look_.checkBoxFill : look_.currentBorder;
    if (mark == CheckMark::mixed) {
      fill(cr_, box, x, top, size, size);
      fill(cr_, look_.checkMark, x + size * 0.25, top + size / 2 - 1, size * 0.5, 2);
    } else if (mark == CheckMark::checked) {
      fill(cr_, box, x, top, size, size);
      setColor(cr_, look_.checkMark);
      cairo_set_line_width(cr_, 2);
      cairo_move_to(cr_, x + size * 0.22, top + size * 0.52);
      cairo_line_to(cr_, x + size * 0.42, top + size * 0.72);
      cairo_line_to(cr_, x + size * 0.78, top + size * 0.3);
      cairo_stroke(cr_);
    } else if (const ColorRef frame = look_.checkBoxFrame.value_or(look_.divider);
               ground ? setReadable(frame, *ground) : setColor(cr_, frame)) {
      cairo_set_line_width(cr_, 1);
      cairo_rectangle(cr_, x + 0.5, top + 0.5, size - 1, size - 1);
      cairo_stroke(cr_);
    }
  }

  bool setReadable(const ColorRef& frame, const Ground& ground) {
    const auto c = readableFrame(frame, ground.color, ground.ink.value_or(Color{}));
    if (!c) return false;
    cairo_set_source_rgba(cr_, c->r, c->g, c->b, c->a);
    return true;
  }

  // The columns of one paint, asked for once each.
  const TableColumn& columnOf(std::size_t c) {
    if (columns_.size() <= c) columns_.resize(c + 1);
    if (!columns_[c]) columns_[c] = model_.column(c);
    return *columns_[c];
  }

  cairo_t* cr_;
  const TableModel& model_;
  const TableMetrics& m_;
  const TableLayout& layout_;
  const TableLook& look_;
  TextPen pen_;
  std::vector<std::optional<TableColumn>> columns_;
};

}  // namespace

void strokeCrossedBox(cairo_t* cr, double x, double y, double w, double h) {
  cairo_save(cr);
  cairo_set_line_width(cr, 1);
  cairo_rectangle(cr, x + 0.5, y + 0.5, w - 1, h - 1);
  cairo_move_to(cr, x + 0.5, y + 0.5);
  cairo_line_to(cr, x + w - 0.5, y + h - 0.5);
  cairo_move_to(cr, x + w - 0.5, y + 0.5);
  cairo_line_to(cr, x + 0.5, y + h - 0.5);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void paintTable(cairo_t* cr, const TableModel& model, const TableMetrics& metrics, const TableLayout& layout,
                const TableLook& look, bool focused) {
  fill(cr, look.background, 0, 0, metrics.width, metrics.height);
  TableCanvas painter(cr, model, metrics, layout, look);
  painter.paintArea(layout.body);
  painter.paintArea(layout.leading);
  painter.paintArea(layout.trailing);
  painter.paintDividers();
  painter.paintCurrentCell(focused);
}

}  // namespace engine::view
