#include "ui/scaffold/frame/zq_app_bar.h"

#include "engine/view/default_text_style.h"
#include "engine/view/layout_views.h"
#include "ui/kit/common/zq_theme_scope.h"
#include "ui/kit/icons/icon_theme.h"
#include "ui/kit/material/zq_material_theme.h"

namespace tavrix {

namespace ev = engine::view;

namespace {

// Its child with the kit's standard button metrics: every button shows its
// icon beside its label, with the standard gap and no minimum size.
class StandardButtons final : public ev::StatelessView {
 public:
  explicit StandardButtons(ev::ViewPtr child) : child(std::move(child)) {}
  ev::ViewPtr build(ev::BuildContext& context) const override {
    auto style = std::make_shared<ZQMaterialStyle>(ZQMaterialTheme::of(context));
    style->button = ZQMaterialButtonMetrics{};
    return ZQThemeScope<ZQMaterialStyle>::make(std::move(style), child);
  }
  const ev::ViewPtr child;
};

}  // namespace

ev::ViewPtr ZQAppBar::make(ZQAppBarParams p) { return std::make_shared<const ZQAppBar>(std::move(p)); }

ev::ViewPtr ZQAppBar::build(ev::BuildContext&) const {
  const auto& p = params;
  std::vector<ev::ViewPtr> row{p.leading,
                               ev::SizedBox({.width = p.titleSpacing.value_or(kTitleSpacing)}),
                               ev::Expanded({.child = ev::Align({.x = 0, .y = 0.5, .child = p.title ? p.title : ev::Empty()})})};
  // The actions' buttons show their icons beside their labels, with the
  // kit's standard gap and no minimum size, whatever the theme sets.
  for (const auto& action : p.actions) {
    row.push_back(std::make_shared<const StandardButtons>(action));
  }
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
