// "MD workflowSelect", "MD parallelReviewers" (the page the gallery opens
// on), "MD shopTrunkOrderButton" and "MD brandsList" on the frame of the
// metadata type pages.
//
// - The workflow page's form viewers get the ids of every cached definition
//   on their record, so that they can offer the workflow's button.
// - The reviewers page provides a campaign model, in single-campaign mode
//   and without a chosen week, and answers the editor's question whether the
//   week is approved from it: the badge takes clicks as in an open week.
// - The order button page shows the add-to-cart button in the shop view.
// - The brand list page shows its value once more in the record lists'
//   brand list, made afresh from the value at every change.

#include <memory>

#include "applications/campaign/state/zq_campaign_model.h"
#include "applications/gallery/pages/zq_test_md_page.h"
#include "applications/gallery/pages/zq_test_md_samples.h"
#include "applications/gallery/zq_test_pages.h"
#include "core/json/json_blob.h"
#include "core/models/config/zq_customer_configuration.h"
#include "core/models/record_stores/files_store.h"
#include "core/models/record_stores/folders_store.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "core/models/shared/zq_small_models.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/reactive/event_bus.h"
#include "core/reactive/zq_consumer.h"
#include "core/reactive/zq_provider.h"
#include "core/types/zq_uuid_factory.h"
#include "engine/view/layout_views.h"
#include "lists/brand/zq_brand_list.h"
#include "metadata/input_types/editors/zq_review_values.h"
#include "protocol/client/client.h"
#include "protocol/messages/brand_list_items.h"
#include "protocol/records/i_database_object.h"
#include "ui/kit/common/default_locale.h"

namespace tavrix {

namespace ev = engine::view;

namespace {

using S = ZQTestMdSamples;
using Lines = ZQFormFieldDividerLines;

// ---- Workflow select ----

void withDefinitionIds(ev::BuildContext& context, const ZQTestMdEntry& entry, MetadataEditorParameters& parameters) {
  if (entry.editor || entry.viewtype) return;
  auto definitions = ZQProvider<MetadataDefinitionsStore>::maybeOf(context);
  if (definitions) parameters.entity()->metadataDefinitionIds = definitions->findIds();
}

const ZQTestMdMember kWorkflowSelect{
    .component = "ZQTestMdWorkflowSelect",
    .changeHandler = "ON_WorkflowSelectChanged",
    .editor = "zq-metadata-editor-workflow-select",
    .viewer = "zq-metadata-viewer-workflow-select",
    .form = "zq-metadata-form-workflow-select",
    .makeSettings = [](ev::BuildContext&) { return S::workflowSettings(); },
    .initialValue = &S::textDefault,
    .readValue = &S::textDefault,
    .entries = {{.label = "plain input", .editor = true, .key = ZQTestMdKey::frame, .handler = true,
                 .dividerLines = Lines::both},
                {.label = "form viewer", .key = ZQTestMdKey::frame},
                {.label = "table viewer", .viewtype = ViewType::table},
                {.label = "plain input (disabled)", .editor = true, .active = false, .key = ZQTestMdKey::frame,
                 .handler = true},
                {.label = "form viewer (disabled)", .active = false, .key = ZQTestMdKey::frame},
                {.label = "table viewer (disabled)", .active = false, .viewtype = ViewType::table}},
    .extendParameters = &withDefinitionIds,
};

// ---- Parallel reviewers ----

// Whether the campaign's current week is approved; with no week chosen it
// is not.
class CampaignApproval final : public ICampaignApproval {
 public:
  explicit CampaignApproval(std::shared_ptr<ZQCampaignModel> campaign) : campaign_(std::move(campaign)) {}
  bool isApproved() const override { return campaign_ && campaign_->isApproved(); }

