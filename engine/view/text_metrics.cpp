/*
 * Text measuring and drawing share one path here: each call builds a fresh Pango layout from the
 * shared context, the shortened and filtered text and the style, reads its extents and releases
 * it. Measuring leaves the colour out and drawing puts it in, so both give the same metrics. The
 * context lives in a single static slot, filled with a default on first use or replaced from
 * outside; a layout made earlier keeps the context it was created with. Styles become either a
 * font description for a whole layout or attributes over a byte range.
 */
#include "engine/view/text_metrics.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

#include "engine/view/palette.h"
#include "engine/view/pango_text.h"

namespace engine::view {

namespace {

// Returned by reference, so that the lazy default and a replacement assign the same slot.
PangoContext*& contextSlot() {
  static PangoContext* context = nullptr;
  return context;
}

// Pango takes 16-bit colour channels: 0.5 becomes 32768 and 1.0 becomes 65535. The clamp comes
// first because a value above 1 would wrap around in the cast.
guint16 channel(double v) { return static_cast<guint16>(std::lround(std::clamp(v, 0.0, 1.0) * 65535)); }

// The range is set before the insertion because the list keeps its attributes ordered by start
// index. The list takes ownership of the attribute, so callers must neither free nor reuse it.
void insert(PangoAttrList* list, PangoAttribute* attr, guint start, guint end) {
  attr->start_index = start;
  attr->end_index = end;
  pango_attr_list_insert(list, attr);
}

// Everything but the font.
void insertDecorations(PangoAttrList* list, const TextStyle& style, guint start, guint end, bool withColor) {
  if (withColor && style.color) {
    if (auto c = Palette::current().resolve(*style.color)) {
      // Pango has no single attribute for colour with alpha, so a colour takes two over the same
      // range. One that the palette cannot resolve adds neither.
      insert(list, pango_attr_foreground_new(channel(c->r), channel(c->g), channel(c->b)), start, end);
      insert(list, pango_attr_foreground_alpha_new(channel(c->a)), start, end);
    }
  }
  if (style.underline) insert(list, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE), start, end);
  if (style.lineHeight > 0) insert(list, pango_attr_line_height_new(style.lineHeight), start, end);
}

// The caller owns the returned layout and must unref it. A wrapWidth of zero or less leaves the
// width unset, so that lines break only at the text's own paragraph breaks.
PangoLayout* layoutOf(std::string_view text, const TextStyle& style, double wrapWidth, bool withColor) {
  PangoLayout* layout = pango_layout_new(textContext());
  std::string buffer;
  text = shownText(text, buffer);
  pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
  if (wrapWidth > 0) {
    pango_layout_set_width(layout, static_cast<int>(std::lround(wrapWidth * PANGO_SCALE)));
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
  }
  applyTextStyle(layout, style, withColor);
  return layout;
}

TextMetrics metricsOf(PangoLayout* layout) {
  PangoRectangle logical;
  pango_layout_get_extents(layout, nullptr, &logical);
  // Pango measures in units of 1/1024 pixel (PANGO_SCALE); dividing as double keeps the fraction.
  return {.width = static_cast<double>(logical.width) / PANGO_SCALE,
          .height = static_cast<double>(logical.height) / PANGO_SCALE,
          .baseline = static_cast<double>(pango_layout_get_baseline(layout)) / PANGO_SCALE,
          .lines = pango_layout_get_line_count(layout)};
}

}  // namespace

// The slot keeps the reference; callers borrow the context and must not unref it.
PangoContext* textContext() {
  PangoContext*& context = contextSlot();
  if (!context) {
    context = pango_font_map_create_context(pango_cairo_font_map_get_default());
    pango_cairo_context_set_resolution(context, 96);
    PangoFontDescription* font = pango_font_description_from_string("Sans 10");
    pango_context_set_font_description(context, font);
    pango_font_description_free(font);
  }
  return context;
}

void setTextContext(PangoContext* context) {
  // The new context is referenced before the old one is released: when both are the same object,
  // the other order could free it in between.
  g_object_ref(context);
  if (contextSlot()) g_object_unref(contextSlot());
  contextSlot() = context;
}

int fontWeight(const TextStyle& style) {
  if (style.weight <= 0) return 0;
  // Rounds to the nearest hundred by integer division: 449 gives 400, 450 gives 500. The lower
  // bound of 100 keeps a small positive weight from turning into 0, which callers read as "not
  // set".
  return std::clamp((style.weight + 50) / 100 * 100, 100, 900);
}

PangoFontDescription* styledFont(PangoContext* context, const TextStyle& style) {
  // Starting from a copy of the context's font lets everything the style leaves unset follow the
  // default. The caller frees the result.
  PangoFontDescription* font = pango_font_description_copy(pango_context_get_font_description(context));
  if (!style.family.empty()) pango_font_description_set_family(font, style.family.c_str());
  if (style.size > 0) {
    // Points at the context's resolution, rounded as the widgets' style
    // rounds a size given in pixels.
    double dpi = pango_cairo_context_get_resolution(context);
    if (dpi <= 0) dpi = 96;
    // For example, 13 pixels at 96 dpi are 9.75 points, stored as 9984 Pango units.
    pango_font_description_set_size(font, static_cast<int>(std::lround(style.size * 72 / dpi * PANGO_SCALE)));
  }
  if (int weight = fontWeight(style)) pango_font_description_set_weight(font, static_cast<PangoWeight>(weight));
  if (style.italic) pango_font_description_set_style(font, PANGO_STYLE_ITALIC);
  return font;
}

