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
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "editor/canvas/lettrix_canvas.h"
#include "editor/canvas/scene_painter.h"
#include "engine/view/element.h"
#include "engine/view/gtk/view_host.h"
#include "tests/app/pages_gtk/program_gtk_host.h"
#include "tests/app/pages_gtk/tab_walk.h"
#include "tests/engine/view_gtk/gtk_test_support.h"
#include "tests/engine/view_gtk/real_input.h"
#include "tests/engine/view_gtk/shown_contrast.h"
#include "tests/support/picture_bytes.h"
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

  int shopFileRow(const std::string& name) const { return fileRow(tree.shop, name); }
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

  // The stored element of the template's definition, or null.
  fake::Json storedElement(const std::string& id) const {
    for (const auto& d : records.records("TavrixLettrixDefinition")) {
      if (d.value("customerId", 0) != customer) continue;
      fake::Json found;
      std::function<void(const fake::Json&)> walk = [&](const fake::Json& node) {
        if (node.is_object() && node.value("id", "") == id) found = node;
        if (node.is_object() && node.contains("children") && node["children"].is_array()) {
          for (const auto& child : node["children"]) walk(child);
        }
      };
      walk(d["definition"]);
      return found;
    }
    return nullptr;
  }
  // The stored elements of the template's definition of the type.
  std::vector<fake::Json> storedOfType(const std::string& type) const {
    std::vector<fake::Json> out;
    for (const auto& d : records.records("TavrixLettrixDefinition")) {
      if (d.value("customerId", 0) != customer) continue;
      std::function<void(const fake::Json&)> walk = [&](const fake::Json& node) {
        if (node.is_object() && node.value("type", "") == type) out.push_back(node);
        if (node.is_object() && node.contains("children") && node["children"].is_array()) {
          for (const auto& child : node["children"]) walk(child);
        }
      };
      walk(d["definition"]);
    }
    return out;
  }
  std::int64_t templateId() const { return idOf("TavrixFile", "Poster weekaanbieding.ltx"); }
  // As the README says: in Files and folders, folder Shop, the template
  // ticked; then the entries of the menu chosen in turn.
  void tickTemplate(Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(signIn(window));
    const std::string files = t("Files and folders", "Bestanden en mappen");
    ASSERT_TRUE(waitFor([&] { return shows(window, files); })) << shownTexts(window);
    clickText(window, files);
    ASSERT_TRUE(waitFor([&] { return tables(window).size() == 1; })) << shownTexts(window);
    pause(500);
    clickAt(*tables(window)[0], 1, row(rootFolderRow("Shop")));
    ASSERT_TRUE(waitFor([&] { return tables(window).size() == 2; })) << "the shop folder's files";
    pause(1000);
    clickAt(*tables(window)[1], 1, row(shopFileRow("Poster weekaanbieding.ltx")));
    ASSERT_TRUE(waitFor([&] { return shows(window, t("1 Selected", "1 Geselecteerd")); })) << shownTexts(window);
    pause(300);
  }
  // The ticked template's editor, by Edit in the menu: its canvas.
  Gtk::DrawingArea* openEditor(Gtk::Window& window) {
    [&] {
      ASSERT_NO_FATAL_FAILURE(tickTemplate(window));
      ASSERT_NO_FATAL_FAILURE(chooseInMenu(window, {t("Edit", "Bewerken")}));
      ASSERT_TRUE(waitFor([&] { return shows(window, t("SAVE", "OPSLAAN")) && canvasOf(window) != nullptr; }))
          << shownTexts(window);
    }();
    pause(1500);
    return canvasOf(window);
  }
  void chooseInMenu(Gtk::Window& window, const std::vector<std::string>& entries) {
    ASSERT_NO_FATAL_FAILURE(clickMenuButton(window, t("Files and folders", "Bestanden en mappen")));
    for (const auto& entry : entries) {
      ASSERT_TRUE(waitFor([&] { return shows(window, entry); })) << shownTexts(window);
      pause(500);
      clickText(window, entry);
    }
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
    // What the save said follows a change of language with the editor open.
    ASSERT_NO_FATAL_FAILURE(chooseInList(window, dutch() ? "English" : "Nederlands"));
    const std::string savedInOther = dutch() ? "Template saved" : "Sjabloon opgeslagen";
    EXPECT_TRUE(waitFor([&] { return shows(window, savedInOther); })) << shownTexts(window);
    ASSERT_NO_FATAL_FAILURE(chooseInList(window, dutch() ? "Nederlands" : "English"));
  });
  EXPECT_GT(versionOfDefinition(), version) << "the definition was stored again";
  const auto after = storedOffset("demo-ellipse");
  // Moved by the drag (a snap to a guide may take it a few units further).
  EXPECT_NEAR(after.first, 90.0, 6.0);
  EXPECT_NEAR(after.second, 90.0, 6.0);
}

