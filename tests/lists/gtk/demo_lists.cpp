/*
 * Builds the demo pages of the lists on the fake service: the record list as table, tiles and
 * grid, a folder without readable records, the brand list, and the dialogs that save and load
 * filters. Pages that need records go through listsScope, which gives SignedInScope the seeding,
 * the loading of two folders and the content. What a user does on a page, such as a selection, row
 * action, brand tap or dialog answer, is noted in one shared observed object. The pages themselves
 * are ComponentSection constants that pair a name with a builder.
 */
#include "tests/lists/gtk/demo_lists.h"

#include <gtkmm/entry.h>
#include <gtkmm/window.h>

#include <map>
#include <memory>

#include "appkit/dialogs/zq_list_filter_edit_load_dialog.h"
#include "appkit/dialogs/zq_list_filter_edit_save_dialog.h"
#include "core/events/app_events.h"
#include "core/json/json_blob.h"
#include "core/models/config/zq_base_callback_providers.h"
#include "core/models/lists/list_filter_object.h"
#include "core/models/record_stores/customer_scoped_stores.h"
#include "core/models/record_stores/files_store.h"
#include "core/models/record_stores/folders_store.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "core/models/shared/app_helpers.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/reactive/event_bus.h"
#include "core/reactive/i_application.h"
#include "core/reactive/i_widget_factory.h"
#include "core/reactive/zq_provider.h"
#include "core/translations/tavrix_text.h"
#include "engine/async/timer.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/pointer_views.h"
#include "lists/brand/zq_brand_list.h"
#include "lists/filters/zq_list_filter_simple.h"
#include "lists/pager/zq_data_pager.h"
#include "lists/pager/zq_data_pager_limit_select.h"
#include "lists/selectors/zq_record_selector.h"
#include "lists/selectors/zq_view_type_selector.h"
#include "lists/zq_record_list.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "lists/zq_record_list_labels.h"
#include "protocol/client/client.h"
#include "protocol/records/tavrix_file.h"
#include "protocol/records/tavrix_folder.h"
#include "tests/support/fake_service/fake_entity_locks.h"
#include "tests/support/fake_store/fake_record_store.h"
#include "tests/ui/components/demo/components_demo.h"
#include "tests/ui/components/demo/signed_in_scope.h"
#include "tests/ui/scaffold/gtk/demo_metadata_registry.h"
#include "ui/kit/common/default_locale.h"
#include "ui/kit/material/zq_locale_model.h"
#include "ui/kit/material/zq_material_theme.h"

namespace tavrix::demo {

// Created on the first call, so it does not depend on the order in which globals are initialised.
// There is one object for the whole process: notes from different pages pile up in it, and a
// reader that wants only its own has to allow for that.
DemoListsObserved& demoListsObserved() {
  static DemoListsObserved observed;
  return observed;
}

}  // namespace tavrix::demo

