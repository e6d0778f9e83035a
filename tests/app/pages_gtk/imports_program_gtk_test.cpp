// The import definitions in the program, signed in as the maker's root user
// to the fake service with the development service's demo content and
// import definitions, driven through the display server: Management →
// Import definitions adds a definition whose first mapping gets two
// transformations from the transformation menu. In English and light, and
// in Dutch and dark.

#include <gtkmm.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/app/pages_gtk/program_gtk_host.h"
#include "tests/engine/view_gtk/gtk_test_support.h"
#include "tests/engine/view_gtk/real_input.h"
#include "tests/support/fake_service/fake_imports.h"
#include "tests/support/fake_service/fake_record_editing.h"
#include "tests/support/fake_store/fake_demo_content.h"

namespace tavrix {
namespace {

using namespace engine::view::gtk::test_support;

struct ImportsLook {
  const char* locale;
  const char* mode;
};

class ImportsProgramGtkTest : public ProgramGtkHost, public ::testing::WithParamInterface<ImportsLook> {
 protected:
  static void SetUpTestSuite() { useFreshHome("tavrix-imports-"); }

  ImportsProgramGtkTest() {
    prefer(GetParam().locale, GetParam().mode);
    service.allowUnscriptedCalls();
    publicApi.setRunMode("development");
    const std::int64_t authId = service.auth().addUser("Maker", kRootEmail, kRootPassword);
    const auto maker = records.seedCustomerWithUser("TalvoMerisk", authId, "Maker", kRootEmail);
    customer = maker["customerId"].get<std::int64_t>();
    content = fake::seedDemoContent(records, storage, customer);
    tree = fake::seedFileSystemDemoTree(records, storage, customer, content);
    fake::seedImportDemo(records, customer);
  }

  bool dutch() const { return std::string(GetParam().locale) == "nl_NL"; }
  std::string t(const char* english, const char* dutchText) const { return dutch() ? dutchText : english; }
  void shoot(Gtk::Window& window, const std::string& what) {
    screenshotIfAsked(window, std::string("imports-") + what + "-" + GetParam().locale + "-" + GetParam().mode);
  }
  static Gtk::Entry* entryWith(Gtk::Window& window, const std::string& text) {
    for (auto* entry : find<Gtk::Entry>(window)) {
      if (visible(*entry) && entry->get_text() == text) return entry;
    }
    return nullptr;
  }
  void typeInto(Gtk::Window& window, Gtk::Entry* entry, const std::string& text) {
    ASSERT_NE(entry, nullptr);
    clickAt(*entry);
    ASSERT_TRUE(waitFor([&] { return window.get_focus() == entry; }));
    pressKey(window, GDK_KEY_a, GDK_CONTROL_MASK);
    typeText(window, text);
  }
  void clickMenuButton(Gtk::Window& window, const std::string& caption) {
    Gtk::Label* shown = nullptr;
    ASSERT_TRUE(waitFor([&] { return (shown = rightmost(window, caption)) != nullptr; })) << shownTexts(window);
    int x = 0, y = 0;
    shown->translate_coordinates(window, 0, 0, x, y);
    clickAt(window, 1, Point{x - 28, y + shown->get_allocated_height() / 2});
  }
  // The topmost shown widget of the tooltip.
  static Gtk::Widget* topmostWithTooltip(Gtk::Window& window, const std::string& tooltip) {
    Gtk::Widget* found = nullptr;
    double foundY = 1e9;
    for (auto* w : find<Gtk::Widget>(window)) {
      if (!w->get_has_tooltip() || w->get_tooltip_text() != tooltip || !visible(*w)) continue;
      const auto at = placeOf(window, *w);
      if (at.y < foundY) found = w, foundY = at.y;
    }
    return found;
  }
  // A stored definition whose mapping of the field carries two transformations.
  bool storedWithTwoTransformations(const std::string& field) const {
    for (const auto& d : records.records("TavrixImportDefinition")) {
      for (const auto& row : d.value("metadata", fake::Json::array())) {
        if (row.value("key", "") != "fields") continue;
        fake::Json list = row.value("value", fake::Json());
        for (int step = 0; step < 3; ++step) {
          if (list.is_string()) list = fake::Json::parse(list.get<std::string>(), nullptr, false);
          if (list.is_object()) list = list.value("value", fake::Json());
        }
        if (!list.is_array()) continue;
        for (const auto& entry : list) {
          if (entry.value("fieldname", "") == field && entry.value("transformations", fake::Json::array()).size() == 2) {
            return true;
          }
        }
      }
    }
    return false;
  }
  std::int64_t customer = 0;
  fake::FakeDemoContent content;
  fake::FakeFileSystemTree tree;
  fake::FakeRecordEditing editing{service, records, &storage};
  fake::FakeImports imports{service, records, storage};
};

TEST_P(ImportsProgramGtkTest, ADefinitionIsAddedWithAMappingOfTwoTransformations) {
  runProgram({}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(signIn(window));
    // ---- A new import definition -------------------------------------------------
    ASSERT_TRUE(waitFor([&] { return shows(window, t("Management", "Beheer")); })) << shownTexts(window);
    clickText(window, t("Management", "Beheer"));
    clickText(window, t("Import definitions", "Import definities"));
    ASSERT_TRUE(waitFor([&] { return shows(window, t("2 Import definitions", "2 Import definities")); }))
        << shownTexts(window);
    pause(1000);
    ASSERT_NO_FATAL_FAILURE(clickMenuButton(window, t("Import definitions", "Import definities")));
    ASSERT_NO_FATAL_FAILURE(clickText(window, t("Add", "Toevoegen")));
    ASSERT_TRUE(waitFor([&] { return shows(window, t("Record type", "Record type")) && entryWith(window, "approved"); }))
        << shownTexts(window);
    pause(1000);
    ASSERT_NO_FATAL_FAILURE(typeInto(window, entryWith(window, "approved"), "city"));
    pause(300);
    shoot(window, "editor-new");
    for (const char* kind : {"uppercase", "prefix"}) {
      Gtk::Widget* transform = topmostWithTooltip(window, t("Transform", "Transformeren"));
      ASSERT_NE(transform, nullptr) << "no transform button";
      clickAt(*transform);
      ASSERT_NO_FATAL_FAILURE(clickAnywhere(kind));
      pause(600);
    }
    ASSERT_TRUE(waitFor([&] { return shows(window, t("Data transformations", "Data transformaties")); }));
    shoot(window, "editor");
    clickText(window, t("SAVE", "OPSLAAN"));
    ASSERT_TRUE(waitFor([&] { return storedWithTwoTransformations("city"); })) << "saved with both transformations";
    ASSERT_TRUE(waitFor([&] { return !shows(window, t("SAVE", "OPSLAAN")); })) << "the editor closed";

  });
}

INSTANTIATE_TEST_SUITE_P(Looks, ImportsProgramGtkTest,
                         ::testing::Values(ImportsLook{"en_US", "light"}, ImportsLook{"nl_NL", "dark"}),
                         [](const ::testing::TestParamInfo<ImportsLook>& info) {
                           return std::string(info.param.locale) + "_" + info.param.mode;
                         });

}  // namespace
}  // namespace tavrix