// The README's formatter: the ticked template, PDF templates → Format in
// the menu; the formatter lays it out with the file's own values and its
// picture, and the service makes its PDF.
TEST_P(LettrixProgramGtkTest, TheFormatterPrintsTheTemplateWithItsPictureAndTheFilesValues) {
  const std::int64_t logo = idOf("TavrixFile", "logo.png");
  ASSERT_NE(logo, 0);
  runProgram({}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(tickTemplate(window));
    ASSERT_NO_FATAL_FAILURE(chooseInMenu(window, {"PDF templates", "Format"}));
    EXPECT_TRUE(waitFor([&] { return shows(window, "PDF Formatter"); })) << shownTexts(window);
    shoot(window, "formatter");
    ASSERT_TRUE(waitFor([&] { return lettrix.renderedPages.contains(templateId()); })) << "the service made the PDF";
    EXPECT_EQ(lettrix.renderedPages.at(templateId()), 2u);
    ASSERT_TRUE(waitFor([&] { return !shows(window, "PDF Formatter"); })) << "the formatter closed";
    std::string tokens;
    for (const auto& call : service.calls()) {
      if (call.body.find("toPDF") != std::string::npos) tokens = call.body;
    }
    EXPECT_NE(tokens.find("weekaanbieding.ltx"), std::string::npos) << "the file's name fills its field";
    EXPECT_NE(tokens.find("\\\"imageId\\\":" + std::to_string(logo)), std::string::npos) << "the picture's file named";
    const auto stored = storedElement("demo-file");
    EXPECT_NE(stored.value("textInterpolated", "").find("Poster weekaanbieding.ltx"), std::string::npos) << stored.dump();
  });
}

