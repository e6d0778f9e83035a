#include "tests/appkit/slideouts/gtk/demo_slideouts.h"

#include <gtkmm/button.h>
#include <gtkmm/drawingarea.h>
#include <gtkmm/label.h>
#include <gtkmm/window.h>

#include <cctype>
#include <map>
#include <memory>

#include "core/events/app_events.h"
#include "core/models/config/zq_base_callback_providers.h"
#include "core/models/record_stores/files_store.h"
#include "core/models/record_stores/folders_store.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "core/models/record_stores/service_message_event.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/reactive/event_bus.h"
#include "core/reactive/i_application.h"
#include "core/reactive/zq_provider.h"
#include "engine/async/stream_subscription.h"
#include "engine/async/timer.h"
#include "engine/view/basic_views.h"
#include "engine/view/clipboard.h"
#include "engine/view/layout_views.h"
#include "lists/zq_record_list_table.h"
#include "protocol/client/client.h"
#include "protocol/records/tavrix_file.h"
#include "tests/engine/view_gtk/real_input.h"
#include "tests/support/fake_service/fake_entity_locks.h"
#include "tests/support/fake_service/fake_record_editing.h"
#include "tests/support/fake_store/fake_record_store.h"
#include "tests/ui/components/demo/components_demo.h"
#include "tests/ui/components/demo/signed_in_scope.h"
#include "ui/scaffold/applications/zq_application_component_mixin.h"
#include "ui/scaffold/applications/zq_application_events.h"
#include "ui/scaffold/applications/zq_application_info.h"
#include "ui/kit/common/default_locale.h"
#include "ui/scaffold/models/zq_scaffold_model.h"

namespace tavrix::demo {

DemoSlideoutsObserved& demoSlideoutsObserved() {
  static DemoSlideoutsObserved observed;
  return observed;
}

}  // namespace tavrix::demo

