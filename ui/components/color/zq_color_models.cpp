/*
 * Computes the geometry of swatches, book grids and picker fields, and paints them with cairo.
 * Drawing and hit testing share the same cell sizes, so the two must change together. A book grid
 * starts with BookLayout::of, whose groups both the picture and the hit test rely on; the picture
 * is rendered again when the scale changes. A picker needs makePickingImage before a pointer can
 * yield a colour: it draws the field without its cursor, keeps the pixels, then searches them for
 * the start colour.
 */
#include "ui/components/color/zq_color_models.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstddef>
#include <map>
#include <memory>

#include "colours/colors/colors.h"
#include "core/extensions/color_extension.h"
#include "core/extensions/string_extension.h"
#include "core/text/text.h"
#include "ui/kit/material/zq_icons.h"
#include "ui/scaffold/frame/scaffold_look.h"

namespace tavrix::color_pickers {

namespace ev = engine::view;

namespace {

// Below this contrast with its ground an unframed swatch gets an edge.
constexpr double kSwatchEdgeContrast = 1.5;

}  // namespace

SwatchGeometry swatchGeometry(double width, double height, bool framed) {
  SwatchGeometry g{.width = framed ? width + 8 : width, .height = height};
  if (framed) {
    g.frame = {8, 0, width, height};
    g.fill = {8 + 4, 4, std::max(0.0, width - 8), std::max(0.0, height - 8)};
    // The mark ends 8 short of the frame's right edge. At width 40 the frame spans 8 to 48 and the
    // mark 16 to 40, which is its middle; at other widths it is off centre.
    g.checkLeft = width - 24;
  } else {
    g.fill = {0, 0, std::max(0.0, width - 2), std::max(0.0, height - 2)};
    // Negative for swatches narrower than the mark: a 14.7 cell gives -4.65, and the clip in
    // paintSwatch cuts off what sticks out.
    g.checkLeft = (width - 24) / 2;
  }
  g.checkTop = (height - 24) / 2;
  return g;
}

bool swatchNeedsEdge(const ev::Color& fill, const ev::Color& ground) {
  return scaffold_look::contrast(fill, ground) < kSwatchEdgeContrast;
}

void paintSwatch(cairo_t* cr, double x, double y, const SwatchGeometry& g, const RGB& color, bool framed,
                 const ev::Color& frameColor, bool selected, std::optional<ev::Color> ground) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rectangle(cr, 0, 0, g.width, g.height);
  cairo_clip(cr);
  const ev::Color fill = RgbExtension::toColor(color);
  cairo_set_source_rgba(cr, fill.r, fill.g, fill.b, fill.a);
  cairo_rectangle(cr, g.fill.x, g.fill.y, g.fill.width, g.fill.height);
  cairo_fill(cr);
  if (!framed && ground && swatchNeedsEdge(fill, *ground)) {
    cairo_set_source_rgba(cr, frameColor.r, frameColor.g, frameColor.b, 0.5 * frameColor.a);
    cairo_set_line_width(cr, 1);
    // Inset by half the line width, so that the 1 wide line lies wholly inside the fill instead of
    // straddling its border.
    cairo_rectangle(cr, g.fill.x + 0.5, g.fill.y + 0.5, g.fill.width - 1, g.fill.height - 1);
    cairo_stroke(cr);
  }
  if (framed) {
    cairo_set_source_rgba(cr, frameColor.r, frameColor.g, frameColor.b, frameColor.a);
    cairo_set_line_width(cr, 2);
    cairo_rectangle(cr, g.frame.x + 1, g.frame.y + 1, g.frame.width - 2, g.frame.height - 2);
    cairo_stroke(cr);
  }
  if (selected) {
    // Moves the origin for the icon on top of the earlier translation; the restore below undoes
    // both, along with the clip.
    cairo_translate(cr, g.checkLeft, g.checkTop);
    material::ZQIcon::paint(cr, material::ZQIcons::check, 24, RgbExtension::toColor(color.mostContrastingBlackOrWhite()));
  }
  cairo_restore(cr);
}

std::string swatchLabel(std::string_view hex) {
  const ColorTable* book = hex2table(hex);
  const std::string label = book ? book->name : "?";
  // A short name that consists of the book's name alone becomes empty here, and the hex text then
  // takes its place.
  std::string name = text::trim(StringExtension::removeAll(hex2name(hex), label));
  if (name.empty()) name = std::string(hex);
  return text::trim(label + ": " + name);
}