void applyTextStyle(PangoLayout* layout, const TextStyle& style, bool withColor) {
  PangoFontDescription* font = styledFont(pango_layout_get_context(layout), style);
  pango_layout_set_font_description(layout, font);
  // The layout has made its own copy by now.
  pango_font_description_free(font);

  PangoAttrList* list = pango_attr_list_new();
  // These bounds cover whatever text the layout holds, so the style stays valid when the text is
  // replaced later; TextPen depends on that.
  insertDecorations(list, style, PANGO_ATTR_INDEX_FROM_TEXT_BEGINNING, PANGO_ATTR_INDEX_TO_TEXT_END, withColor);
  pango_layout_set_attributes(layout, list);
  pango_attr_list_unref(list);
}

void insertTextAttributes(PangoAttrList* list, const TextStyle& style, guint start, guint end) {
  if (!style.family.empty()) insert(list, pango_attr_family_new(style.family.c_str()), start, end);
  if (style.size > 0) {
    // An absolute size is in pixels already, so no resolution enters here, unlike in styledFont.
    insert(list, pango_attr_size_new_absolute(static_cast<int>(std::lround(style.size * PANGO_SCALE))), start, end);
  }
  if (int weight = fontWeight(style)) insert(list, pango_attr_weight_new(static_cast<PangoWeight>(weight)), start, end);
  if (style.italic) insert(list, pango_attr_style_new(PANGO_STYLE_ITALIC), start, end);
  insertDecorations(list, style, start, end, true);
}

TextMetrics measureText(std::string_view text, const TextStyle& style, double wrapWidth) {
  PangoLayout* layout = layoutOf(text, style, wrapWidth, false);
  TextMetrics metrics = metricsOf(layout);
  g_object_unref(layout);
  return metrics;
}

TextMetrics drawText(cairo_t* cr, double x, double y, std::string_view text, const TextStyle& style, double wrapWidth) {
  PangoLayout* layout = layoutOf(text, style, wrapWidth, true);
  cairo_move_to(cr, x, y);
  pango_cairo_show_layout(cr, layout);
  TextMetrics metrics = metricsOf(layout);
  g_object_unref(layout);
  return metrics;
}

namespace {

// The first bytes of text up to limit, ending before a character that would
// not fit whole.
std::string_view utf8Prefix(std::string_view text, std::size_t limit) {
  if (text.size() <= limit) return text;
  // text[end] is the first byte left out. While it is a continuation byte (10xxxxxx), the cut lies
  // inside a character and moves back: with a limit of 4, "abcé" (5 bytes) gives "abc".
  std::size_t end = limit;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

}  // namespace

std::string_view shownText(std::string_view text, std::string& buffer) {
  // In UTF-8 the controls are E2 80 AA..AE and E2 81 A6..A9.
  auto controlAt = [&](std::size_t i) {
    // A sequence cut off at the end of the text is no control and stays as it is.
    if (i + 2 >= text.size() || static_cast<unsigned char>(text[i]) != 0xE2) return false;
    const auto second = static_cast<unsigned char>(text[i + 1]), third = static_cast<unsigned char>(text[i + 2]);
    return (second == 0x80 && third >= 0xAA && third <= 0xAE) || (second == 0x81 && third >= 0xA6 && third <= 0xA9);
  };
  std::size_t first = text.find('\xE2');
  while (first != std::string_view::npos && !controlAt(first)) first = text.find('\xE2', first + 1);
  // The common case copies nothing: the result views the caller's text and buffer stays untouched.
  if (first == std::string_view::npos && text.size() <= kLongestShownText) return text;
  if (first == std::string_view::npos) first = text.size();
  // Copying one byte past the limit is enough to tell that the text is too long, and it gives
  // utf8Prefix the byte it inspects at the cut. The limit counts bytes after the controls are
  // dropped, so a text that fits without them gets no ellipsis.
  buffer.assign(text.substr(0, std::min(first, kLongestShownText + 1)));
  for (std::size_t i = first; i < text.size() && buffer.size() <= kLongestShownText;) {
    if (controlAt(i)) {
      i += 3;
    } else {
      buffer.push_back(text[i++]);
    }
  }
  if (buffer.size() > kLongestShownText) {
    buffer.resize(utf8Prefix(buffer, kLongestShownText).size());
    // The ellipsis comes on top of the limit, so the result can be three bytes longer than
    // kLongestShownText.
    buffer += "\u2026";
  }
  // The view points into buffer and holds only until the caller changes or destroys it.
  return buffer;
}

std::string shownString(std::string_view text) {
  std::string buffer;
  // The copy is needed because the view may point into the local buffer.
  return std::string(shownText(text, buffer));
}

}  // namespace engine::view
