// The display layout of a rich-text field with Pango: the styled runs laid
// out at the field's width, one millimetre a Pango unit of 1/PANGO_SCALE,
// and the line metrics and text forms that the document keeps.

#include <pango/pangocairo.h>

#include "core/text/text.h"
#include "editor/rich_text_editor/controllers/zq_rich_text_controller.h"

namespace tavrix {

namespace {

// A context of its own, independent of any screen: the layout measures in
// millimetres and must give the same lines wherever it runs.
PangoContext* layoutContext() {
  static PangoContext* const context = [] {
    PangoFontMap* map = pango_cairo_font_map_new();
    PangoContext* c = pango_font_map_create_context(map);
    g_object_unref(map);
    return c;
  }();
  return context;
}

PangoAlignment pangoAlignment(lettrix::TextAlign align) {
  switch (align) {
    case lettrix::TextAlign::right:
    case lettrix::TextAlign::end: return PANGO_ALIGN_RIGHT;
    case lettrix::TextAlign::center: return PANGO_ALIGN_CENTER;
    default: return PANGO_ALIGN_LEFT;
  }
}

void addRunAttributes(PangoAttrList* list, const SpannableStyle& style, guint start, guint end) {
  auto insert = [&](PangoAttribute* a) {
    a->start_index = start;
    a->end_index = end;
    pango_attr_list_insert(list, a);
  };
  PangoFontDescription* font = pango_font_description_new();
  pango_font_description_set_family(font, style.fontFamily.empty() ? "Roboto" : style.fontFamily.c_str());
  const double scale = style.superscript || style.subscript ? 0.7 : 1.0;
  pango_font_description_set_absolute_size(font, std::max(style.fontSize, 0.1) * scale * PANGO_SCALE);
  if (style.bold) pango_font_description_set_weight(font, PANGO_WEIGHT_BOLD);
  if (style.italic) pango_font_description_set_style(font, PANGO_STYLE_ITALIC);
  insert(pango_attr_font_desc_new(font));
  pango_font_description_free(font);
  if (style.height > 0) insert(pango_attr_line_height_new(style.height));
  if (style.underline) insert(pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
  if (style.overline) insert(pango_attr_overline_new(PANGO_OVERLINE_SINGLE));
  if (style.strikeThrough) insert(pango_attr_strikethrough_new(TRUE));
  if (style.superscript) {
    insert(pango_attr_rise_new(static_cast<int>(style.fontSize * 0.2 * PANGO_SCALE)));
  } else if (style.subscript) {
    insert(pango_attr_rise_new(static_cast<int>(-style.fontSize * 0.5 * PANGO_SCALE)));
  }
}

}  // namespace

PangoLayout* ZQRichTextController::createPangoLayout() const {
  const double width = std::max(layoutWidth - 3, 20.0);
  PangoLayout* layout = pango_layout_new(layoutContext());
  pango_layout_set_text(layout, text_.data(), static_cast<int>(text_.size()));
  pango_layout_set_width(layout, static_cast<int>(width * PANGO_SCALE));
  pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
  pango_layout_set_alignment(layout, pangoAlignment(textAlign_));
  pango_layout_set_justify(layout, textAlign_ == lettrix::TextAlign::justify);
  PangoAttrList* attributes = pango_attr_list_new();
  for (const auto& run : styles_.groups()) {
    // Style positions count UTF-16 code units; Pango counts bytes.
    const auto start = static_cast<guint>(text::byteOffset(text_, run.start));
    const auto end = static_cast<guint>(text::byteOffset(text_, run.start + run.length));
    addRunAttributes(attributes, run.style, start, end);
  }
  pango_layout_set_attributes(layout, attributes);
  pango_attr_list_unref(attributes);
  return layout;
}

void ZQRichTextController::layout() {
  if (!markupLoaded_ || editing_) return;
  PangoLayout* layout = createPangoLayout();

  linePositions_.clear();
  lineWidths_.clear();
  lineAscents_.clear();
  lineDescents_.clear();
  lineOffsets_.clear();
  PangoLayoutIter* iter = pango_layout_get_iter(layout);
  bool first = true;
  do {
    PangoRectangle logical;
    pango_layout_iter_get_line_extents(iter, nullptr, &logical);
    const double baseline = static_cast<double>(pango_layout_iter_get_baseline(iter)) / PANGO_SCALE;
    const double top = static_cast<double>(logical.y) / PANGO_SCALE;
    const double height = static_cast<double>(logical.height) / PANGO_SCALE;
    const double ascent = baseline - top, descent = top + height - baseline;
    if (first) computedOffsetTop_ = useLettrixFixes_ ? height - ascent / 2 : descent - 1;
    first = false;
    computedOffsetBottom_ = descent;
    const double lineWidth = static_cast<double>(logical.width) / PANGO_SCALE;
    lineWidths_.push_back(textAlign_ == lettrix::TextAlign::justify ? layoutWidth : lineWidth);
    lineOffsets_.push_back({static_cast<double>(logical.x) / PANGO_SCALE, baseline});
    lineAscents_.push_back(ascent);
    lineDescents_.push_back(descent);
    PangoLayoutLine* line = pango_layout_iter_get_line_readonly(iter);
    linePositions_.push_back(static_cast<std::int64_t>(text::utf16Index(text_, static_cast<std::size_t>(line->start_index))));
  } while (pango_layout_iter_next_line(iter));
  pango_layout_iter_free(iter);
  g_object_unref(layout);

  const bool pdflibWasEmpty = pdflibText_.empty();
  markupText_ = getText();
  const std::string previous = interpolatedText_;
  interpolatedText_ = getText({.interpolated = true, .withMetrics = true});
  pdflibText_ = getText({.forPdflib = true, .interpolated = true, .withMetrics = true});
  if (pdflibWasEmpty && !pdflibText_.empty() && onComputationsFinished_) onComputationsFinished_();
  if (interpolatedText_ != previous) notifyRedraw();
}

}  // namespace tavrix