// Every kind of element from the toolbar's menu (an image from it here: its
// picture sizes it), and a text opened by a double-click takes the keys
// typed at once: the first word made bold, a word put after it in the
// style of where it goes.
TEST_P(LettrixProgramGtkTest, AnAddedImageSizesItselfAndATextTakesTheKeysTypedAtOnce) {
  runProgram({}, [&](Gtk::Window& window) {
    Gtk::DrawingArea* canvas = openEditor(window);
    ASSERT_NE(canvas, nullptr);
    const std::string save = t("SAVE", "OPSLAAN");
    // The ellipse of the second page selected: "Add element" offers every kind.
    clickAt(*canvas, 1, Point{310, 80});
    ASSERT_TRUE(waitFor([&] { return shows(window, t("Ellipse", "Ellips")); })) << shownTexts(window);
    pause(400);
    clickText(window, t("ADD ELEMENT", "ELEMENT TOEVOEGEN"));
    for (const auto& [english, dutchText] : std::vector<std::pair<const char*, const char*>>{
             {"Text", "Tekst"}, {"Rectangle", "Rechthoek"}, {"Circle", "Cirkel"}, {"Triangle", "Driehoek"},
             {"Line", "Lijn"}, {"Placeholder", "Plaatshouder"}, {"Grid", "Raster"}}) {
      bool offered = false;
      EXPECT_TRUE(waitFor([&] {
        for (auto* top : Gtk::Window::list_toplevels()) {
          if (top->get_mapped() && label(*top, t(english, dutchText))) offered = true;
        }
        return offered;
      })) << english;
    }
    shoot(window, "add-element");
    ASSERT_NO_FATAL_FAILURE(clickAnywhere(t("Image", "Afbeelding")));
    // The new image is selected; its picture (the fallback's) gives it its size.
    ASSERT_TRUE(waitFor([&] { return shows(window, t("Image", "Afbeelding")); })) << shownTexts(window);
    pause(1500);
    shoot(window, "image-added");
    // The title of the first page (its middle at 125, 55), opened by a
    // double-click; the keys at once.
    clickAt(*canvas, 1, Point{125, 55});
    ASSERT_TRUE(waitFor([&] { return shows(window, t("Text", "Tekst")); })) << shownTexts(window);
    pause(500);
    clickAt(*canvas, 1, Point{125, 55}, 2);
    pressKey(window, GDK_KEY_Home, GDK_CONTROL_MASK);
    pressKey(window, GDK_KEY_Right, GdkModifierType(GDK_CONTROL_MASK | GDK_SHIFT_MASK));
    pressKey(window, GDK_KEY_b, GDK_CONTROL_MASK);
    // After the blank behind it: what is typed there takes the blank's style.
    pressKey(window, GDK_KEY_Home, GDK_CONTROL_MASK);
    pressKey(window, GDK_KEY_Right, GDK_CONTROL_MASK);
    pressKey(window, GDK_KEY_Right);
    typeText(window, "fresh ");
    shoot(window, "text-typed");
    clickAt(*canvas, 1, Point{canvas->get_allocated_width() - 40, canvas->get_allocated_height() - 40});
    pause(1500);
    clickText(window, save);
    ASSERT_TRUE(waitFor([&] { return shows(window, t("Template saved", "Sjabloon opgeslagen")); })) << shownTexts(window);
  });
  const auto title = storedElement("demo-title");
  EXPECT_NE(title.value("text", "").find("<b>Spring</b> fresh <b>collection</b>"), std::string::npos) << title.dump();
  const auto images = storedOfType("image");
  ASSERT_EQ(images.size(), 2u) << "the logo and the added one";
  bool sized = false;
  for (const auto& image : images) {
    if (image.value("id", "") == "demo-image") continue;
    sized = image.contains("imageSize") && image["imageSize"].value("width", 0.0) > 0 && image["imageSize"].value("height", 0.0) > 0;
    EXPECT_TRUE(sized) << image.dump();
  }
}

// The picture of an image element replaced: a double-click on the logo
// opens the file picker, a picture of the image bank chosen there takes its
// place and its size, and Save stores both.
TEST_P(LettrixProgramGtkTest, AnImagesPictureIsReplacedFromTheFilePicker) {
  const std::int64_t strand = idOf("TavrixFile", "strand.jpg");
  ASSERT_NE(strand, 0);
  runProgram({}, [&](Gtk::Window& window) {
    Gtk::DrawingArea* canvas = openEditor(window);
    ASSERT_NE(canvas, nullptr);
    const std::string save = t("SAVE", "OPSLAAN");
    // The logo of the first page: its middle at (100, 120).
    clickAt(*canvas, 1, Point{100, 120});
    ASSERT_TRUE(waitFor([&] { return shows(window, t("Image", "Afbeelding")); })) << shownTexts(window);
    pause(500);
    clickAt(*canvas, 1, Point{100, 120}, 2);
    const std::string title = t("Select a file", "Selecteer een bestand");
    ASSERT_TRUE(waitFor([&] { return shows(window, title); })) << shownTexts(window);
    pause(1500);
    // The picker opens on the picture's own folder, the image bank: its
    // file pane, the last table of the window's tree (the dialog lies over
    // the program), lists the bank's pictures by name.
    Gtk::DrawingArea* files = nullptr;
    ASSERT_TRUE(waitFor([&] {
      for (auto* area : find<Gtk::DrawingArea>(window)) {
        if (visible(*area) && area->get_allocated_width() > 200 && area->get_allocated_height() > 200) files = area;
      }
      return files != nullptr && files != canvas;
    })) << "the file pane";
    clickAt(*files, 1, row(fileRow(tree.beeldbank, "strand.jpg")));
    pause(500);
    shoot(window, "picker");
    clickText(window, t("APPLY", "TOEPASSEN"));
    ASSERT_TRUE(waitFor([&] { return !shows(window, title); })) << "the picker closed";
    pause(2000);
    shoot(window, "replaced");
    clickText(window, save);
    ASSERT_TRUE(waitFor([&] { return shows(window, t("Template saved", "Sjabloon opgeslagen")); })) << shownTexts(window);
  });
  const auto image = storedElement("demo-image");
  EXPECT_EQ(image.value("imageId", fake::Json()), strand) << image.dump();
  EXPECT_GT(image.value("imageSize", fake::Json::object()).value("height", 0.0), 0) << image.dump();
}

