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
  // Built once on the first call and kept for the life of the process; initialising a local static
  // is thread-safe in C++. The context holds its own reference to the font map, so the one from
  // pango_cairo_font_map_new can be given back at once.
  static PangoContext* const context = [] {
    PangoFontMap* map = pango_cairo_font_map_new();
    PangoContext* c = pango_font_map_create_context(map);
    g_object_unref(map);
    return c;
  }();
  return context;
}

// Justified text falls into the default and aligns left; the stretching is switched on separately
// with pango_layout_set_justify.
PangoAlignment pangoAlignment(lettrix::TextAlign align) {
  switch (align) {
    case lettrix::TextAlign::right:
    case lettrix::TextAlign::end: return PANGO_ALIGN_RIGHT;
    case lettrix::TextAlign::center: return PANGO_ALIGN_CENTER;
    default: return PANGO_ALIGN_LEFT;
  }
}

// The text scale of a raised or lowered piece.
constexpr double kPieceScale = 0.7;

// The caller owns the result and must free it. The absolute size is in Pango units and is not
// scaled by a screen resolution: a size of 3.5 becomes 3.5 * 1024 = 3584. Sizes below 0.1, zero
// and negative ones included, are raised to 0.1, and an empty family falls back to Roboto.
PangoFontDescription* runFont(const SpannableStyle& style, double size) {
  PangoFontDescription* font = pango_font_description_new();
  pango_font_description_set_family(font, style.fontFamily.empty() ? "Roboto" : style.fontFamily.c_str());
  pango_font_description_set_absolute_size(font, std::max(size, 0.1) * PANGO_SCALE);
  if (style.bold) pango_font_description_set_weight(font, PANGO_WEIGHT_BOLD);
  if (style.italic) pango_font_description_set_style(font, PANGO_STYLE_ITALIC);
  return font;
}

// The run's look at the size (the pieces' own size when raised or lowered).
void addRunAttributes(PangoAttrList* list, const SpannableStyle& style, double size, guint start, guint end,
                      bool withHeight = true) {
  // The range is a pair of byte positions, end excluded, and must be set before the insert, which
  // hands the attribute over to the list. It must therefore not be freed here.
  auto insert = [&](PangoAttribute* a) {
    a->start_index = start;
    a->end_index = end;
    pango_attr_list_insert(list, a);
  };
  PangoFontDescription* font = runFont(style, size);
  insert(pango_attr_font_desc_new(font));
  // The font attribute holds its own copy of the description, so this one has to be freed.
  pango_font_description_free(font);
  // The line height is a factor of the font's own height, not a length. It is skipped for pieces,
  // whose measured box would otherwise grow with the line spacing.
  if (withHeight && style.height > 0) insert(pango_attr_line_height_new(style.height));
  if (style.underline) insert(pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
  if (style.overline) insert(pango_attr_overline_new(PANGO_OVERLINE_SINGLE));
  if (style.strikeThrough) insert(pango_attr_strikethrough_new(TRUE));
}

// The descent of the run's font at its size (the foot of its line).
double fontDescent(const SpannableStyle& style) {
  // Uses the full font size of the run, not the reduced size of a piece, because it stands for the
  // foot of the surrounding line.
  PangoFontDescription* font = runFont(style, style.fontSize);
  PangoFontMetrics* metrics = pango_context_get_metrics(layoutContext(), font, nullptr);
  const double descent = static_cast<double>(pango_font_metrics_get_descent(metrics)) / PANGO_SCALE;
  pango_font_metrics_unref(metrics);
  pango_font_description_free(font);
  return descent;
}

}  // namespace

// Builds a new layout that the caller must release with g_object_unref. The text wraps at 3 less
// than the field's width but never at less than 20: a width of 100 wraps at 97, and a width of 15
// at 20.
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
    // While editing, raised and lowered runs stay at full size in the line, in agreement with
    // inlinePieces, which then returns nothing.
    const bool piece = !editing_ && (run.style.superscript || run.style.subscript);
    addRunAttributes(attributes, run.style, piece ? run.style.fontSize * kPieceScale : run.style.fontSize, start, end);
  }
  // Each piece's box holds its place in the line; the box is the piece's
  // size, its foot on the baseline when raised, at the line's foot when not.
  for (const auto& piece : inlinePieces()) {
    PangoLayout* alone = createPieceLayout(piece);
    int width = 0, height = 0;
    pango_layout_get_size(alone, &width, &height);
    g_object_unref(alone);
    // Distances are counted from the baseline with y growing downwards. A raised piece 3072 high
    // gets a box from -3072 to 0. A lowered one with a line descent of 1024 gets a box from -2048
    // to 1024.
    const int foot = piece.raised ? 0 : static_cast<int>(fontDescent(piece.style) * PANGO_SCALE);
    PangoRectangle box{0, foot - height, width, height};
    PangoAttribute* shape = pango_attr_shape_new(&box, &box);
    shape->start_index = static_cast<guint>(piece.startByte);
    shape->end_index = static_cast<guint>(piece.endByte);
    pango_attr_list_insert(attributes, shape);
  }
  pango_layout_set_attributes(layout, attributes);
  // The layout has taken its own reference to the list, so this one is dropped.
  pango_attr_list_unref(attributes);
  return layout;
}

std::vector<ZQRichTextController::InlinePiece> ZQRichTextController::inlinePieces() const {
  std::vector<InlinePiece> pieces;
  // With no pieces the callers fall back to plain text: no boxes are reserved and paintRichText
  // stops after the main layout.
  if (editing_) return pieces;
  for (const auto& run : styles_.groups()) {
    if (!run.style.superscript && !run.style.subscript) continue;
    pieces.push_back({.startByte = text::byteOffset(text_, run.start),
                      .endByte = text::byteOffset(text_, run.start + run.length),
                      .style = run.style,
                      // Superscript wins over subscript.
                      .raised = run.style.superscript,
                      .fontSize = run.style.fontSize * kPieceScale});
  }
  return pieces;
}