// Rounds up twice: 100 entries at 7 per row make 15 rows, and 4 columns make groups of 4, 4, 4 and
// 3 rows. Rounding can also leave fewer groups than columns: 5 rows in 4 columns give 2, 2 and 1.
// With no entries there are no rows and no groups.
BookLayout BookLayout::of(std::size_t entries, int cellsPerRow, int columns) {
  BookLayout layout;
  layout.entries = entries;
  layout.cellsPerRow = static_cast<std::size_t>(std::max(1, cellsPerRow));
  layout.rows = (entries + layout.cellsPerRow - 1) / layout.cellsPerRow;
  layout.groupRows = static_cast<std::size_t>(
      std::ceil(static_cast<double>(layout.rows) / static_cast<double>(std::max(1, columns))));
  for (std::size_t left = layout.rows; left > 0;) {
    const std::size_t rows = std::min(left, layout.groupRows);
    layout.groups.push_back(rows);
    left -= rows;
  }
  return layout;
}

// Plain multiplication works because only the last group can be shorter than groupRows.
std::size_t BookLayout::firstEntry(std::size_t group) const { return group * groupRows * cellsPerRow; }

std::optional<std::size_t> BookLayout::entryAt(std::size_t group, double x, double y) const {
  // Negative coordinates must go before the casts below, as converting a negative double to an
  // unsigned type is undefined.
  if (group >= groups.size() || x < 0 || y < 0) return std::nullopt;
  const auto column = static_cast<std::size_t>(x / kCell);
  const auto row = static_cast<std::size_t>(y / kCell);
  if (column >= cellsPerRow || row >= groups[group]) return std::nullopt;
  const std::size_t entry = firstEntry(group) + row * cellsPerRow + column;
  // The last row may be partly filled: 100 entries in 15 rows of 7 leave five cells at the end
  // that hold nothing.
  if (entry >= entries) return std::nullopt;
  return entry;
}

// The book is kept by reference, so it must outlive the picture, and the layout must not count
// more entries than the book has, since they index its colours directly.
BookPicture::BookPicture(const ColorTable& book, BookLayout layout, std::string hex)
    : book_(book), layout_(std::move(layout)), hex_(std::move(hex)) {}

BookPicture::~BookPicture() {
  if (picture_) cairo_surface_destroy(picture_);
}

void BookPicture::make(double scale) {
  if (picture_) cairo_surface_destroy(picture_);
  picture_ = nullptr;
  // Recorded before anything can fail, so that a picture that could not be made is tried again
  // only when the scale changes, not on each painting.
  scale_ = scale;
  selected_.reset();
  const int width = static_cast<int>(std::ceil(layout_.contentWidth() * scale));
  const int height = static_cast<int>(std::ceil(layout_.contentHeight() * scale));
  if (width < 1 || height < 1) return;
  picture_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  if (cairo_surface_status(picture_) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(picture_);
    picture_ = nullptr;
    return;
  }
  // Cairo requires a flush before the pixels are touched directly, and the mark_dirty below once
  // they have been written.
  cairo_surface_flush(picture_);
  unsigned char* data = cairo_image_surface_get_data(picture_);
  const int stride = cairo_image_surface_get_stride(picture_);
  // Device pixels from a length of the dialog, within the picture.
  const auto pixel = [scale](double at, int limit) {
    // Both edges of a cell are rounded on their own, so widths vary by a pixel while the grid
    // doesn't drift: at scale 1 the first cell covers pixels 0 to 12 and the second 15 to 26. The
    // clamp keeps the writes inside the buffer.
    return static_cast<int>(std::clamp<long>(std::lround(at * scale), 0, limit));
  };
  const double fill = BookLayout::kCell - 2;
  for (std::size_t g = 0; g < layout_.groups.size(); ++g) {
    const std::size_t first = layout_.firstEntry(g);
    // The last group may end before its rows are full, so the end is capped at the number of
    // entries.
    const std::size_t end = std::min(layout_.entries, first + layout_.groups[g] * layout_.cellsPerRow);
    const double left = layout_.groupLeft(g);
    for (std::size_t i = first; i < end; ++i) {
      const ColorEntry& entry = *book_.colors[i];
      const RGB rgb = HEX2RGB(entry.hex);
      const std::size_t at = i - first;
      const double x = left + static_cast<double>(at % layout_.cellsPerRow) * BookLayout::kCell;
      const double y = static_cast<double>(at / layout_.cellsPerRow) * BookLayout::kCell;
      // Opaque, so premultiplied as it stands.
      const std::uint32_t argb = 0xFF000000u | static_cast<std::uint32_t>(rgb.red()) << 16 |
                                 static_cast<std::uint32_t>(rgb.green()) << 8 | static_cast<std::uint32_t>(rgb.blue());
      const int x0 = pixel(x, width), x1 = pixel(x + fill, width);
      const int y0 = pixel(y, height), y1 = pixel(y + fill, height);
      for (int row = y0; row < y1; ++row) {
        // The stride counts bytes, so the row offset is applied to the byte pointer before the
        // cast to whole pixels.
        auto* line = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(row) * stride);
        std::fill(line + x0, line + x1, argb);
      }
      // A hex already in key form is its own key.
      const bool key = entry.hex.size() == 6 && entry.hex.find_first_not_of("0123456789ABCDEF") == std::string::npos;
      // Compares key forms, so hex_ must be one as well. If several entries share the key, the
      // last of them is checked.
      if ((key ? entry.hex : shortHex(entry.hex)) == hex_) selected_ = i;
    }
  }
  cairo_surface_mark_dirty(picture_);
  // Lets the picture be placed in the dialog's units while each of its pixels lands on one device
  // pixel. It comes after the pixel writes, which count in raw pixels.
  cairo_surface_set_device_scale(picture_, scale, scale);
}

