// The metadata engine's pages of the demonstration window, signed in to the
// fake service as its demo user with the development service's demo content
// (the shop record 0412 under "DNA", its definitions, label document and
// media files; the print template "alle-velden.pdf" with a field of every
// input type that has an editor):
//   metadata_demo --section metadata-form        the shop record as a plain form
//   metadata_demo --section metadata-tabs        as DNA key tabs, one section red
//   metadata_demo --section metadata-media       its media tab
//   metadata_demo --section metadata-views       as list, tile, shop tile and editing order line
//   metadata_demo --section metadata-edit        the template's fields in their editors, and a
//                                                switch that draws the form disabled
//   metadata_demo --section metadata-edit-stored the same over the stored values a test sets
//   metadata_demo --section metadata-edit-modes  the text input's password, identifier and JSON
//                                                modes, and the approval lock of a folder
// and the record of the folder "Demo" with a field of every input type and
// the system fields, beside the same record without values and disabled:
//   metadata_demo --section metadata-viewers        as forms
//   metadata_demo --section metadata-viewers-table  as rows of a drawn table

#include "tests/metadata/demo/metadata_demo.h"

#include <memory>
#include <tuple>

#include "core/models/config/zq_base_callback_providers.h"
#include "core/models/config/zq_customer_configuration.h"
#include "core/models/record_stores/customer_scoped_stores.h"
#include "core/models/record_stores/files_store.h"
#include "core/models/record_stores/folders_store.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "core/models/shared/app_helpers.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/events/app_events.h"
#include "core/formatters/zq_formatters_mixin.h"
#include "core/json/json_blob.h"
#include "core/json/json_object_v2.h"
#include "core/labels/label_translations.h"
#include "core/reactive/event_bus.h"
#include "core/reactive/i_widget_factory.h"
#include "core/reactive/zq_provider.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/table_model.h"
#include "engine/view/table_view.h"
#include "metadata/input_types/i_metadata_components.h"
#include "metadata/zq_metadata_container.h"
#include "metadata/zq_metadata_renderer.h"
#include "metadata/zq_metadata_tab_media.h"
#include "protocol/client/client.h"
#include "protocol/messages/tavrix_validation_error.h"
#include "protocol/messages/tavrix_validation_result.h"
#include "protocol/records/tavrix_dummy_record.h"
#include "protocol/records/tavrix_file.h"
#include "protocol/records/tavrix_folder.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "protocol/records/tavrix_shop_cart_item.h"
#include "tests/support/fake_service/fake_storage.h"
#include "tests/support/fake_store/fake_demo_content.h"
#include "tests/support/fake_store/fake_record_store.h"
#include "tests/ui/components/demo/components_demo.h"
#include "tests/ui/components/demo/signed_in_scope.h"
#include "ui/components/form/zq_tavrix_form_field.h"
#include "ui/components/registry/zq_widget_factory.h"
#include "ui/kit/common/default_locale.h"
#include "ui/kit/material/zq_material_theme.h"
#include "ui/scaffold/models/zq_form_field_model.h"