PangoLayout* ZQRichTextController::createPieceLayout(const InlinePiece& piece) const {
  PangoLayout* layout = pango_layout_new(layoutContext());
  const std::string part = text_.substr(piece.startByte, piece.endByte - piece.startByte);
  pango_layout_set_text(layout, part.data(), static_cast<int>(part.size()));
  pango_layout_set_alignment(layout, pangoAlignment(textAlign_));
  PangoAttrList* attributes = pango_attr_list_new();
  // The piece was cut out into a string of its own, so its attributes run from 0 to its byte
  // length and not over the positions in the full text.
  addRunAttributes(attributes, piece.style, piece.fontSize, 0, static_cast<guint>(part.size()), false);
  pango_layout_set_attributes(layout, attributes);
  pango_attr_list_unref(attributes);
  return layout;
}

// Draws the main layout first and the raised and lowered pieces over it, since the shape
// attributes merely reserve room in the line. The layout must come from the same controller state
// as the pieces, because their byte positions are looked up in it.
void paintRichText(cairo_t* cr, const ZQRichTextController& controller, PangoLayout* layout) {
  cairo_save(cr);
  cairo_move_to(cr, 0, 0);
  pango_cairo_show_layout(cr, layout);
  cairo_restore(cr);
  const auto pieces = controller.inlinePieces();
  if (pieces.empty()) return;
  std::vector<PangoRectangle> boxes;
  for (const auto& piece : pieces) {
    PangoRectangle box;
    pango_layout_index_to_pos(layout, static_cast<int>(piece.startByte), &box);
    // One piece without a positive width ends the search, and the count check below then leaves
    // out the drawing of the pieces altogether.
    if (box.width <= 0) break;
    boxes.push_back(box);
  }
  if (boxes.size() != pieces.size()) return;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const double x = static_cast<double>(boxes[i].x) / PANGO_SCALE, y = static_cast<double>(boxes[i].y) / PANGO_SCALE;
    const double w = static_cast<double>(boxes[i].width) / PANGO_SCALE, h = static_cast<double>(boxes[i].height) / PANGO_SCALE;
    // Saved and restored around the red frame, so that its colour and line width do not carry over
    // to the text of the piece drawn next.
    cairo_save(cr);
    cairo_set_source_rgb(cr, 0xF4 / 255.0, 0x43 / 255.0, 0x36 / 255.0);
    cairo_set_line_width(cr, 0.25);
    cairo_rectangle(cr, x, y, w, h);
    cairo_stroke(cr);
    cairo_restore(cr);
    PangoLayout* alone = controller.createPieceLayout(pieces[i]);
    // A raised piece starts higher by the amount its box exceeds its font size: with y 10, h 4 and
    // font size 3 it is drawn from y 9. A lowered one starts at the top of its box.
    cairo_move_to(cr, x, pieces[i].raised ? y - (h - pieces[i].fontSize) : y);
    pango_cairo_show_layout(cr, alone);
    g_object_unref(alone);
  }
}

// Measures the lines first and writes the text forms afterwards, because writeText reads the line
// arrays filled here. It needs loaded markup and does nothing while editing; without that check,
// the getText calls below would end the editing.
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
    // With top 1, height 5 and baseline 5 the ascent is 4 and the descent 1. The top offset is
    // then 5 - 4 / 2 = 3 with the fixes on, and 1 - 1 = 0 without them.
    const double ascent = baseline - top, descent = top + height - baseline;
    if (first) computedOffsetTop_ = useLettrixFixes_ ? height - ascent / 2 : descent - 1;
    first = false;
    // Overwritten for each line, so the last line's descent remains.
    computedOffsetBottom_ = descent;
    const double lineWidth = static_cast<double>(logical.width) / PANGO_SCALE;
    // A justified line is reported at the full field width, whatever its measured extent is.
    lineWidths_.push_back(textAlign_ == lettrix::TextAlign::justify ? layoutWidth : lineWidth);
    // dx is the left edge of the line and dy its baseline, not its top.
    lineOffsets_.push_back({static_cast<double>(logical.x) / PANGO_SCALE, baseline});
    lineAscents_.push_back(ascent);
    lineDescents_.push_back(descent);
    PangoLayoutLine* line = pango_layout_iter_get_line_readonly(iter);
    // Pango gives the start of the line in bytes; writeText compares it with its UTF-16 index, so
    // it is converted here.
    linePositions_.push_back(static_cast<std::int64_t>(text::utf16Index(text_, static_cast<std::size_t>(line->start_index))));
  } while (pango_layout_iter_next_line(iter));
  pango_layout_iter_free(iter);
  g_object_unref(layout);

  // Must be read before pdflibText_ is replaced: the finished callback runs when that text goes
  // from empty to filled, and not on later layouts that find it filled.
  const bool pdflibWasEmpty = pdflibText_.empty();
  markupText_ = getText();
  const std::string previous = interpolatedText_;
  interpolatedText_ = getText({.interpolated = true, .withMetrics = true});
  pdflibText_ = getText({.forPdflib = true, .interpolated = true, .withMetrics = true});
  if (pdflibWasEmpty && !pdflibText_.empty() && onComputationsFinished_) onComputationsFinished_();
  // The interpolated form carries the line metrics, so a changed line break asks for a redraw even
  // when the words are the same.
  if (interpolatedText_ != previous) notifyRedraw();
}

}  // namespace tavrix
