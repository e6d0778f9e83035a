// What the administration editors save, read back from the service, in the
// program signed in to the fake service as the maker's root user and driven
// through the display server. For each editor a stored record (written as
// the client writes records) is found with the list's search field and
// opened from the drawer: its fields are changed by keys, one cleared, and
// saved; the record the service then holds, read as a fresh client reads
// it, has exactly what was typed. The metadata definitions' settings forms
// have their options typed over, removed and added: a stock item's packing
// units, and a choice list's choice whose label is an object of texts by
// locale. Opened and saved again without a change,
// the service holds the same JSON byte for byte (but for the version it
// counts on). A record stored with values the client cannot read (a wrong
// kind, a row without its parent id or with a number for its text, an
// undeclared key, "--") says so above its form, and a save changes only
// what the user changed. In English and light, and in Dutch and dark.

#include <gtkmm.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/json/json_text.h"
#include "protocol/client/service_protocol.h"
#include "protocol/records/i_database_object.h"
#include "tests/app/pages_gtk/program_gtk_host.h"
#include "tests/engine/view_gtk/gtk_test_support.h"
#include "tests/engine/view_gtk/real_input.h"
#include "tests/support/fake_service/fake_record_editing.h"
#include "tests/support/fake_store/fake_demo_content.h"
#include "tests/support/fake_store/fake_demo_users.h"

namespace tavrix {
namespace {

using namespace engine::view::gtk::test_support;

constexpr const char* kCreated = "2025-06-02T08:00:00.000Z";

// What the user does to a field, or to the options of a definition's
// settings form.
// (typeBelow: into the first empty field below the one that shows the text).
enum class Step { type, typeBelow, removeLastOption, addOption };

// One field typed into: the entry found by the text it shows (or, when it
// shows none, by the label of its row), its new text ("" clears it), and the
// value the service then holds under the field's name (none: a part of a
// field, which the case's `changed` checks). Or an option removed or added.
struct FieldEdit {
  const char* shown;
  const char* label;  // en, for a field that shows no text
  const char* labelNl;
  const char* typed;
  const char* field;
  Value stored;
  Step step = Step::type;
};

// An editor of the administration and one stored record of it.
struct EditorCase {
  const char* what;
  const char* className;
  const char* entry;    // the drawer's entry, English / Dutch
  const char* entryNl;
  const char* found;    // the list's count of one record
  const char* foundNl;
  const char* none;     // and of none
  const char* noneNl;
  const char* searched; // typed into the list's search field
  std::function<fake::Json(std::int64_t customer)> stored;
  std::vector<FieldEdit> edits;
  bool readInPart;
  // Puts into the stored record what the edits changed inside a field, and
  // checks in the record saved what the service made up (a new option's id).
  std::function<void(fake::Json& expected, const fake::Json& saved)> changed = nullptr;
};

class RecordSavesProgramGtkTest : public ProgramWalk {
 protected:
  static void SetUpTestSuite() { useFreshHome("tavrix-record-saves-"); }

  RecordSavesProgramGtkTest() : ProgramWalk("saves") {
    seedMaker();
    fake::seedDemoContent(records, storage, customer);
    fake::seedDemoUsers(records, customer);
  }