namespace demo {
namespace {

namespace ev = engine::view;
using namespace tavrix;
using ev::ViewPtr;

// One fixed moment, so the seeded definitions and folders look the same on each run.
constexpr const char* kCreatedAt = "2025-09-01T08:00:00.000Z";

// The user's named settings in memory.
class MemorySettings final : public IApplication {
 public:
  engine::async::Future<std::string> getCookie(const std::string& name) override {
    // The index operator adds a missing name, so a setting that was never written reads as the
    // empty text. The future already holds its value; nothing waits.
    return engine::async::Future<std::string>::value(cookies[name]);
  }
  engine::async::Future<void> setCookie(const std::string& name, const std::string& value) override {
    cookies[name] = value;
    // Writes are also copied to the observed object. Entries put straight into cookies, as the
    // dialog page does with its saved filters, do not appear there.
    tavrix::demo::demoListsObserved().settings[name] = value;
    return engine::async::Future<void>::value();
  }
  // Public so that the dialog page can place saved filters without going through setCookie.
  std::map<std::string, std::string> cookies;
};

// The ids given by the fake store; 0 until the seeding has filled them in.
struct Seeded {
  std::int64_t customer = 0;
  std::int64_t brochures = 0;
  std::int64_t archive = 0;
};

// Has no id, as the store assigns one. The sort keys are two-digit texts, so a plain text
// comparison already puts "02" before "10".
fake::Json definition(std::int64_t customer, const char* name, const char* inputType, const char* valueType,
                      const char* english, const char* dutch, const char* sortKey) {
  return fake::Json{{"customerId", customer},       {"name", name},
                    {"active", true},               {"createdAt", kCreatedAt},
                    {"description", ""},            {"sortKey", sortKey},
                    {"label", {{"en_US", english}, {"nl_NL", dutch}}},
                    {"valueType", valueType},       {"inputType", inputType},
                    {"inputValidation", fake::Json::object()},
                    {"batchEditable", false},       {"private", false},
                    {"settings", fake::Json::object()},
                    {"userGroupIds", fake::Json::array()},
                    {"metadataDefinitionIds", fake::Json::array()},
                    {"metadata", fake::Json::array()}};
}

// Seeded once on the frame's service: the definitions, a folder of 45
// brochures and a folder without a record that can be shown.
const Seeded& seeded() {
  // The body runs on the first call only. Both the scope and the page builders call seeded(), and
  // without the static each call would add another 45 brochures. Nothing inside the body may call
  // seeded() itself, since the static is still being initialised.
  static const Seeded done = [] {
    Seeded c;
    auto& records = frame().records();
    const auto customers = records.records("TavrixCustomer");
    // Takes the first customer the service already has and 0 when there is none, so front() is
    // never called on an empty list.
    c.customer = customers.empty() ? 0 : customers.front()["id"].get<std::int64_t>();
    records.seed("TavrixMetadataDefinition", definition(c.customer, "name", "TextInput", "String", "Name", "Naam", "01"));
    records.seed("TavrixMetadataDefinition", definition(c.customer, "active", "CheckBox", "bool", "Active", "Actief", "02"));
    // Holds the definitions attached to the brochures, in the order description, printed, pages.
    // The order matters below, where ids[0] and ids[1] stand for all but pages. The name and
    // active definitions are seeded too but not attached.
    std::vector<std::int64_t> ids;
    for (auto d : {definition(c.customer, "description", "TextInput", "String", "Description", "Omschrijving", "10"),
                   definition(c.customer, "printed", "CheckBox", "bool", "Printed", "Gedrukt", "11"),
                   definition(c.customer, "pages", "IntegerInput", "int", "Pages", "Pagina's", "12")}) {
      ids.push_back(records.seed("TavrixMetadataDefinition", d)["id"].get<std::int64_t>());
    }
    // Seeds a folder of the customer and returns the id the store gave it.
    auto folder = [&](const char* name) {
      return records.seed("TavrixFolder", fake::Json{{"customerId", c.customer}, {"name", name}, {"active", true},
                                                     {"createdAt", kCreatedAt}, {"version", 1}})["id"]
          .get<std::int64_t>();
    };
    c.brochures = folder("Brochures");
    c.archive = folder("Archive");
    // The archive holds one record that cannot be read at all (its data
    // names another class): the list says so.
    const auto damaged = records.seed("TavrixFile", fake::Json{{"customerId", c.customer}, {"parentId", c.archive},
                                                               {"name", "damaged.pdf"}, {"active", true},
                                                               {"createdAt", kCreatedAt}, {"version", 1}});
    // Done after the seeding because the change is addressed by the id that only the stored record
    // has.
    records.change("TavrixFile", damaged["id"].get<std::int64_t>(),
                   [](fake::Json& record) { record["__className__"] = "TavrixFolder"; });
    // Picked by i % 5, so the first brochure gets the second entry and every fifth gets "Spring
    // offers".
    static const char* kinds[] = {"Spring offers", "Summer sale", "Autumn menu", "Winter campaign", "Store opening"};
    // Each property has its own period, so the values mix but are the same on each run. Number 7
    // becomes brochure-07.pdf, "Autumn menu 2021", printed, with 2 + 49 % 30 = 21 pages.
    for (int i = 1; i <= 45; ++i) {
      auto file = IDatabaseObject::forClass<TavrixFile>(EntityClass::TavrixFile);
      file->customerId = c.customer;
      file->parentId = c.brochures;
      // Padding to two digits makes the text order of the names the numeric order: 02 comes before
      // 10.
      const std::string number = (i < 10 ? "0" : "") + std::to_string(i);
      // Every third file is a png: 15 of them against 30 pdfs. The file type on the next line uses
      // the same test and has to stay in step with the extension.
      file->name = "brochure-" + number + (i % 3 == 0 ? ".png" : ".pdf");
      file->fileType = i % 3 == 0 ? "png" : "pdf";
      file->active = true;
      file->version = 1;
      file->createdAt = DateTime::utc(2025, 9, 1);
      // Every fifth brochure does without the page count's definition: its
      // lists show the placeholder in that column.
      file->metadataDefinitionIds = i % 5 == 0 ? std::vector<std::int64_t>{ids[0], ids[1]} : ids;
      file->setField("description", Value(std::string(kinds[i % 5]) + " " + std::to_string(2020 + i % 6)));
      // Every fourth brochure is not printed, 11 in all.
      file->setField("printed", Value(i % 4 != 0));
      // Lies between 2 and 31. It is set even where the definition is left out, so there the value
      // exists while its definition is absent.
      file->setField("pages", Value(std::int64_t{2 + (i * 7) % 30}));
      // The record is built as a typed object and then written out, so the seeded JSON has the
      // wire form of the class itself instead of a handmade copy.
      auto json = fake::Json::parse(file->toString());
      json.erase("id");  // the store gives the next one
      auto stored = records.seed("TavrixFile", std::move(json));
      // Ids are added in the order of i, so entry 0 belongs to brochure-01.
      tavrix::demo::demoListsObserved().brochures.push_back(stored["id"].get<std::int64_t>());
    }
    return c;
  }();
  return done;
}

fake::FakeEntityLocks& locks() {
  // Never deleted, so it stays usable while other statics are being destroyed. It is created on
  // the first call, from the frame's service.
  static auto* instance = new fake::FakeEntityLocks(frame().service());
  return *instance;
}

// The signed-in session's stores, loaded for the folders shown, the
// component registry with plain viewers, and the user's settings in memory.
engine::async::Future<void> loadBrochures(SignedInStores s) {
  // A coroutine that takes the stores by value: the copy lives in the coroutine's own frame and is
  // still there after each wait, whatever happens to the caller's reference. The folders are
  // fetched one after the other, and the archive is included so that its page has a finished fetch
  // to show.
  for (auto folder : {seeded().brochures, seeded().archive}) {
    auto fetching = s.files->fetch(Value(folder));
    co_await fetching;
  }
}

// Each call makes its own MemorySettings, so a page size or saved filter from one page does not
// turn up on the next. The observed object, in contrast, is shared by them all.
ViewPtr listsScope(std::function<ViewPtr(ev::BuildContext&)> content) {
  return SignedInScope({.userGroups = true,
                        .cache = true,
                        .application = std::make_shared<MemorySettings>(),
                        .registry = tavrix::demo::demoMetadataRegistry(),
                        .prepare = [] {
                          // Called for their effect only: the first call creates the records and
                          // the locks, later calls return at once.
                          seeded();
                          locks();
                        },
                        .load = [](SignedInStores& s) { return loadBrochures(s); },
                        .content = std::move(content)});
}

// ---- The brochures ----

struct BrochuresParams {
  ev::KeyPtr key{};
  ViewType viewType = ViewType::table;
  // 0 is a placeholder that names no seeded folder, so whoever makes the view has to set it.
  std::int64_t folder = 0;
  // The summer sale's brochures on a light orange of their own.
  bool summerColoured = false;
  // The row actions in one menu per row, its delete entry with a tooltip
  // of the owner's.
  bool actionMenu = false;
};

// Descriptions end in a year, such as "Summer sale 2021", so only the beginning is compared. It
// applies to 9 of the 45 brochures; the others get no colour from here.
std::optional<ev::Color> summerColour(const IDatabaseObject& record) {
  if (!record.getString("description").starts_with("Summer sale")) return std::nullopt;
  return ev::Color::rgb(0xFF9800, 0.25);
}

// The record's id is ignored, as the text is the same for each row. The component it receives
// stays inside the tooltip, so the delete entry keeps working.
ViewPtr binTooltip(ViewPtr component, std::int64_t) {
  return ev::Tooltip({.message = "Moves the brochure to the bin", .child = std::move(component)});
}

// Carries only its parameters; whatever changes while the page is shown lives in the state below.
class Brochures final : public ev::ParamsView<Brochures, BrochuresParams, ev::StatefulView> {
 public:
  using ParamsView::ParamsView;
  std::unique_ptr<ev::StateBase> createState() const override;
};

// Owns the chosen view type, the filtering model and the locale model. The two models are created
// once with the state and handed out again at each build, so a search or locale survives a
// rebuild.
class BrochuresState final : public ev::State<Brochures> {
 public:
  void initState() override {
    // Copied once at the start. From then on the selector in the toolbar decides, and a rebuild
    // does not put the first view type back.
    viewType_ = view().params.viewType;
    locale_->setLocale(demoLocale());
  }
  void dispose() override {
    // The state made these models, so it ends them; the providers below are only handed the
    // existing objects.
    filtering_->dispose();
    locale_->dispose();
  }

