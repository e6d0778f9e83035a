#pragma once

// An icon of the kit turned about its centre by a number of whole turns
// (0.5: upside down), and mirrored left to right when asked, painted in a
// size by size square. GTK 3 cannot turn a subtree, so the turning icons of
// the kit paint theirs.

#include "engine/view/style.h"
#include "engine/view/view.h"
#include "ui/kit/material/zq_icons.h"

namespace tavrix::material {

engine::view::ViewPtr turnedIcon(ZQIcons icon, engine::view::ColorRef color, double size, double turns,
                                  bool mirrored = false);

}  // namespace tavrix::material