  // The stored JSON without the version, which every write counts on.
  static std::string withoutVersion(fake::Json json) {
    json.erase("version");
    return json.dump();
  }
  // The record the service holds, read as a fresh client's store reads it.
  std::shared_ptr<IDatabaseObject> readBack(const char* className, std::int64_t id) const {
    const auto stored = records.find(className, id);
    if (!stored) return nullptr;
    return std::dynamic_pointer_cast<IDatabaseObject>(
        ServiceProtocol::deserializeModel(*findModelDesc(className), jsonDecode(stored->dump())));
  }
  // The list of the case's editor (opened from the drawer unless it shows)
  // with only its record, which is chosen.
  void openList(Gtk::Window& window, const EditorCase& c, bool fromDrawer) {
    if (fromDrawer) {
      if (!shows(window, t("Management", "Beheer"))) {
        // The drawer slid away as the last application opened: the menu
        // button of the bar opens it again.
        pause(300);
        clickDesktopMenu(window);
      }
      ASSERT_NO_FATAL_FAILURE(openFromDrawer(window, t("Management", "Beheer"), t(c.entry, c.entryNl)));
    }
    // The search field of the list now in front (the tab of the last one
    // goes behind it): the topmost field, in the list's bar.
    Gtk::Entry* search = nullptr;
    const auto findSearch = [&] {
      search = nullptr;
      for (auto* entry : find<Gtk::Entry>(window)) {
        if (visible(*entry) && (!search || placeOf(window, *entry).y < placeOf(window, *search).y)) search = entry;
      }
      return search != nullptr && !tables(window).empty();
    };
    ASSERT_TRUE(waitFor(findSearch)) << shownTexts(window);
    pause(1500);
    ASSERT_TRUE(waitFor(findSearch)) << shownTexts(window);
    clickAt(*search);
    ASSERT_TRUE(waitFor([&] { return window.get_focus() == search; }));
    // First a search that finds nothing, so that the count below is the
    // new search's.
    pressKey(window, GDK_KEY_a, GDK_CONTROL_MASK);
    typeText(window, "~~~");
    ASSERT_TRUE(waitFor([&] { return shows(window, t(c.none, c.noneNl)); })) << shownTexts(window);
    pressKey(window, GDK_KEY_a, GDK_CONTROL_MASK);
    typeText(window, c.searched);
    // The count, with the record still chosen from the last time or not.
    const std::string found = t(c.found, c.foundNl);
    const std::string chosen = found + t(", 1 Selected", ", 1 Geselecteerd");
    ASSERT_TRUE(waitFor([&] { return shows(window, found) || shows(window, chosen); })) << shownTexts(window);
    pause(800);
    if (!shows(window, chosen)) clickAt(*tables(window).at(0), 1, row(0));
    ASSERT_TRUE(waitFor([&] { return shows(window, chosen); })) << shownTexts(window);
    pause(600);
  }
  // Opens the chosen record's editor from the drawer.
  void edit(Gtk::Window& window, const EditorCase& c) {
    ASSERT_NO_FATAL_FAILURE(clickMenuButton(window, t(c.entry, c.entryNl)));
    pause(600);
    clickText(window, t("Edit", "Bewerken"));
    ASSERT_TRUE(waitFor([&] { return shows(window, t("SAVE", "OPSLAAN")); })) << shownTexts(window);
    ASSERT_TRUE(waitFor([&] { return locks.locks().size() == 1; })) << "the record is locked while it is edited";
    pause(1000);
  }
  // Saves and waits until the service holds the next version and the
  // editor has closed.
  void save(Gtk::Window& window, const char* className, std::int64_t id) {
    const std::int64_t before = records.find(className, id)->value("version", 0);
    clickText(window, t("SAVE", "OPSLAAN"));
    ASSERT_TRUE(waitFor([&] { return records.find(className, id)->value("version", 0) > before; }))
        << "saved: " << shownTexts(window);
    ASSERT_TRUE(waitFor([&] { return !shows(window, t("SAVE", "OPSLAAN")); })) << shownTexts(window);
    ASSERT_TRUE(waitFor([&] { return locks.locks().empty(); })) << "the lock went back";
    pause(600);
  }
  void type(Gtk::Window& window, const FieldEdit& e) {
    if (e.step == Step::removeLastOption || e.step == Step::addOption) {
      ASSERT_NO_FATAL_FAILURE(changeOptions(window, e.step));
      return;
    }
    Gtk::Entry* entry = e.step == Step::typeBelow ? emptyBelow(window, e.shown)
                        : *e.shown                ? editorEntry(window, e.shown)
                                                  : entryBeside(window, t(e.label, e.labelNl));
    ASSERT_NE(entry, nullptr) << "no field for " << e.field << " in " << shownTexts(window);
    clickAt(*entry);
    ASSERT_TRUE(waitFor([&] { return window.get_focus() == entry; }));
    // A field that shows a text is typed over; into an empty one the user
    // clicks and types at once.
    if (*e.shown && e.step == Step::type) pressKey(window, GDK_KEY_a, GDK_CONTROL_MASK);
    if (*e.typed) typeText(window, e.typed);
    else pressKey(window, GDK_KEY_BackSpace);
    pause(300);
  }

