#pragma once

// Small value types shared by the primitive views.

#include <cstdint>
#include <optional>
#include <string>

namespace engine::view {

struct Color {
  double r = 0, g = 0, b = 0, a = 1;  // each 0 to 1
  // 0xRRGGBB, opaque.
  static constexpr Color rgb(std::uint32_t v, double alpha = 1) {
    return {((v >> 16) & 0xff) / 255.0, ((v >> 8) & 0xff) / 255.0, (v & 0xff) / 255.0, alpha};
  }
  bool operator==(const Color&) const = default;
};

struct EdgeInsets {
  double left = 0, top = 0, right = 0, bottom = 0;
  static constexpr EdgeInsets all(double v) { return {v, v, v, v}; }
  static constexpr EdgeInsets symmetric(double horizontal, double vertical) {
    return {horizontal, vertical, horizontal, vertical};
  }
  bool operator==(const EdgeInsets&) const = default;
};

// A width and a height in pixels.
struct Size {
  double width = 0, height = 0;
  bool operator==(const Size&) const = default;
};

// A point in pixels.
struct Point {
  double x = 0, y = 0;
  bool operator==(const Point&) const = default;
};

// A rectangle in pixels; x and y from the top left of the window's root view.
struct Rect {
  double x = 0, y = 0, width = 0, height = 0;
  bool operator==(const Rect&) const = default;
};

// Which sides of a box carry its border line.
struct BorderSides {
  bool top = true, right = true, bottom = true, left = true;
  bool all() const { return top && right && bottom && left; }
  bool operator==(const BorderSides&) const = default;
};

// Which corners of a box its radius rounds.
struct Corners {
  bool topLeft = true, topRight = true, bottomRight = true, bottomLeft = true;
  bool operator==(const Corners&) const = default;
};

enum class Axis { Horizontal, Vertical };
enum class MainAlign { Start, Center, End };
enum class CrossAlign { Stretch, Start, Center, End };
enum class TextAlign { Start, Center, End };

// A colour as views take it: a literal Color (which converts to it), or a
// colour of the current theme named with themeColor("primary"); the palette
// (palette.h) says what a name stands for, and changing it restyles every view
// that names its colours without rebuilding one.
class ColorRef {
 public:
  ColorRef() = default;                     // black, as Color{}
  ColorRef(Color color) : color_(color) {}  // implicit: literal colours convert
  // The literal colour; black for a named one.
  const Color& color() const { return color_; }
  // The theme colour's name; empty for a literal colour.
  const std::string& name() const { return name_; }
  bool operator==(const ColorRef&) const = default;

 private:
  friend ColorRef themeColor(std::string name);
  Color color_{};
  std::string name_{};
};

// A colour of the current theme. Names are ASCII letters, digits, "_" and
// "-", starting with a letter; others throw std::invalid_argument.
ColorRef themeColor(std::string name);

// A shadow behind a box: its shape grown by spread pixels, blurred over blur
// pixels and moved by (dx, dy); drawn outside the box only.
struct BoxShadow {
  ColorRef color = Color{0, 0, 0, 0.5};
  double blur = 0;
  double spread = 0;
  double dx = 0;
  double dy = 0;
  bool operator==(const BoxShadow&) const = default;
};

// How a text looks. Every member has a value that keeps what the text
// inherits (from the theme, or from the paragraph of a rich text's span).
struct TextStyle {
  std::optional<ColorRef> color{};
  std::string family{};  // a font family, or a comma-separated list of them
  double size = 0;       // in logical pixels
  int weight = 0;        // 100 (thin) to 900 (black) in hundreds: 400 normal, 700 bold
  bool italic = false;
  bool underline = false;
  double lineHeight = 0;  // a multiple of the font's line height; texts and rich texts only
  bool operator==(const TextStyle&) const = default;
};

// The style over with what it leaves open taken from base: each member that
// over sets wins (italic and underline when either sets them).
TextStyle mergeTextStyles(const TextStyle& base, const TextStyle& over);

}  // namespace engine::view