namespace demo {
namespace {

namespace ev = engine::view;
using namespace tavrix;

// The lambda runs on the first call only, so the demo content is seeded once per process and every
// later call returns the same ids by reference. Pages can therefore call this freely while they
// build, and none of them seeds a second set of records.
const fake::FakeDemoContent& content() {
  static const fake::FakeDemoContent seeded = [] {
    auto& records = frame().records();
    const auto customers = records.records("TavrixCustomer");
    // The content belongs to whichever customer stands first in the fake store at that first call.
    // With no customer there the id is 0, and a customer added later does not change what was
    // seeded.
    const std::int64_t customerId = customers.empty() ? 0 : customers.front()["id"].get<std::int64_t>();
    return fake::seedDemoContent(records, frame().storage(), customerId);
  }();
  return seeded;
}

// The records the pages show.
struct DemoRecords {
  // The pointers start out null and loadRecords fills them one after another. Code that
  // dereferences one itself, as the stored-values page does, has to check it first.
  std::shared_ptr<TavrixFile> shop;
  std::shared_ptr<TavrixFile> everyType;
  std::shared_ptr<TavrixFile> empty;
  // The print template with a field of every input type that has an editor.
  std::shared_ptr<TavrixFile> showcase;
};

// The signed-in session's stores, loaded as the file system application
// would have loaded them for the records.
engine::async::Future<void> loadRecords(SignedInStores s, std::shared_ptr<DemoRecords> records) {
  // The folder, the users and the example folder are awaited before any file is fetched, so they
  // have been asked for and answered by the time the first record is assigned.
  auto folder = s.folders->fetchById(Value(content().dnaFolderId));
  co_await folder;
  auto users = s.users->fetch();
  co_await users;
  auto examples = s.folders->fetchById(Value(content().showcaseFolderId));
  co_await examples;
  // Each id is paired with the address of the slot its record goes into, so a new record needs a
  // field in DemoRecords and one more pair here. The addresses stay valid because the coroutine
  // holds the owner of the slots. The files are fetched in turn, not at once.
  for (auto [id, record] : {std::pair{content().shopFileId, &records->shop},
                            std::pair{content().everyTypeFileId, &records->everyType},
                            std::pair{content().emptyFileId, &records->empty},
                            std::pair{content().showcaseFileId, &records->showcase}}) {
    auto fetching = s.files->fetchById(Value(id));
    *record = co_await fetching;
  }
}

using MetadataContent = std::function<ev::ViewPtr(ev::BuildContext&, const DemoRecords&)>;

// Joins loading and drawing through one DemoRecords made per call: the load lambda writes into it
// and the content lambda reads from it, both holding the same shared pointer. The page function is
// moved into the content lambda, which can call it again on later builds with the records as they
// are then.
ev::ViewPtr metadataScope(MetadataContent page) {
  auto records = std::make_shared<DemoRecords>();
  return SignedInScope({.userGroups = true,
                        .users = true,
                        .cache = true,
                        .registry = std::make_shared<ZQWidgetFactory>(),
                        .prepare = [] { content(); },
                        .load = [records](SignedInStores& s) { return loadRecords(s, records); },
                        .content = [records, page = std::move(page)](ev::BuildContext& c) { return page(c, *records); }});
}

// The settings of a page: the session's stores, the shop record.
ZQMetadataSettings settingsOf(ev::BuildContext& context, std::shared_ptr<IDatabaseObject> record) {
  // Returns a fresh value, so a page can change its settings without touching those of another.
  // The stores are looked up from the given context, which therefore has to lie inside the
  // signed-in scope for them to be found. The root folder name is only a starting value: the
  // every-type pages replace it with "Demo".
  return ZQMetadataSettings{.entity = std::move(record),
                            .metadataDefinitionsStore = ZQProvider<MetadataDefinitionsStore>::maybeOf(context),
                            .foldersStore = ZQProvider<FoldersStore>::maybeOf(context),
                            .rootFolderName = "DNA"};
}

// The settings become const and shared here, so every field has to be set before this call.
// Callers move their settings in and must not read them afterwards.
ev::ViewPtr container(ZQMetadataSettings settings) {
  return ZQMetadataContainer::make({.settings = std::make_shared<const ZQMetadataSettings>(std::move(settings))});
}

// The width is that of the bordered box, not of the child: a card of 340 with padding 8 on both
// sides leaves the child at most 324. The title stands outside the border, aligned to the box's
// left edge.
ev::ViewPtr card(ev::BuildContext& context, const std::string& title, double width, ev::ViewPtr child) {
  const auto& style = ZQMaterialTheme::of(context);
  return ev::Column({.children = {caption(title),
                                  ev::SizedBox({.width = width,
                                                .child = ev::DecoratedBox({.color = style.colors.surface,
                                                                           .borderColor = style.colors.outlineVariant,
                                                                           .borderWidth = 1,
                                                                           .radius = 6,
                                                                           .padding = ev::EdgeInsets::all(8),
                                                                           .child = child})})},
                     .spacing = 6,
                     .crossAlign = ev::CrossAlign::Start});
}

// The plain form is what the settings give without withTabs; only the system fields are switched
// on in addition. The settings are moved into the container as the last step.
const ComponentSection form("metadata-form", [](ev::BuildContext&) {
  return metadataScope([](ev::BuildContext& context, const DemoRecords& records) {
    auto settings = settingsOf(context, records.shop);
    settings.showSystemFields = true;
    return ev::Column({.children = {caption(dutch(context) ? "Winkel 0412 als formulier" : "Shop 0412 as a form"),
                                    container(std::move(settings))},
                       .spacing = 8});
  });
}, 760, 720);

const ComponentSection tabs("metadata-tabs", [](ev::BuildContext&) {
  return metadataScope([](ev::BuildContext& context, const DemoRecords& records) {
    auto settings = settingsOf(context, records.shop);
    settings.withTabs = true;
    settings.labels = JsonObjectV2::fromJsonString(fake::FakeDemoContent::dnaLabels());
    // The error is tied to its field by path, a slash followed by the field's name, here
    // dna_01_02_05_straat. If that field is renamed in the demo content, this path has to follow,
    // or the error no longer points at a field of the record.
    auto error = TavrixValidationError::create(
        {.instancePath = "/dna_01_02_05_straat", .message = dutch(context) ? "Straat is verplicht" : "Street is required"});
    settings.validationResult = TavrixValidationResult::create({.report = std::vector{error}});
    return ev::Column(
        {.children = {caption(dutch(context) ? "Winkel 0412 in DNA-tabbladen, regio noord"
                                             : "Shop 0412 in DNA key tabs, region north"),
                      note(dutch(context) ? "Het adres meldt een fout van de validatie."
                                          : "The address shows an error of the validation."),
                      ev::SizedBox({.height = 560, .child = container(std::move(settings))})},
         .spacing = 8});
  });
}, 1200, 760);

const ComponentSection media("metadata-media", [](ev::BuildContext&) {
  return metadataScope([](ev::BuildContext& context, const DemoRecords&) {
    auto folders = ZQProvider<FoldersStore>::maybeOf(context);
    // The folder is assembled in code and not fetched, with the ids of the seeded media folder and
    // its parent, so it stands for the stored one. Its name is built from the shop's file id: an
    // id of 412 would give "#412;".
    auto folder = IDatabaseObject::forClass<TavrixFolder>(EntityClass::TavrixFolder);
    folder->id = content().mediaFolderId;
    folder->parentId = content().dnaFolderId;
    folder->name = "#" + std::to_string(content().shopFileId) + ";";
    return ev::Column(
        {.children = {caption(dutch(context) ? "Het media-tabblad van winkel 0412" : "The media tab of shop 0412"),
                      ev::SizedBox({.height = 420, .child = ZQMetadataTabMedia::make({.folder = folder})})},
         .spacing = 8});
  });
}, 760, 560);

const ComponentSection views("metadata-views", [](ev::BuildContext&) {
  return metadataScope([](ev::BuildContext& context, const DemoRecords& records) {
    const bool nl = dutch(context);
    // The list settings are the pattern for both tiles: tile and shopTile are copied from them
    // after the fields are set and before the list is moved into its container. Moving the list
    // earlier would leave the copies with emptied settings.
    auto list = settingsOf(context, records.shop);
    list.viewtype = ViewType::list;
    list.fields = {"filiaalnaam", "dna_01_02_06_plaats", "dna_04_kassa_contactloos"};
    auto tile = list;
    tile.viewtype = ViewType::tile;
    auto shopTile = list;
    shopTile.viewtype = ViewType::shop;
    // The last name is a field the shop record does not have, so this tile also shows how the view
    // deals with a requested field that is missing.
    shopTile.fields = {"filiaalnaam", "dna_01_02_06_plaats", "not_on_this_record"};
    // The order line exists only in this page and is linked to the shop record through
    // belongsToId. Its id of 77 comes back in the recorded calls: a tap adds "tap 77", and a
    // change of the amount to 30 adds "amount 77 30".
    auto line = IDatabaseObject::forClass<TavrixShopCartItem>(EntityClass::TavrixShopCartItem);
    line->id = 77;
    line->name = "Poster A2 spring campaign";
    line->setField("belongsToId", Value(content().shopFileId));
    line->setField("amount", Value(25));
    auto orderLine = settingsOf(context, line);
    orderLine.viewtype = ViewType::orderLine;
    orderLine.mode = ZQMetadataContainerMode::edit;
    orderLine.onOrderLineTap = [](std::int64_t id) { orderLineCalls().push_back("tap " + std::to_string(id)); };
    orderLine.onOrderLineDelete = [](std::int64_t id) { orderLineCalls().push_back("delete " + std::to_string(id)); };
    orderLine.onOrderLineAmountChanged = [](std::int64_t id, std::int64_t amount) {
      orderLineCalls().push_back("amount " + std::to_string(id) + " " + std::to_string(amount));
    };
    // Rows as narrow as a tile's.
    auto narrow = std::make_shared<ZQFormFieldModel>(ZQFormFieldModelParams{.dataWidth = 150, .labelWidth = 150});
    // These three cards become the child of the provider of the narrow row model below. The order
    // line's card is a sibling of that provider, so the widths of 150 do not reach it.
    auto cards = ev::Row({.children = {card(context, nl ? "Lijst" : "List", 340, container(std::move(list))),
                                       card(context, nl ? "Tegel" : "Tile", 420, container(std::move(tile))),
                                       card(context, nl ? "Winkeltegel" : "Shop tile", 420,
                                            container(std::move(shopTile)))},
                          .spacing = 20,
                          .crossAlign = ev::CrossAlign::Start});
    return ev::Column(
        {.children = {ZQProvider<ZQFormFieldModel>::make(
                          {.create = [narrow](ev::BuildContext&) { return narrow; }, .child = cards}),
                      card(context, nl ? "Orderregel, bewerkbaar" : "Order line, editing", 720,
                           container(std::move(orderLine)))},
         .spacing = 20});
  });
}, 1320, 600);

// The template record's fields in their editors, the file type among them;
// the switch above draws the whole form disabled.
class ShowcaseForm final : public ev::StatefulView {
 public:
  explicit ShowcaseForm(std::shared_ptr<TavrixFile> record) : record(std::move(record)) {}
  std::unique_ptr<ev::StateBase> createState() const override;
  std::shared_ptr<TavrixFile> record;
};

// Holds the disabled switch, which has to live in the state and not in the view, since a view is
// made anew by its parent while the state keeps the user's choice. The record is read from view()
// in each build, so a replaced view brings its own record along.
class ShowcaseFormState final : public ev::State<ShowcaseForm> {
 public:
  ev::ViewPtr build(ev::BuildContext& context) override {
    const bool nl = dutch(context);
    auto settings = settingsOf(context, view().record);
    settings.mode = ZQMetadataContainerMode::edit;
    settings.showFileType = true;
    settings.showSystemFields = true;
    settings.disabled = disabled_;
    settings.valueChangedCallback = ZQMetadataSettings::ValueChanged::bind(this, &ShowcaseFormState::ON_ValueChanged);
    // The switch is a sibling of the container and does not depend on its settings, so it can
    // still be used to enable the form again. The new value is assigned inside setState, and the
    // build that follows hands it to both the check box and the settings.
    auto toggle = ev::CheckBox({.value = disabled_,
                                .onChanged = [this](bool on) { setState([&] { disabled_ = on; }); },
                                .label = nl ? "Formulier uitgeschakeld" : "Form disabled"});
    // The container's key is a shared pointer made with the aliasing constructor over an empty
    // owner: it points at the static key but owns nothing, so dropping the view does not delete
    // the key. This holds because the key is a function-local static that lives until the program
    // exits.
    return ev::Column({.children = {caption(nl ? "Alle invoertypen van een sjabloon" : "Every input type of a template"),
                                    toggle,
                                    ZQMetadataContainer::make(
                                        {.key = ev::KeyPtr(ev::KeyPtr(), &showcaseContainerKey()),
                                         .settings = std::make_shared<const ZQMetadataSettings>(std::move(settings))})},
                       .spacing = 8});
  }