  // The first empty field below the one that shows the text, scrolled into
  // the window first.
  Gtk::Entry* emptyBelow(Gtk::Window& window, const char* shown) {
    const auto below = [&]() -> Gtk::Entry* {
      Gtk::Entry* above = editorEntry(window, shown);
      if (!above) return nullptr;
      const double top = placeOf(window, *above).y;
      Gtk::Entry* found = nullptr;
      for (auto* e : find<Gtk::Entry>(window)) {
        const double y = placeOf(window, *e).y;
        if (visible(*e) && e->get_text().empty() && y > top && (!found || y < placeOf(window, *found).y)) found = e;
      }
      return found;
    };
    for (int turn = 0; turn < 10; ++turn) {
      Gtk::Entry* entry = below();
      if (!entry || placeOf(window, *entry).y + 160 < window.get_allocated_height()) break;
      scrollAt(window, 3, false, Point{window.get_allocated_width() * 3 / 4, window.get_allocated_height() / 2});
      pause(300);
    }
    return below();
  }
  // The lowest option's remove button, or the round add button under the
  // options.
  void changeOptions(Gtk::Window& window, Step step) {
    Gtk::Widget* pressed = nullptr;
    double lowest = -1;
    if (step == Step::removeLastOption) {
      // In the settings form, right of the middle, and inside the window.
      const int middle = window.get_allocated_width() / 2, bottom = window.get_allocated_height() - 80;
      for (auto* w : find<Gtk::Widget>(window)) {
        if (!visible(*w) || !w->get_has_tooltip() || w->get_tooltip_text() != t("Remove", "Verwijderen")) continue;
        const auto at = placeOf(window, *w);
        if (at.x > middle && at.y < bottom && at.y > lowest) pressed = w, lowest = at.y;
      }
    } else {
      // Scrolled to the end of the form, so that the footer covers no part
      // of it.
      const int middle = window.get_allocated_width() / 2, bottom = window.get_allocated_height() - 70;
      scrollAt(window, 10, false, Point{middle + middle / 2, window.get_allocated_height() / 2});
      pause(600);
      for (auto* b : find<Gtk::EventBox>(window)) {
        const auto place = placeOf(window, *b);
        if (visible(*b) && place.x > middle && place.y + place.height < bottom && place.width >= 50 &&
            place.width <= 62 && place.height >= 50 && place.height <= 62) {
          pressed = b;
        }
      }
    }
    if (!pressed) shoot(window, "no-option-button");
    ASSERT_NE(pressed, nullptr) << shownTexts(window);
    const auto shownEntries = [&] {
      const auto all = find<Gtk::Entry>(window);
      return std::count_if(all.begin(), all.end(), [](Gtk::Entry* e) { return visible(*e); });
    };
    const auto entries = shownEntries();
    clickAt(*pressed);
    const bool changed = waitFor([&] { return shownEntries() != entries; });
    if (!changed) shoot(window, "options-unchanged");
    ASSERT_TRUE(changed) << "the options changed: " << shownTexts(window);
    pause(500);
  }

