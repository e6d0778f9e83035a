#pragma once

// Both kits put their colours on the screen's one palette (palette.h), each
// under a prefix of its own ("shell-", "material-"), so that one kit's theme
// change leaves the other kit's colours alone.

#include <string_view>

#include "engine/view/palette.h"

namespace tavrix::ZQThemePalette {

// Replaces the palette's colours whose names begin with the prefix by the
// given ones (which should begin with it too); the others stay. The palette
// notifies only when a colour changed.
void replaceGroup(std::string_view prefix, engine::view::Palette::Colors colors);

}  // namespace tavrix::ZQThemePalette