 private:
  // Notes only the name of the changed field, once per call: two changes of the same field leave
  // two entries, in the order they happened. The new value is not recorded.
  void ON_ValueChanged(const IMetadataEditorComponent& editor, IMetadataEditorState&) {
    showcaseChanges().push_back(editor.metadataDefinition()->name);
  }

  bool disabled_ = false;
};

// Defined down here because make_unique needs the complete ShowcaseFormState, which itself derives
// from a State of ShowcaseForm and so has to come after that class.
std::unique_ptr<ev::StateBase> ShowcaseForm::createState() const { return std::make_unique<ShowcaseFormState>(); }

const ComponentSection edit("metadata-edit", [](ev::BuildContext&) {
  return metadataScope([](ev::BuildContext&, const DemoRecords& records) -> ev::ViewPtr {
    return std::make_shared<const ShowcaseForm>(records.showcase);
  });
}, 900, 1000);

// The template's form over a copy of its record whose stored values the test
// set (showcaseStoredValues): values the editors do not offer or cannot read.
const ComponentSection editStored("metadata-edit-stored", [](ev::BuildContext&) {
  // The return type is written out because the two return statements yield different kinds of
  // pointers, and a lambda without it must deduce the same type from each.
  return metadataScope([](ev::BuildContext&, const DemoRecords& records) -> ev::ViewPtr {
    if (!records.showcase) return ev::Empty();
    // The values go into a copy so that the loaded record keeps its own; written into the
    // original, they would still be there at the next build. The cast is unchecked and relies on
    // copyModel returning the class it was given. With an empty list of stored values the form
    // shows the plain copy.
    auto copy = std::static_pointer_cast<TavrixFile>(copyModel(*records.showcase));
    for (const auto& [name, value] : showcaseStoredValues()) copy->setField(name, value);
    return std::make_shared<const ShowcaseForm>(copy);
  });
}, 900, 1000);

// A definition made in code for the modes page.
std::shared_ptr<TavrixMetadataDefinition> modeDefinition(const std::string& name, const std::string& inputType,
                                                         const std::string& english, const std::string& dutchLabel) {
  // The definition gets a name, an input type and a label but no id, and it is not added to a
  // store. Whoever uses it must pass the object itself, as the modes page does.
  auto definition = IDatabaseObject::forClass<TavrixMetadataDefinition>(EntityClass::TavrixMetadataDefinition);
  definition->name = name;
  definition->inputType = inputType;
  definition->active = true;
  definition->label = JsonBlob::fromMap(Value(getLabelObject(english, dutchLabel)));
  return definition;
}

const ComponentSection modes("metadata-edit-modes", [](ev::BuildContext&) {
  return metadataScope([](ev::BuildContext& context, const DemoRecords&) {
    const bool nl = dutch(context);
    // The field names set on the two records are repeated as the definitions' names in the rows
    // below, so a renaming has to be done in both places. The settings are stored as JSON text in
    // a string, not as a map.
    auto user = IDatabaseObject::forClass(EntityClass::TavrixDummyRecord);
    user->id = 31;
    user->setField("wachtwoord", Value("$2a$10$storedhashthatnobodysees"));
    user->setField("sleutel", Value("6f2c1e4a-93b7-4d0e-8a51-27c9d3b6e0f1"));
    user->setField("instellingen", Value(R"({"theme":"dark","columns":3,"tags":["a","b"]})"));
    auto folder = IDatabaseObject::forClass<TavrixFolder>(EntityClass::TavrixFolder);
    folder->setField("goedgekeurd", Value(true));
    // One line of the page: the tag selects the editor that byTag creates, and the mode is what
    // sets the three text inputs apart, as they share one tag. An empty mode means that the editor
    // has none.
    struct Row {
      std::shared_ptr<TavrixMetadataDefinition> definition;
      std::shared_ptr<IDatabaseObject> record;
      std::string mode;
      std::string tag;
    };
    const Row rows[] = {
        {modeDefinition("wachtwoord", "TextInput", "Password", "Wachtwoord"), user, "password",
         "zq-metadata-editor-text-input"},
        {modeDefinition("sleutel", "TextInput", "Identifier", "Identificatie"), user, "uuid",
         "zq-metadata-editor-text-input"},
        {modeDefinition("instellingen", "TextInput", "Settings (JSON)", "Instellingen (JSON)"), user, "json",
         "zq-metadata-editor-text-input"},
        {modeDefinition("goedgekeurd", "LockedByApprovalCheckBox", "Locked by approval", "Vergrendeld door goedkeuring"),
         folder, "", "zq-metadata-editor-locked-by-approval-check-box"},
    };
    std::vector<ev::ViewPtr> fields{caption(nl ? "De standen van de tekstinvoer" : "The text input's modes")};
    for (const auto& row : rows) {
      auto parameters = std::make_shared<ValueMap>();
      parameters->set("id", Value(row.definition->name));
      // Both the record and the definition are passed as objects. This includes
      // metadataDefinitionId, whose name suggests an id but which carries the definition, since it
      // has no id to look it up by.
      parameters->set("entity", Value(row.record));
      parameters->set("metadataDefinitionId", Value(row.definition));
      // An empty mode leaves the parameter out altogether, so the approval lock's editor receives
      // no "mode" entry at all instead of an empty one.
      if (!row.mode.empty()) parameters->set("mode", Value(row.mode));
      // The label function is kept by the form field and may run after this page function has
      // returned. It therefore captures its own shared pointer; a reference to row would dangle
      // once the local array is gone.
      auto definition = row.definition;
      fields.push_back(ZQTavrixFormField::make(
          {.metadataDefinition = definition,
           .label = [definition] { return ZQMetadataRenderer::labelOf(*definition); },
           .child = byTag(context, row.tag, parameters),
           .dividerLines = ZQFormFieldDividerLines::bottomOnly}));
    }
    // One line between two rows: each draws the line under it.
    return ev::Column({.children = std::move(fields)});
  });
}, 900, 560);

// ---- Every type ----

// The every-type record (or the empty one), every field and the system
// fields, as a form or a table row.
ZQMetadataSettings everyTypeSettings(ev::BuildContext& context, const std::shared_ptr<TavrixFile>& record,
                                     bool disabled) {
  auto settings = settingsOf(context, record);
  settings.rootFolderName = "Demo";
  settings.showSystemFields = true;
  settings.showFileType = true;
  settings.disabled = disabled;
  return settings;
}

std::vector<std::string> tableFields() {
  // A copy, so the system names appended here do not end up in the shared demo content. The order
  // of this list is also the order of the table columns.
  std::vector<std::string> fields = content().everyTypeFields;
  for (const char* system : {"fileType", "_persistTime", "_loginTime", "_fileDrop"}) fields.emplace_back(system);
  return fields;
}

const ComponentSection viewers("metadata-viewers", [](ev::BuildContext&) {
  return metadataScope([](ev::BuildContext& context, const DemoRecords& records) {
    const bool nl = dutch(context);
    // The first and the third form show the same record object and differ only in the disabled
    // setting, so any difference between them comes from that setting.
    auto column = [&](const std::string& title, const std::shared_ptr<TavrixFile>& record, bool disabled) {
      return card(context, title, 540, container(everyTypeSettings(context, record, disabled)));
    };
    // Rows narrow enough for three forms side by side.
    auto rows = std::make_shared<ZQFormFieldModel>(ZQFormFieldModelParams{.dataWidth = 300, .labelWidth = 170});
    return ZQProvider<ZQFormFieldModel>::make({.create = [rows](ev::BuildContext&) { return rows; }, .child = ev::Row({.children = {column(nl ? "Elk type, met waarden" : "Every type, with values", records.everyType, false),
                                 column(nl ? "Zonder waarden" : "Without values", records.empty, false),
                                 column(nl ? "Uitgeschakeld" : "Disabled", records.everyType, true)},
                    .spacing = 16,
                    .crossAlign = ev::CrossAlign::Start})});
  });
}, 1700, 1900);

// A drawn table of records: each cell painted from its display, or its
// component mounted where it has none, as the record lists show them.
class EveryTypeTable final : public ev::TableModel {
 public:
  struct Row {
    std::string caption;
    ZQMetadataTableRow cells;
  };
  // components_ takes its size from names_, not from the parameter, which has been moved from by
  // then. Members are initialised in the order of their declaration, so components_ has to stay
  // declared after names_.
  EveryTypeTable(std::vector<Row> rows, std::vector<std::string> names, std::vector<std::string> titles,
                 MetadataDisplayContext context)
      : rows_(std::move(rows)), names_(std::move(names)), titles_(std::move(titles)), context_(std::move(context)),
        components_(names_.size(), false) {
    // A column shows views where one of its cells is a component.
    for (std::size_t r = 0; r < rows_.size(); ++r) {
      for (std::size_t c = 0; c < names_.size(); ++c) {
        const MyDataCell* cell = rows_[r].cells.cell(names_[c]);
        // One cell without a display is enough to switch the whole column to views. If two of
        // three rows have a display and the third has none, all three cells of that column count
        // as views, which is why cellView also handles cells that could be painted. A missing cell
        // does not switch the column.
        if (cell && !cell->display(context_)) components_[c] = true;
      }
    }
  }
  std::size_t rowCount() const override { return rows_.size(); }
  // Column 0 holds the row captions, so the lists are read one place lower: with 8 titles there
  // are 9 columns, and column 8 uses names_[7]. Names and titles must be equally long, since
  // column() indexes both.
  std::size_t columnCount() const override { return titles_.size() + 1; }
  ev::TableColumn column(std::size_t c) const override {
    if (c == 0) return {.title = "", .width = 150};
    return {.title = titles_[c - 1], .width = 172, .key = names_[c - 1], .cellViews = components_[c - 1]};
  }
  std::string cellText(std::size_t r, std::size_t c) const override {
    // A missing cell, a cell that is a component and a hidden display all come out as empty text,
    // so only a painted, visible cell yields any.
    if (c == 0) return rows_[r].caption;
    auto shown = display(r, c);
    return shown && !shown->hidden ? shown->text : std::string();
  }
  ev::CellLook cellLook(std::size_t r, std::size_t c) const override {
    ev::CellLook look;
    if (c == 0) {
      look.weight = 600;
      return look;
    }
    // Without a visible display the default look is returned, so a hidden cell shows neither
    // background nor crossed box.
    auto shown = display(r, c);
    if (!shown || shown->hidden) return look;
    if (shown->background) look.background = *shown->background;
    if (shown->crossedBox) {
      look.crossed = *shown->crossedBox;
      look.crossedHeight = MetadataDisplay::kPlaceholderHeight;
    }
    if (shown->color) look.color = *shown->color;
    // This has to come after the display's own colour: a dimmed cell is grey even when its display
    // names a colour.
    if (shown->dimmed) look.color = ev::Color::rgb(0x8c959f);
    look.checked = shown->checked;
    return look;
  }
  ev::ViewPtr cellView(std::size_t r, std::size_t c) const override {
    // Column 0 and names the row has no cell for give a null view. Otherwise a cell with a display
    // is wrapped in a view of it, and the component is used only where there is none.
    const MyDataCell* cell = cellOf(r, c);
    if (!cell) return nullptr;
    if (auto shown = cell->display(context_)) return metadataDisplayView(*shown, ViewType::table);
    return cell->component();
  }
  // The index can serve as the key because the rows are set in the constructor and not reordered
  // afterwards.
  RowKey rowKey(std::size_t r) const override { return r; }

