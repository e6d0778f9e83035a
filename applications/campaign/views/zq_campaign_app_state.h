/*
 * Declares the state object behind the campaign screen, together with a few helpers that its two
 * source files share. The stores and models are held in shared pointers and the view builders are
 * const-ref driven: rules and texts arrive as arguments, while filters, chosen values and view
 * type stay in members between builds. A small adapter stands between the components and the
 * campaign model, so that a shop chosen by record id reaches the model as a folder. Filters that
 * come in fours are kept in parallel arrays and addressed by one index.
 */
#pragma once

// The campaign application's state (zq_campaign_app.h): its start, settings,
// filters, commands, events, app bar, drawer and body in zq_campaign_app.cpp;
// the item list, its actions and its toolbar in zq_campaign_app_list.cpp.

#include <algorithm>

#include "applications/campaign/commands/campaign_commands.h"
#include "applications/campaign/commands/campaign_item_commands.h"
#include "applications/campaign/commands/zq_campaign_week_command.h"
#include "applications/campaign/views/zq_abroad_stores_toggle_switch.h"
#include "applications/campaign/views/zq_campaign_app.h"
#include "applications/campaign/views/zq_campaign_copy_buttons.h"
#include "applications/campaign/texts/zq_campaign_copy_texts.h"
#include "applications/campaign/state/zq_campaign_distribution_filter_model.h"
#include "applications/campaign/views/zq_campaign_item_editors.h"
#include "applications/campaign/views/zq_campaign_item_icons.h"
#include "applications/campaign/state/zq_campaign_list.h"
#include "applications/campaign/state/zq_campaign_model.h"
#include "applications/campaign/state/zq_campaign_progress.h"
#include "applications/campaign/state/zq_campaign_rules.h"
#include "applications/campaign/texts/zq_campaign_texts.h"
#include "applications/campaign/views/zq_campaign_thumbnail_preview.h"
#include "applications/campaign/views/zq_campaign_upload_dialogs.h"
#include "applications/campaign/texts/zq_campaign_uploads_texts.h"
#include "applications/campaign/views/zq_campaign_week_buttons.h"
#include "applications/campaign/views/zq_campaign_week_controls.h"
#include "applications/campaign/views/zq_campaign_week_export.h"
#include "applications/campaign/views/zq_campaign_week_selector.h"
#include "appkit/commands/zq_command_runner.h"
#include "appkit/dialogs/yes_no/zq_yes_no_dialog.h"
#include "appkit/frame/zq_application_frame.h"
#include "core/json/json_object_v2.h"
#include "core/labels/label_translations.h"
#include "core/mixins/root_context.h"
#include "core/mixins/zq_cookie_settings_mixin.h"
#include "core/mixins/zq_error_handling_mixin.h"
#include "core/models/config/zq_customer_configuration.h"
#include "core/models/lists/list_filter_object.h"
#include "core/models/record_stores/files_store.h"
#include "core/models/record_stores/folders_store.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "core/models/shared/zq_small_models.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/reactive/event_bus.h"
#include "core/reactive/i_application.h"
#include "core/reactive/zq_provider.h"
#include "core/services/file_io.h"
#include "core/text/text.h"
#include "core/tracing/zq_tracer_mixin.h"
#include "core/translations/tavrix_text.h"
#include "metadata/forms/zq_lettrix_metadata_form_context.h"
#include "metadata/input_types/editors/zq_review_values.h"
#include "ui/components/dna/zq_conditional_dna_link.h"
#include "core/types/zq_uuid_factory.h"
#include "engine/async/outcome.h"
#include "engine/log/logger.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "lists/filters/zq_list_filter_simple.h"
#include "lists/pager/zq_data_pager.h"
#include "lists/pager/zq_data_pager_limit_select.h"
#include "lists/selectors/zq_view_type_selector.h"
#include "lists/zq_record_list.h"
#include "protocol/client/client.h"
#include "protocol/messages/tavrix_campaign_uploader_info_result.h"
#include "protocol/messages/tavrix_campaign_user_order_info_result.h"
#include "protocol/messages/tavrix_storage_description_result.h"
#include "protocol/records/tavrix_customer.h"
#include "protocol/records/tavrix_file.h"
#include "protocol/records/tavrix_folder.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "ui/components/files/zq_help_dropdown.h"
#include "ui/components/registry/zq_widget_factory.h"
#include "ui/kit/common/default_locale.h"
#include "ui/kit/material/zq_disabled.h"
#include "ui/kit/material/zq_dropdown.h"
#include "ui/kit/material/zq_empty_list_animation.h"
#include "ui/kit/material/zq_icon_button.h"
#include "ui/kit/material/zq_icons.h"
#include "ui/kit/material/zq_material_theme.h"
#include "ui/scaffold/applications/zq_application_events.h"
#include "ui/scaffold/applications/zq_applications_store.h"
#include "ui/scaffold/frame/zq_application_scaffold.h"
#include "ui/scaffold/frame/zq_application_sub_toolbar.h"
#include "ui/scaffold/models/zq_scaffold_model.h"

