#include "ui/kit/shell/zq_scaffold.h"

#include <string>

#include "core/reactive/zq_consumer.h"
#include "core/reactive/zq_provider.h"
#include "engine/view/key.h"
#include "engine/view/layout_views.h"
#include "ui/kit/shell/zq_divider.h"
#include "ui/kit/shell/zq_scaffold_model.h"
#include "ui/kit/shell/zq_shell_theme.h"

namespace tavrix::shell {

namespace view = engine::view;

view::ViewPtr ZQScaffold::build(view::BuildContext& context) const {
  // Throws the not-found failure before anything is shown.
  ZQProvider<ZQScaffoldModel>::of(context);
  // The content below a nested copy of the enclosing model; made once, kept
  // across rebuilds, disposed with the frame.
  view::ViewPtr body = ZQProvider<ZQScaffoldModel>::make({
      .create = [](view::BuildContext& provider) { return ZQProvider<ZQScaffoldModel>::of(provider).copyWith(); },
      .child = params.child,
      .disposeValue = true,
  });
  return ZQConsumer<ZQScaffoldModel>({.builder = [headers = params.headers, body](view::BuildContext& inner,
                                                                                       ZQScaffoldModel& model) {
    const ZQShellColors& colors = ZQShellTheme::of(inner).colors;
    const double margin = model.rootScaffold() && model.fixedDrawer() ? model.drawerWidth() : 0;
    std::vector<view::ViewPtr> rows = headers;
    rows.push_back(ZQDivider::make());
    rows.push_back(view::Expanded({.child = body}));
    return view::DecoratedBox({
        .color = colors.background,
        .padding = {margin, 0, 0, 0},
        .child = view::Column({.key = view::key(std::string("scaffold-") + (model.rootScaffold() ? "true" : "false")),
                               .children = std::move(rows)}),
    });
  }});
}

}  // namespace tavrix::shell
