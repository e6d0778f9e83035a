#include "ui/scaffold/frame/zq_application_sub_toolbar.h"

#include "core/extensions/color_extension.h"
#include "engine/view/layout_views.h"
#include "core/reactive/zq_provider.h"
#include "ui/kit/material/zq_dark_mode_model.h"
#include "ui/kit/material/zq_material_theme.h"
#include "ui/scaffold/frame/scaffold_look.h"

namespace tavrix {

namespace ev = engine::view;
using ev::ViewPtr;

namespace {

constexpr Color kBackground = colorFromArgb32(0xFFFAFAFA);
constexpr Color kBottomLine = colorFromArgb32(0xFFEAEAEA);
constexpr Color kDivider = colorFromArgb32(0x80000000);
// The divider of the edition bars when the theme names none.
constexpr Color kActionsDivider = colorFromArgb32(0x64BDBDBD);

}  // namespace

ViewPtr ZQApplicationSubToolbar::build(ev::BuildContext&) const {
  const auto& p = params;
  std::vector<ViewPtr> children;
  for (std::size_t i = 0; i < p.children.size(); ++i) {
    if (i > 0 && p.dividers) children.push_back(scaffold_look::verticalDivider(kDivider));
    children.push_back(p.children[i]);
  }
  auto row = ev::Padding({.padding = ev::EdgeInsets::symmetric(16, 0),
                          .child = ev::Row({.children = std::move(children), .crossAlign = ev::CrossAlign::Center})});
  ViewPtr decorated;
  if (p.decoration) {
    decorated = p.decoration(row);
  } else {
    decorated = ev::DecoratedBox(
        {.color = kBackground,
         .child = ev::Column({.children = {ev::Expanded({.child = row}), scaffold_look::horizontalLine(kBottomLine)}})});
  }
  // Light in both brightnesses: its texts and icons take dark colours, and
  // the views that ask for the brightness are told it is light.
  static const auto light = [] {
    auto model = std::make_shared<material::ZQDarkModeModel>();
    model->setMode(ThemeMode::light);
    return model;
  }();
  ViewPtr bar = ZQMaterialTheme::variant(ZQMaterialVariant::subToolbar, ev::SizedBox({.height = kHeight, .child = decorated}));
  bar = ZQProvider<material::ZQDarkModeModel>::make({.create = [](ev::BuildContext&) { return light; }, .child = bar});
  return ev::Padding({.padding = {0, 0, 0, 1}, .child = bar});
}

ViewPtr ZQAppBarActionsDivider::make() { return std::make_shared<const ZQAppBarActionsDivider>(); }

ViewPtr ZQAppBarActionsDivider::build(ev::BuildContext& context) const {
  return scaffold_look::verticalDivider(scaffold_look::isDark(context)
                                            ? ColorExtension::mostContrastingBlackOrWhite(kActionsDivider)
                                            : kActionsDivider);
}

}  // namespace tavrix