void BookPicture::paint(cairo_t* cr) {
  // The scale from the dialog's units to the device's pixels.
  double scale = 1, unused = 0;
  cairo_user_to_device_distance(cr, &scale, &unused);
  scale = std::abs(scale);
  // Written as a negation so that NaN is caught too. Zero, as under a quarter turn, and scales
  // above 16 fall back to 1, which also bounds the size of the picture.
  if (!(scale > 0) || scale > 16) scale = 1;
  if (scale != scale_) make(scale);
  if (!picture_) return;
  cairo_save(cr);
  cairo_set_source_surface(cr, picture_, 0, 0);
  // Nearest sampling keeps the block edges sharp; smoothing would blend them with the transparent
  // gaps.
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  cairo_rectangle(cr, 0, 0, layout_.contentWidth(), layout_.contentHeight());
  cairo_fill(cr);
  cairo_restore(cr);
  if (selected_) {
    // Finds the last group that starts at or before the entry. With 7 cells per row and 4 rows per
    // group, entry 37 lies in group 1, which starts at 28; the offset 9 is row 1, column 2.
    std::size_t group = 0;
    while (group + 1 < layout_.groups.size() && layout_.firstEntry(group + 1) <= *selected_) ++group;
    const std::size_t at = *selected_ - layout_.firstEntry(group);
    const SwatchGeometry cell = swatchGeometry(BookLayout::kCell, BookLayout::kCell, false);
    // The checked cell is painted over the picture each time. The empty frame colour is never
    // used, because the swatch is unframed and no ground is passed.
    paintSwatch(cr, layout_.groupLeft(group) + static_cast<double>(at % layout_.cellsPerRow) * BookLayout::kCell,
                static_cast<double>(at / layout_.cellsPerRow) * BookLayout::kCell, cell,
                HEX2RGB(book_.colors[*selected_]->hex), false, ev::Color{}, true);
  }
}

std::optional<std::size_t> BookLayout::entryAt(double x, double y) const {
  if (x < 0 || groups.empty()) return std::nullopt;
  // A gap counts with the group on its left, and the other overload then rejects it: with 7 cells
  // per row a group is 102.9 wide, so x = 105 gives column 7, which is out of range.
  const auto group = static_cast<std::size_t>(x / (groupWidth() + kGroupGap));
  if (group >= groups.size()) return std::nullopt;
  return entryAt(group, x - groupLeft(group), y);
}

std::size_t SwatchFlow::perLine() const {
  if (cellWidth <= 0) return 1;
  // The small addend makes up for division that falls just short of a whole number: 0.3 / 0.1
  // gives slightly less than 3 in doubles and would lose a cell. A swatch wider than the line
  // still gets a line of its own.
  return std::max<std::size_t>(1, static_cast<std::size_t>(std::floor(width / cellWidth + 1e-9)));
}

