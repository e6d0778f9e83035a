#include "ui/scaffold/frame/zq_scaffold.h"

#include "core/reactive/zq_consumer.h"
#include "core/reactive/zq_provider.h"
#include "engine/view/interaction_views.h"
#include "engine/view/key_bindings.h"
#include "engine/view/layout_views.h"
#include "ui/scaffold/frame/scaffold_look.h"
#include "ui/scaffold/models/zq_scaffold_model.h"

namespace tavrix {

namespace ev = engine::view;
using ev::ViewPtr;

std::unique_ptr<ev::StateBase> ZQScaffold::createState() const { return std::make_unique<ZQScaffoldState>(); }

void ZQScaffoldState::initState() {
  if (!view().params.openDrawerAtStart) return;
  // On the next turn, then a second later, while still shown.
  opening_ = engine::async::Timer::run(engine::async::Millis(0), guard().bind([this] {
    setState({});
    opening_ = engine::async::Timer::run(ZQScaffold::kOpenDrawerDelay, guard().bind([this] {
      if (!drawerOpen_ && view().params.drawer) ON_DrawerChanged(true);
    }));
  }));
}

void ZQScaffoldState::ON_DrawerChanged(bool open) {
  if (open == drawerOpen_) return;
  setState([&] { drawerOpen_ = open; });
  if (auto model = ZQProvider<ZQScaffoldModel>::maybeOf(context())) model->setIsDrawerOpen(open);
}

ViewPtr ZQScaffoldState::build(ev::BuildContext&) {
  return ZQConsumer<ZQScaffoldModel>({.builder = [this](ev::BuildContext&, ZQScaffoldModel& model) -> ViewPtr {
    const auto& p = view().params;
    const bool fixed = model.fixedDrawer();
    ViewPtr sliding;
    if (!fixed && drawerOpen_ && p.drawer) {
      // Escape closes it as a click beside it does.
      auto close = [this] { ON_DrawerChanged(false); };
      sliding = scaffold_look::overScrim(
          close, scaffold_look::leftPanel(model.drawerWidth(),
                                          ev::KeyBindings({.bindings = {{"Escape", close}}, .child = p.drawer})));
    }
    // The bar and the body keep their place whether the drawer is fixed or
    // not, so that their states survive the switch. The body lies on the
    // theme's scaffold background, on which the theme's text colours (the
    // footer's, say) read in light and dark alike.
    auto normal = ev::Positioned(
        {.left = model.scaffoldOffset(),
         .top = 0,
         .right = 0,
         .bottom = 0,
         .child = ev::Stack({.children = {ev::DecoratedBox({.color = scaffold_look::colors().scaffoldBackground,
                                                            .child = ev::Column({.children = {ev::Focus({.child = p.appBar, .focusNode = barFocus_}),
                                                                                              ev::Expanded({.child = p.body ? p.body : ev::Empty()})}})}),
                                          sliding}})});
    ViewPtr fixedDrawer;
    if (fixed && p.drawer) {
      fixedDrawer = scaffold_look::leftPanel(model.drawerWidth(), p.drawer);
    }
    return ev::Stack({.children = {normal, fixedDrawer}});
  }});
}

}  // namespace tavrix
