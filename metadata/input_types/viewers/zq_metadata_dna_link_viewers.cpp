/*
 * Draws links to DNA records: a single link through a state object that owns a ZQDnaLinkModel, and
 * a list of links by building one single-link viewer per element. The state hands the model the
 * link's text, reads the model's value in build and redraws when the model notifies. The list
 * viewer keeps no state: it wraps each link in a small record of its own, so the single viewer
 * reads it like any other field. In a table the list asks its children for the file name alone.
 */
#include "metadata/input_types/viewers/zq_metadata_dna_link_viewers.h"

#include "core/json/json_object_v2.h"
#include "core/json/value_checks.h"
#include "core/models/config/zq_customer_configuration.h"
#include "core/models/record_stores/files_store.h"
#include "core/models/record_stores/folders_store.h"
#include "core/models/shared/app_helpers.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/reactive/zq_provider.h"
#include "core/values/record_ids.h"
#include "engine/async/scheduler.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "metadata/input_types/viewers/zq_dna_link_model.h"
#include "protocol/client/client.h"
#include "protocol/records/tavrix_dummy_record.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "ui/components/registry/zq_widget_factory.h"

namespace tavrix {

namespace ev = engine::view;

namespace dna_link_viewers {
namespace {

// The text of the stored link; a list or an object names no single shop.
std::string linkText(const ZQMetadataViewerDnaLink& viewer) {
  const Value stored = viewer.storedValue();
  if (stored.isList() || stored.isMapLike()) return "--";
  return viewer.valueText("--");
}

// Keeps one model across updates of the view. initState sets model_, so the other methods use it
// without a null check; it is replaced only when the table's name-only mode changes.
class ZQMetadataViewerDnaLinkState final : public ev::State<ZQMetadataViewerDnaLink> {
 public:
  // A path the stores can give is shown by the first build.
  void initState() override { makeModel(); }

  // The name-only mode is given to the model when it is made, so a change of mode needs a new
  // model. makeModel also resolves the current value, which is why that branch returns without
  // comparing the texts.
  void didUpdateView(const ZQMetadataViewerDnaLink& oldView) override {
    std::string value = linkText(view());
    const bool nameOnly = tableNameOnly();
    if (nameOnly != (oldView.nameOnly() && oldView.shownAs() == ViewType::table)) {
      // Another text of the same link.
      model_->dispose();
      makeModel();
      return;
    }
    // Texts are compared, so an update that only changes dimming asks for nothing.
    if (linkText(oldView) == value) return;
    // After the build pass that brought the new value.
    engine::async::scheduleMicrotask(guard().bind([this, value] { model_->resolve(view().record(), value); }));
  }

  void dispose() override { model_->dispose(); }

  ev::ViewPtr build(ev::BuildContext&) override {
    const auto& v = view();
    const std::string& value = model_->value();
    if (tableNameOnly()) return viewer_views::valueLabel(value, v.dimmed());
    // A value that is itself still a link, such as "412", is no readable path and is shown as
    // "--". The name-only mode has already returned above and does not pass this check.
    if (isRecordId(Value(value)) || isDnaLink(value) || value == "0") return viewer_views::plainText("--", v.dimmed());
    return viewer_views::valueLabel(value, v.dimmed() || !model_->active());
  }

 private:
  bool tableNameOnly() const { return view().nameOnly() && view().shownAs() == ViewType::table; }

  // The services are read once for each model. Without a customer configuration the branch name is
  // looked up under "filiaalnaam".
  void makeModel() {
    auto& c = context();
    auto configuration = c.maybeRead<ZQCustomerConfiguration>();
    model_ = std::make_shared<ZQDnaLinkModel>(
        ZQDnaLinkServices{.client = c.maybeRead<Client>(),
                          .cache = c.maybeRead<SimpleCaching>(),
                          .user = c.maybeRead<ZQUserInfoModel>(),
                          .files = c.maybeRead<FilesStore>(),
                          .folders = c.maybeRead<FoldersStore>(),
                          .branchField = configuration ? configuration->metaDnaFiliaalnaam() : "filiaalnaam"},
        tableNameOnly());
    // Resolving comes before listening: a path the stores give at once is already in the model
    // when build reads it, and needs no setState while the state is still being set up. Later
    // answers arrive through the listener.
    model_->resolve(view().record(), linkText(view()));
    model_->addListener(guard().bind([this] { setState(); }));
  }