 private:
  // The pointer leads into rows_ and is valid as long as the model. It is null for the caption
  // column, which also keeps c - 1 from wrapping around.
  const MyDataCell* cellOf(std::size_t r, std::size_t c) const {
    if (c == 0) return nullptr;
    return rows_[r].cells.cell(names_[c - 1]);
  }
  std::optional<MetadataDisplay> display(std::size_t r, std::size_t c) const {
    // The display is worked out anew on each call and not kept, so cellText and cellLook each ask
    // the cell for it.
    const MyDataCell* cell = cellOf(r, c);
    return cell ? cell->display(context_) : std::nullopt;
  }

  std::vector<Row> rows_;
  std::vector<std::string> names_;
  std::vector<std::string> titles_;
  MetadataDisplayContext context_;
  std::vector<bool> components_;
};

const ComponentSection viewersTable("metadata-viewers-table", [](ev::BuildContext&) {
  return metadataScope([](ev::BuildContext& context, const DemoRecords& records) {
    const bool nl = dutch(context);
    const auto renderContext = ZQMetadataRenderContext::of(context);
    std::vector<EveryTypeTable::Row> rows;
    // The tuples must all have the same type for the loop to accept the list. They do because each
    // conditional turns its two literals into a plain const char pointer. Inside the loop, caption
    // is the row's title and hides the helper function of that name.
    for (auto [caption, record, disabled] :
         {std::tuple{nl ? "Met waarden" : "With values", records.everyType, false},
          std::tuple{nl ? "Zonder waarden" : "Without values", records.empty, false},
          std::tuple{nl ? "Uitgeschakeld" : "Disabled", records.everyType, true}}) {
      auto settings = everyTypeSettings(context, record, disabled);
      settings.viewtype = ViewType::table;
      settings.fields = tableFields();
      ZQMetadataRenderer renderer({.settings = std::make_shared<const ZQMetadataSettings>(std::move(settings)),
                                   .customerConfiguration = ZQProvider<ZQCustomerConfiguration>::maybeOf(context),
                                   .userInfo = ZQProvider<ZQUserInfoModel>::maybeOf(context),
                                   .definitions = ZQProvider<MetadataDefinitionsStore>::maybeOf(context)});
      // The renderer is needed only to make this one row and is disposed of straight after. The
      // row is kept by value and copied into each of the tables further down.
      rows.push_back({caption, renderer.renderTableRow(renderContext)});
      renderer.dispose();
    }
    // The columns' titles: the definitions' labels, the system fields' names.
    auto definitions = ZQProvider<MetadataDefinitionsStore>::maybeOf(context);
    auto titleOf = [&](const std::string& name) {
      // The system fields have no definition to take a label from, and without a store nothing is
      // found either; in both cases the field's name becomes the title.
      auto definition = definitions ? definitions->findByName(name) : nullptr;
      return definition ? translationFromJsonString(Value(definition->label), nl ? "nl_NL" : "en_US") : name;
    };
    const auto& colors = ZQMaterialTheme::of(context).colors;
    ev::TableLook look{.background = colors.surface,
                       .alternateBackground = colors.surfaceContainerLow,
                       .gridLine = colors.outlineVariant,
                       .titleBackground = colors.surfaceContainer,
                       .divider = colors.outline,
                       .text = {.color = colors.onSurface, .size = 13},
                       .title = {.color = colors.onSurface, .size = 13, .weight = 600}};
    // Eight fields a table, so that each fits the window.
    const std::vector<std::string> fields = tableFields();
    std::vector<ev::ViewPtr> children{caption(nl ? "Elk type als rijen van een tabel" : "Every type as rows of a table"),
                                      note(nl ? "Cellen met een weergave zijn getekend, de andere zijn componenten."
                                              : "Cells with a display are painted, the others are components.")};
    // Cuts the fields into runs of eight, the last one possibly shorter: 20 fields give 0 to 7, 8
    // to 15 and 16 to 19. The min keeps the end iterator within the list. Eight columns of 172 and
    // the caption column of 150 make 1526 in width.
    for (std::size_t first = 0; first < fields.size(); first += 8) {
      std::vector<std::string> names(fields.begin() + first, fields.begin() + std::min(first + 8, fields.size()));
      std::vector<std::string> titles;
      for (const auto& name : names) titles.push_back(titleOf(name));
      // Each table receives all three complete rows but looks up only its own names in them, so
      // the rows are rendered once however many tables there are.
      auto model = std::make_shared<EveryTypeTable>(rows, names, titles, MetadataDisplayContext::of(context));
      // The height of 166 includes 3 * 44 for the three rows at the row height given below. A
      // fourth row or another row height has to be changed here too.
      children.push_back(ev::SizedBox(
          {.height = 32 + 3 * 44 + 2,
           .child = ev::TableView({.model = model, .frozenLeading = 1, .rowHeight = 44, .look = look})}));
    }
    return ev::Column({.children = std::move(children), .spacing = 8});
  });
}, 1560, 1200);

}  // namespace

// ShowcaseForm uses this one key wherever it is built, so the same key finds the container on both
// the template page and the stored-values page.
engine::view::GlobalKey& showcaseContainerKey() {
  static engine::view::GlobalKey key;
  return key;
}

// Read while the stored-values page builds, so the values have to be set before that. They stay
// until the caller clears them and would otherwise carry over to the next use of the page.
std::vector<std::pair<std::string, tavrix::Value>>& showcaseStoredValues() {
  static std::vector<std::pair<std::string, tavrix::Value>> values;
  return values;
}

// Grows by one entry with each reported change and is not emptied here, so a test that counts
// entries should clear it first. The order line's list below works the same way.
std::vector<std::string>& showcaseChanges() {
  static std::vector<std::string> changes;
  return changes;
}

std::vector<std::string>& orderLineCalls() {
  static std::vector<std::string> calls;
  return calls;
}

// Lets a caller seed before any page is built. Calling it again, or opening a page afterwards,
// adds nothing, since the content is made only once.
void seedMetadataDemoContent() { content(); }

}  // namespace demo
