#pragma once

// Measuring and painting text as the toolkit's texts show it, for layout
// decisions and for painted areas. Both lay the text out with Pango in the
// font, resolution and font options that labels use (the GTK back end hands
// them over; headless, "Sans 10" at 96 dpi), so a size measured here is the
// size a Text of the same style takes, and drawText draws what measureText
// measured:
//
//   Paint({.painter = [](cairo_t* cr, double w, double h) {
//     TextStyle style{.color = themeColor("onSurface"), .size = 13};
//     TextMetrics m = measureText("42 %", style);
//     drawText(cr, (w - m.width) / 2, (h - m.height) / 2, "42 %", style);
//   }});
//
// Loop thread only.

#include <string>
#include <string_view>

#include "engine/view/style.h"

typedef struct _cairo cairo_t;

namespace engine::view {

struct TextMetrics {
  // The laid-out size in pixels, fractional; a Text showing the text takes
  // it rounded up.
  double width = 0, height = 0;
  double baseline = 0;  // from the top to the first line's baseline
  int lines = 0;
};

// The size of a text in a style, wrapped at wrapWidth pixels when that is
// positive (between words, within a word only when it does not fit alone),
// as wrapping texts break their lines.
TextMetrics measureText(std::string_view text, const TextStyle& style, double wrapWidth = 0);

// Draws a text with its top left corner at (x, y) and gives its metrics. The
// style's colour is used when it has one (a theme colour as the palette has
// it), else the painter's current source.
TextMetrics drawText(cairo_t* cr, double x, double y, std::string_view text, const TextStyle& style,
                     double wrapWidth = 0);

// The text as the toolkit shows it: without the bidirectional embedding,
// override and isolate controls (U+202A to U+202E, U+2066 to U+2069), which
// would reorder what follows them, so that a name such as "\u202Egpj.exe"
// shows in the order of its characters, "gpj.exe", never as "exe.jpg". Gives
// text itself when it holds none; else the shown text, kept in buffer.
// A text longer than kLongestShownText bytes shows its beginning, cut at a
// character's start, followed by "…": laying out more than a screen can
// hold would only stall the window (a stored value can be megabytes long).
inline constexpr std::size_t kLongestShownText = 4096;
std::string_view shownText(std::string_view text, std::string& buffer);
// The same as a text of its own.
std::string shownString(std::string_view text);

}  // namespace engine::view
