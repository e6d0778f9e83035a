// The stock item editor: a nested form of its four parts, each with an
// ordinary editor; and the stock item viewer editor, a placeholder.

#include <memory>
#include <optional>
#include <string>

#include "core/models/record_stores/folders_store.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/reactive/event_bus.h"
#include "core/reactive/zq_provider.h"
#include "core/tracing/zq_tracer_mixin.h"
#include "metadata/input_types/editors/zq_metadata_editors.h"
#include "metadata/input_types/editors/zq_stock_item_values.h"
#include "metadata/zq_metadata_container.h"
#include "protocol/client/client.h"
#include "protocol/records/i_database_object.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "ui/components/registry/zq_widget_factory.h"
#include "ui/scaffold/models/zq_form_field_model.h"

namespace tavrix {

namespace ev = engine::view;
using ev::ViewPtr;

namespace {

const engine::log::Logger& stockItemLogger() { return engine::log::Logger::get("ZQMetadataEditorStockItem"); }

// The stored value is unpacked into a temporary record, which a nested metadata container edits
// with its own definitions. getValue gathers the container's data and packs it into one value
// again. A null record_ marks a stored value that could not be read, and both build and getValue
// check for it first.
class StockItemEditorState final : public ZQMetadataEditorState<ZQMetadataEditorStockItem> {
 public:
  // The services are read first and may each be null. The value is unpacked next, and a failure
  // there leaves definitions_ empty and store_ null, as neither is needed for the error editor.
  void initState() override {
    const auto f = field();
    ZQTracerMixin::info(stockItemLogger(), f.entity ? f.entity->toString() : "null");
    client_ = context().maybeRead<Client>();
    bus_ = context().maybeRead<EventBus>();
    user_ = context().maybeRead<ZQUserInfoModel>();
    folders_ = context().maybeRead<FoldersStore>();
    // A stored value that is no stock item: the error editor shows it, and
    // it is given back as it is stored.
    try {
      // Signals an unreadable value by throwing. Only exceptions derived from std::exception are
      // turned into a warning here.
      record_ = ZQStockItemValue::record(f.recordValue());
    } catch (const std::exception& failure) {
      ZQTracerMixin::warning(stockItemLogger(), f.name() + ": " + failure.what());
      return;
    }
    // Needs the field to have a definition, since it is dereferenced.
    definitions_ = ZQStockItemValue::definitions(*f.definition);
    // The store needs both the client and the bus and stays null if either is missing. The user
    // model is passed on even when it is null.
    if (client_ && bus_) store_ = std::make_shared<MetadataDefinitionsStore>(*client_, *bus_, user_);
  }

  // Only the store was created by this state, so only the store is disposed. The client, the bus,
  // the user and the folders come from the context and may be in use elsewhere.
  void dispose() override {
    if (store_) store_->dispose();
  }

  ViewPtr build(ev::BuildContext& context) override {
    if (!record_) return std::make_shared<const ZQMetadataEditorDummyError>(nullptr, view().parameters());
    return withFormFieldModel(context, [this](const ZQFormFieldModel& outer) {
      // The nested form sits in the data column of the outer one, so it loses the outer label's
      // width and 20 more. With an outer width of 600 and labels of 150, the nested form gets 600
      // - 150 - 20 = 430, and its labels keep their 150.
      const double dataWidth = outer.dataWidth() - outer.labelWidth() - 20;
      // The model is kept as long as both widths are the same and replaced only when one differs,
      // so an ordinary rebuild passes on the same object. Exact comparison of the doubles works
      // because equal outer widths give equal results.
      if (!nested_ || nested_->dataWidth() != dataWidth || nested_->labelWidth() != outer.labelWidth()) {
        nested_ = std::make_shared<ZQFormFieldModel>(
            ZQFormFieldModelParams{.dataWidth = dataWidth, .labelWidth = outer.labelWidth()});
      }
      // The container works on record_ itself, with the four parts described by definitions_. The
      // mode stays "edit" even for a disabled field, as the disabled flag carries that separately.
      auto settings = std::make_shared<const ZQMetadataSettings>(
          ZQMetadataSettings{.entity = record_,
                             .metadataDefinitionsStore = store_,
                             .foldersStore = folders_,
                             .mode = ZQMetadataContainerMode::edit,
                             .viewtype = ViewType::form,
                             .disabled = field().shouldRenderDisabled(false),
                             .fakeMetadataDefinitions = definitions_,
                             // The row around the form draws the lines: its
                             // own would stand beside them, doubled.
                             .withBorders = false});
      // The provider's closure gets its own shared pointer to the model and so does not depend on
      // this state.
      auto nested = nested_;
      return ZQProvider<ZQFormFieldModel>::make(
          {.create = [nested](ev::BuildContext&) { return nested; },
           .child = ZQMetadataContainer::make({.key = containerKey_, .settings = settings})});
    });
  }

  // There are three sources, in order. An unreadable value is returned as stored. A mounted
  // container that delivers data gives the edited parts. Otherwise the record as it was unpacked
  // is packed again, for example before the first build.
  Value getValue() const override {
    if (!record_) return field().recordValue();
    auto* container = containerKey_->currentState<ZQMetadataContainerState>();
    auto data = container ? container->fetchData() : nullptr;
    return ZQStockItemValue::valueOf(data ? *data : *record_);
  }

  void setValue(const Value& value) override { ZQTracerMixin::info(stockItemLogger(), value.toString()); }

 private:
  // The only link to the nested form: getValue finds the container's state through it.
  std::shared_ptr<ev::GlobalKey> containerKey_ = std::make_shared<ev::GlobalKey>();
  std::shared_ptr<Client> client_;
  std::shared_ptr<EventBus> bus_;
  std::shared_ptr<ZQUserInfoModel> user_;
  std::shared_ptr<FoldersStore> folders_;
  std::shared_ptr<MetadataDefinitionsStore> store_;
  std::shared_ptr<IDatabaseObject> record_;
  std::vector<std::shared_ptr<TavrixMetadataDefinition>> definitions_;
  // Null until the first build with a readable record, as the widths are known only from the outer
  // form.
  std::shared_ptr<ZQFormFieldModel> nested_;
};

const ZQWidgetFactory::Registration kStockItemRegistration("zq-metadata-editor-stock-item",
                                                           metadataEditorCreate<ZQMetadataEditorStockItem>());
const ZQWidgetFactory::Registration kStockItemViewerRegistration(
    "zq-metadata-editor-stock-item-viewer", metadataEditorCreate<ZQMetadataEditorStockItemViewer>());

}  // namespace

std::unique_ptr<ev::StateBase> ZQMetadataEditorStockItem::createState() const {
  return std::make_unique<StockItemEditorState>();
}

// This view needs no state and is drawn directly. The label shows "--" whatever the field holds,
// and only the greyed look depends on the field.
ViewPtr ZQMetadataEditorStockItemViewer::build(ev::BuildContext&) const {
  const ZQMetadataEditorField f = ZQMetadataEditorField::of(*this);
  return metadataEditorLabel(f, [] { return std::string("--"); }, {}, f.shouldRenderDisabled(false));
}

}  // namespace tavrix