  ViewPtr build(ev::BuildContext& context) override {
    const TavrixText& t = TavrixText::of(context);
    // Copied into a string that the tooltip's lambda captures by value, so the text is still there
    // when it is asked for after build() has returned.
    const std::string items(t.numberOfItems());
    // A local pointer for the lambdas to capture: they share ownership of the model and do not
    // reach it through this.
    auto filtering = filtering_;
    ViewPtr toolbar = ev::Padding(
        {.padding = ev::EdgeInsets::symmetric(0, 6),
         .child = ev::Row({.children = {ZQDataPagerLimitSelect::make({.cookieSettingsName = "zq-brochures",
                                                                      .tooltip = [items] { return items; }}),
                                        ZQRecordSelector::make(),
                                        ev::Spacer(),
                                        ZQViewTypeSelector::make({.viewtype = viewType_,
                                                                  .options = {ViewType::table, ViewType::grid, ViewType::tile},
                                                                  .onViewTypeChanged = [this](ViewType v) {
                                                                    // The change is made inside setState so that the
                                                                    // page is built again; the list and the selector
                                                                    // then both get the new view type.
                                                                    setState([this, v] { viewType_ = v; });
                                                                  }}),
                                        ZQListFilterSimple::make({.onFilter = [filtering](ZQListFilterSimpleFilter f) {
                                                                    // Counts how often the search box hands over a
                                                                    // filter, then puts it in the filtering model. The
                                                                    // list is not called directly: it sits under a
                                                                    // provider of that same model.
                                                                    ++tavrix::demo::demoListsObserved().searchFilters;
                                                                    filtering->setListFilterImpl2(f.forModel<TavrixFile>());
                                                                  }}),
                                        ZQDataPager::make()},
                           .spacing = 12,
                           .crossAlign = ev::CrossAlign::Center})});
    auto files = ZQProvider<FilesStore>::maybeOf(context);
    // Refers to an object that lives as long as the process, so the callbacks may keep this
    // reference after build() has returned.
    auto& observed = tavrix::demo::demoListsObserved();
    ViewPtr list = ZQRecordList::of<FilesStore, TavrixFile>(
        {.store = files,
         .parentId = view().params.folder,
         .applicationId = "lists-demo",
         .viewType = viewType_,
         .toolbar = toolbar,
         .fields = {"description", "printed", "pages"},
         // The customer's short labels; the locale each title is made in is noted.
         .columnLabelProvider = [&observed](ev::BuildContext& c, const TavrixMetadataDefinition& definition,
                                            const ZQLocaleModelBase* locale) {
           // Notes an empty text when no locale is given, so that a title made without one can be
           // seen in the notes as well.
           observed.titleLocales.push_back(locale ? locale->locale() : std::string());
           return ZQRecordListLabels::shortLabel(c, definition);
         },
         .multipleSelect = true,
         .onSelectionChanged = [&observed](ev::BuildContext&, const RecordIds& ids) { observed.selections.push_back(ids); },
         .showItemEditIcon = true,
         .showItemDeleteIcon = true,
         .showFileContentIcon = true,
         .showActionsIcon = view().params.actionMenu,
         .itemDeleteIconWrapper = view().params.actionMenu ? ZQIconWrapper(binTooltip) : ZQIconWrapper(),
         .onItemInfo = [&observed](ev::BuildContext&, std::int64_t id) { observed.actions.push_back("info " + std::to_string(id)); },
         .onItemEdit = [&observed](ev::BuildContext&, std::int64_t id) { observed.actions.push_back("edit " + std::to_string(id)); },
         .onItemDelete = [&observed](ev::BuildContext&, std::int64_t id) {
           // Row actions are noted as a word and the id, and nothing else is done: no record is
           // deleted, so the page keeps its 45 brochures.
           observed.actions.push_back("delete " + std::to_string(id));
         },
         .onFileContent = [&observed](ev::BuildContext&, std::int64_t id, const std::string& name, const std::string& kind) {
           // The one entry with more than an id: the name and the kind follow, separated by
           // spaces.
           observed.actions.push_back("content " + std::to_string(id) + " " + name + " " + kind);
         },
         .rowColorCallback = view().params.summerColoured ? ZQRowColorCallback(summerColour) : ZQRowColorCallback(),
         .statusTextBuilder = [](ev::BuildContext& c, std::size_t n) {
           return TavrixText::of(c).fileCount(static_cast<long long>(n));
         },
         .onPagingChanged = [&observed](const GenericListRecords& records) { observed.pages.push_back(records.page); }});
    auto locale = locale_;
    // This provider and the one for the filtering model go around the finished list. The toolbar
    // was handed to the list, so its search box, selectors and pager lie beneath both models as
    // well.
    list = ZQProvider<material::ZQLocaleModel>::make({.create = [locale](ev::BuildContext&) { return locale; }, .child = list});
    // A fixed height gives the list a bounded area. Of the 800 given to the section, 680 leaves
    // 120 for the caption and the spacing.
    return ev::SizedBox(
        {.height = 680,
         .child = ZQProvider<ZQListFilteringModel<TavrixFile>>::make(
             {.create = [filtering](ev::BuildContext&) { return filtering; }, .child = list})});
  }

