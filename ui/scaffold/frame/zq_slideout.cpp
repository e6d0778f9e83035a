#include "ui/scaffold/frame/zq_slideout.h"

#include <vector>

#include "core/reactive/zq_consumer.h"
#include "core/reactive/zq_provider.h"
#include "engine/view/basic_views.h"
#include "engine/view/input_views.h"
#include "engine/view/interaction_views.h"
#include "engine/view/key_bindings.h"
#include "engine/view/layout_builder.h"
#include "engine/view/layout_views.h"
#include "engine/view/scroll_view.h"
#include "ui/scaffold/applications/zq_applications_store.h"
#include "ui/scaffold/frame/scaffold_look.h"
#include "ui/scaffold/models/zq_form_field_model.h"
#include "ui/scaffold/models/zq_scaffold_model.h"

namespace tavrix {

namespace ev = engine::view;
using ev::ViewPtr;

ZQSlideoutWidths zqSlideoutWidths(double windowWidth, const ZQScaffoldModel& scaffold, const ZQFormFieldModel& form) {
  const double drawer = scaffold.fixedDrawer() ? scaffold.drawerWidth() : 0;
  const double normal = scaffold.fullWidthSlideout() ? windowWidth - drawer : form.slideoutWidth();
  return {normal, windowWidth - drawer - normal};
}

namespace {

// The header's gap where the tab container's close button would be.
bool leavesRoomForClose(ev::BuildContext& context, const ZQScaffoldModel& scaffold) {
  auto store = ZQProvider<ZQApplicationsStore>::maybeOf(context);
  return store && store->hasItems() && store->activeHasNoSlideout() && scaffold.showTabs() && !scaffold.fixedDrawer();
}

ViewPtr header(const ZQSlideoutParams& p, bool roomForClose) {
  if (!p.caption) return nullptr;
  return ev::SizedBox(
      {.height = ZQSlideout::kHeaderHeight,
       .child = ev::DecoratedBox({.color = scaffold_look::colors().secondary,
                                  .padding = ev::EdgeInsets::symmetric(20, 0),
                                  .child = ev::Row({.children = {ev::Expanded({.child = p.caption}),
                                                                 roomForClose ? ev::SizedBox({.width = 44}) : nullptr}})})});
}

ViewPtr body(const ZQSlideoutParams& p) {
  const double side = p.padded ? 20 : 0;
  ViewPtr content = p.content ? p.content : ev::Empty();
  if (p.busy || !p.scrollable) {
    return ev::Padding({.padding = {side, 0, side, 0},
                        .child = p.busy ? ev::Center(ev::Spinner({.size = 24})) : content});
  }
  return ev::ScrollView({.child = ev::Padding({.padding = {side, 0, side, side}, .child = content})});
}

ViewPtr footer(const ZQSlideoutParams& p) {
  if (p.actions.empty()) return nullptr;
  return ev::SizedBox({.height = ZQSlideout::kFooterHeight,
                       .child = ev::DecoratedBox({.color = scaffold_look::colors().tertiaryContainer,
                                                  .padding = ev::EdgeInsets::symmetric(20, 0),
                                                  .child = ev::Row({.children = p.actions,
                                                                    .spacing = 20,
                                                                    .mainAlign = ev::MainAlign::End,
                                                                    .crossAlign = ev::CrossAlign::Center})})});
}

// The panel: a line on each side, the header, body and footer between.
ViewPtr panel(const ZQSlideoutParams& p, bool roomForClose) {
  auto column = ev::Column({.children = {header(p, roomForClose), ev::Expanded({.child = body(p)}), footer(p)}});
  return ev::Row({.children = {scaffold_look::verticalLine(scaffold_look::kLine),
                               ev::Expanded({.child = ev::DecoratedBox({.color = scaffold_look::colors().canvas, .child = column})}),
                               scaffold_look::verticalLine(scaffold_look::kLine)}});
}

}  // namespace

ViewPtr ZQSlideout::build(ev::BuildContext&) const {
  const ZQSlideoutParams p = params;
  return ZQConsumer<ZQScaffoldModel>({.builder = [p](ev::BuildContext& context, ZQScaffoldModel&) -> ViewPtr {
    auto scaffold = ZQProvider<ZQScaffoldModel>::maybeOf(context);
    auto form = ZQProvider<ZQFormFieldModel>::maybeOf(context);
    if (!form) form = std::make_shared<ZQFormFieldModel>();
    const bool roomForClose = leavesRoomForClose(context, *scaffold);
    return ev::LayoutBuilder({.builder = [p, scaffold, form, roomForClose](ev::BuildContext&, ev::Size size) -> ViewPtr {
      // The slide-out area spans the content area, which begins beside a
      // fixed drawer and ends at the window's right edge.
      const auto widths = zqSlideoutWidths(size.width + scaffold->scaffoldOffset(), *scaffold, *form);
      ViewPtr shown = ev::SizedBox({.width = widths.normal, .child = panel(p, roomForClose)});
      // The bindings stand around the panel whether or not Escape does
      // anything now: a panel whose Escape comes and goes with its busy
      // state keeps its views (and what they hold, a file chooser's answer
      // on its way) rather than being built anew in another place.
      std::vector<ev::KeyBinding> bindings;
      if (p.onEscape) bindings.push_back({"Escape", p.onEscape});
      shown = ev::KeyBindings({.bindings = std::move(bindings), .child = shown});
      if (scaffold->modalSlideout()) {
        // Takes the clicks beside the panel, so that they close nothing. It
        // fills what the panel leaves (the modal width when the panel's
        // content fits in it) and asks for no width of its own: a width
        // taken from the size given here would grow the row with a panel
        // whose content asks for more, and so the size given, without end.
        auto cover = ev::Expanded({.child = ev::Gesture({.child = ev::Empty(), .onTap = [] {}})});
        return ev::Row({.key = ev::key("modal"), .children = {cover, shown}});
      }
      return ev::Row({.key = ev::key("normal"), .children = {ev::Spacer(), shown}});
    }});
  }});
}

}  // namespace tavrix
