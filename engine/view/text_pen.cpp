/*
 * Each draw reuses one layout and replaces its text, width and alignment, while the font,
 * decorations and measured line height stay until the style changes. Colour is kept out of the
 * layout and set as the cairo source on each draw, so a palette change needs no restyling.
 */
#include "engine/view/text_pen.h"

#include <pango/pangocairo.h>

#include <cmath>

#include "engine/view/palette.h"
#include "engine/view/pango_text.h"
#include "engine/view/text_metrics.h"

namespace engine::view {

TextPen::TextPen() : layout_(pango_layout_new(textContext())) {
  // Line breaks in the text must not start new lines, since a cell has just one.
  pango_layout_set_single_paragraph_mode(layout_, TRUE);
  pango_layout_set_ellipsize(layout_, PANGO_ELLIPSIZE_END);
}

TextPen::~TextPen() { g_object_unref(layout_); }

void TextPen::draw(cairo_t* cr, std::string_view text, const TextStyle& style, TextAlign align, double x, double y,
                   double w, double h) {
  if (w <= 0 || text.empty()) return;
  // styled_ forces the first setup, even for a style equal to the default style_.
  if (!styled_ || !(style == style_)) {
    applyTextStyle(layout_, style, false);
    style_ = style;
    styled_ = true;
    lineHeight_.reset();
  }
  text = shownText(text, shown_);
  pango_layout_set_text(layout_, text.data(), static_cast<int>(text.size()));
  pango_layout_set_width(layout_, static_cast<int>(std::lround(w * PANGO_SCALE)));
  pango_layout_set_alignment(layout_, align == TextAlign::End      ? PANGO_ALIGN_RIGHT
                                      : align == TextAlign::Center ? PANGO_ALIGN_CENTER
                                                                   : PANGO_ALIGN_LEFT);
  // Measured once per style, from the first text drawn in it.
  if (!lineHeight_) {
    PangoRectangle logical;
    pango_layout_get_extents(layout_, nullptr, &logical);
    lineHeight_ = static_cast<double>(logical.height) / PANGO_SCALE;
  }
  std::optional<Color> color = style.color ? Palette::current().resolve(*style.color) : std::nullopt;
  if (color) {
    cairo_set_source_rgba(cr, color->r, color->g, color->b, color->a);
  } else {
    cairo_set_source_rgb(cr, 0, 0, 0);
  }
  // Whole-pixel offsets keep the vertical position steady: h 24 and line height 15 give 4.5,
  // rounded to 5.
  cairo_move_to(cr, x, y + std::round((h - *lineHeight_) / 2));
  pango_cairo_show_layout(cr, layout_);
}

}  // namespace engine::view