 private:
  ViewType viewType_ = ViewType::table;
  // Initialised with the state object itself, before initState runs, which already uses the locale
  // model below.
  std::shared_ptr<ZQListFilteringModel<TavrixFile>> filtering_ = std::make_shared<ZQListFilteringModel<TavrixFile>>();
  std::shared_ptr<material::ZQLocaleModel> locale_ = std::make_shared<material::ZQLocaleModel>();
};

// Stands after the state class because make_unique needs the complete type.
std::unique_ptr<ev::StateBase> Brochures::createState() const { return std::make_unique<BrochuresState>(); }

// The flags are captured by value, as the content builder runs after this function has returned.
// The folder is looked up inside that builder, not here.
ViewPtr brochures(ViewType viewType, bool empty = false, bool summerColoured = false, bool actionMenu = false) {
  return listsScope([viewType, empty, summerColoured, actionMenu](ev::BuildContext& context) {
    // Asked of the context at each build, so the caption follows the language of the page.
    const bool nl = dutch(context);
    const std::string title = empty ? (nl ? "Het archief, leeg" : "The archive, empty")
                                    : (nl ? "45 brochures" : "45 brochures");
    return ev::Column({.children = {caption(title),
                                    Brochures::make({.viewType = viewType,
                                                     .folder = empty ? seeded().archive : seeded().brochures,
                                                     .summerColoured = summerColoured,
                                                     .actionMenu = actionMenu})},
                       .spacing = 8});
  });
}

// The sections share brochures() and differ only in its arguments. The seeding is left to the
// scope that the builder returns, so it belongs to showing a page and not to defining one.
const ComponentSection table("lists-table", [](ev::BuildContext&) { return brochures(ViewType::table); }, 1280, 800);
const ComponentSection tiles("lists-tiles", [](ev::BuildContext&) { return brochures(ViewType::tile); }, 1280, 800);
const ComponentSection tilesColoured("lists-tiles-coloured",
                                     [](ev::BuildContext&) { return brochures(ViewType::tile, false, true); }, 1280, 800);
// The flags go by position: empty, summer colours, action menu. Only the menu is on here.
const ComponentSection actions("lists-actions",
                               [](ev::BuildContext&) { return brochures(ViewType::table, false, false, true); }, 1280, 800);
const ComponentSection grid("lists-grid", [](ev::BuildContext&) { return brochures(ViewType::grid); }, 1280, 800);
const ComponentSection empty("lists-empty", [](ev::BuildContext&) { return brochures(ViewType::table, true); }, 1280, 800);

// ---- The brand list ----

// Types into the window's first text entry, as the keyboard would have
// typed it, once the page is shown.
void typeIntoFirstEntry(const std::string& text) {
  // Without this flag no timer is started, so a test that types for itself does not find its text
  // replaced 1.2 seconds later.
  if (!tavrix::demo::demoListsObserved().typeForTheLooker) return;
  engine::async::Timer::run(std::chrono::milliseconds(1200), [text] {
    for (auto* window : Gtk::Window::list_toplevels()) {
      // Hidden windows are passed over. A visible window without an entry is searched to the end
      // and the next one is tried; if none has an entry, nothing is typed.
      if (!window->get_visible()) continue;
      // Walks the widget tree with a stack instead of recursion. Children are pushed in order and
      // taken from the back, so the last child of a container is looked at first; with several
      // entries, that decides which one gets the text.
      std::vector<Gtk::Widget*> todo{window};
      while (!todo.empty()) {
        Gtk::Widget* w = todo.back();
        todo.pop_back();
        if (auto* entry = dynamic_cast<Gtk::Entry*>(w)) {
          // Sets the whole text in one go, which replaces what was there and makes the entry
          // report a change. The return leaves the timer's function, so only one entry is filled.
          entry->set_text(text);
          return;
        }
        if (auto* c = dynamic_cast<Gtk::Container*>(w)) {
          for (auto* child : c->get_children()) todo.push_back(child);
        }
      }
    }
  });
}

// The values, names and actives belong together by position, five of each, and each total is the
// sum of its values: for Aldi 20 + 24 + 0 + 12 + 8 = 64. Keep both in step when changing a brand.
JsonBlobPtr brands() {
  return JsonBlob::fromString(R"({
    "items": [
      {"name": "Albert Heijn", "total": 120, "values": [40, 30, 20, 20, 10]},
      {"name": "Aldi", "total": 64, "values": [20, 24, 0, 12, 8]},
      {"name": "Jumbo", "total": 88, "values": [30, 28, 10, 10, 10]},
      {"name": "Lidl", "total": 51, "values": [10, 21, 0, 20, 0]},
      {"name": "Plus", "total": 32, "values": [12, 10, 0, 10, 0]}
    ],
    "names": ["Posters", "Flyers", "Banners", "Stickers", "Cards"],
    "actives": [true, true, false, true, false]
  })");
}

// Needs no records or stores, so it is built without listsScope.
const ComponentSection brand("lists-brand", [](ev::BuildContext& context) {
  // "al" leaves Albert Heijn and Aldi, as the match ignores case; Jumbo, Lidl and Plus do not
  // contain it.
  typeIntoFirstEntry("al");
  return ev::Column({.children = {caption(dutch(context) ? "Merken, gezocht op \"al\"" : "Brands, searched for \"al\""),
                                  ev::SizedBox({.width = 420,
                                                .child = ZQBrandList::make({.value = brands(), .onTap = [](std::int64_t n) {
                                                                              // Notes the number the list passes on a tap.
                                                                              tavrix::demo::demoListsObserved().brandTaps.push_back(n);
                                                                            }})})},
                     .spacing = 8});
}, 720, 720);

// ---- The saved filters ----

std::vector<ListFilterObject> conditions() {
  // The second value is the text "true", not a boolean. The ids are fixed, so the conditions are
  // equal from run to run.
  return {ListFilterObject(std::string("name"), "endsWith", Value(std::string("pdf")), "a"),
          ListFilterObject(std::string("printed"), "equals", Value(std::string("true")), "b")};
}

// Opens a dialog from the page once it is shown, with two filters kept.
class DialogOpener final : public ev::StatefulView {
 public:
  // The choice between the two dialogs is made once and is const; the state reads it when it opens
  // the dialog.
  explicit DialogOpener(bool save) : save(save) {}
  std::unique_ptr<ev::StateBase> createState() const override;
  const bool save;
};

// Shows nothing itself. It puts two saved filters in the settings, waits, opens the dialog and
// notes the answer.
class DialogOpenerState final : public ev::State<DialogOpener> {
 public:
  void initState() override {
    auto application = ZQProvider<IApplication>::maybeOf(context());
    // Gives null when there is no application or it is of another class; the saved filters are
    // then left out and the dialog still opens.
    if (auto* memory = dynamic_cast<MemorySettings*>(application.get())) {
      ListFilterObject first(std::string("name"), "contains", Value(std::string("spring")), "s1");
      // The conditions are JSON inside a JSON text: the argument brings its own outer quotes and
      // escaped inner ones, so it is pasted in as it stands. Adding or removing a level of
      // escaping would make the stored text unreadable.
      std::string entry = [](const std::string& name, const std::string& filters) {
        return R"({"__className__":"TavrixDummyRecord","id":0,"active":true,"createdAt":"2025-09-01T08:00:00.000Z",)"
               R"("customerId":0,"metadata":[{"__className__":"TavrixDummyRecordMetadata","customerId":0,"belongsToId":0,)"
               R"("key":"filters","value":)" +
               filters + R"(,"type":"JsonObject"}],"metadataDefinitionIds":[],"name":")" + name +
               R"(","userGroupIds":[],"version":0})";
      }("Spring brochures", R"("[{\"field\":\"name\",\"condition\":\"contains\",\"value\":\"spring\",\"id\":\"s1\"}]")");
      // This one has no metadata, so the dialogs also meet a saved filter that has a name but no
      // conditions.
      std::string other = R"({"__className__":"TavrixDummyRecord","id":0,"active":true,"createdAt":"2025-09-01T08:00:00.000Z",)"
                          R"("customerId":0,"metadata":[],"metadataDefinitionIds":[],"name":"Printed posters",)"
                          R"("userGroupIds":[],"version":0})";
      // The name of the setting contains "zq-list-filter-brochures", the same text that open()
      // passes to both dialogs; change them together. It has to be in place before the timer opens
      // the dialog.
      memory->cookies["zq-list-filter-edit-saved-zq-list-filter-brochures-gtk"] = R"({"definitions":[)" + entry + "," + other + "]}";
    }
    // A dialog needs a page to open from, and initState runs before this view is built, hence the
    // wait of 400 ms. The timer is kept in a member so that it belongs to the state.
    timer_ = engine::async::Timer::run(std::chrono::milliseconds(400), guard().bind([this] { open(); }));
  }
  ViewPtr build(ev::BuildContext&) override { return ev::Empty(); }

