/*
 * Builds the buttons whose label, icon or colour follows a rule of their own, and hands the
 * drawing to shared button views. The expand and maintenance buttons go through ZQButton and so
 * follow the button style in force; the two cart buttons use the icon button directly. The flat
 * button puts together its own label, padding and press handling. Translated texts are looked up
 * during a build and passed on as callbacks.
 */
#include "ui/components/buttons/zq_action_buttons.h"

#include "core/models/service/zq_service_state_models.h"
#include "core/reactive/zq_consumer.h"
#include "core/translations/tavrix_text.h"
#include "engine/view/interaction_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/pointer_views.h"
#include "ui/components/buttons/zq_button.h"
#include "ui/kit/material/zq_icon_button.h"
#include "ui/kit/material/zq_ink_response.h"
#include "ui/kit/material/zq_kit_colors.h"
#include "ui/kit/material/zq_label.h"

namespace tavrix {

namespace ev = engine::view;
using material::ZQIcons;

namespace {

// The callback owns its string and returns a copy at each call, so it may outlive the build that
// made it. The text stays as it was then: another language shows only after a new build.
material::ZQTextCallback fixedText(std::string value) {
  return [value = std::move(value)] { return value; };
}

}  // namespace

ev::ViewPtr ZQExpandContractSlideoutButton::build(ev::BuildContext& context) const {
  const TavrixText& texts = TavrixText::of(context);
  const bool e = params.expanded;
  const std::string label = std::string(e ? texts.contract() : texts.expand());
  const std::string tooltip = std::string(e ? texts.contractWindow() : texts.expandWindow());
  // Without showLabel the label callback is empty and the button has only its icon, but the
  // tooltip still names the action. Label, tooltip and icon all name what a press will do, so an
  // expanded slide-out offers to contract.
  return ZQButton::make({.onPressed = params.onPressed,
                         .label = params.showLabel ? fixedText(label) : nullptr,
                         .tooltip = fixedText(tooltip),
                         .color = material::kGreen,
                         .icon = e ? ZQIcons::contract : ZQIcons::expand,
                         .disabled = params.disabled});
}

ev::ViewPtr ZQMaintenanceButton::build(ev::BuildContext&) const {
  // The builder gets its own copy of the parameters, since it can run again after this call has
  // returned.
  auto p = params;
  return ZQConsumer<ZQMaintenanceModel>({.builder = [p](ev::BuildContext& context, ZQMaintenanceModel& model) {
    const TavrixText& texts = TavrixText::of(context);
    // While maintenance is on, the button offers to stop it, in green; while it is off, to start
    // it, in red.
    const bool on = model.maintenance();
    const std::string label = std::string(on ? texts.stopMaintenanceLabel() : texts.startMaintenanceLabel());
    const std::string tooltip(on ? texts.releaseTheSystemFromMaintenance() : texts.setTheSystemInMaintenance());
    return ZQButton::make({.onPressed = p.onPressed,
                           .label = fixedText(label),
                           .tooltip = fixedText(tooltip),
                           .color = on ? material::kGreen : material::kRed,
                           .icon = ZQIcons::warningDiap,
                           .disabled = p.disabled});
  }});
}

ev::ViewPtr ZQPlaceOrderButton::build(ev::BuildContext& context) const {
  const std::string label = std::string(TavrixText::of(context).placeOrderLabel());
  // The green goes to the icon button as it is, without the adjustment for contrast that ZQButton
  // makes. One text serves as both label and tooltip.
  return material::ZQIconButton::make({.onPressed = params.onPressed,
                                       .icon = ZQIcons::shoppingCart,
                                       .label = fixedText(label),
                                       .tooltip = fixedText(label),
                                       .color = ev::ColorRef(material::kGreen),
                                       .disabled = params.disabled,
                                       .upperCase = true});
}

ev::ViewPtr ZQShopCartIconButton::build(ev::BuildContext& context) const {
  return material::ZQIconButton::make({.onPressed = params.onPressed,
                                       .icon = ZQIcons::shoppingCart,
                                       .label = params.label,
                                       .tooltip = fixedText(std::string(TavrixText::of(context).shopCart())),
                                       .upperCase = true});
}

ev::ViewPtr ZQFlatButton::build(ev::BuildContext&) const {
  ev::TextStyle style{.italic = params.italic};
  // Without a font size the style keeps its own default.
  if (params.fontSize) style.size = *params.fontSize;
  // Keyed by the flag, so that a change draws the label anew.
  auto label = material::ZQLabel::make({.key = ev::key(params.disabled ? "disabled" : "enabled"),
                                        .style = style,
                                        .text = params.label,
                                        .tooltip = params.tooltip,
                                        .disabled = params.disabled,
                                        .upperCase = params.upperCase});
  auto body = ev::SizedBox({.child = ev::Padding({.padding = params.padding.value_or(ev::EdgeInsets{}), .child = label}),
                            .minWidth = 5,
                            .minHeight = 3});
  // A disabled button returns here, before the ink response is added, so its onPressed is never
  // attached. When enabled, a missing onPressed is replaced by an empty function, so a press does
  // nothing.
  if (params.disabled) return ev::Cursor({.shape = ev::CursorShape::Default, .child = body});
  // Tab reaches it and Enter or Space presses it, as a click does.
  return material::ZQInkResponse::make({.onPressed = params.onPressed ? params.onPressed : [] {}, .child = body});
}

}  // namespace tavrix