namespace tavrix {

namespace ev = engine::view;
namespace ea = engine::async;
using ev::ViewPtr;
using Filtering = ZQListFilteringModel<TavrixFile>;

namespace campaign_app {

// Inline, like the two helpers below, because the state's code is spread over two source files
// that include this header; without it the linker would meet the same function defined twice.
inline const engine::log::Logger& appLog() { return engine::log::Logger::get("ZQCampaignApp"); }

// The definition's label in the interface's locale.
inline std::string labelOf(const TavrixMetadataDefinition& definition) {
  // The label field holds its translations as one JSON string, so it has to be resolved per locale
  // before it can be shown. When no default locale is set, en_US is used.
  return translationFromJsonString(definition.getField("label"), DefaultLocale::defaultLocale().value_or("en_US"));
}

// Works on its own copy, so the caller's string stays as it was: "ordered" comes back as
// "Ordered", and an empty text comes back empty. Only the first byte is changed. The cast to
// unsigned char is needed because std::toupper is undefined for negative values, which a plain
// char can hold for bytes outside ASCII.
inline std::string capitalised(std::string text) {
  if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  return text;
}

}  // namespace campaign_app

// What the application's components ask of the selected week: the shop
// order that the manager's shop selector clears when another shop is chosen
// (the model's user-order folder), and whether the week is approved (the
// reviewers editor then takes no reviews).
class ZQCampaignSelection final : public ZQUserOrderFolderSelection, public ICampaignApproval {
 public:
  // The adapter shares ownership of the model, so the model lives at least as long as any
  // component that still holds the adapter.
  explicit ZQCampaignSelection(std::shared_ptr<ZQCampaignModel> model) : model_(std::move(model)) {}
  // Turns the id into a folder before the model sees it. Without an id, or without a folders
  // store, the model gets nullptr, which is how the shop order is cleared. The test is on the
  // optional and not on the number, so an id of 0 is still looked up.
  ea::Future<void> setUserOrderFolder(std::optional<std::int64_t> folderId) override {
    const auto& folders = model_->services().folders;
    return model_->setUserOrderFolder(folderId && folders ? folders->findById(*folderId) : nullptr);
  }
  // Asks the model on each call instead of keeping a copy, so the answer follows the model when
  // another week is selected.
  bool isApproved() const override { return model_->isApproved(); }

 private:
  std::shared_ptr<ZQCampaignModel> model_;
};

// One instance serves the whole screen. Its methods are spread over two source files but work on
// the same members, so a change to a member's meaning has to be checked in both.
class ZQCampaignAppState final : public ev::State<ZQCampaignApp> {
 public:
  void initState() override;
  void dispose() override;
  ViewPtr build(ev::BuildContext& context) override;

 private:
  // ---- Start ----
  ea::Future<void> start();
  ea::Future<void> handlePushValue(std::string value);
  ea::Future<void> updateDistribution(std::int64_t folderId, bool forManager);

  // ---- Settings ----
  ea::Future<void> loadSettings();
  void saveSettings();

  // ---- Filters ----
  // Filter 2: the PDF items that pass the four distribution filters.
  void installPdfFilter();
  // The index names one of the four distribution filters, 0 to 3, matching the slots of
  // distribution_ and chosen_; 4 would already lie outside both arrays.
  void ON_DistributionFilter(int index, const std::string& value);
  void ON_OrderedFilter(campaign_list::OrderedFilter filter, const std::string& label);
  void ON_ReviewedFilter(campaign_list::ReviewedFilter filter);

  // ---- Commands ----
  // The question dialog of the campaign's commands.
  void runCommand(CampaignCommand command, std::vector<std::int64_t> ids, const TavrixText& texts);

  // ---- Events ----
  void EB_ApplicationDeactivated(const ZQApplicationDeactivateEvent& event);
  void EB_ApplicationPush(const ZQApplicationPushEvent& event);
  // A slide-out covers the list: the thumbnails' previews close.
  void hidePreviewsBehindSlideout();

  // ---- App bar ----
  std::vector<ViewPtr> actions(const ZQCampaignRules& rules);

  // ---- Drawer (root users) ----
  ViewPtr drawer(ev::BuildContext& context, const ZQCampaignRules& rules, const TavrixText& texts);
  void runDrawer(ZQCampaignWeekButtonKind kind);
  void closeDrawer();

