/*
 * Assembles the placeholder for an empty list from an icon, a small text and an optional progress
 * ring. Both build methods ask the label callback for its text and then meet in picture(), which
 * stacks the parts and wraps them in the animated rings. The progress model links outside work to
 * the view: setValue stores and notifies, and two separate consumers, one for the text and one for
 * the ring, read the same model.
 */
#include "ui/kit/material/zq_empty_list_animation.h"

#include <cmath>

#include "core/extensions/color_extension.h"
#include "core/reactive/zq_consumer.h"
#include "engine/view/layout_views.h"
#include "ui/kit/material/zq_animation_wrapper.h"
#include "ui/kit/material/zq_circular_progress_indicator.h"
#include "ui/kit/material/zq_kit_colors.h"
#include "ui/kit/material/zq_label.h"
#include "ui/kit/material/zq_material_theme.h"
#include "ui/kit/material/zq_ring_animator.h"

namespace tavrix::material {

namespace ev = engine::view;

namespace {

constexpr double kProgressSize = 200;

// In the theme's muted text colour, which reads on its surfaces.
ev::ViewPtr line(ev::ColorRef ink, std::string text) {
  return ZQLabel::make({.style = ev::TextStyle{.color = ink, .size = 10},
                        .text = [text = std::move(text)] { return text; },
                        .align = ev::TextAlign::Center,
                        .viewType = ViewType::form});
}

// The progress may be null, as the search variant passes it; otherwise it comes last in the stack
// and so lies over icon and text.
ev::ViewPtr picture(ev::BuildContext& context, ev::ViewPtr icon, ev::ViewPtr text, ev::ViewPtr progress) {
  const ZQMaterialColors& colors = ZQMaterialTheme::of(context).colors;
  // The 10 high box on top balances part of the text's height below, so that centring the column
  // keeps the icon near the middle of the rings.
  auto column = ev::Column({.children = {ev::SizedBox({.height = 10}), std::move(icon), std::move(text)},
                            .crossAlign = ev::CrossAlign::Center});
  auto content = ev::Stack({.children = {ev::Center(std::move(column)), std::move(progress)}});
  return ZQAnimationWrapper::make({.child = ZQRingAnimator::make({.child = std::move(content),
                                                                  .innerColor = colors.error,
                                                                  .outerColor = colors.primary}),
                                   .kind = ZQAnimatedKind::ringAnimator});
}

ev::ViewPtr viewIcon(ViewType viewType) {
  return ZQIcon::make({.icon = ZQEmptyListAnimation::iconOf(viewType), .color = kHairline, .size = ZQEmptyListAnimation::kIconSize});
}

}  // namespace

void ZQEmptyListAnimationProgressModel::setValue(double value) {
  // The comparison is exact and nothing is clamped. Storing comes before notifying, so that
  // listeners read the new value.
  if (value == value_) return;
  value_ = value;
  notifyListeners();
}

ZQIcons ZQEmptyListAnimation::iconOf(ViewType viewType) {
  // There is no default case, so a compiler can warn about a view type that is not listed.
  switch (viewType) {
    case ViewType::list:
      return ZQIcons::viewList;
    case ViewType::orderLine:
      return ZQIcons::shoppingCart;
    case ViewType::table:
      return ZQIcons::viewTable;
    case ViewType::tile:
      return ZQIcons::viewTile;
    case ViewType::form:
    case ViewType::shop:
    case ViewType::grid:
      break;
  }
  return ZQIcons::viewUnhandled;
}

std::string ZQEmptyListAnimation::lineText(double progress, const std::string& label) {
  // Truncated, not rounded, so unfinished work never reads 100%: 0.999 gives 99% and 0.004 gives
  // 0%. Exactly 0 or 1, and values outside that range, give the label.
  if (progress > 0 && progress < 1) return std::to_string(static_cast<int>(std::trunc(progress * 100))) + "%";
  return label;
}

ev::ViewPtr ZQEmptyListAnimation::build(ev::BuildContext& context) const {
  // Calling an empty callback would throw, so without a label the text is empty.
  const std::string label = params.label ? params.label(context, 0) : std::string();
  const ev::ColorRef ink = ZQMaterialTheme::of(context).colors.onSurfaceVariant;
  // The builder keeps its own copies of label and ink because it can run after this build has
  // returned.
  auto text = ZQOptionalConsumer<ZQEmptyListAnimationProgressModel>(
      {.builder = [label, ink](ev::BuildContext&, ZQEmptyListAnimationProgressModel& model) {
         return line(ink, lineText(model.value(), label));
       },
       .placeholder = line(ink, label)});
  auto progress = ZQOptionalConsumer<ZQEmptyListAnimationProgressModel>(
      {.builder = [](ev::BuildContext&, ZQEmptyListAnimationProgressModel& model) {
        return ev::Center(ZQCircularProgressIndicator::make(
            {.color = kProgressGreen, .value = model.value(), .size = kProgressSize, .strokeWidth = 4}));
      }});
  return picture(context, viewIcon(params.viewType), std::move(text), std::move(progress));
}

ev::ViewPtr ZQEmptySearchResultAnimation::make(ZQEmptyListAnimationParams params) {
  return std::make_shared<const ZQEmptySearchResultAnimation>(std::move(params));
}

ev::ViewPtr ZQEmptySearchResultAnimation::build(ev::BuildContext& context) const {
  const std::string label = params.label ? params.label(context, 0) : std::string();
  // The magnifier's right and bottom edges 10 pixels beyond the view icon's.
  constexpr double kSearch = 72;
  // With the icon at 96 the side is 106, so the magnifier starts at 106 - 72 = 34 and ends flush
  // with the box.
  const double side = ZQEmptyListAnimation::kIconSize + 10;
  auto icons = ev::SizedBox(
      {.width = side,
       .height = side,
       .child = ev::Stack({.children = {ev::Positioned({.left = 0, .top = 0, .child = viewIcon(params.viewType)}),
                                        ev::Positioned({.left = side - kSearch,
                                                        .top = side - kSearch,
                                                        .child = ZQIcon::make({.icon = ZQIcons::search,
                                                                               .color = colorFromArgb32(0x55DC3545),
                                                                               .size = kSearch})})}})});
  return picture(context, std::move(icons), line(ZQMaterialTheme::of(context).colors.onSurfaceVariant, label), nullptr);
}

}  // namespace tavrix::material
