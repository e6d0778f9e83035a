/*
 * Builds three small views that each look up the ZQCampaignModel and hand it to a
 * ListenableBuilder, whose inner builder runs again when the model notifies. What does not come
 * from the model, such as text style, translations and the switch's look, is read outside that
 * inner builder and captured by it. Without a model in the tree the views still build: the switch
 * is off and disabled, the texts are empty.
 */
#include "applications/campaign/views/zq_campaign_week_controls.h"

#include "applications/campaign/views/zq_abroad_stores_toggle_switch.h"
#include "applications/campaign/state/zq_campaign_model.h"
#include "applications/campaign/texts/zq_campaign_texts.h"
#include "core/reactive/zq_provider.h"
#include "core/text/text.h"
#include "core/translations/tavrix_text.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/listenable_builder.h"
#include "protocol/records/tavrix_folder.h"
#include "ui/kit/material/zq_material_theme.h"

namespace tavrix {

namespace ev = engine::view;

std::string ZQCampaignShowArchivedWeekFoldersToggleSwitch::label(bool on, const TavrixText& texts) {
  const ZQCampaignTexts t(texts);
  return text::toUpper("Archived " + std::string(on ? t.archivedOn() : t.archivedOff()));
}

ev::ViewPtr ZQCampaignShowArchivedWeekFoldersToggleSwitch::build(ev::BuildContext& context) const {
  auto model = ZQProvider<ZQCampaignModel>::maybeOf(context);
  const ev::TextStyle style = ZQMaterialTheme::dataOf(context).textTheme.bodyMedium;
  const TavrixText& texts = TavrixText::of(context);
  const bool enabled = params.enabled;
  const ev::SwitchLook look =
      params.look.value_or(ZQAbroadStoresToggleSwitch::lookOf(ZQMaterialTheme::of(context).colors.primary));
  // The translations are captured by pointer, so the object that TavrixText::of returns has to
  // outlive this builder.
  return ev::ListenableBuilder({.listenable = model, .builder = [model, style, t = &texts, enabled, look](ev::BuildContext&, const ev::ViewPtr&) {
    const bool on = model && model->showArchivedWeekFolders();
    // The switch writes to the model and takes its position from showArchivedWeekFolders, so no
    // second copy of the state is kept here.
    return ZQAbroadStoresToggleSwitch::row(on, [model](bool value) { if (model) model->setShowArchivedWeekFolders(value); },
                                           enabled && model != nullptr, look, label(on, *t), style);
  }});
}

ev::ViewPtr ZQCampaignUserOrderStatus::build(ev::BuildContext& context) const {
  auto model = ZQProvider<ZQCampaignModel>::maybeOf(context);
  const TavrixText& texts = TavrixText::of(context);
  return ev::ListenableBuilder({.listenable = model, .builder = [model, t = &texts](ev::BuildContext&, const ev::ViewPtr&) {
    return ev::Text(model ? model->getUserOrderStatus(*t) : std::string());
  }});
}

ev::ViewPtr ZQCampaignFolderName::build(ev::BuildContext& context) const {
  auto model = ZQProvider<ZQCampaignModel>::maybeOf(context);
  const bool week = params.week;
  return ev::ListenableBuilder({.listenable = model, .builder = [model, week](ev::BuildContext&, const ev::ViewPtr&) {
    // An empty folder for the reference to bind to without a model; it fails the test below as an
    // unselected folder does, so both give an empty text.
    const ZQCampaignModel::Folder none;
    const auto& folder = !model ? none : week ? model->weekFolder() : model->yearFolder();
    return ev::Text(folder ? folder->name : std::string());
  }});
}

}  // namespace tavrix