// The canvas by keyboard: Tab reaches it (its ring shows the focus), the
// arrow keys step the selection through the elements of the pages, Page
// Down and Page Up from page to page, Escape ends the selection, Enter
// opens the selected text, and Tab leaves the canvas again. The toolbar
// names the selected element's kind at each step.
TEST_P(LettrixProgramGtkTest, TheSelectionStepsThroughTheElementsByKeyboard) {
  runProgram({}, [&](Gtk::Window& window) {
    Gtk::DrawingArea* canvas = openEditor(window);
    ASSERT_NE(canvas, nullptr);
    const std::vector<std::string> kinds{t("Text", "Tekst"),      t("Image", "Afbeelding"), t("Rectangle", "Rechthoek"),
                                         t("Group", "Groep"),     t("Ellipse", "Ellips"),   t("Triangle", "Driehoek"),
                                         t("Line", "Lijn"),       t("Placeholder", "Plaatshouder")};
    // Only this kind is named (none: no element is selected).
    auto selection = [&](const std::string& kind) {
      return waitFor([&] {
        for (const auto& k : kinds) {
          if (shows(window, k) != (k == kind)) return false;
        }
        return true;
      });
    };
    ASSERT_TRUE(selection("")) << shownTexts(window);
    ASSERT_NE(tab_walk::tabTo(window, [&](Gtk::Widget& w) { return &w == canvas; }, 120), nullptr) << "Tab reaches the canvas";
    settleForPicture(300);
    shoot(window, "canvas-focused");
    const std::pair<guint, std::string> steps[] = {
        {GDK_KEY_Right, t("Text", "Tekst")},         {GDK_KEY_Right, t("Image", "Afbeelding")},
        {GDK_KEY_Down, t("Text", "Tekst")},          {GDK_KEY_Right, t("Rectangle", "Rechthoek")},
        {GDK_KEY_Right, t("Group", "Groep")},        {GDK_KEY_Right, t("Ellipse", "Ellips")},
        {GDK_KEY_Left, t("Group", "Groep")},         {GDK_KEY_Page_Down, t("Ellipse", "Ellips")},
        {GDK_KEY_Right, t("Triangle", "Driehoek")},  {GDK_KEY_Up, t("Ellipse", "Ellips")},
        {GDK_KEY_Page_Up, t("Text", "Tekst")},       {GDK_KEY_End, t("Text", "Tekst")},
        {GDK_KEY_Left, t("Placeholder", "Plaatshouder")}, {GDK_KEY_Home, t("Text", "Tekst")},
        {GDK_KEY_Escape, ""}};
    int step = 0;
    for (const auto& [key, kind] : steps) {
      pressKey(window, key);
      EXPECT_TRUE(selection(kind)) << "step " << step << ": " << shownTexts(window);
      EXPECT_EQ(window.get_focus(), canvas) << "step " << step << ": the canvas keeps the focus";
      if (step == 5) {
        settleForPicture(300);
        shoot(window, "canvas-key-selected");
      }
      ++step;
    }
    // The footer's text, the last element, opened by Enter: the keys type into it.
    pressKey(window, GDK_KEY_End);
    ASSERT_TRUE(selection(t("Text", "Tekst"))) << shownTexts(window);
    pause(400);
    pressKey(window, GDK_KEY_Return);
    pause(800);
    pressKey(window, GDK_KEY_End, GDK_CONTROL_MASK);
    typeText(window, " today");
    shoot(window, "canvas-key-edit");
    clickAt(*canvas, 1, Point{canvas->get_allocated_width() - 40, canvas->get_allocated_height() - 40});
    pause(1500);
    // Tab leaves the canvas.
    canvas->grab_focus();
    pressKey(window, GDK_KEY_Tab);
    pause(300);
    EXPECT_NE(window.get_focus(), canvas) << "Tab goes on past the canvas";
    clickText(window, t("SAVE", "OPSLAAN"));
    ASSERT_TRUE(waitFor([&] { return shows(window, t("Template saved", "Sjabloon opgeslagen")); })) << shownTexts(window);
  });
  const auto footer = storedElement("demo-footer");
  EXPECT_NE(footer.value("text", "").find("while stocks last today"), std::string::npos) << footer.dump();
}

