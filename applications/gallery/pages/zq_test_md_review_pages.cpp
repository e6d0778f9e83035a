// "MD workflowSelect", "MD parallelReviewers" (the page the gallery opens
// on), "MD shopTrunkOrderButton" and "MD brandsList" on the frame of the
// metadata type pages.
//
// - The workflow page's form viewers get the ids of every cached definition
//   on their record, so that they can offer the workflow's button.
// - The reviewers page stands in a campaign without a chosen week, and
//   answers the editor's question whether the week is approved as such a
//   campaign does (it is not): the badge takes clicks as in an open week.
// - The order button page shows the add-to-cart button in the shop view.
// - The brand list page shows its value once more in the record lists'
//   brand list, made afresh from the value at every change.

#include <memory>

#include "applications/gallery/pages/zq_test_md_page.h"
#include "applications/gallery/pages/zq_test_md_samples.h"
#include "applications/gallery/zq_test_pages.h"
#include "core/json/json_blob.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "core/reactive/zq_consumer.h"
#include "core/reactive/zq_provider.h"
#include "engine/view/layout_views.h"
#include "lists/brand/zq_brand_list.h"
#include "metadata/input_types/editors/zq_review_values.h"
#include "protocol/messages/brand_list_items.h"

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

// The campaign's answer for a campaign without a chosen week: not approved.
class CampaignApproval final : public ICampaignApproval {
 public:
  bool isApproved() const override { return false; }
};

ev::ViewPtr withCampaign(ev::BuildContext&, ev::ViewPtr page) {
  return ZQProvider<ICampaignApproval>::make(
      {.create = [](ev::BuildContext&) -> std::shared_ptr<ICampaignApproval> {
         return std::make_shared<CampaignApproval>();
       },
       .child = std::move(page)});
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
    .around = &withCampaign,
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
