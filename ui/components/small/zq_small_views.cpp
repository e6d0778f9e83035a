/*
 * Implements a handful of independent views that turn their params into engine views. Most of the
 * work is choosing colours and sizes from a flag or a value at build time. The hover builder is
 * the one that keeps state between builds: pointer events change its flag, and a change triggers a
 * rebuild with the new value. The snackbar is not placed in the tree by its caller but shown
 * through a call.
 */
#include "ui/components/small/zq_small_views.h"

#include "core/extensions/color_extension.h"
#include "core/extensions/number_extension.h"
#include "engine/view/basic_views.h"
#include "engine/view/interaction_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/overlay.h"
#include "ui/kit/material/zq_animation_wrapper.h"
#include "ui/kit/material/zq_disabled.h"
#include "ui/kit/material/zq_icons.h"
#include "ui/kit/material/zq_material_theme.h"

namespace tavrix {

namespace ev = engine::view;

ev::ViewPtr components::ZQCard::build(ev::BuildContext& context) const {
  // Taken from the surrounding theme, so the card's own fill and border are not touched by the
  // restyling below, which reaches the child alone.
  const auto& colors = ZQMaterialTheme::of(context).colors;
  // What a selected card holds reads on the highlight (in the dark theme a
  // light grey): its texts and icons take the ink that reads there. The
  // child keeps its place in the tree either way, so that what it holds (a
  // field's text) outlives a change of the selection.
  ev::ViewPtr child = ZQMaterialTheme::restyled(
      [selected = params.selected](ZQMaterialStyle& style) {
        // Leaves the style as it was when not selected, while the wrapper itself stays in place.
        if (!selected) return;
        style.colors.surface = style.colors.highlight;
        style.colors.onSurface = style.colors.onHighlight;
        style.colors.icon = style.colors.onHighlight;
      },
      params.child);
  // Selection is tested first, so it hides a colour given in the params; that colour shows again
  // once the selection ends.
  auto card = ev::DecoratedBox({.color = params.selected ? colors.highlight : params.color.value_or(colors.canvas),
                                .borderColor = params.selected ? colors.primary : ev::ColorRef(colorFromArgb32(0xFFCFD8DC)),
                                .borderWidth = params.selected ? 2.0 : 1.0,
                                .radius = 5,
                                .shadow = ev::BoxShadow{.color = Color{0, 0, 0, 0.25}, .blur = 3, .dy = 1},
                                .child = std::move(child)});
  // The wrapper is there for a still card too, with its effect switched off, so the shape of the
  // tree does not depend on `animated`.
  return material::ZQAnimationWrapper::make(
      {.child = card, .enabled = params.animated, .kind = material::ZQAnimatedKind::card});
}

// Maps the value from the range 0 to maximum onto 0 to 1. It is a share and not a length; build
// multiplies it by the bar's width.
double ZQLinearProgressIndicator::fraction(double value, double maximum) {
  return DoubleExtension::mapValue(value, maximum, 0, 1);
}

ev::ViewPtr ZQLinearProgressIndicator::build(ev::BuildContext&) const {
  // With a value of 30, a maximum of 120 and a width of 200, the share is 0.25 and the filled part
  // is 50 wide.
  const double filled = fraction(params.value, params.maximum) * params.width;
  return ev::SizedBox(
      {.width = params.width,
       .height = 10,
       .child = ev::DecoratedBox({.color = params.backgroundColor.value_or(ev::ColorRef(colorFromArgb32(0xFFEAEAEA))),
                                  .child = ev::Align({.x = 0,
                                                      .y = 0.5,
                                                      .child = ev::SizedBox({.width = filled,
                                                                             .height = 10,
                                                                             .child = ev::DecoratedBox(
                                                                                 {.color = params.valueColor})})})})});
}

// Display only: no press handler is attached, so the value changes only through new params.
ev::ViewPtr ZQBooleanViewer::build(ev::BuildContext&) const {
  auto icon = material::ZQIcon::make(
      {.icon = params.value ? material::ZQIcons::checkboxChecked : material::ZQIcons::checkboxUnchecked, .size = 24});
  return ev::SizedBox({.width = 24,
                       .height = 24,
                       .child = ev::Center(material::ZQDisabled::make({.disabled = params.disabled, .child = icon}))});
}

ev::ViewPtr ZQInputError::build(ev::BuildContext&) const {
  // An empty text takes this early way out, so a form can keep the view in its tree and pass the
  // text only when there is an error.
  if (params.text.empty()) return ev::Empty();
  // White, as the form row's message: at 70 % it would not read on the red.
  return ev::Row({.children = {ev::SizedBox(
                      {.width = params.width,
                       .child = ev::DecoratedBox({.color = colorFromArgb32(0xFFDC3545),
                                                  .padding = ev::EdgeInsets::all(10),
                                                  .child = ev::Text(params.text, {.color = colorFromArgb32(0xFFFFFFFF)})})})}});
}

namespace {

// Keeps the hovered flag across rebuilds and passes it to the builder, which decides what hovering
// looks like.
class ZQHoverHandleBuilderState final : public ev::State<ZQHoverHandleBuilder> {
 public:
  ev::ViewPtr build(ev::BuildContext& context) override {
    // Without a builder there is nothing to draw, but the gesture view is still made around an
    // empty child.
    auto child = view().params.builder ? view().params.builder(context, hovered_) : ev::Empty();
    return ev::Gesture({.child = child,
                        .onPointerMove = [this](const ev::PointerEvent&) { setHovered(true); },
                        .onEnter = [this] { setHovered(true); },
                        .onExit = [this] { setHovered(false); }});
  }

 private:
  void setHovered(bool value) {
    // Pointer moves arrive in quick succession; without this comparison each one would rebuild the
    // child.
    if (value != hovered_) setState([this, value] { hovered_ = value; });
  }
  bool hovered_ = false;
};

}  // namespace

// The view's params are read afresh through view() on each build, so the state holds nothing but
// the flag.
std::unique_ptr<ev::StateBase> ZQHoverHandleBuilder::createState() const {
  return std::make_unique<ZQHoverHandleBuilderState>();
}

void ZQSnackbar::show(ev::BuildContext& context, const std::string& text, material::ZQIcons icon, Color color) {
  // One ink serves both the icon and the text, so they match on whatever colour the caller passes:
  // on white it is black, on black it is white.
  const Color on = ColorExtension::mostContrastingBlackOrWhite(color);
  ev::showToast(context, {.content = ev::DecoratedBox(
                              {.color = color,
                               .radius = 4,
                               .padding = ev::EdgeInsets::symmetric(16, 12),
                               .child = ev::Row({.children = {material::ZQIcon::make({.icon = icon, .color = on, .size = 20}),
                                                              ev::Flexible({.child = ev::Text(ev::TextParams{.text = text,
                                                                                               .style = {.color = on},
                                                                                               .wrap = true})})},
                                                 .spacing = 12,
                                                 .crossAlign = ev::CrossAlign::Center})})});
}

ev::ViewPtr ZQDebugContainer::make(ev::KeyPtr key) { return std::make_shared<const ZQDebugContainer>(std::move(key)); }

// Takes up a place in the tree without drawing anything; the key is all that it carries.
ev::ViewPtr ZQDebugContainer::build(ev::BuildContext&) const { return ev::Empty(); }

}  // namespace tavrix