// The template's logo replaced by a picture that claims 20,000 by 20,000
// pixels, which the bounded decoder refuses: its box shows its cross and,
// inside it, why, in the program's language; on the screen the words' ink
// reads on the ground they stand on.
TEST_P(LettrixProgramGtkTest, APictureTooLargeToShowSaysSoInsideItsBox) {
  const std::int64_t logo = idOf("TavrixFile", "logo.png");
  ASSERT_NE(logo, 0);
  const auto claimed = test_pictures::pngClaiming(20000, 20000);
  storage.previews[logo] = {std::string(claimed->begin(), claimed->end())};
  // The notes that the canvas's picture shows in the boxes of pictures it
  // cannot show.
  auto notes = [] {
    std::vector<lettrix::RefusedPictureNote> found;
    for (auto* top : Gtk::Window::list_toplevels()) {
      for (auto* host : find<engine::view::gtk::ViewHost>(*top)) {
        std::function<void(engine::view::Element&)> visit = [&](engine::view::Element& e) {
          if (auto* canvas = dynamic_cast<lettrix::LettrixCanvasState*>(e.stateBase())) {
            for (auto& note : canvas->scenePainter().refusedPictureNotes()) found.push_back(note);
          }
          e.visitChildren(visit);
        };
        if (auto* root = host->owner().rootElement()) visit(*root);
      }
    }
    return found;
  };
  runProgram({}, [&](Gtk::Window& window) {
    Gtk::DrawingArea* canvas = openEditor(window);
    ASSERT_NE(canvas, nullptr);
    const std::string said = t("Picture too large to show", "Afbeelding te groot om te tonen");
    ASSERT_TRUE(waitFor([&] { return notes().size() == 1; })) << "no note in the picture's box";
    pause(500);
    shoot(window, "picture-too-large");
    const auto note = notes().at(0);
    EXPECT_EQ(note.text, said);
    // In the logo's box, whose middle lies at (100, 120).
    EXPECT_NEAR(note.x + note.width / 2, 100, 10);
    EXPECT_NEAR(note.y + note.height / 2, 120, 10);
    int ox = 0, oy = 0, ax = 0, ay = 0;
    window.get_window()->get_origin(ox, oy);
    canvas->translate_coordinates(window, 0, 0, ax, ay);
    const int x = ox + ax + static_cast<int>(std::ceil(note.x)), y = oy + ay + static_cast<int>(std::ceil(note.y));
    const int w = static_cast<int>(std::floor(note.width)) - 1, h = static_cast<int>(std::floor(note.height)) - 1;
    ASSERT_GT(w, 20);
    ASSERT_GT(h, 8);
    const auto pixels = screenPixels(x, y, w, h);
    std::map<std::uint32_t, int> counts;
    for (std::uint32_t p : pixels) ++counts[p & 0xffffff];
    const std::uint32_t ground =
        std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) { return a.second < b.second; })->first;
    double most = 1;
    for (std::uint32_t p : pixels) most = std::max(most, shownContrast(p & 0xffffff, ground));
    EXPECT_GE(most, 4.5) << "the words read on their ground";
  });
}

INSTANTIATE_TEST_SUITE_P(Looks, LettrixProgramGtkTest, englishLightDutchDark(), lookName);

}  // namespace
}  // namespace tavrix
