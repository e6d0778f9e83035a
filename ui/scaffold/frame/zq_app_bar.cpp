#include "ui/scaffold/frame/zq_app_bar.h"

#include "engine/view/default_text_style.h"
#include "engine/view/layout_views.h"
#include "ui/kit/icons/icon_theme.h"
#include "ui/kit/material/zq_material_theme.h"

namespace tavrix {

namespace ev = engine::view;

ev::ViewPtr ZQAppBar::make(ZQAppBarParams p) { return std::make_shared<const ZQAppBar>(std::move(p)); }

ev::ViewPtr ZQAppBar::build(ev::BuildContext&) const {
  const auto& p = params;
  std::vector<ev::ViewPtr> row{p.leading,
                               ev::SizedBox({.width = p.titleSpacing.value_or(kTitleSpacing)}),
                               ev::Expanded({.child = ev::Align({.x = 0, .y = 0.5, .child = p.title ? p.title : ev::Empty()})})};
  row.insert(row.end(), p.actions.begin(), p.actions.end());
  ev::ViewPtr content = ev::Row({.children = std::move(row), .crossAlign = ev::CrossAlign::Center});
  // A foreground of the caller's replaces the theme's for texts and icons.
  const auto& bar = ZQMaterialPalette::namesOf(ZQMaterialVariant::appBar);
  content = ev::DefaultTextStyle({.style = {.color = p.foregroundColor}, .child = std::move(content)});
  content = IconTheme::make({.color = p.foregroundColor.value_or(bar.icon)}, std::move(content));
  return ev::SizedBox({.height = kHeight,
                       .child = ev::DecoratedBox({.color = p.backgroundColor.value_or(bar.surface),
                                                  .child = ZQMaterialTheme::variant(ZQMaterialVariant::appBar, std::move(content))})});
}

}  // namespace tavrix
