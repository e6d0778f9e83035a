#include "applications/definitions/zq_metadata_connector_slideouts.h"

#include <optional>

#include "appkit/connectors/zq_connector_views.h"
#include "applications/definitions/zq_definitions_texts.h"
#include "appkit/connectors/zq_metadata_connector_models.h"
#include "appkit/slideouts/zq_slideout_views.h"
#include "core/mixins/root_context.h"
#include "core/models/record_stores/customer_scoped_stores.h"
#include "core/models/record_stores/customers_store.h"
#include "core/models/record_stores/files_store.h"
#include "core/models/record_stores/folders_store.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/reactive/zq_provider.h"
#include "core/tracing/zq_tracer_mixin.h"
#include "core/translations/tavrix_text.h"
#include "engine/log/logger.h"
#include "engine/view/basic_views.h"
#include "engine/view/input_views.h"
#include "engine/view/layout_builder.h"
#include "engine/view/layout_views.h"
#include "engine/view/listenable.h"
#include "lists/filters/zq_list_filter_simple.h"
#include "lists/zq_record_list_labels.h"
#include "protocol/client/client.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "ui/components/buttons/zq_named_buttons.h"
#include "ui/components/form/zq_tavrix_form_field.h"
#include "ui/components/picklist/zq_picklist.h"
#include "ui/components/registry/zq_widget_factory.h"
#include "ui/components/small/zq_small_views.h"
#include "ui/kit/material/zq_check_box.h"
#include "ui/kit/material/zq_processing_animation.h"
#include "ui/scaffold/frame/zq_application_caption.h"
#include "ui/scaffold/frame/zq_slideout.h"

namespace tavrix {

namespace ev = engine::view;
using ev::ViewPtr;

namespace {

const engine::log::Logger& singleLogger() { return engine::log::Logger::get("ZQMetadataConnectorSlideout"); }
const engine::log::Logger& batchLogger() { return engine::log::Logger::get("ZQBatchMetadataConnectorSlideout"); }

// Room the chooser leaves for the search field and the margins (single);
// the chooser of the batch fills what the mode and search rows leave.
constexpr double kSingleRoom = 120;
constexpr double kLeastHeight = 200;

ZQConnectorServices connectorServicesOf(ev::BuildContext& context, const ZQSlideoutScope& scope) {
  return ZQConnectorServices{.client = scope.client.get(),
                             .bus = scope.bus.get(),
                             .user = scope.user,
                             .customers = context.maybeRead<CustomersStore>(),
                             .files = scope.files,
                             .folders = scope.folders,
                             .users = context.maybeRead<UsersStore>(),
                             .userGroups = context.maybeRead<UserGroupsStore>(),
                             .definitions = scope.definitions};
}

// The definition's translated label, or its name.
std::string connectorLabel(ev::BuildContext& context, const IDatabaseObject& record, const material::ZQLocaleModel*) {
  std::string text = ZQRecordListLabels::label(context, record);
  return text.empty() ? record.name : text;
}

ZQRecordItems connectorItems(const ZQConnectorRecords::Definitions& definitions) {
  return {definitions.begin(), definitions.end()};
}

ZQConnectorRecords::Definitions connectorDefinitions(const ZQRecordItems& items) {
  ZQConnectorRecords::Definitions out;
  for (const auto& item : items) {
    if (auto d = std::dynamic_pointer_cast<TavrixMetadataDefinition>(item)) out.push_back(d);
  }
  return out;
}

ZQListFilterLabelProvider searchLabels() {
  return [](ev::BuildContext& c, const IDatabaseObject& record, const ZQLocaleModelBase*) {
    return ZQRecordListLabels::label(c, record);
  };
}

// ---- One record ----

class MetadataConnectorState final : public ev::State<ZQMetadataConnectorSlideout> {
 public:
  void initState() override {
    scope_ = ZQSlideoutScope::read(context());
    info_ = view().info();
    if (!scope_.complete()) return;
    try {
      model_ = std::make_shared<ZQMetadataConnectorModel>(connectorServicesOf(context(), scope_), info_->componentId,
                                                          ZQMetadataConnectorParameters::fromText(info_->payload));
    } catch (const std::exception& e) {
      singleLogger().warning(std::string("No record to connect: ") + e.what());
      return;
    }
    listener_.listen(model_, [this] { setState(); });
    model_->start();
  }

  void dispose() override {
    listener_.reset();
    if (model_) model_->dispose();
  }