  fake::FakeRecordEditing editing{service, records, &storage};
};

// A user group as the client writes one, in its key order.
fake::Json group(std::int64_t customer, std::int64_t id, const char* name, fake::Json description) {
  return fake::Json{{"__className__", "TavrixUserGroup"}, {"id", id},   {"active", true},
                    {"createdAt", kCreated},             {"customerId", customer},
                    {"description", std::move(description)},
                    {"metadata", fake::Json::array()},   {"name", name}, {"version", 1}};
}

// An import definition whose twelve settings rows have no parent id, as an
// older service stored them, in the client's key order.
fake::Json oldImportDefinition(std::int64_t customer) {
  const fake::Json entries = fake::Json::array(
      {{{"column", "Name"}, {"fieldname", "name"}, {"type", "string"}, {"value", ""}, {"use", true}, {"mandatory", true}},
       {{"column", "City"}, {"fieldname", "city"}, {"type", "string"}, {"value", ""}, {"use", true}, {"mandatory", false}}});
  auto row = [customer](const char* key, std::string value, const char* type) {
    return fake::Json{{"__className__", "TavrixImportDefinitionMetadata"}, {"customerId", customer},
                      {"key", key}, {"value", std::move(value)}, {"type", type}};
  };
  const fake::Json rows = fake::Json::array(
      {row("transactions", "true", "bool"), row("headerrow", "0", "int"), row("startrow", "1", "int"),
       row("hasheader", "true", "bool"), row("targetclass", "File", "String"), row("needsparentid", "true", "bool"),
       row("sheetindex", "0", "int"), row("update", "true", "bool"), row("newonly", "false", "bool"),
       row("existingonly", "false", "bool"), row("recursive", "false", "bool"),
       row("existing", "nothing", "String"),
       row("fields", fake::Json{{"value", entries.dump()}}.dump(), "JsonBlob")});
  return fake::Json{{"__className__", "TavrixImportDefinition"}, {"id", 9104}, {"customerId", customer},
                    {"name", "Oud formaat"}, {"active", true}, {"version", 1}, {"createdAt", kCreated},
                    {"value", fake::Json::object()}, {"metadata", rows}};
}

// A metadata definition of the input type with its settings and the
// validation that follows from them, as the client writes one.
fake::Json definition(std::int64_t customer, std::int64_t id, const char* name, const char* inputType,
                      const char* valueType, fake::Json validation, fake::Json settings) {
  return fake::Json{{"__className__", "TavrixMetadataDefinition"},
                    {"id", id},
                    {"customerId", customer},
                    {"name", name},
                    {"active", true},
                    {"version", 1},
                    {"createdAt", kCreated},
                    {"description", ""},
                    {"sortKey", ""},
                    {"label", {{"nl_NL", name}, {"en_US", name}}},
                    {"valueType", valueType},
                    {"inputType", inputType},
                    {"inputValidation", std::move(validation)},
                    {"batchEditable", false},
                    {"private", false},
                    {"settings", std::move(settings)},
                    {"metadata", fake::Json::array()}};
}

// A packing unit or a choice of a definition's settings.
fake::Json option(const char* id, const char* sortKey, const char* en, const char* nl, const char* value) {
  return fake::Json{{"key", std::string("k-") + id}, {"id", id},  {"sortKey", sortKey}, {"active", true},
                    {"label", {{"nl_NL", nl}, {"en_US", en}}},  {"value", value}};
}

std::vector<EditorCase> editorCases() {
  return {
      {"a user group: its name changed and its description cleared", "TavrixUserGroup", "User-groups",
       "Gebruikersgroepen", "1 User-group", "1 Gebruikersgroep", "0 User-groups", "0 Gebruikersgroepen", "Zeta",
       [](std::int64_t customer) { return group(customer, 9101, "Zeta", "Zeta groep"); },
       {{"Zeta", "", "", "Zeta Noord", "name", Value("Zeta Noord")},
        {"Zeta groep", "", "", "", "description", Value("")}},
       false},
      {"a user group stored with values it cannot read: only the name changes", "TavrixUserGroup", "User-groups",
       "Gebruikersgroepen", "1 User-group", "1 Gebruikersgroep", "0 User-groups", "0 Gebruikersgroepen", "Ypsilon",
       [](std::int64_t customer) {
         // In the key order the service keeps: a description of the wrong
         // kind, a row without its parent id holding a number, "--", an
         // update stamp of the wrong kind and a key no client knows.
         const fake::Json colour = {{"__className__", "TavrixUserGroupMetadata"}, {"customerId", customer},
                                    {"key", "colour"}, {"value", 5}, {"type", "int"}};
         return fake::Json{{"__className__", "TavrixUserGroup"}, {"id", 9102}, {"active", true},
                           {"createdAt", kCreated},             {"customerId", customer},
                           {"description", 7},                  {"metadata", fake::Json::array({colour})},
                           {"name", "Ypsilon"},                 {"sortKey", "--"},
                           {"updatedBy", ""},                   {"version", 1},
                           {"legacy", {{"code", "A-1"}}}};
       },
       {{"Ypsilon", "", "", "Ypsilon West", "name", Value("Ypsilon West")}},
       true},
      {"a user without an e-mail address: one typed into the empty field", "TavrixUser", "Users", "Gebruikers",
       "1 User", "1 Gebruiker", "0 Users", "0 Gebruikers", "Noord",
       [](std::int64_t customer) {
         return fake::Json{{"__className__", "TavrixUser"}, {"id", 9103}, {"active", true},
                           {"createdAt", kCreated},        {"customerId", customer},
                           {"metadata", fake::Json::array()}, {"name", "Winkel Noord"}, {"version", 1}};
       },
       {{"Winkel Noord", "", "", "Winkel Noord-Oost", "name", Value("Winkel Noord-Oost")},
        {"", "E-mail", "E-mail", "noord@winkels.example", "email", Value("noord@winkels.example")}},
       false},
      {"an import definition whose rows lack their parent id: it keeps its twelve rows", "TavrixImportDefinition",
       "Import definitions", "Import definities", "1 Import definition", "1 Import definitie",
       "0 Import definitions", "0 Import definities", "formaat", oldImportDefinition,
       {{"Oud formaat", "", "", "Oud formaat 2", "name", Value("Oud formaat 2")}},
       true},
      {"a stock item definition: a packing unit typed over, one added, one removed", "TavrixMetadataDefinition",
       "Metadata-definitions", "Metadata-definities", "1 Metadata-definition", "1 Metadata-definitie",
       "0 Metadata-definitions", "0 Metadata-definities", "verpakking",
       [](std::int64_t customer) {
         return definition(customer, 9105, "verpakking", "StockItem", "JsonBlob",
                           {{"type", "object"}, {"additionalProperties", true}, {"default", "box"}},
                           {{"defaultValue", "box"},
                            {"emptyAllowed", false},
                            {"withSteppers", true},
                            {"objects", fake::Json::array({option("i-box", "000", "Box", "Doos", "box"),
                                                           option("i-pallet", "001", "Pallet", "Pallet", "pallet")})}});
       },
       {{"Box", "", "", "Crate", "", Value()},
        {"box", "", "", "crate", "", Value()},
        {"Doos", "", "", "", "", Value()},
        {"", "", "", "", "", Value(), Step::removeLastOption},
        {"", "", "", "", "", Value(), Step::addOption}},
       false,
       [](fake::Json& expected, const fake::Json& saved) {
         auto& objects = expected["settings"]["objects"];
         objects[0]["label"] = {{"nl_NL", ""}, {"en_US", "Crate"}};
         objects[0]["value"] = "crate";
         // The new unit comes after the first, with an id of its own.
         ASSERT_EQ(saved["settings"]["objects"].size(), 2u) << saved.dump();
         const fake::Json added = saved["settings"]["objects"][1];
         EXPECT_FALSE(added.value("id", "").empty()) << added.dump();
         EXPECT_NE(added.value("id", ""), "i-pallet");
         EXPECT_EQ(added.value("sortKey", ""), "001") << added.dump();
         objects[1] = added;
       }},
      {"a choice list definition: a choice's label typed over, and one added with a label", "TavrixMetadataDefinition",
       "Metadata-definitions", "Metadata-definities", "1 Metadata-definition", "1 Metadata-definitie",
       "0 Metadata-definitions", "0 Metadata-definities", "papiersoort",
       [](std::int64_t customer) {
         return definition(customer, 9106, "papiersoort", "ComboBox", "String",
                           {{"type", "string"}, {"additionalProperties", false}, {"default", "silk"}},
                           {{"defaultValue", "silk"},
                            {"emptyAllowed", false},
                            {"objects", fake::Json::array({option("i-silk", "000", "Silk", "Zijdemat", "silk")})}});
       },
       {{"Silk", "", "", "Satin", "", Value()},
        {"", "", "", "", "", Value(), Step::addOption},
        {"001", "", "", "Glanzend", "", Value(), Step::typeBelow}},
       false,
       [](fake::Json& expected, const fake::Json& saved) {
         auto& objects = expected["settings"]["objects"];
         objects[0]["label"] = {{"nl_NL", "Zijdemat"}, {"en_US", "Satin"}};
         ASSERT_EQ(saved["settings"]["objects"].size(), 2u) << saved.dump();
         // The new choice's label: an object of texts by locale.
         const fake::Json added = saved["settings"]["objects"][1];
         ASSERT_TRUE(added["label"].is_object()) << added.dump();
         EXPECT_EQ(added["label"].value("nl_NL", ""), "Glanzend") << added.dump();
         objects[1] = added;
       }},
      {"a choice list definition stored without a sort key: a choice typed over, and still none saved",
       "TavrixMetadataDefinition", "Metadata-definitions", "Metadata-definities", "1 Metadata-definition",
       "1 Metadata-definitie", "0 Metadata-definitions", "0 Metadata-definities", "stofsoort",
       [](std::int64_t customer) {
         fake::Json stored =
             definition(customer, 9107, "stofsoort", "ComboBox", "String",
                        {{"type", "string"}, {"additionalProperties", false}, {"default", "cotton"}},
                        {{"defaultValue", "cotton"},
                         {"emptyAllowed", false},
                         {"objects", fake::Json::array({option("i-cotton", "000", "Cotton", "Katoen", "cotton")})}});
         stored.erase("sortKey");
         return stored;
       },
       {{"Cotton", "", "", "Linen", "", Value()}},
       false,
       [](fake::Json& expected, const fake::Json& saved) {
         EXPECT_FALSE(saved.contains("sortKey")) << saved.dump();
         expected["settings"]["objects"][0]["label"] = {{"nl_NL", "Katoen"}, {"en_US", "Linen"}};
       }},
  };
}

TEST_P(RecordSavesProgramGtkTest, EachEditorSavesWhatWasTypedAndNothingElse) {
  const auto cases = editorCases();
  // The users' e-mail field is their customer's definition.
  const std::int64_t email = idOf("TavrixMetadataDefinition", "email");
  ASSERT_NE(email, 0);
  // The records carry the definitions that the lists give a record they
  // open (of "active" and "name", and a user's "email"), as a record that
  // was once saved from the list does.
  const std::int64_t active = idOf("TavrixMetadataDefinition", "active"), name = idOf("TavrixMetadataDefinition", "name");
  ASSERT_NE(active, 0);
  ASSERT_NE(name, 0);
  std::vector<std::int64_t> ids;
  for (const auto& c : cases) {
    const fake::Json stored = c.stored(customer);
    const std::string klass = c.className;
    fake::Json definitions = fake::Json::array({active, name});
    if (klass == "TavrixUser") definitions.push_back(email);
    if (const std::int64_t value = idOf("TavrixMetadataDefinition", "value"); value && klass == "TavrixImportDefinition") {
      definitions.push_back(value);
    }
    // In the class's key order: an import definition's ids come before its
    // rows, the others' after them.
    const bool before = klass == "TavrixImportDefinition" || klass == "TavrixMetadataDefinition";
    fake::Json ordered;
    for (const auto& [key, value] : stored.items()) {
      if (key == "metadata" && before) ordered["metadataDefinitionIds"] = definitions;
      ordered[key] = value;
      if (key == "metadata" && !before) ordered["metadataDefinitionIds"] = definitions;
    }
    ids.push_back(records.seed(c.className, ordered)["id"].get<std::int64_t>());
  }
  runProgram({}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(signIn(window));
    ASSERT_TRUE(waitFor([&] { return shows(window, t("Management", "Beheer")); })) << shownTexts(window);
    for (std::size_t i = 0; i < cases.size(); ++i) {
      const EditorCase& c = cases[i];
      SCOPED_TRACE(c.what);
      const fake::Json before = *records.find(c.className, ids[i]);
      const bool anotherList = i == 0 || std::string(cases[i - 1].entry) != c.entry;
      ASSERT_NO_FATAL_FAILURE(openList(window, c, anotherList));
      ASSERT_NO_FATAL_FAILURE(edit(window, c));
      const std::string partly = t("Part of this record cannot be read. What cannot be read is kept as stored "
                                   "unless you replace it.",
                                   "Een deel van dit record is niet leesbaar. Wat niet leesbaar is, blijft bewaard "
                                   "zoals het is opgeslagen, tenzij u het vervangt.");
      EXPECT_EQ(shows(window, partly), c.readInPart) << "the user is told: " << shownTexts(window);
      if (c.readInPart) shoot(window, "read-in-part");
      for (const auto& e : c.edits) ASSERT_NO_FATAL_FAILURE(type(window, e));
      shoot(window, std::string("edited-") + c.className);
      ASSERT_NO_FATAL_FAILURE(save(window, c.className, ids[i]));

      // Field by field, what was typed.
      auto read = readBack(c.className, ids[i]);
      ASSERT_NE(read, nullptr);
      for (const auto& e : c.edits) {
        if (*e.field) {
          EXPECT_EQ(read->getField(e.field).toString(), e.stored.toString()) << e.field;
        }
      }
      // Beyond the edits, the record is the one that was stored.
      fake::Json expected = before;
      for (const auto& e : c.edits) {
        if (*e.field && read->modelDesc().indexOf(e.field) >= 0) expected[e.field] = fake::Json::parse(jsonEncode(e.stored));
      }
      fake::Json after = *records.find(c.className, ids[i]);
      if (c.changed) c.changed(expected, after);
      if (std::string(c.className) == "TavrixUser") {
        // The new row: the address as typed, of the user and its customer.
        ASSERT_EQ(after["metadata"].size(), 1u) << after.dump();
        EXPECT_EQ(after["metadata"][0]["value"], "noord@winkels.example");
        EXPECT_EQ(after["metadata"][0]["belongsToId"], ids[i]);
        after["metadata"] = before["metadata"];
      }
      EXPECT_EQ(withoutVersion(after), withoutVersion(expected));

      // Opened and saved without a change: the same JSON, byte for byte.
      const fake::Json saved = *records.find(c.className, ids[i]);
      ASSERT_NO_FATAL_FAILURE(openList(window, c, false));
      ASSERT_NO_FATAL_FAILURE(edit(window, c));
      ASSERT_NO_FATAL_FAILURE(save(window, c.className, ids[i]));
      EXPECT_EQ(withoutVersion(*records.find(c.className, ids[i])), withoutVersion(saved));
      EXPECT_EQ(records.find(c.className, ids[i])->value("version", 0), saved.value("version", 0) + 1);
      // The record is no longer chosen for the next case.
      clickAt(*tables(window).at(0), 1, row(0));
      ASSERT_TRUE(waitFor([&] { return shows(window, t(c.found, c.foundNl)); })) << shownTexts(window);
    }
  });
}

// Users sign in by e-mail address: the service refuses a second user of an
// address, here one of another customer, whom the client's list does not
// hold. The editor says why in the user's language, stays open and says
// nothing of a save; the service keeps the user as it was.
TEST_P(RecordSavesProgramGtkTest, AUserIsNotSavedWithTheAddressOfAnotherUser) {
  const std::int64_t email = idOf("TavrixMetadataDefinition", "email");
  ASSERT_NE(email, 0);
  const std::int64_t other = records.seedCustomer("Andere winkels", "andere.example")["id"].get<std::int64_t>();
  const fake::Json address = {{"__className__", "TavrixUserMetadata"}, {"customerId", other}, {"key", "email"},
                              {"value", "dubbel@winkels.example"}, {"type", "String"}};
  records.seed("TavrixUser", {{"__className__", "TavrixUser"}, {"active", true}, {"createdAt", kCreated},
                              {"customerId", other}, {"metadata", fake::Json::array({address})},
                              {"name", "Andere winkel"}, {"version", 1}});
  const fake::Json user = records.seed(
      "TavrixUser", {{"__className__", "TavrixUser"}, {"active", true}, {"createdAt", kCreated},
                     {"customerId", customer}, {"metadata", fake::Json::array()},
                     {"metadataDefinitionIds", fake::Json::array({idOf("TavrixMetadataDefinition", "active"),
                                                                  idOf("TavrixMetadataDefinition", "name"), email})},
                     {"name", "Winkel Zuid"}, {"version", 1}});
  const std::int64_t id = user["id"].get<std::int64_t>();
  const EditorCase users{"a user", "TavrixUser", "Users", "Gebruikers", "1 User", "1 Gebruiker", "0 Users",
                         "0 Gebruikers", "Zuid", nullptr, {}, false};
  runProgram({}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(signIn(window));
    ASSERT_TRUE(waitFor([&] { return shows(window, t("Management", "Beheer")); })) << shownTexts(window);
    ASSERT_NO_FATAL_FAILURE(openList(window, users, true));
    ASSERT_NO_FATAL_FAILURE(edit(window, users));
    // The address in another case and with a space after it is the same
    // address.
    ASSERT_NO_FATAL_FAILURE(type(window, {"", "E-mail", "E-mail", "Dubbel@Winkels.example ", "email", Value()}));
    clickText(window, t("SAVE", "OPSLAAN"));
    const std::string refused =
        t("A record with the same e-mail address already exists", "Een record met dezelfde e-mail adres bestaat al");
    ASSERT_TRUE(waitFor([&] { return shows(window, refused); })) << shownTexts(window);
    shoot(window, "address-taken");
    pause(1500);
    EXPECT_TRUE(shows(window, t("SAVE", "OPSLAAN"))) << "the editor stays open: " << shownTexts(window);
    EXPECT_FALSE(shows(window, t("Saved", "Opgeslagen"))) << shownTexts(window);
    EXPECT_EQ(*records.find("TavrixUser", id), user) << "the service keeps the user as it was";
  });
}

