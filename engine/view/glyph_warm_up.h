#pragma once

// Glyphs made ahead for the first frame. Hinting a glyph runs its font's
// program and costs more than laying the text out, and cairo makes each glyph
// of a painting twice (its metrics, then its picture). Between
// beginGlyphWarmUp and endGlyphWarmUp, every text a view is given is laid out
// and drawn a second time on a thread of the warm-up's own, with its own font
// map but the loop's text context's resolution, font options and language:
// its fonts come out as the same cairo scaled fonts as the loop's, whose glyph
// caches are shared, so that the loop finds most glyphs of its first frame
// made when it measures and paints it.
//
// What the loop draws does not depend on it: a glyph the thread has not made
// yet the loop makes itself, as it would without the warm-up, and a text in a
// font the labels do not end up with only warms a font nobody draws. The loop
// never waits for the thread, except in pauseGlyphWarmUp (for at most one
// text) and at exit. Loop thread only.

#include <string_view>

#include "engine/view/style.h"

namespace engine::view {

// Texts are warmed from now on. Once, at start, before the first view.
void beginGlyphWarmUp();

// Whether texts are warmed now (between begin and end).
bool warmingGlyphs();

// Hands the text, in the style over the text context's font (as measuring
// lays it out), to the thread, which starts with the first text. Nothing
// outside a warm-up.
void warmGlyphs(std::string_view text, const TextStyle& style);

// The first frame's painting has begun, its texts all laid out: no more
// texts. The thread drops those still waiting and ends, its font map and the
// font files that map holds open with it, while the frame is painted; this
// does not wait for it.
void endGlyphWarmUp();

// Waits until the thread has ended, dropping the texts still waiting: before
// what the thread reads (the font configuration) changes. The warm-up goes
// on, with a new thread from the next text, in the text context as it is
// then.
void pauseGlyphWarmUp();

}  // namespace engine::view
