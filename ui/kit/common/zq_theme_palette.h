#pragma once

// Both kits put their colours on the screen's one palette (palette.h), each
// under a prefix of its own ("shell-", "material-"), so that one kit's theme
// change leaves the other kit's colours alone.
//
// The toolkit's own widgets (widget_brightness.h) take the brightness of the
// innermost kit theme on the screen: each theme's state holds a claim while it
// is mounted and tells it its theme's brightness. The claim made last of
// those held decides (a theme inside another is mounted after it); without
// one the widgets are light.
//
//   ZQThemePalette::BrightnessClaim brightness_;   // a member of the theme's state
//   brightness_.setDark(data.isDark());             // wherever its theme changes

#include <string_view>

#include "engine/view/palette.h"

namespace tavrix::ZQThemePalette {

// Replaces the palette's colours whose names begin with the prefix by the
// given ones (which should begin with it too); the others stay. The palette
// notifies only when a colour changed.
void replaceGroup(std::string_view prefix, engine::view::Palette::Colors colors);

class BrightnessClaim {
 public:
  BrightnessClaim();
  ~BrightnessClaim();
  BrightnessClaim(const BrightnessClaim&) = delete;
  BrightnessClaim& operator=(const BrightnessClaim&) = delete;

  void setDark(bool dark);

 private:
  bool dark_ = false;
};

}  // namespace tavrix::ZQThemePalette