  std::shared_ptr<ZQDnaLinkModel> model_;
};

}  // namespace
}  // namespace dna_link_viewers

ZQMetadataViewerDnaLink::ZQMetadataViewerDnaLink(ev::KeyPtr key, MetadataViewerParameters parameters, bool nameOnly)
    : StatefulView(std::move(key)), ZQMetadataViewer(std::move(parameters)), nameOnly_(nameOnly) {}

std::unique_ptr<ev::StateBase> ZQMetadataViewerDnaLink::createState() const {
  return std::make_unique<dna_link_viewers::ZQMetadataViewerDnaLinkState>();
}

ZQMetadataViewerDnaLinks::ZQMetadataViewerDnaLinks(ev::KeyPtr key, MetadataViewerParameters parameters)
    : StatelessView(std::move(key)), ZQMetadataViewer(std::move(parameters)) {}

ev::ViewPtr ZQMetadataViewerDnaLinks::build(ev::BuildContext&) const {
  const bool dim = dimmed();
  const bool table = shownAs() == ViewType::table;
  // A list as the record holds it, or the JSON text of one.
  const Value value = storedValue();
  // Stays null for an empty field and for text that is no JSON array, such as "Poster"; both then
  // end as "--", just like an empty list.
  ValueListPtr elements;
  if (value.isList()) {
    elements = value.asList();
  } else if (!value.isNull() && looksLikeJsonArray(value.toString())) {
    elements = JsonObjectV2::fromJsonString(value.toString())->toList();
  }
  std::vector<ev::ViewPtr> items;
  if (elements) {
    for (const Value& element : elements->items) {
      // A number such as 412 can be a link as a record id; only strings are tested as DNA links,
      // since asString needs one. Any other element becomes a plain label in the same place.
      const bool link = isRecordId(element) || (element.isString() && isDnaLink(element.asString()));
      if (!link) {
        items.push_back(viewer_views::valueLabel(element.toString(), dim));
        continue;
      }
      // The element's own record and definition, named "item".
      auto record = IDatabaseObject::forClass(EntityClass::TavrixDummyRecord);
      // The field name set here and the definition's name below must be the same, because the
      // single viewer finds its value through the two together.
      record->setField("item", element);
      auto definition = IDatabaseObject::forClass<TavrixMetadataDefinition>(EntityClass::TavrixMetadataDefinition);
      definition->name = "item";
      MetadataViewerParameters parameters;
      parameters.setDisabled(dim);
      parameters.setEntity(record);
      parameters.setMetadataDefinition(definition);
      // The child shows the name alone only when it has both the table view type and nameOnly, so
      // the two are passed together.
      if (table) parameters.setViewtype(ViewType::table);
      items.push_back(std::make_shared<const ZQMetadataViewerDnaLink>(nullptr, std::move(parameters), table));
    }
  }
  if (items.empty()) return viewer_views::plainText("--", dim);
  if (!table) return ev::Column({.children = std::move(items), .crossAlign = ev::CrossAlign::Start});
  std::vector<ev::ViewPtr> row;
  // The separator goes before each item but the first: two links give three children, the link, ",
  // " and the link.
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) row.push_back(ev::Text(", "));
    row.push_back(std::move(items[i]));
  }
  return ev::Row({.children = std::move(row), .crossAlign = ev::CrossAlign::Start});
}

namespace dna_link_viewers {
namespace {

// The third constructor argument is left out, so nameOnly is false: a field with a single link
// shows its full path even in a table.
const ZQWidgetFactory::Registration dnaLink(
    "zq-metadata-viewer-dna-link", [](const ev::KeyPtr& key, const ValueMapPtr& parameters) -> ev::ViewPtr {
      return std::make_shared<const ZQMetadataViewerDnaLink>(key, MetadataViewerParameters::fromMap(parameters));
    });
const ZQWidgetFactory::Registration dnaLinks("zq-metadata-viewer-dna-links",
                                             metadataViewerCreate<ZQMetadataViewerDnaLinks>());

}  // namespace
}  // namespace dna_link_viewers

}  // namespace tavrix
