#pragma once

// Draws many one-line texts into a painted area with one Pango layout: its
// style is set again only when a text's style differs from the one before.
// For tables and grids that paint thousands of cells.
//
//   TextPen pen;
//   for (...) pen.draw(cr, text, style, TextAlign::Start, x, y, width, height);

#include <optional>
#include <string>
#include <string_view>

#include "engine/view/style.h"

typedef struct _cairo cairo_t;
typedef struct _PangoLayout PangoLayout;

namespace engine::view {

class TextPen {
 public:
  TextPen();
  ~TextPen();
  TextPen(const TextPen&) = delete;
  TextPen& operator=(const TextPen&) = delete;

  // Draws text on one line within (x, y, w, h), centred vertically, cut
  // with an ellipsis where it is too long. The style's colour when it has
  // one, else black.
  void draw(cairo_t* cr, std::string_view text, const TextStyle& style, TextAlign align, double x, double y, double w,
            double h);

 private:
  PangoLayout* layout_;
  TextStyle style_{};
  bool styled_ = false;
  std::optional<double> lineHeight_{};
  std::string shown_;  // the shown form of a text with bidirectional controls
};

}  // namespace engine::view
