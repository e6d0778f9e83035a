// The slide-outs that link metadata definitions to records, under their
// tags: the metadata connector chooses the complete set of one record's
// definitions; the batch metadata connector adds chosen definitions to, or
// removes them from, many records of one class, and may leave a file's
// thumbnails as they are (appkit/connectors/zq_connector_slideouts.h).

#include "appkit/connectors/zq_connector_slideouts.h"
#include "appkit/connectors/zq_metadata_connector_models.h"
#include "appkit/imports/zq_import_texts.h"
#include "applications/definitions/zq_definitions_texts.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "core/reactive/zq_component_tags.h"
#include "core/reactive/zq_provider.h"
#include "core/tracing/zq_tracer_mixin.h"
#include "core/translations/tavrix_text.h"
#include "engine/log/logger.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "lists/zq_record_list_labels.h"
#include "protocol/records/i_database_object.h"
#include "ui/components/registry/zq_widget_factory.h"
#include "ui/kit/material/zq_check_box.h"

namespace tavrix {

namespace ev = engine::view;
using ev::ViewPtr;

namespace {

// The definition's translated label, or its name.
std::string definitionLabel(ev::BuildContext& context, const IDatabaseObject& record, const material::ZQLocaleModel*) {
  std::string text = ZQRecordListLabels::label(context, record);
  return text.empty() ? record.name : text;
}

std::string searchLabel(ev::BuildContext& context, const IDatabaseObject& record, const ZQLocaleModelBase*) {
  return ZQRecordListLabels::label(context, record);
}

// One record: the connector's own definitions are provided to the labels.
ZQConnectorList recordList(ZQConnectorServices services, EntityClass) {
  auto list = ZQMetadataIdList::forRecord(std::move(services));
  const ZQMetadataIdList* own = list.get();
  return ZQConnectorList{.list = std::move(list), .around = [own](ViewPtr child) -> ViewPtr {
                           return ZQProvider<MetadataDefinitionsStore>::make(
                               {.create = [store = own->store()](ev::BuildContext&) { return store; },
                                .child = std::move(child)});
                         }};
}

// Many files: whether their thumbnails are rebuilt.
std::vector<ViewPtr> thumbnailsChoice(ZQBatchConnectorRun& run, const TavrixText& texts) {
  if (run.entityClass() != EntityClass::TavrixFile) return {};
  const auto& logger = engine::log::Logger::get("ZQBatchMetadataConnectorSlideout");
  return {ev::SizedBox({.width = 20}),
          material::ZQCheckBox::make({.value = run.rebuildThumbnails(),
                                      .onChanged = [&run, &logger](bool v) {
                                        ZQTracerMixin::trace(logger, "ON_RebuildMediaChanged");
                                        run.setRebuildThumbnails(v);
                                      }}),
          ev::SizedBox({.width = 10}), ev::Text(std::string(ZQImportTexts(texts).rebuildThumbnails()))};
}

const ZQConnectorLook kSingle{.loggerName = "ZQMetadataConnectorSlideout",
                              .list = recordList,
                              .label = definitionLabel,
                              .search = searchLabel,
                              .caption = ZQMetadataIdList::caption,
                              .waitsForEntries = true};

const ZQConnectorLook kBatch{
    .loggerName = "ZQBatchMetadataConnectorSlideout",
    .list = [](ZQConnectorServices services,
               EntityClass) { return ZQConnectorList{.list = ZQMetadataIdList::forBatch(std::move(services))}; },
    .label = definitionLabel,
    .search = searchLabel,
    .batchCaption = [](const TavrixText& texts) { return std::string(ZQDefinitionsTexts(texts).metadataCaption()); },
    .modeText = ZQMetadataIdList::modeText,
    .searchRow = thumbnailsChoice};

const ZQWidgetFactory::Registration kSingleRegistration(tags::kMetadataConnectorSlideout, zqConnectorSlideout(kSingle));
const ZQWidgetFactory::Registration kBatchRegistration(tags::kBatchMetadataConnectorSlideout,
                                                       zqBatchConnectorSlideout(kBatch));

}  // namespace

}  // namespace tavrix
