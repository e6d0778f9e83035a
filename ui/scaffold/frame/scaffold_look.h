#pragma once

// What the desktop's frame, scaffolds, tabs, slide-outs and form rows are
// drawn with: the desktop kit's colours, the fixed colours of the frame's
// lines and markers, and the theme's brightness.

#include <functional>

#include "colours/models/color.h"
#include "engine/view/build_context.h"
#include "engine/view/style.h"
#include "engine/view/view.h"
#include "ui/kit/material/zq_kit_colors.h"
#include "ui/kit/material/zq_material_colors.h"

namespace tavrix::scaffold_look {

// The desktop kit's fixed colours (zq_kit_colors.h).
inline constexpr Color kLine = material::kHairline;
inline constexpr Color kInactive = material::kInactive;
inline constexpr Color kGreen = material::kGreen;
inline constexpr Color kRed = material::kRed;
inline constexpr Color kAmber = material::kAmber;
inline constexpr Color kBlue = material::kBlue;
inline constexpr Color kInkOnLight = material::kInkOnLight;
inline constexpr Color kInkOnDark = material::kInkOnDark;
// What lies over an application beside an open drawer or slide-out.
inline constexpr Color kScrim = colorFromArgb32(0x8A000000);
// The height of application bars, tab strips and captions.
inline constexpr double kBarHeight = 56;

// The desktop kit's colours of the page, by their names on the palette
// (the kit puts the current theme's there): application bars
// (applicationAppBar, applicationAppBarForeground), slide-out headers
// (secondary, onSecondary) and footers (tertiaryContainer), the bodies of
// applications and tab views (applicationBackground,
// tabbedPagesBackground), the selected tab's mark (tabIndicator).
const ZQMaterialColors& colors();

// Whether the interface is dark: the desktop kit's dark-mode model above the
// context says so (light without one). Read as the view is built; a change
// of mode rebuilds the application view from its root.
bool isDark(engine::view::BuildContext& context);
// kInkOnDark or kInkOnLight.
Color ink(engine::view::BuildContext& context);
// The contrast ratio (1 to 21) of a colour, as it shows over an opaque
// ground, with that ground.
double contrast(const Color& ink, const Color& ground);
// Of kInkOnDark and kInkOnLight, the one that contrasts more with a ground
// (a colour of the current palette): what reads on it.
Color inkOn(engine::view::ColorRef ground);
// The same for a view that keeps the ink it was built with: it is rebuilt
// when the theme changes (light, dark, another theme), since the ground's
// name stays and only its value changes.
Color inkOn(engine::view::BuildContext& context, engine::view::ColorRef ground);
// The colour itself where it reads on the ground (a contrast of 3:1 at
// least), else inkOn(ground).
Color readableOn(Color preferred, engine::view::ColorRef ground);
// The same for a colour of the current palette (as it shows now).
Color readableOn(engine::view::ColorRef preferred, engine::view::ColorRef ground);
// A faint colour (one with some transparency, say) as it shows on the
// ground, brought towards inkOn(ground) just so far that it reads there at
// 3:1: a faint line stays faint in a light and in a dark theme. Opaque.
Color faintOn(Color faint, Color ground);

// A line across (1 pixel high) and a line downwards (1 pixel wide), which
// take the length of the row or column they are in.
engine::view::ViewPtr horizontalLine(engine::view::ColorRef color);
engine::view::ViewPtr verticalLine(engine::view::ColorRef color);
// A layer that fills the stack it is put in: the scrim over what lies below,
// which runs onTap when clicked, and the panel over the scrim, which holds
// the keyboard focus while it is shown.
engine::view::ViewPtr overScrim(std::function<void()> onTap, engine::view::ViewPtr panel);
// A panel `width` wide along the left edge of the stack it is put in (a
// drawer).
engine::view::ViewPtr leftPanel(double width, engine::view::ViewPtr child);

// A vertical divider: a line 2 pixels wide in the middle of a box 20 pixels
// wide, 10 pixels shorter than its row at the top and at the bottom (one
// pixel high in a row of 20 or less). One drawn widget: a bar holds many.
engine::view::ViewPtr verticalDivider(Color color);

}  // namespace tavrix::scaffold_look