// An import definition stored with the placeholder of a new one for its
// record type ("--classname--") is shown as a definition of files, in its
// viewer as in its editor, and the editor saves the File it shows.
TEST_P(RecordSavesProgramGtkTest, AnImportDefinitionOfNoRecordTypeIsShownAndSavedAsOfFiles) {
  constexpr std::int64_t id = 9108;
  fake::Json stored = oldImportDefinition(customer);
  stored["id"] = id;
  stored["name"] = "Nieuw formaat";
  for (auto& row : stored["metadata"]) {
    row["belongsToId"] = id;
    if (row["key"] == "targetclass") row["value"] = "--classname--";
  }
  records.seed("TavrixImportDefinition", stored);
  const EditorCase definitions{"an import definition", "TavrixImportDefinition", "Import definitions",
                               "Import definities", "1 Import definition", "1 Import definitie",
                               "0 Import definitions", "0 Import definities", "Nieuw", nullptr, {}, false};
  const auto targetClass = [&] {
    const fake::Json saved = *records.find("TavrixImportDefinition", id);
    for (const auto& row : saved["metadata"]) {
      if (row["key"] == "targetclass") return row["value"];
    }
    return fake::Json();
  };
  // The texts shown on the line of the record type's label, right of it.
  const auto recordType = [&](Gtk::Window& window) {
    std::vector<std::string> shown;
    Gtk::Label* caption = label(window, t("Record type", "Record type"));
    if (!caption) return shown;
    const auto at = placeOf(window, *caption);
    for (auto* l : find<Gtk::Label>(window)) {
      const auto place = placeOf(window, *l);
      const double middle = place.y + place.height / 2, captionMiddle = at.y + at.height / 2;
      if (visible(*l) && l != caption && place.x > at.x && middle > captionMiddle - 24 && middle < captionMiddle + 24) {
        shown.push_back(l->get_text());
      }
    }
    for (auto* e : find<Gtk::Entry>(window)) {
      const auto place = placeOf(window, *e);
      const double middle = place.y + place.height / 2, captionMiddle = at.y + at.height / 2;
      if (visible(*e) && place.x > at.x && middle > captionMiddle - 24 && middle < captionMiddle + 24) {
        shown.push_back(e->get_text());
      }
    }
    return shown;
  };
  const auto showsFile = [&](Gtk::Window& window) {
    const auto shown = recordType(window);
    return std::find(shown.begin(), shown.end(), "File") != shown.end() &&
           std::none_of(shown.begin(), shown.end(), [](const std::string& s) { return s.starts_with("--"); });
  };
  runProgram({}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(signIn(window));
    ASSERT_TRUE(waitFor([&] { return shows(window, t("Management", "Beheer")); })) << shownTexts(window);
    ASSERT_NO_FATAL_FAILURE(openList(window, definitions, true));
    Gtk::Widget* info = nullptr;
    ASSERT_TRUE(waitFor([&] { return (info = withTooltip(window, t("Information", "Informatie"))) != nullptr; }));
    clickAt(*info);
    ASSERT_TRUE(waitFor([&] { return showsFile(window); }))
        << "the viewer shows: " << ::testing::PrintToString(recordType(window)) << " in " << shownTexts(window);
    shoot(window, "import-definition-viewer");
    const std::string close = t("CLOSE", "SLUITEN");
    ASSERT_TRUE(waitFor([&] { return shows(window, close); })) << shownTexts(window);
    clickText(window, close);
    ASSERT_TRUE(waitFor([&] { return !shows(window, close); })) << shownTexts(window);
    pause(600);
    ASSERT_NO_FATAL_FAILURE(edit(window, definitions));
    ASSERT_TRUE(waitFor([&] { return showsFile(window); }))
        << "the editor shows: " << ::testing::PrintToString(recordType(window)) << " in " << shownTexts(window);
    ASSERT_NO_FATAL_FAILURE(save(window, definitions.className, id));
    EXPECT_EQ(targetClass(), "File") << "what is shown is saved";
  });
}

INSTANTIATE_TEST_SUITE_P(Looks, RecordSavesProgramGtkTest, englishLightDutchDark(), lookName);

}  // namespace
}  // namespace tavrix
