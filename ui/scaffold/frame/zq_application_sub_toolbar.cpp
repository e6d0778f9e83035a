/*
 * Builds a strip of tools in layers: the children with their dividers form a row that scrolls
 * sideways, a background goes around it, and the strip's height and theme variant go around that.
 * The divider view for the desktop bar's actions stands beside it. Both pick their colours by the
 * theme's brightness each time they are built.
 */
#include "ui/scaffold/frame/zq_application_sub_toolbar.h"

#include "core/extensions/color_extension.h"
#include "engine/view/layout_views.h"
#include "engine/view/scroll_view.h"
#include "ui/kit/material/zq_material_colors.h"
#include "ui/kit/material/zq_material_theme.h"
#include "ui/scaffold/frame/scaffold_look.h"

namespace tavrix {

namespace ev = engine::view;
using ev::ViewPtr;

namespace {

constexpr Color kBottomLine = colorFromArgb32(0xFFEAEAEA);
constexpr Color kDarkBottomLine = colorFromArgb32(0xFF383838);
// The first byte is the alpha: 0x80 is 128 of 255, so the line is about half transparent and mixes
// with whatever lies behind it.
constexpr Color kDivider = colorFromArgb32(0x80000000);
constexpr Color kDarkDivider = colorFromArgb32(0x80FFFFFF);
// The divider of the edition bars when the theme names none.
constexpr Color kActionsDivider = colorFromArgb32(0x64BDBDBD);

}  // namespace

ViewPtr ZQApplicationSubToolbar::build(ev::BuildContext& context) const {
  const auto& p = params;
  const bool dark = scaffold_look::isDark(context);
  std::vector<ViewPtr> children;
  for (std::size_t i = 0; i < p.children.size(); ++i) {
    // None before the first child: children a, b, c become a, line, b, line, c.
    if (i > 0 && p.dividers) children.push_back(scaffold_look::verticalDivider(dark ? kDarkDivider : kDivider));
    children.push_back(p.children[i]);
  }
  // Cut off where the room ends, not widening the page: a row wider than
  // its room scrolls sideways (wheel, keys) without bars.
  auto row = ev::ScrollView({.child = ev::Padding({.padding = ev::EdgeInsets::symmetric(16, 0),
                                                   .child = ev::Row({.children = std::move(children),
                                                                     .crossAlign = ev::CrossAlign::Center})}),
                             .horizontal = true,
                             .vertical = false,
                             .leastWidth = true,
                             .showScrollbars = false});
  ViewPtr decorated;
  if (p.decoration) {
    // The caller's function gets the finished scrolling row and replaces both the background and
    // the bottom line; the height and the theme variant below still apply to what it returns.
    decorated = p.decoration(row);
  } else {
    // The strip's grey of this brightness (ZQMaterialVariant::subToolbar).
    decorated = ev::DecoratedBox(
        {.color = ZQMaterialPalette::namesOf(ZQMaterialVariant::subToolbar).surface,
         .child = ev::Column({.children = {ev::Expanded({.child = row}),
                                           scaffold_look::horizontalLine(dark ? kDarkBottomLine : kBottomLine)}})});
  }
  // Its texts and icons take the strip's colours.
  ViewPtr bar = ZQMaterialTheme::variant(ZQMaterialVariant::subToolbar, ev::SizedBox({.height = kHeight, .child = decorated}));
  // One pixel stays free below the strip, so it takes 45 pixels of the page: kHeight and this one.
  return ev::Padding({.padding = {0, 0, 0, 1}, .child = bar});
}

ViewPtr ZQAppBarActionsDivider::make() { return std::make_shared<const ZQAppBarActionsDivider>(); }

ViewPtr ZQAppBarActionsDivider::build(ev::BuildContext& context) const {
  // In a dark theme the grey itself is not drawn; it only decides between black and white.
  return scaffold_look::verticalDivider(scaffold_look::isDark(context)
                                            ? ColorExtension::mostContrastingBlackOrWhite(kActionsDivider)
                                            : kActionsDivider);
}

}  // namespace tavrix