 private:
  std::shared_ptr<ZQCampaignModel> campaign_;
};

std::shared_ptr<ZQCampaignModel> newCampaignModel(ev::BuildContext& context) {
  auto user = ZQProvider<ZQUserInfoModel>::maybeOf(context);
  auto files = ZQProvider<FilesStore>::maybeOf(context);
  auto busy = ZQProvider<ZQBusyModel>::maybeOf(context);
  auto configuration = ZQProvider<ZQCustomerConfiguration>::maybeOf(context);
  auto client = ZQProvider<Client>::maybeOf(context);
  auto bus = ZQProvider<EventBus>::maybeOf(context);
  return std::make_shared<ZQCampaignModel>(ZQCampaignModelServices{
      .client = client.get(),
      .bus = bus.get(),
      .busy = busy ? busy : std::make_shared<ZQBusyModel>(),
      .user = [user, files] { return user && files ? ZQCampaignUser::factsOf(*user, *files) : ZQCampaignUser{}; },
      .configuration = configuration ? configuration : std::make_shared<ZQCustomerConfiguration>(),
      .files = files,
      .folders = ZQProvider<FoldersStore>::maybeOf(context),
      .definitions = ZQProvider<MetadataDefinitionsStore>::maybeOf(context),
      .locale = [] { return DefaultLocale::defaultLocale().value_or("en_US"); },
      .newUuid = [] { return ZQUuidFactory::instance().newUuid(); },
      .forSingleCampaign = true});
}

ev::ViewPtr withCampaignModel(ev::BuildContext&, ev::ViewPtr page) {
  auto approval = ZQProvider<ICampaignApproval>::make(
      {.create = [](ev::BuildContext& context) -> std::shared_ptr<ICampaignApproval> {
         return std::make_shared<CampaignApproval>(ZQProvider<ZQCampaignModel>::maybeOf(context));
       },
       .child = std::move(page)});
  return ZQProvider<ZQCampaignModel>::make(
      {.create = &newCampaignModel, .child = std::move(approval), .disposeValue = true});
}

void disabledReviewers(ev::BuildContext&, const ZQTestMdEntry& entry, MetadataEditorParameters& parameters) {
  if (entry.editor && !entry.active) parameters.setDisabled(true);
}

const ZQTestMdMember kParallelReviewers{
    .component = "ZQTestMdParallelReviewers",
    .changeHandler = "ON_ReviewersChanged",
    .editor = "zq-metadata-editor-parallel-reviewers",
    .viewer = "zq-metadata-viewer-parallel-reviewers",
    .form = "zq-metadata-form-parallel-reviewers",
    .makeSettings = [](ev::BuildContext&) { return S::reviewersSettings(); },
    .initialValue = &S::integersDefault,
    .readValue = &S::integersDefault,
    .entries = {{.label = "plain input", .editor = true, .handler = true, .dividerLines = Lines::both},
                {.label = "viewer (table)", .viewtype = ViewType::table},
                {.label = "viewer (tile)", .viewtype = ViewType::tile},
                {.label = "plain input (disabled)", .editor = true, .active = false},
                {.label = "viewer (table, disabled)", .active = false, .viewtype = ViewType::table},
                {.label = "viewer (tile, disabled)", .active = false, .viewtype = ViewType::tile}},
    .extendParameters = &disabledReviewers,
    .around = &withCampaignModel,
};

// ---- Shop trunk order button ----

const ZQTestMdMember kShopTrunkOrderButton{
    .component = "ZQTestMdShopTrunkOrderButton",
    .changeHandler = "ON_LinkChanged",
    .editor = "zq-metadata-editor-shop-trunk-order-button",
    .viewer = "zq-metadata-viewer-shop-trunk-order-button",
    .form = "zq-metadata-form-shop-trunk-order-button",
    .makeSettings = [](ev::BuildContext&) { return S::linkSettings(); },
    .readValue = &S::textDefault,
    .entries = {{.label = "plain input", .editor = true, .key = ZQTestMdKey::frame, .handler = true,
                 .dividerLines = Lines::both},
                {.label = "viewer"},
                {.label = "shop", .viewtype = ViewType::shop},
                {.label = "plain input (disabled)", .editor = true, .active = false, .key = ZQTestMdKey::frame,
                 .handler = true},
                {.label = "viewer (disabled)", .active = false},
                {.label = "shop (disabled)", .active = false, .viewtype = ViewType::shop}},
};

// ---- Brand list ----

// A copy of the value for the brand list, which reads it once.
std::shared_ptr<JsonBlob> blobOf(const Value& value) {
  if (value.isJsonObject()) {
    return value.asJsonObject()->isMapWrapper() ? JsonBlob::fromMap(Value(value.asJsonObject()->toMap())) : nullptr;
  }
  if (value.isJsonBlob()) return JsonBlob::fromMap(Value(value.asJsonBlob()->data()));
  return value.isMap() ? JsonBlob::fromMap(value) : nullptr;
}

ev::ViewPtr brandListBox(ev::BuildContext&, ZQTestSettingsModel&) {
  auto list = ZQConsumer<ZQTestSettingsModel>({.builder = [](ev::BuildContext&, ZQTestSettingsModel& model) {
    return ZQBrandList::make({.key = ZQTestMdPage::keyOf(ZQTestMdKey::fresh, model),
                              .value = blobOf(model.value()),
                              .onTap = [](std::int64_t) {},
                              .itemHeight = 160});
  }});
  return ev::SizedBox({.width = 300, .height = 600, .child = std::move(list)});
}

const ZQTestMdMember kBrandList{
    .component = "ZQTestMdBrandList",
    .changeHandler = "ON_BrandListChanged",
    .editor = "zq-metadata-editor-brand-list",
    .viewer = "zq-metadata-viewer-brand-list",
    .form = "zq-metadata-form-brand-list",
    .makeSettings = [](ev::BuildContext&) { return S::brandListSettings(*S::brandList()); },
    .initialValue = &S::objectDefault,
    .readValue = &S::objectDefault,
    .entries = {{.label = "plain input", .editor = true, .key = ZQTestMdKey::valueHash, .handler = true,
                 .dividerLines = Lines::both},
                {.label = "viewer"},
                {.label = "plain input (disabled)", .editor = true, .active = false, .key = ZQTestMdKey::fresh},
                {.label = "viewer (disabled)", .active = false}},
    .belowSettings = &brandListBox,
};

const ZQTestPages::Registration workflowSelect("MD workflowSelect", &ZQTestMdPage::create<kWorkflowSelect>);
const ZQTestPages::Registration parallelReviewers("MD parallelReviewers", &ZQTestMdPage::create<kParallelReviewers>);
const ZQTestPages::Registration shopTrunkOrderButton("MD shopTrunkOrderButton",
                                                     &ZQTestMdPage::create<kShopTrunkOrderButton>);
const ZQTestPages::Registration brandList("MD brandsList", &ZQTestMdPage::create<kBrandList>);

}  // namespace

}  // namespace tavrix