namespace demo {
namespace {

namespace ev = engine::view;
using namespace tavrix;
using ev::ViewPtr;

constexpr const char* kCreatedAt = "2025-09-01T08:00:00.000Z";

struct Seeded {
  std::int64_t customer = 0;
  std::int64_t templates = 0;
  std::int64_t poster = 0;
  std::int64_t blocks = 0;
  std::int64_t history = 0;
  std::int64_t mail = 0;
  std::int64_t lettrix = 0;
  std::vector<std::int64_t> subfolders;
};

fake::Json definition(std::int64_t customer, const char* name, const char* inputType, const char* valueType,
                      const char* english, const char* dutch, const char* sortKey, bool batchEditable = false,
                      fake::Json settings = fake::Json{{"maxLength", 40}}) {
  return fake::Json{{"customerId", customer},       {"name", name},
                    {"active", true},               {"createdAt", kCreatedAt},
                    {"description", ""},            {"sortKey", sortKey},
                    {"label", {{"en_US", english}, {"nl_NL", dutch}}},
                    {"valueType", valueType},       {"inputType", inputType},
                    {"inputValidation", fake::Json::object()},
                    {"batchEditable", batchEditable}, {"private", false},
                    {"settings", batchEditable ? std::move(settings) : fake::Json::object()},
                    {"userGroupIds", fake::Json::array()},
                    {"metadataDefinitionIds", fake::Json::array()},
                    {"metadata", fake::Json::array()}};
}

// A choice of the paper field.
fake::Json paperChoice(const char* value, const char* english, const char* dutch, const char* sortKey) {
  return fake::Json{{"active", true},   {"key", value},  {"value", value}, {"sortKey", sortKey},
                    {"selected", false}, {"label", {{"en_US", english}, {"nl_NL", dutch}}}};
}

// What the service keeps besides the records: the preview pages, the
// volatile renderings, the locks.
struct Service {
  fake::FakeRecordEditing editing{frame().service(), frame().records(), &frame().storage()};
  fake::FakeEntityLocks locks{frame().service()};
};

Service& service() {
  static auto* instance = new Service();
  return *instance;
}

// The definitions, the folder "Sjablonen" and its records, seeded once on
// the frame's service; the service refuses a price of 0.
const Seeded& seeded() {
  static const Seeded done = [] {
    Seeded c;
    auto& records = frame().records();
    const auto customers = records.records("TavrixCustomer");
    c.customer = customers.empty() ? 0 : customers.front()["id"].get<std::int64_t>();
    std::vector<std::int64_t> ids;
    for (auto d : {definition(c.customer, "name", "TextInput", "String", "Name", "Naam", "01"),
                   definition(c.customer, "active", "CheckBox", "bool", "Active", "Actief", "02"),
                   definition(c.customer, "description", "TextInput", "String", "Description", "Omschrijving", "10"),
                   definition(c.customer, "price", "IntegerInput", "int", "Price", "Prijs", "11", true),
                   definition(c.customer, "colour", "TextInput", "String", "Colour", "Kleur", "12", true),
                   definition(c.customer, "paper", "ComboBox", "String", "Paper", "Papier", "13", true,
                              fake::Json{{"objects", fake::Json::array({paperChoice("silk", "Silk", "Zijdemat", "1"),
                                                                        paperChoice("gloss", "Gloss", "Glanzend", "2")})}})}) {
      ids.push_back(records.seed("TavrixMetadataDefinition", d)["id"].get<std::int64_t>());
    }
    const std::vector<std::int64_t> fields = ids;
    c.templates = records
                      .seed("TavrixFolder", fake::Json{{"customerId", c.customer}, {"name", "Sjablonen"}, {"active", true},
                                                       {"createdAt", kCreatedAt}, {"version", 1}})["id"]
                      .get<std::int64_t>();
    // Where copy-to's page moves the files.
    for (const char* name : {"Archief", "Seizoen"}) {
      c.subfolders.push_back(records
                                 .seed("TavrixFolder", fake::Json{{"customerId", c.customer}, {"name", name},
                                                                  {"parentId", c.templates}, {"active", true},
                                                                  {"createdAt", kCreatedAt}, {"version", 1}})["id"]
                                 .get<std::int64_t>());
    }
    auto file = [&](const char* name, const char* type, const char* description, std::int64_t price, bool history) {
      auto f = IDatabaseObject::forClass<TavrixFile>(EntityClass::TavrixFile);
      f->customerId = c.customer;
      f->parentId = c.templates;
      f->name = name;
      f->fileType = type;
      f->active = true;
      f->version = 1;
      f->withHistory = history;
      f->createdAt = DateTime::utc(2025, 9, 1);
      f->metadataDefinitionIds = fields;
      f->setField("description", Value(std::string(description)));
      f->setField("price", Value(price));
      f->setField("colour", Value(std::string("blue")));
      f->setField("paper", Value(std::string("silk")));
      auto json = fake::Json::parse(f->toString());
      json.erase("id");
      return records.seed("TavrixFile", std::move(json))["id"].get<std::int64_t>();
    };
    c.poster = file("poster.PDF", "lettrix", "Spring poster", 0, false);
    c.blocks = file("flyer.pdf", "blocks", "Summer flyer, three pages", 12, false);
    c.history = file("menu.pdf", "pdf", "Autumn menu", 8, true);
    c.mail = file("welcome.mail", "email", "Welcome mail", 1, false);
    c.lettrix = file("label.pdf", "lettrix", "Shelf label", 3, false);
    // "Archief" holds a menu of the same name: copying it there clashes.
    auto clash = *records.find("TavrixFile", c.history);
    clash.erase("id");
    clash["parentId"] = c.subfolders.front();
    records.seed("TavrixFile", std::move(clash));
    // Saved twice: versions 1 and 2 are kept as history records.
    for (auto [price, colour] : {std::pair{10, "green"}, std::pair{12, "green"}}) {
      records.change("TavrixFile", c.history, [price, colour](fake::Json& json) {
        for (auto& row : json["metadata"]) {
          if (row["key"] == "price") row["value"] = std::to_string(price);
          if (row["key"] == "colour") row["value"] = colour;
        }
        json["updatedAt"] = "2025-10-0" + std::to_string(price / 2 - 3) + "T09:30:00.000Z";
      });
    }
    std::vector<std::string> pages;
    const std::uint32_t colours[] = {0xE3F2FD, 0xFFF3E0, 0xE8F5E9};
    for (int i = 0; i < 3; ++i) pages.push_back(fake::FakeRecordEditing::pagePicture(420, 594, colours[i], i + 1));
    service().editing.previews[{0, c.blocks}] = pages;
    service().editing.stored.insert({0, c.blocks});
    frame().service().handle("tavrixFilePersister", "validate", [](const fake::CallRequest& r) -> fake::Json {
      fake::Json report = fake::Json::array();
      const fake::Json& record = r.arguments.at("file");
      if (record.value("name", "").empty()) {
        report.push_back({{"__className__", "TavrixValidationError"}, {"instancePath", "/name"},
                          {"schemaPath", "/properties/name"}, {"message", "A name is required"}});
      }
      for (const auto& row : record.value("metadata", fake::Json::array())) {
        if (row.value("key", "") == "colour" && row.value("value", fake::Json()) == "purple") {
          report.push_back({{"__className__", "TavrixValidationError"}, {"instancePath", "/colour"},
                            {"schemaPath", "/properties/colour/enum"}, {"message", "Not a house colour"}});
        }
        if (row.value("key", "") == "price" && row.value("value", fake::Json()) == "0") {
          report.push_back({{"__className__", "TavrixValidationError"}, {"instancePath", "/price"},
                            {"schemaPath", "/properties/price/minimum"}, {"message", "must be >= 1"}});
        }
      }
      return fake::Json{{"__className__", "TavrixValidationResult"}, {"report", report}};
    });
    return c;
  }();
  return done;
}

// The user's application with no label documents.
class DemoApplication final : public IApplication {
 public:
  engine::async::Future<std::string> getCookie(const std::string& name) override {
    // The batch editor opens with a value per record.
    if (name.starts_with("zq-batch-record-editor-slideout-") && !cookies.contains(name)) {
      return engine::async::Future<std::string>::value(R"({"fields":"all","mode":"unique"})");
    }
    return engine::async::Future<std::string>::value(cookies[name]);
  }
  engine::async::Future<void> setCookie(const std::string& name, const std::string& value) override {
    cookies[name] = value;
    return engine::async::Future<void>::value();
  }
  std::map<std::string, std::string> cookies;
};

// The window's shown label of the text.
Gtk::Label* labelOf(Gtk::Widget& root, const std::string& text) {
  std::vector<Gtk::Widget*> todo{&root};
  while (!todo.empty()) {
    Gtk::Widget* w = todo.back();
    todo.pop_back();
    if (auto* l = dynamic_cast<Gtk::Label*>(w); l && l->get_mapped() && l->get_text() == text) return l;
    if (auto* c = dynamic_cast<Gtk::Container*>(w)) {
      for (auto* child : c->get_children()) todo.push_back(child);
    }
  }
  return nullptr;
}

std::string caseless(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Clicks the window's button of the label once the page is shown, with the
// pointer of the display server.
void pressForTheLooker(const std::string& label, int millis) {
  if (!tavrix::demo::demoSlideoutsObserved().pressForTheLooker) return;
  engine::async::Timer::run(std::chrono::milliseconds(millis), [label] {
    for (auto* window : Gtk::Window::list_toplevels()) {
      if (!window->get_visible()) continue;
      std::vector<Gtk::Widget*> todo{window};
      while (!todo.empty()) {
        Gtk::Widget* w = todo.back();
        todo.pop_back();
        auto* text = dynamic_cast<Gtk::Label*>(w);
        if (text && text->get_mapped() && caseless(text->get_text()) == caseless(label)) {
          engine::view::gtk::test_support::pointAt(*text);
          engine::view::gtk::test_support::clickAt(*text);
          return;
        }
        if (auto* c = dynamic_cast<Gtk::Container*>(w)) {
          for (auto* child : c->get_children()) todo.push_back(child);
        }
      }
    }
  });
}

// Clicks the row of the largest drawn table of the window (the folder list
// of copy-to), counted from 0.
void pressTableRowForTheLooker(int row, int millis) {
  if (!tavrix::demo::demoSlideoutsObserved().pressForTheLooker) return;
  engine::async::Timer::run(std::chrono::milliseconds(millis), [row] {
    const int y = static_cast<int>(ZQRecordListTable::kTitleHeight + ZQRecordListTable::kDefaultRowHeight * (row + 0.5));
    Gtk::DrawingArea* table = nullptr;
    for (auto* window : Gtk::Window::list_toplevels()) {
      if (!window->get_visible()) continue;
      std::vector<Gtk::Widget*> todo{window};
      while (!todo.empty()) {
        Gtk::Widget* w = todo.back();
        todo.pop_back();
        auto* area = dynamic_cast<Gtk::DrawingArea*>(w);
        if (area && area->get_mapped() && area->get_allocated_height() > y &&
            (!table || area->get_allocated_width() > table->get_allocated_width())) {
          table = area;
        }
        if (auto* c = dynamic_cast<Gtk::Container*>(w)) {
          for (auto* child : c->get_children()) todo.push_back(child);
        }
      }
    }
    if (!table) return;
    const engine::view::gtk::test_support::Point at{150, y};
    engine::view::gtk::test_support::pointAt(*table, at);
    engine::view::gtk::test_support::clickAt(*table, 1, at);
  });
}

// Clicks just before the label (the history navigator's "older" button
// before "Version").
void pressBeforeForTheLooker(const std::string& label, int millis) {
  if (!tavrix::demo::demoSlideoutsObserved().pressForTheLooker) return;
  engine::async::Timer::run(std::chrono::milliseconds(millis), [label] {
    for (auto* window : Gtk::Window::list_toplevels()) {
      if (!window->get_visible()) continue;
      if (auto* before = labelOf(*window, label)) {
        const engine::view::gtk::test_support::Point at{-24, before->get_allocated_height() / 2};
        engine::view::gtk::test_support::pointAt(*before, at);
        engine::view::gtk::test_support::clickAt(*before, 1, at);
      }
    }
  });
}

engine::async::Future<void> load(SignedInStores s,
                                 std::shared_ptr<std::vector<engine::async::StreamSubscription>> noted) {
  auto& observed = tavrix::demo::demoSlideoutsObserved();
  auto& bus = *s.bus;
  // Kept by the page's description, so that they end with it.
  noted->push_back(bus.on<ZQApplicationStopEvent>().listen(
      [&observed](const std::shared_ptr<const ZQApplicationStopEvent>& e) { observed.events.push_back("stop " + e->id); }));
  noted->push_back(bus.on<RequestEditNextEvent>().listen([&observed](const std::shared_ptr<const RequestEditNextEvent>& e) {
    observed.events.push_back("next " + e->parentId + " " + std::to_string(e->id));
  }));
  noted->push_back(bus.on<SimpleErrorEvent>().listen(
      [&observed](const std::shared_ptr<const SimpleErrorEvent>& e) { observed.events.push_back("error " + e->message); }));
  noted->push_back(bus.on<SimpleOkEvent>().listen(
      [&observed](const std::shared_ptr<const SimpleOkEvent>& e) { observed.events.push_back("ok " + e->message); }));
  auto folders = s.folders->fetch();
  co_await folders;
  auto files = s.files->fetch(Value(seeded().templates));
  co_await files;
}

// The signed-in session's stores and cache, loaded for the folder shown, the service's
// record messages followed, a scaffold model of the page's own, and the
// bus's events noted.
ViewPtr slideoutScope(std::function<ViewPtr(ev::BuildContext&)> content) {
  // The bus's events, noted for as long as the page is shown.
  auto noted = std::make_shared<std::vector<engine::async::StreamSubscription>>();
  return SignedInScope({.cache = true,
                        .followServiceMessages = true,
                        .application = std::make_shared<DemoApplication>(),
                        .scaffold = std::make_shared<ZQScaffoldModel>(),
                        .prepare = [] {
                          seeded();
                          service();
                        },
                        .load = [noted](SignedInStores& s) { return load(s, noted); },
                        .content = [noted, content = std::move(content)](ev::BuildContext& c) { return content(c); }});
}

// Answers the caption requests for a slide-out with its component's
// caption, as the tabbed application container does.
void answerCaptions(ev::BuildContext& context, const std::string& id, const ViewPtr& component) {
  // Kept for the program's life, as the frame's bus is.
  static auto* answers = new std::map<std::string, engine::async::StreamSubscription>();
  auto* mixin = dynamic_cast<const ZQApplicationComponentMixin*>(component.get());
  auto bus = context.maybeRead<EventBus>();
  if (!mixin || !bus) return;
  auto caption = mixin->caption(context);
  (*answers)[id] = bus->on<ZQApplicationCaptionRequestEvent>().listen(
      [bus, id, caption](const std::shared_ptr<const ZQApplicationCaptionRequestEvent>& e) {
        if (e->id == id) bus->fire(ZQApplicationCaptionResponseEvent(id, caption));
      });
}

// The slide-out of the tag for the record, as the file system application
// launches it.
ViewPtr slideout(const std::string& tag, std::function<std::int64_t()> record, bool requestEditNext = false,
                 std::string pushValue = "") {
  return slideoutScope([tag, record, requestEditNext, pushValue](ev::BuildContext& context) {
    const std::string id = "demo-" + tag;
    auto info = ZQApplicationInfo::make({.parentId = std::string("demo-list"),
                                         .componentId = id,
                                         .componentTag = tag,
                                         .payload = std::to_string(record()),
                                         .pushValue = pushValue,
                                         .modal = true,
                                         .requestEditNext = requestEditNext});
    ViewPtr component = byTag(context, tag, info->toMap());
    answerCaptions(context, id, component);
    return ev::SizedBox({.height = 740, .child = component});
  });
}

// A slide-out launched with a JSON payload, as the file system application's
// commands launch the batch editor, copy-to and the template replacement.
ViewPtr slideoutWithPayload(const std::string& tag, std::function<std::string()> payload) {
  return slideoutScope([tag, payload](ev::BuildContext& context) {
    const std::string id = "demo-" + tag;
    auto info = ZQApplicationInfo::make({.parentId = std::string("demo-list"),
                                         .componentId = id,
                                         .componentTag = tag,
                                         .payload = payload(),
                                         .modal = true});
    ViewPtr component = byTag(context, tag, info->toMap());
    answerCaptions(context, id, component);
    return ev::SizedBox({.height = 740, .child = component});
  });
}

std::string idList(std::initializer_list<std::int64_t> ids) {
  std::string out = "[";
  for (auto id : ids) out += (out.size() > 1 ? "," : "") + std::to_string(id);
  return out + "]";
}

// What the batch editor's page pastes: a value for three of its records,
// one of them refused by the service.
constexpr const char* kBatchPasteText = "poster.PDF\tred\nflyer.pdf\tpurple\nLABEL.PDF \t green\nunknown.pdf\tred\n";

const ComponentSection batchEditor("slideouts-batch-editor", [](ev::BuildContext& context) {
  engine::view::Clipboard::of(context).setText(kBatchPasteText);
  pressForTheLooker("--", 3000);
  pressForTheLooker("Colour", 3600);
  pressForTheLooker("Kleur", 3600);
  pressForTheLooker("Paste", 4400);
  pressForTheLooker("Plakken", 4400);
  // The pointer leaves the button, and its tooltip goes.
  pressForTheLooker("Name", 5600);
  pressForTheLooker("Naam", 5600);
  return slideoutWithPayload("zq-batch-record-editor-slideout", [] {
    const auto& c = seeded();
    return std::string(R"({"@class":"TavrixFile","recordIds":)") +
           idList({c.poster, c.blocks, c.history, c.lettrix}) + R"(,"fields":["name","colour"]})";
  });
}, 1000, 800);

const ComponentSection copyTo("slideouts-copy-to", [](ev::BuildContext&) {
  return slideoutWithPayload("zq-file-copy-to-slideout", [] {
    const auto& c = seeded();
    return R"({"recordIds":)" + idList({c.poster, c.blocks, c.lettrix}) + R"(,"mode":"copy"})";
  });
}, 1000, 800);

// The menu to copy into "Archief", which holds a file of its name: the
// page picks the folder and presses Copy, and the overwrite dialog asks.
const ComponentSection copyToClash("slideouts-copy-to-clash", [](ev::BuildContext&) {
  pressTableRowForTheLooker(0, 3000);
  pressForTheLooker("Copy", 4000);
  // (Capitals as the button shows them: the comparison lowers ASCII only.)
  pressForTheLooker("KOPIËREN", 4000);
  return slideoutWithPayload("zq-file-copy-to-slideout", [] {
    return R"({"recordIds":)" + idList({seeded().history}) + R"(,"mode":"copy"})";
  });
}, 1000, 800);

const ComponentSection definitionReplace("slideouts-definition-replace", [](ev::BuildContext&) {
  return slideoutWithPayload("zq-lettrix-definition-replace-slideout", [] {
    const auto& c = seeded();
    return R"({"@class":"TavrixFile","ids":)" + idList({c.poster, c.lettrix}) + "}";
  });
}, 1000, 800);

const ComponentSection fileEditor("slideouts-file-editor", [](ev::BuildContext&) {
  pressForTheLooker("Validate", 4000);
  pressForTheLooker("Valideren", 4000);
  return slideout("zq-file-record-editor-slideout", [] { return seeded().poster; }, true);
}, 1000, 800);

const ComponentSection blocksEditor("slideouts-blocks-editor", [](ev::BuildContext&) {
  return slideout("zq-file-record-editor-slideout", [] { return seeded().blocks; });
}, 1280, 800);

const ComponentSection viewer("slideouts-viewer", [](ev::BuildContext&) {
  pressBeforeForTheLooker("Version", 3000);
  pressBeforeForTheLooker("Versie", 3000);
  return slideout("zq-file-record-viewer-slideout", [] { return seeded().history; }, false, R"({"readOnly":true})");
}, 1000, 800);

const ComponentSection folderEditor("slideouts-folder-editor", [](ev::BuildContext&) {
  return slideout("zq-folder-record-editor-slideout", [] { return seeded().templates; });
}, 1000, 800);

const ComponentSection emailEditor("slideouts-email-editor", [](ev::BuildContext&) {
  pressForTheLooker("Validate", 4000);
  pressForTheLooker("Valideren", 4000);
  return slideout("zq-file-record-editor-email-slideout", [] { return seeded().mail; });
}, 1000, 800);

const ComponentSection lettrixEditor("slideouts-lettrix-editor", [](ev::BuildContext&) {
  return slideout("zq-file-record-editor-lettrix-slideout", [] { return seeded().lettrix; });
}, 1280, 800);

}  // namespace
}  // namespace demo
