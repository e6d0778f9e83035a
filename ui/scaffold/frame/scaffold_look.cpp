#include "ui/scaffold/frame/scaffold_look.h"

#include "core/reactive/zq_provider.h"
#include "engine/view/interaction_views.h"
#include "engine/view/layout_views.h"
#include "ui/kit/material/zq_dark_mode_model.h"

namespace tavrix::scaffold_look {

namespace ev = engine::view;

const ZQMaterialColors& colors() { return ZQMaterialPalette::namesOf(ZQMaterialVariant::page); }

bool isDark(ev::BuildContext& context) {
  auto model = ZQProvider<material::ZQDarkModeModel>::maybeOf(context, true);
  return model && model->isDark();
}

Color ink(ev::BuildContext& context) { return isDark(context) ? kInkOnDark : kInkOnLight; }

ev::ViewPtr horizontalLine(ev::ColorRef color) {
  return ev::SizedBox({.height = 1, .child = ev::DecoratedBox({.color = color})});
}

ev::ViewPtr verticalLine(ev::ColorRef color) {
  return ev::SizedBox({.width = 1, .child = ev::DecoratedBox({.color = color})});
}

ev::ViewPtr overScrim(std::function<void()> onTap, ev::ViewPtr panel) {
  return ev::Positioned({.left = 0,
                         .top = 0,
                         .right = 0,
                         .bottom = 0,
                         .child = ev::Stack({.children = {ev::Gesture({.child = ev::DecoratedBox({.color = kScrim}),
                                                                       .onTap = std::move(onTap)}),
                                                          std::move(panel)}})});
}

ev::ViewPtr leftPanel(double width, ev::ViewPtr child) {
  return ev::Positioned({.left = 0, .top = 0, .bottom = 0, .width = width, .child = std::move(child)});
}

ev::ViewPtr verticalDivider(ev::ColorRef color) {
  return ev::SizedBox({.width = 20,
                       .child = ev::Padding({.padding = {9.5, 10, 9.5, 10}, .child = ev::DecoratedBox({.color = color})})});
}

}  // namespace tavrix::scaffold_look
