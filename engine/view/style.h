#pragma once

// Small value types shared by the primitive views.

#include <cstdint>
#include <optional>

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

// A rectangle in pixels; x and y from the top left of the window's root view.
struct Rect {
  double x = 0, y = 0, width = 0, height = 0;
  bool operator==(const Rect&) const = default;
};

enum class Axis { Horizontal, Vertical };
enum class MainAlign { Start, Center, End };
enum class CrossAlign { Stretch, Start, Center, End };
enum class TextAlign { Start, Center, End };

struct TextStyle {
  std::optional<Color> color{};
  double size = 0;  // points; 0 keeps the theme's size
  bool bold = false;
  bool italic = false;
  bool monospace = false;
  bool operator==(const TextStyle&) const = default;
};

}  // namespace engine::view
