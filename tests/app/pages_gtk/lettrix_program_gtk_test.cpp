// The template editor in the program, signed in to the fake service with the
// development service's folder tree and its stored two-page template, driven
// through the display server: in Files and folders the template file of the
// shop folder is selected and its editor opened by the edit button; the
// canvas shows the template, a click selects its ellipse, a drag moves it,
// and Save stores the moved ellipse in the service's definition. In English
// and light, and in Dutch and dark.

#include <gtkmm.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/app/pages_gtk/program_gtk_host.h"
#include "tests/engine/view_gtk/gtk_test_support.h"
#include "tests/engine/view_gtk/real_input.h"
#include "tests/support/fake_service/fake_lettrix.h"
#include "tests/support/fake_service/fake_record_editing.h"
#include "tests/support/fake_store/fake_demo_content.h"
#include "tests/support/fake_store/fake_lettrix_demo.h"

namespace tavrix {
namespace {

using namespace engine::view::gtk::test_support;

class LettrixProgramGtkTest : public ProgramWalk {
 protected:
  static void SetUpTestSuite() { useFreshHome("tavrix-lettrix-"); }

  LettrixProgramGtkTest() : ProgramWalk("lettrix") {
    seedMaker();
    const auto content = fake::seedDemoContent(records, storage, customer);
    tree = fake::seedFileSystemDemoTree(records, storage, customer, content);
    fake::seedLettrixDemo(records, storage, customer);
  }

  // The place of the file among the shop folder's files, listed by name.
  int shopFileRow(const std::string& name) const {
    std::vector<std::string> names;
    for (const auto& f : records.records("TavrixFile")) {
      if (f.value("customerId", 0) == customer && f.value("parentId", fake::Json()) == tree.shop) {
        names.push_back(f.value("name", ""));
      }
    }
    std::sort(names.begin(), names.end());
    return static_cast<int>(std::find(names.begin(), names.end(), name) - names.begin());
  }
  // The canvas: the largest drawing area (the slide-out covers the lists).
  static Gtk::DrawingArea* canvasOf(Gtk::Window& window) {
    Gtk::DrawingArea* found = nullptr;
    int largest = 0;
    for (auto* area : find<Gtk::DrawingArea>(window)) {
      const int size = area->get_allocated_width() * area->get_allocated_height();
      if (!visible(*area) || area->get_allocated_width() < 800 || size <= largest) continue;
      found = area, largest = size;
    }
    return found;
  }
  // The stored offset of the element of the template's definition.
  std::pair<double, double> storedOffset(const std::string& id) const {
    for (const auto& d : records.records("TavrixLettrixDefinition")) {
      if (d.value("customerId", 0) != customer) continue;
      const fake::Json* found = nullptr;
      std::function<void(const fake::Json&)> walk = [&](const fake::Json& node) {
        if (node.is_object() && node.value("id", "") == id) found = &node;
        if (node.is_object() && node.contains("children") && node["children"].is_array()) {
          for (const auto& child : node["children"]) walk(child);
        }
      };
      walk(d["definition"]);
      if (found && (*found).contains("offset")) {
        return {(*found)["offset"].value("dx", 0.0), (*found)["offset"].value("dy", 0.0)};
      }
    }
    return {-1, -1};
  }
  std::int64_t versionOfDefinition() const {
    for (const auto& d : records.records("TavrixLettrixDefinition")) {
      if (d.value("customerId", 0) == customer) return d.value("version", 0);
    }
    return -1;
  }

  fake::FakeFileSystemTree tree;
  fake::FakeRecordEditing editing{service, records, &storage};
  fake::FakeLettrix lettrix{service};
};

TEST_P(LettrixProgramGtkTest, ATemplateOpensFromFilesAndFoldersAndItsMovedEllipseIsSaved) {
  const int shopRow = rootFolderRow("Shop");
  const int templateRow = shopFileRow("Poster weekaanbieding.ltx");
  ASSERT_LT(shopRow, 10) << "on the first page";
  ASSERT_LT(templateRow, 10) << "on the first page";
  const auto before = storedOffset("demo-ellipse");
  ASSERT_EQ(before, (std::pair<double, double>{30.0, 40.0}));
  const std::int64_t version = versionOfDefinition();
  runProgram({}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(signIn(window));
    const std::string files = dutch() ? "Bestanden en mappen" : "Files and folders";
    ASSERT_TRUE(waitFor([&] { return shows(window, files); })) << shownTexts(window);
    clickText(window, files);
    ASSERT_TRUE(waitFor([&] { return tables(window).size() == 1; })) << shownTexts(window);
    pause(500);
    clickAt(*tables(window)[0], 1, row(shopRow));
    ASSERT_TRUE(waitFor([&] { return tables(window).size() == 2; })) << "the shop folder's files";
    pause(1000);
    clickAt(*tables(window)[1], 1, row(templateRow));
    const std::string selected = dutch() ? "1 Geselecteerd" : "1 Selected";
    ASSERT_TRUE(waitFor([&] { return shows(window, selected); })) << shownTexts(window);
    pause(300);
    clickText(window, selected);
    // The editor's toolbar, and the canvas with the stored template.
    const std::string save = dutch() ? "OPSLAAN" : "SAVE";
    ASSERT_TRUE(waitFor([&] { return shows(window, save) && canvasOf(window) != nullptr; })) << shownTexts(window);
    pause(1500);
    shoot(window, "opened");
    Gtk::DrawingArea* canvas = canvasOf(window);
    ASSERT_NE(canvas, nullptr);
    // At zoom 1 the second page lies right of the first (10 + 210 + 20),
    // its paper 10 inside: the ellipse at (30, 40), 60 by 40, is centred at
    // (240 + 10 + 60, 10 + 10 + 60).
    const int x = 310, y = 80;
    ASSERT_GT(canvas->get_allocated_width(), x + 100) << "the second page shows";
    clickAt(*canvas, 1, Point{x, y});
    const std::string ellipse = dutch() ? "Ellips" : "Ellipse";
    ASSERT_TRUE(waitFor([&] { return shows(window, ellipse); })) << "the toolbar names the selection: " << shownTexts(window);
    pause(500);
    // A drag of the selected ellipse by (+60, +50).
    pressAt(*canvas, x, y);
    for (int step = 1; step <= 10; ++step) {
      movePointer(*canvas, x + 6 * step, y + 5 * step);
      pause(20);
    }
    releasePointer();
    settleForPicture(800);
    shoot(window, "moved");
    clickText(window, save);
    const std::string saved = dutch() ? "Sjabloon opgeslagen" : "Template saved";
    ASSERT_TRUE(waitFor([&] { return shows(window, saved); })) << shownTexts(window);
    settleForPicture(500);
    shoot(window, "saved");
  });
  EXPECT_GT(versionOfDefinition(), version) << "the definition was stored again";
  const auto after = storedOffset("demo-ellipse");
  // Moved by the drag (a snap to a guide may take it a few units further).
  EXPECT_NEAR(after.first, 90.0, 6.0);
  EXPECT_NEAR(after.second, 90.0, 6.0);
}

INSTANTIATE_TEST_SUITE_P(Looks, LettrixProgramGtkTest, englishLightDutchDark(), lookName);

}  // namespace
}  // namespace tavrix
