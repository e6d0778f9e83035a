#include "ui/scaffold/frame/zq_app_bar.h"

#include "engine/view/layout_views.h"
#include "ui/scaffold/frame/scaffold_look.h"

namespace tavrix {

namespace ev = engine::view;

ev::ViewPtr ZQAppBar::make(ZQAppBarParams p) { return std::make_shared<const ZQAppBar>(std::move(p)); }

ev::ViewPtr ZQAppBar::build(ev::BuildContext&) const {
  const auto& p = params;
  std::vector<ev::ViewPtr> row{p.leading,
                               ev::SizedBox({.width = p.titleSpacing.value_or(kTitleSpacing)}),
                               ev::Expanded({.child = ev::Align({.x = 0, .y = 0.5, .child = p.title ? p.title : ev::Empty()})})};
  row.insert(row.end(), p.actions.begin(), p.actions.end());
  return ev::SizedBox({.height = kHeight,
                       .child = ev::DecoratedBox({.color = p.backgroundColor.value_or(scaffold_look::colors().appBarBackground),
                                                  .child = ev::Row({.children = std::move(row),
                                                                    .crossAlign = ev::CrossAlign::Center})})});
}

}  // namespace tavrix
