#pragma once

// The Pango form of text styles, shared by measuring and painting
// (text_metrics.h) and by the GTK back end's text widgets, so that all of
// them turn a style into the same font.

#include <pango/pango.h>

#include "engine/view/style.h"

namespace engine::view {

// The context that measuring and painting lay text out in. A back end sets
// the one its labels use; the setter takes a reference of its own.
PangoContext* textContext();
void setTextContext(PangoContext* context);

// A weight of the style as fonts have them: the nearest hundred from 100 to
// 900; 0 for a style that keeps the inherited weight.
int fontWeight(const TextStyle& style);

// The font of the style over the context's font, which the caller frees
// (pango_font_description_free).
PangoFontDescription* styledFont(PangoContext* context, const TextStyle& style);

// Sets on the layout the font of the style over its context's font, and the
// style's other properties as attributes over the whole text (the colour only
// when withColor is set).
void applyTextStyle(PangoLayout* layout, const TextStyle& style, bool withColor);
// Adds attributes for every property the style sets to the byte range
// [start, end) of a text: font, colour (a theme colour as the palette has it),
// underline and line height.
void insertTextAttributes(PangoAttrList* list, const TextStyle& style, guint start, guint end);

}  // namespace engine::view
