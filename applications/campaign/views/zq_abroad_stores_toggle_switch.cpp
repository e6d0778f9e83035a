/*
 * Shows whether stores abroad can order for the week and passes a flip of the switch to the
 * campaign model. build() takes style, texts and look from the context, and the builder inside it
 * reads the model's flag again when the model notifies. The switch keeps no state of its own.
 */
#include "applications/campaign/views/zq_abroad_stores_toggle_switch.h"

#include "applications/campaign/state/zq_campaign_model.h"
#include "core/reactive/zq_provider.h"
#include "core/text/text.h"
#include "core/translations/tavrix_text.h"
#include "engine/view/basic_views.h"
#include "engine/view/input_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/listenable_builder.h"
#include "ui/kit/material/zq_kit_colors.h"
#include "ui/kit/material/zq_material_theme.h"

namespace tavrix {

namespace ev = engine::view;

ev::ViewPtr ZQAbroadStoresToggleSwitch::make(ZQAbroadStoresToggleSwitchParams p) {
  return std::make_shared<const ZQAbroadStoresToggleSwitch>(std::move(p));
}

std::string ZQAbroadStoresToggleSwitch::label(bool on, const TavrixText& texts) {
  // The whole label is put in capitals, so a text of "on" gives "QO ABROAD ON".
  return text::toUpper("QO ABROAD " + std::string(on ? texts.on() : texts.off()));
}

ev::SwitchLook ZQAbroadStoresToggleSwitch::lookOf(ev::ColorRef primary) {
  const ev::ColorRef green = material::kGreen, white = ev::Color::rgb(0xFFFFFF);
  return {.trackOn = green,
          .thumbOn = white,
          .thumbOff = primary,
          .thumbDisabled = ev::Color::rgb(0x000000),
          .checkMark = green,
          .crossMark = white};
}

ev::ViewPtr ZQAbroadStoresToggleSwitch::row(bool on, std::function<void(bool)> onChanged, bool enabled,
                                            const ev::SwitchLook& look, const std::string& label,
                                            const ev::TextStyle& style) {
  ev::TextStyle bold = style;
  // Set on a copy, so the label is 16 and bold whatever style the caller passes.
  bold.size = 16;
  bold.weight = 700;
  return ev::Row({.children = {ev::Switch({.value = on, .onChanged = std::move(onChanged), .enabled = enabled, .look = look}),
                               ev::SizedBox({.width = 10}), ev::Text(label, bold)},
                  .crossAlign = ev::CrossAlign::Center});
}

ev::ViewPtr ZQAbroadStoresToggleSwitch::build(ev::BuildContext& context) const {
  auto model = ZQProvider<ZQCampaignModel>::maybeOf(context);
  // A style given in the params wins over the theme's; size and weight are fixed below in either
  // case.
  ev::TextStyle style = params.labelStyle ? *params.labelStyle : ZQMaterialTheme::dataOf(context).textTheme.bodyMedium;
  style.size = 16;
  style.weight = 700;
  const TavrixText& texts = TavrixText::of(context);
  const bool enabled = params.enabled;
  const ev::SwitchLook look = params.look.value_or(lookOf(ZQMaterialTheme::of(context).colors.primary));
  // The lambda captures what it needs and not this view, so it does not depend on the view's
  // lifetime. The texts are held by pointer and must outlive the builder.
  return ev::ListenableBuilder({.listenable = model, .builder = [model, style, t = &texts, enabled, look](ev::BuildContext&, const ev::ViewPtr&) {
    // Without a model the switch is drawn off and disabled.
    const bool on = model && model->abroadStoresCanOrder();
    return ev::Row({.children = {ev::SizedBox({.width = 10}),
                                 row(on, [model](bool value) { if (model) model->setAbroadStoresCanOrder(value); },
                                     enabled && model != nullptr, look, label(on, *t), style)}});
  }});
}

}  // namespace tavrix