  ViewPtr build(ev::BuildContext&) override {
    if (!model_) return zqSlideoutWithoutSession(info_->componentId, scope_.bus);
    const bool busy = model_->busy();
    auto store = model_->store();
    auto content = ev::LayoutBuilder({.builder = [this](ev::BuildContext&, ev::Size size) {
      return ev::Column({.children = {ev::SizedBox({.height = 20}),
                                      search_.field(searchLabels(), guard().bind([this](ZQListFilterSimpleFilter f) {
                                        setState([&] { search_.set(std::move(f), singleLogger()); });
                                      })),
                                      ev::SizedBox({.height = 20}),
                                      ZQPicklist::make({.key = picklistKey_,
                                                        .height = std::max(kLeastHeight, size.height - kSingleRoom),
                                                        .filter = search_.filter(),
                                                        .itemsLeft = connectorItems(model_->available()),
                                                        .itemsRight = connectorItems(model_->chosen()),
                                                        .labelProviderLeft = connectorLabel,
                                                        .labelProviderRight = connectorLabel})},
                          .crossAlign = ev::CrossAlign::Stretch});
    }});
    return ZQProvider<MetadataDefinitionsStore>::make(
        {.create = [store](ev::BuildContext&) { return store; },
         .child = ZQSlideout::make(
             {.caption = zqConnectorCaption(info_->componentId),
              .content = content,
              .actions = {ev::Spacer(),
                          ZQCancelButton::make({.onPressed = [this] { ON_CancelClick(); }, .showLabel = true}),
                          ZQSaveButton::make(
                              {.onPressed = [this] { ON_SaveClick(); }, .disabled = busy, .showLabel = true})},
              .busy = busy,
              .padded = true})});
  }

 private:
  void ON_SaveClick() {
    ZQTracerMixin::trace(singleLogger(), "ON_SaveClick");
    auto* picklist = picklistKey_->currentState<ZQPicklistState>();
    if (!picklist) return;
    model_->save(connectorDefinitions(picklist->itemsRight()), TavrixText::of(context()));
  }
  void ON_CancelClick() {
    ZQTracerMixin::trace(singleLogger(), "ON_CancelClick");
    model_->close();
  }

  ZQSlideoutScope scope_;
  ZQApplicationInfoPtr info_;
  std::shared_ptr<ZQMetadataConnectorModel> model_;
  ZQConnectorSearch search_;
  std::shared_ptr<ev::GlobalKey> picklistKey_ = std::make_shared<ev::GlobalKey>();
  ev::ListenerBinding<ev::Listenable> listener_;
};

// ---- Many records ----

class BatchMetadataConnectorState final : public ev::State<ZQBatchMetadataConnectorSlideout> {
 public:
  using Mode = ZQBatchMetadataConnectorRun::Mode;

  void initState() override {
    scope_ = ZQSlideoutScope::read(context());
    info_ = view().info();
    if (!scope_.complete()) return;
    try {
      run_ = std::make_shared<ZQBatchMetadataConnectorRun>(connectorServicesOf(context(), scope_), info_->componentId,
                                                           ZQBatchMetadataConnectorParameters::fromText(info_->payload));
    } catch (const std::exception& e) {
      batchLogger().warning(std::string("No records to connect: ") + e.what());
      return;
    }
    runListener_.listen(run_, [this] { setState(); });
    storeListener_.listen(scope_.definitions, [this] { setState(); });
  }

  void dispose() override {
    runListener_.reset();
    storeListener_.reset();
    if (run_) run_->dispose();
  }

  ViewPtr build(ev::BuildContext& context) override {
    if (!run_) return zqSlideoutWithoutSession(info_->componentId, scope_.bus);
    const TavrixText& texts = TavrixText::of(context);
    const bool busy = scope_.definitions->findIds().empty();
    ViewPtr content = run_->running() ? zqConnectorProgress(run_->done(), run_->total()) : choosing(texts);
    return ZQSlideout::make(
        {.caption = zqConnectorCaption(info_->componentId),
         .content = content,
         .actions = {ev::Spacer(),
                     ZQCancelButton::make({.onPressed = [this] { ON_CancelClick(); }, .showLabel = true}),
                     ZQSaveButton::make({.onPressed = [this] { ON_SaveClick(); },
                                         .disabled = !run_->canSave(),
                                         .showLabel = true})},
         .busy = busy,
         .padded = true});
  }