 private:
  void open() {
    // Captures nothing, so it can be called with the answer even when this state is gone. Each
    // answer becomes one list, with a text of field, condition and value for each condition; a
    // missing field is written as empty.
    auto answered = [](const std::vector<ListFilterObject>& answer) {
      std::vector<std::string> fields;
      for (const auto& c : answer) fields.push_back(c.field.value_or("") + " " + c.condition + " " + c.value.toString());
      tavrix::demo::demoListsObserved().dialogAnswers.push_back(fields);
    };
    if (view().save) {
      ZQListFilterEditSaveDialog::show(context(), "zq-list-filter-brochures", conditions()).then(answered);
      // Started after show(), so its 1.2 seconds count from the opening of the dialog, about 1.6
      // seconds after the page began. Only the save dialog is given a text.
      typeIntoFirstEntry("Open PDF brochures");
    } else {
      ZQListFilterEditLoadDialog::show(context(), "zq-list-filter-brochures").then(answered);
    }
  }
  engine::async::ScopedTimer timer_;
};

std::unique_ptr<ev::StateBase> DialogOpener::createState() const { return std::make_unique<DialogOpenerState>(); }

// Uses the same scope as the brochure pages, because the opener looks up the settings among its
// ancestors and needs them to be a MemorySettings.
ViewPtr filterDialog(bool save) {
  return listsScope([save](ev::BuildContext& context) {
    return ev::Column({.children = {caption(dutch(context) ? "Bewaarde filters" : "Saved filters"),
                                    std::make_shared<const DialogOpener>(save)},
                       .spacing = 8});
  });
}

// Both sections use one page; true opens the dialog that saves, false the one that loads.
const ComponentSection saveFilter("lists-save-filter", [](ev::BuildContext&) { return filterDialog(true); }, 1000, 640);
const ComponentSection loadFilter("lists-load-filter", [](ev::BuildContext&) { return filterDialog(false); }, 1000, 640);

}  // namespace
}  // namespace demo