double SwatchFlow::height() const {
  // Without this return, lines - 1 would wrap around, being unsigned. Otherwise 7 cells at 3 per
  // line, 40 high with gaps of 8, take 3 * 40 + 2 * 8 = 136.
  if (count == 0) return 0;
  const std::size_t lines = (count + perLine() - 1) / perLine();
  return static_cast<double>(lines) * cellHeight + static_cast<double>(lines - 1) * lineGap;
}

ev::Point SwatchFlow::origin(std::size_t cell) const {
  const std::size_t line = cell / perLine();
  return {static_cast<double>(cell % perLine()) * cellWidth, static_cast<double>(line) * (cellHeight + lineGap)};
}

std::optional<std::size_t> SwatchFlow::cellAt(double x, double y) const {
  if (x < 0 || y < 0 || cellWidth <= 0 || cellHeight <= 0) return std::nullopt;
  const auto line = static_cast<std::size_t>(y / (cellHeight + lineGap));
  if (y - static_cast<double>(line) * (cellHeight + lineGap) >= cellHeight) return std::nullopt;  // in a gap
  const auto column = static_cast<std::size_t>(x / cellWidth);
  // Refuses the strip that is left over at the right of the last whole swatch.
  if (column >= perLine()) return std::nullopt;
  const std::size_t cell = line * perLine() + column;
  if (cell >= count) return std::nullopt;
  return cell;
}

ColorPicking::ColorPicking(Kind kind, std::optional<std::string> hex, double width)
    : kind_(kind), hex_(std::move(hex)), width_(width) {}