 private:
  ViewPtr choosing(const TavrixText& texts) {
    const std::vector<Mode> modes{Mode::add, Mode::remove};
    std::vector<std::string> labels;
    for (Mode m : modes) labels.push_back(ZQBatchMetadataConnectorRun::modeText(m, texts));
    auto radio = ev::RadioGroup({.items = labels,
                                 .selected = run_->mode() == Mode::add ? 0 : 1,
                                 .onChanged = [this](int index) {
                                   run_->setMode(index == 1 ? Mode::remove : Mode::add);
                                 }});
    const std::string modeLabel(texts.mode());
    auto mode = ZQTavrixFormField::make({.label = [modeLabel] { return modeLabel; },
                                         .child = radio,
                                         .dividerLines = ZQFormFieldDividerLines::bottomOnly});
    std::vector<ViewPtr> searchRow{search_.field(searchLabels(), guard().bind([this](ZQListFilterSimpleFilter f) {
      setState([&] { search_.set(std::move(f), batchLogger()); });
    }))};
    if (run_->entityClass() == EntityClass::TavrixFile) {
      searchRow.push_back(ev::SizedBox({.width = 20}));
      searchRow.push_back(material::ZQCheckBox::make({.value = run_->rebuildThumbnails(), .onChanged = [this](bool v) {
                                                        ZQTracerMixin::trace(batchLogger(), "ON_RebuildMediaChanged");
                                                        run_->setRebuildThumbnails(v);
                                                      }}));
      searchRow.push_back(ev::SizedBox({.width = 10}));
      searchRow.push_back(ev::Text(std::string(ZQDefinitionsTexts(texts).rebuildThumbnails())));
    }
    auto chooser = ev::LayoutBuilder({.builder = [this](ev::BuildContext&, ev::Size size) {
      return ZQPicklist::make({.key = picklistKey_,
                               .height = std::max(kLeastHeight, size.height),
                               .filter = search_.filter(),
                               .itemsLeft = connectorItems(run_->available()),
                               .labelProviderLeft = connectorLabel,
                               .labelProviderRight = connectorLabel,
                               .onChanged = guard().bind([this] { ON_SelectionChanged(); })});
    }});
    return ev::Column({.children = {mode, ev::SizedBox({.height = 10}),
                                    ev::Row({.children = std::move(searchRow), .crossAlign = ev::CrossAlign::Center}),
                                    ev::SizedBox({.height = 20}), ev::Expanded({.child = chooser})},
                       .crossAlign = ev::CrossAlign::Stretch});
  }

  void ON_SelectionChanged() {
    auto* picklist = picklistKey_->currentState<ZQPicklistState>();
    if (!picklist) return;
    run_->setSelected(connectorDefinitions(picklist->itemsRight()));
  }
  void ON_SaveClick() {
    ZQTracerMixin::trace(batchLogger(), "ON_SaveClick");
    run_->save(TavrixText::of(context()));
  }
  void ON_CancelClick() {
    ZQTracerMixin::trace(batchLogger(), "ON_CancelClick");
    run_->cancel();
  }

  ZQSlideoutScope scope_;
  ZQApplicationInfoPtr info_;
  std::shared_ptr<ZQBatchMetadataConnectorRun> run_;
  ZQConnectorSearch search_;
  std::shared_ptr<ev::GlobalKey> picklistKey_ = std::make_shared<ev::GlobalKey>();
  ev::ListenerBinding<ev::Listenable> runListener_;
  ev::ListenerBinding<ev::Listenable> storeListener_;
};

}  // namespace

std::unique_ptr<ev::StateBase> ZQMetadataConnectorSlideout::createState() const {
  return std::make_unique<MetadataConnectorState>();
}

ZQCaptionFunction ZQMetadataConnectorSlideout::caption(ev::BuildContext&) const {
  auto parameters = ZQMetadataConnectorParameters::fromText(info()->payload);
  return captionOf([parameters] {
    try {
      return ZQMetadataConnectorModel::caption(*parameters, rootTexts());
    } catch (const std::exception& e) {
      return std::string(e.what());
    }
  });
}

std::unique_ptr<ev::StateBase> ZQBatchMetadataConnectorSlideout::createState() const {
  return std::make_unique<BatchMetadataConnectorState>();
}

ZQCaptionFunction ZQBatchMetadataConnectorSlideout::caption(ev::BuildContext&) const {
  return captionOf([] { return std::string(ZQDefinitionsTexts(rootTexts()).metadataCaption()); });
}

namespace {
const ZQWidgetFactory::Registration kSingleRegistration("zq-metadata-connector-slideout",
                                                        &ZQMetadataConnectorSlideout::create);
const ZQWidgetFactory::Registration kBatchRegistration("zq-batch-metadata-connector-slideout",
                                                       &ZQBatchMetadataConnectorSlideout::create);
}  // namespace

}  // namespace tavrix