  // ---- Body ----
  ViewPtr body(ev::BuildContext& context, const ZQCampaignRules& rules, const ZQCampaignTexts& t);
  // No member keeps the rules, so whoever calls these builders has to hand them on; the same holds
  // for the texts.
  ViewPtr buttonRow(const ZQCampaignRules& rules);
  ViewPtr userWidgets(const ZQCampaignRules& rules);

  // ---- The item list ----
  std::vector<std::string> listFields(std::int64_t folderId) const;
  ViewPtr itemList(ev::BuildContext& context, const ZQCampaignRules& rules, const ZQCampaignTexts& t);

  // ---- The item actions ----
  ZQIconWrapper iconWrapper(ZQItemIconKind kind) const;

  // ---- The item actions ----
  // The volatile edit's rule (managers of a published, locked week; root
  // users), else the duplicate's (forManagerRule).
  bool itemRule(bool volatileEdit) const;
  // The name and viewer type may be left out by callers that know only the item's id; they are
  // then empty strings. Both are taken by value, so they don't depend on the caller's strings
  // staying alive.
  void runItem(CampaignItemCommand command, std::int64_t id, std::string name = {}, std::string viewerType = {});
  bool forManagerRule() const;

  // ---- The list's toolbar ----
  ViewPtr toolbar(const ZQCampaignRules& rules, const ZQCampaignTexts& t);
  ViewPtr filterFace(const std::string& text, bool active);
  ViewPtr doNotOrderButton(bool busy, const ZQCampaignTexts& t);
  ViewPtr orderedDropdown(const ZQCampaignTexts& t);
  ViewPtr reviewedDropdown(bool busy, const ZQCampaignTexts& t);
  ViewPtr distributionDropdown(int index, const std::string& field, bool busy, const ZQCampaignTexts& t);

  std::unique_ptr<ZQApplicationFrame> frame_;
  ZQApplicationInfoPtr info_;
  // These shared pointers are null until they are assigned, so code that can run before that has
  // to test them.
  std::shared_ptr<Client> client_;
  std::shared_ptr<EventBus> bus_;
  std::shared_ptr<ZQUserInfoModel> user_;
  std::shared_ptr<FilesStore> files_;
  std::shared_ptr<FoldersStore> folders_;
  std::shared_ptr<MetadataDefinitionsStore> definitions_;
  std::shared_ptr<ZQApplicationsStore> applications_;
  std::shared_ptr<IApplication> application_;
  std::shared_ptr<ZQCustomerConfiguration> configuration_;
  // Made together with the state, unlike the pointers around it, so it can be handed to others
  // before anything has been loaded.
  std::shared_ptr<ZQBusyModel> busy_ = std::make_shared<ZQBusyModel>();
  std::shared_ptr<ZQCampaignWeekCommands> weekCommands_;
  std::shared_ptr<ZQCampaignModel> model_;
  std::shared_ptr<Filtering> filtering_;
  // Runs parallel to chosen_: slot 2 here and slot 2 there belong to the same filter. The models
  // start as null and the chosen values as empty strings.
  std::shared_ptr<ZQCampaignDistributionFilterModel> distribution_[4];
  std::string chosen_[4];
  std::shared_ptr<ZQCampaignItemEditorsState> editors_;
  // Holds its own reference to a campaign model. If model_ is ever replaced, this has to be made
  // anew, or components would keep asking the earlier model.
  std::shared_ptr<ZQCampaignSelection> selection_;
  ZQCookieSettingsMixin settings_;
  ViewType viewtype_ = ViewType::table;
  RecordIds filteredIds_;
  // The ordered filter leaves only its label here, whereas the reviewed filter is kept as the enum
  // value itself and starts at all.
  std::string orderedLabel_;
  campaign_list::ReviewedFilter reviewed_ = campaign_list::ReviewedFilter::all;
  // Both keys are created once per state, so every build can pass the same key rather than a fresh
  // one.
  std::shared_ptr<ev::GlobalKey> listKey_ = std::make_shared<ev::GlobalKey>();
  std::shared_ptr<ev::GlobalKey> listFilterKey_ = std::make_shared<ev::GlobalKey>();
  std::shared_ptr<material::ZQEmptyListAnimationProgressModel> emptyListProgress_ =
      std::make_shared<material::ZQEmptyListAnimationProgressModel>();
  std::unique_ptr<ZQCampaignProgress> progress_;
  // Ids of the listeners on the model and the user. They are needed again to remove those
  // listeners, so they have to be kept until then.
  ev::ListenerId modelListener_{}, userListener_{};
  // Declared last and therefore destroyed first, since members go in reverse order: the
  // subscriptions end while the models and stores above still exist. Keep it below anything a
  // subscription's callback uses.
  std::vector<ea::StreamSubscription> subscriptions_;
};

}  // namespace tavrix