namespace {

void setSource(cairo_t* cr, const RGB& rgb) {
  const ev::Color c = RgbExtension::toColor(rgb);
  cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

}  // namespace

// The gradients run between the middles of the outer pixels, so that the
// first and last pixel of a line take the end colours themselves.
void ColorPicking::paint(cairo_t* cr, double w, double h, bool withCursor) const {
  cairo_save(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  if (kind_ == Kind::palette) {
    setSource(cr, hex_ ? RGB::fromString(*hex_) : RGB(0xF4, 0x43, 0x36, 255));
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_fill(cr);
    cairo_pattern_t* white = cairo_pattern_create_linear(0.5, 0, w - 0.5, 0);
    cairo_pattern_add_color_stop_rgba(white, 0, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(white, 1, 0, 0, 0, 0);
    cairo_set_source(cr, white);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_fill(cr);
    cairo_pattern_destroy(white);
    // Black goes on after white, so the whole bottom edge ends up black, its left corner included.
    cairo_pattern_t* black = cairo_pattern_create_linear(0, h - 0.5, 0, 0.5);
    cairo_pattern_add_color_stop_rgba(black, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(black, 1, 0, 0, 0, 0);
    cairo_set_source(cr, black);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_fill(cr);
    cairo_pattern_destroy(black);
  } else {
    cairo_pattern_t* hues = cairo_pattern_create_linear(0.5, h / 2, w - 0.5, h / 2);
    const struct {
      double stop, r, g, b;
    } stops[] = {{0.0, 1, 0, 0}, {0.17, 1, 1, 0}, {0.33, 0, 1, 0}, {0.5, 0, 1, 1},
                 {0.67, 0, 0, 1}, {0.83, 1, 0, 1}, {1.0, 1, 0, 0}};
    for (const auto& s : stops) cairo_pattern_add_color_stop_rgba(hues, s.stop, s.r, s.g, s.b, 1);
    cairo_set_source(cr, hues);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_fill(cr);
    cairo_pattern_destroy(hues);
  }
  // The palette needs both coordinates for its cross-hair; the range has a column only.
  const bool cursor = kind_ == Kind::palette ? (column_ && row_) : column_.has_value();
  if (withCursor && cursor) {
    // Difference with white inverts what lies beneath. Both lines go into one path and one stroke,
    // because a second stroke would invert their crossing back to the field's colour.
    cairo_set_operator(cr, CAIRO_OPERATOR_DIFFERENCE);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    cairo_set_line_width(cr, 1.0);
    cairo_move_to(cr, *column_, 0);
    cairo_line_to(cr, *column_, h);
    if (kind_ == Kind::palette) {
      cairo_move_to(cr, 0, *row_);
      cairo_line_to(cr, w, *row_);
    }
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

void ColorPicking::makePickingImage() {
  // Rounded down, so each column of the image is fully covered by the drawing: a width of 215.5
  // gives 215 columns.
  imageWidth_ = static_cast<int>(std::floor(width_));
  imageHeight_ = static_cast<int>(height());
  if (imageWidth_ < 1) {
    imageWidth_ = 0;
    return;  // no column to read a colour from
  }
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, imageWidth_, imageHeight_);
  cairo_t* cr = cairo_create(surface);
  paint(cr, width_, height(), false);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  pixels_.assign(static_cast<std::size_t>(imageWidth_) * imageHeight_, 0);
  for (int y = 0; y < imageHeight_; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
    for (int x = 0; x < imageWidth_; ++x) {
      const std::uint32_t argb = row[x];
      const std::uint32_t a = argb >> 24;
      auto channel = [&](int shift) -> std::uint32_t {
        const std::uint32_t v = (argb >> shift) & 0xFF;
        // Adding a / 2 rounds to nearest: v = 64 at a = 128 gives (16320 + 64) / 128 = 128.
        return a == 0 ? 0 : std::min<std::uint32_t>(255, (v * 255 + a / 2) / a);  // unpremultiplied
      };
      pixels_[static_cast<std::size_t>(y) * imageWidth_ + x] = (channel(16) << 16) | (channel(8) << 8) | channel(0);
    }
  }
  cairo_surface_destroy(surface);
  // Must come after the pixels are stored, as it reads them back. The position it finds replaces
  // one set by an earlier press.
  initCursor();
}

std::optional<RGB> ColorPicking::pixel(int x, int y) const {
  if (pixels_.empty() || x < 0 || y < 0 || x >= imageWidth_ || y >= imageHeight_) return std::nullopt;
  const std::uint32_t p = pixels_[static_cast<std::size_t>(y) * imageWidth_ + x];
  return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF, 255);
}

// Puts the image's distinct colours into a temporary table, with each colour's x as the entry's
// name and its y as the short name, so that the book search can find the nearest pixel. When the
// search gives nothing, the cursor stays as it was.
void ColorPicking::initCursor() {
  if (pixels_.empty()) return;
  std::vector<ColorEntryPtr> entries;
  std::map<std::string, bool> seen;
  // The hues change only from left to right, so one row stands for the whole bar.
  const int rows = kind_ == Kind::palette ? imageHeight_ : 1;
  for (int x = 0; x < imageWidth_; ++x) {
    for (int y = 0; y < rows; ++y) {
      // Both indices stay within the image, so the optional holds a value here.
      const std::string hex = pixel(x, y)->toHex();
      // Keeps the first pixel of each colour; later ones would add duplicate keys to the table.
      if (!seen.emplace(hex, true).second) continue;
      entries.push_back(std::make_shared<ColorEntry>(hex, std::to_string(x), false, std::to_string(y)));
    }
  }
  const ColorTable table(std::move(entries), "", 1, 1, Colorspace::Custom);
  const auto nearest = findNearest(table, RGB::fromString(hex_), 1);
  if (nearest.empty()) return;
  const ColorEntryPtr* entry = table.hex2entry.find(nearest.front());
  if (!entry) return;
  column_ = static_cast<int>(parseIntStrict((*entry)->name, 0, imageWidth_).value_or(0));
  if (kind_ == Kind::palette) row_ = static_cast<int>(parseIntStrict((*entry)->shortName, 0, imageHeight_).value_or(0));
}

std::optional<std::string> ColorPicking::pointerAt(double x, double y) {
  // The clamp includes the far edges, which lie past the last pixel: at width 215, x = 215 puts
  // the cursor on column 215 but the image ends at 214, so no colour is returned.
  x = std::max(0.0, std::min(x, width_));
  y = std::max(0.0, std::min(y, height()));
  column_ = static_cast<int>(std::trunc(x));
  if (kind_ == Kind::palette) row_ = static_cast<int>(std::trunc(y));
  const auto rgb = pixel(static_cast<int>(std::trunc(x)), static_cast<int>(std::trunc(y)));
  if (!rgb) return std::nullopt;
  return rgb->toHex();
}

}  // namespace tavrix::color_pickers
