#pragma once

// What the colour pickers decide, without views: where a swatch draws its
// frame, colour and check mark, what its tooltip says, how the book dialog
// cuts a book into rows and groups and which cell lies under a point, how
// swatch rows wrap, and the picking model of the palette and the range
// (their drawing, the picture the colour under the pointer is read from,
// and the cursor).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "colours/models/rgb.h"
#include "engine/view/style.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace tavrix {
class ColorTable;
}

namespace tavrix::color_pickers {

// A swatch of width by height: framed it stands 8 to the right of its left
// edge in a frame 2 wide, the colour 2 inside the frame; plain it fills all
// but 2 at its right and bottom. The check mark is 24 square.
struct SwatchGeometry {
  double width = 0;   // of the whole swatch, the margin included
  double height = 0;
  engine::view::Rect frame{};  // framed: the frame's outer edge
  engine::view::Rect fill{};
  double checkLeft = 0;
  double checkTop = 0;
};
SwatchGeometry swatchGeometry(double width, double height, bool framed);

// Paints a swatch at (x, y): the colour, the frame when framed (in
// frameColor), the check mark when selected (black or white, whichever
// reads on the colour), clipped to the swatch. Unframed on a ground it
// hardly stands out from (a black chip on a dark page), it gets a thin edge
// in frameColor, so that it never vanishes.
void paintSwatch(cairo_t* cr, double x, double y, const SwatchGeometry& g, const RGB& color, bool framed,
                 const engine::view::Color& frameColor, bool selected,
                 std::optional<engine::view::Color> ground = std::nullopt);
// Whether an unframed swatch of the colour needs that edge on the ground.
bool swatchNeedsEdge(const engine::view::Color& fill, const engine::view::Color& ground);

// The tooltip of a swatch: the first book holding the colour ("?" for none),
// ": " and its short name there without the book's name, else the hex text.
std::string swatchLabel(std::string_view hex);

// The book dialog: the book cut into rows of cellsPerRow cells, the rows
// into groups of groupRows = ceil(rows / columns), shown side by side.
struct BookLayout {
  static constexpr double kCell = 14.7;
  static constexpr double kGroupGap = 20.0 / 3;

  std::size_t entries = 0;
  std::size_t cellsPerRow = 1;
  std::size_t rows = 0;
  std::size_t groupRows = 0;
  std::vector<std::size_t> groups;  // rows per group

  static BookLayout of(std::size_t entries, int cellsPerRow, int columns);
  double contentHeight() const { return static_cast<double>(groupRows) * kCell; }
  double groupWidth() const { return static_cast<double>(cellsPerRow) * kCell; }
  // The first entry of a group, and the entry under a point of it.
  std::size_t firstEntry(std::size_t group) const;
  std::optional<std::size_t> entryAt(std::size_t group, double x, double y) const;
  // Where a group starts, the width of all groups side by side, and the
  // entry under a point of them.
  double groupLeft(std::size_t group) const { return static_cast<double>(group) * (groupWidth() + kGroupGap); }
  double contentWidth() const { return groups.empty() ? 0 : groupLeft(groups.size() - 1) + groupWidth(); }
  std::optional<std::size_t> entryAt(double x, double y) const;
};

// The cells of the book dialog, all groups side by side, as plain swatches,
// the cell of hex (key form) checked: made into one picture at the device's
// scale on the first painting and painted from it after that. Each cell is
// a block of whole device pixels written straight into the picture; drawn
// as a fill each, the 2,864 cells of the largest book cost a request each
// to the display.
class BookPicture {
 public:
  BookPicture(const ColorTable& book, BookLayout layout, std::string hex);
  ~BookPicture();
  BookPicture(const BookPicture&) = delete;
  BookPicture& operator=(const BookPicture&) = delete;

  void paint(cairo_t* cr);
  const BookLayout& layout() const { return layout_; }

 private:
  void make(double scale);

  const ColorTable& book_;
  BookLayout layout_;
  std::string hex_;
  cairo_surface_t* picture_ = nullptr;
  double scale_ = 0;
  std::optional<std::size_t> selected_;
};

// Swatches laid left to right and wrapped within a width, with a gap
// between lines.
struct SwatchFlow {
  double width = 0;
  double cellWidth = 0;  // of one swatch, its margin included
  double cellHeight = 0;
  double lineGap = 0;
  std::size_t count = 0;

  std::size_t perLine() const;
  double height() const;
  engine::view::Point origin(std::size_t cell) const;
  std::optional<std::size_t> cellAt(double x, double y) const;
};

// The palette (a field of tints and shades of one colour, 60 high) or the
// range (a hue bar, 20 high). The picking image is the same drawing without
// the cursor, one pixel per unit, from which the colour under the pointer is
// read; until it exists the pointer moves the cursor and reports nothing.
class ColorPicking {
 public:
  enum class Kind { palette, range };
  ColorPicking(Kind kind, std::optional<std::string> hex, double width);

  Kind kind() const { return kind_; }
  double width() const { return width_; }
  double height() const { return kind_ == Kind::palette ? 60 : 20; }

  // The drawing at w by h, with the cursor when one is set and asked for.
  void paint(cairo_t* cr, double w, double h, bool withCursor) const;
  // Renders the picking image and places the cursor on the pixel nearest
  // to the start colour (the first such pixel, column by column).
  void makePickingImage();
  bool hasPickingImage() const { return !pixels_.empty(); }

  // A press, a move while pressed or the release at a point: the cursor
  // moves to the clamped point, and the colour of the pixel there is given
  // (six hex digits) when the picking image holds that pixel.
  std::optional<std::string> pointerAt(double x, double y);

  std::optional<int> cursorColumn() const { return column_; }
  std::optional<int> cursorRow() const { return row_; }
  // The pixel of the picking image, if it has one there.
  std::optional<RGB> pixel(int x, int y) const;

 private:
  void initCursor();

  Kind kind_;
  std::optional<std::string> hex_;
  double width_;
  int imageWidth_ = 0;
  int imageHeight_ = 0;
  std::vector<std::uint32_t> pixels_;  // 0xRRGGBB
  std::optional<int> column_;
  std::optional<int> row_;
};

}  // namespace tavrix::color_pickers
