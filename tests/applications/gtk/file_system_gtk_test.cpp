// The file system application in GTK, signed in to the fake service
// in-process with the demo tree, driven by clicks through the display
// server: a click on a root folder lists its files beside it and a click
// on a file selects it, and a click on the edit button, inside the bar,
// launches its editor; the file toolbar's column chooser adds a column and
// Cancel takes it back, and its filter button opens the filter sheet; the
// pager's arrows and page size move through a folder of two pages; "Format"
// on a blocks file says in a snack bar with the server icon that the
// service rebuilds its PDF.

#include <gtest/gtest.h>
#include <gtkmm/drawingarea.h>
#include <gtkmm/entry.h>
#include <gtkmm/label.h>

#include <algorithm>
#include <chrono>
#include <cctype>
#include <functional>
#include <string>

#include "core/models/user/zq_user_info_model.h"
#include "engine/view/element.h"
#include "engine/view/table_view.h"
#include "ui/kit/material/zq_icons.h"
#include "tests/applications/gtk/demo_file_system.h"
#include "tests/engine/view_gtk/demo_views.h"
#include "tests/engine/view_gtk/gtk_test_support.h"
#include "tests/engine/view_gtk/real_input.h"
#include "tests/engine/view_gtk/shown_contrast.h"
#include "tests/support/fake_store/fake_record_store.h"
#include "tests/ui/components/demo/components_demo.h"
#include "tests/ui/components/demo/demo_page_gtk_host.h"

namespace tavrix {
namespace {

using namespace engine::view::gtk::test_support;

class FileSystemGtkTest : public ::demo::DemoPageGtkHost {
 protected:
  // Before the first test lists the root folders, which stay cached.
  static void SetUpTestSuite() {
    DemoPageGtkHost::SetUpTestSuite();
    seedArchive();
  }
  // The drawn tables that are shown, from left to right.
  std::vector<Gtk::DrawingArea*> tables() {
    std::vector<Gtk::DrawingArea*> out;
    for (auto* area : find<Gtk::DrawingArea>(window)) {
      if (area->is_visible() && area->get_mapped() && area->get_allocated_width() > 200) out.push_back(area);
    }
    std::sort(out.begin(), out.end(), [this](Gtk::DrawingArea* a, Gtk::DrawingArea* b) {
      int ax = 0, ay = 0, bx = 0, by = 0;
      a->translate_coordinates(window, 0, 0, ax, ay);
      b->translate_coordinates(window, 0, 0, bx, by);
      return ax < bx;
    });
    return out;
  }
  // The middle of the name cell of a body row: below the 42 of the titles,
  // 48 a row.
  static Point row(int index) { return {120, 42 + 48 * index + 24}; }
  // A shown widget whose tooltip is the text.
  Gtk::Widget* withTooltip(const std::string& text) {
    for (auto* w : find<Gtk::Widget>(window)) {
      if (w->get_mapped() && w->get_has_tooltip() && w->get_tooltip_text() == text) return w;
    }
    return nullptr;
  }
  // Opens the application and the root folder (by default "Shop") beside
  // the root folders.
  void openShop(const std::string& folder = "Shop") {
    window.set_default_size(1400, 820);
    open(page("file-system"));
    ASSERT_TRUE(pumpUntil([&] { return frame(), tables().size() == 1 && tables()[0]->get_allocated_height() > 300; }));
    frame();
    const int shop = tavrix::demo::demoRootFolderRow(folder);
    pointAt(*tables()[0], row(shop));
    clickAt(*tables()[0], 1, row(shop));
    ASSERT_TRUE(pumpUntil([&] { return tables().size() == 2; })) << "the file pane shows the folder's files";
    ASSERT_TRUE(pumpUntil([&] { return frame(), tables()[1]->get_allocated_height() > 300; }));
    frame();
  }
  // The menu button left of the application's caption, which opens the
  // drawer of commands.
  void clickDrawerButton() {
    Gtk::Label* caption = label("Files and folders");
    ASSERT_NE(caption, nullptr);
    const auto at = placeOf(window, *caption);
    clickAt(window, 1, Point{at.x - 28, at.y + at.height / 2});
  }
  // Opens the application anew (it reads the user's groups as it opens) on
  // the folder, with the file of that row selected.
  void reopenWithFileSelected(const std::string& folder, int fileRow) {
    host.setView(engine::view::Empty());
    pumpUntil([] { return false; }, std::chrono::milliseconds(300));
    ASSERT_NO_FATAL_FAILURE(openShop(folder));
    pointAt(*tables()[1], row(fileRow));
    clickAt(*tables()[1], 1, row(fileRow));
    ASSERT_TRUE(pumpUntil([&] { return label("1 Selected") != nullptr; }));
  }
  // A blocks file "Affiche sjabloon.pdf", first in the root folder "Help",
  // that no other test locks; the demo tree is there once a page opened.
  static void seedTemplate() {
    static const bool seeded = [] {
      auto& records = ::demo::frame().records();
      for (const auto& f : records.records("TavrixFolder")) {
        if (f.value("name", "") != "Help" || !f.value("parentId", fake::Json()).is_null()) continue;
        records.seed("TavrixFile", fake::Json{{"customerId", f["customerId"]},
                                             {"parentId", f["id"]},
                                             {"name", "Affiche sjabloon.pdf"},
                                             {"fileType", "blocks"},
                                             {"active", true},
                                             {"createdAt", "2025-09-01T08:00:00.000Z"},
                                             {"version", 1}});
      }
      return true;
    }();
    (void)seeded;
  }
  // Whether an icon of the kind is shown anywhere, also in the toast layer.
  bool showsIcon(material::ZQIcons icon) {
    bool found = false;
    std::function<void(engine::view::Element&)> visit = [&](engine::view::Element& e) {
      if (auto* shown = dynamic_cast<const material::ZQIcon*>(&e.view()); shown && shown->params().icon == icon) found = true;
      if (!found) e.visitChildren(visit);
    };
    if (auto* root = host.owner().rootElement()) visit(*root);
    return found;
  }
  // The file list's columns as the list settings keep them for the folder "Shop".
  std::string storedShopFields() {
    for (const auto& [name, value] : tavrix::demo::demoFileSystemObserved().settings()) {
      if (name.rfind("zq-file-system-app-", 0) != 0) continue;
      const auto at = value.find("\"shop_fields\"");
      if (at != std::string::npos) return value.substr(at, value.find(']', at) - at + 1);
    }
    return {};
  }
  // A root folder "Archief" of 15 files, "archief-01.pdf" to "archief-15.pdf".
  static void seedArchive() {
    static const bool seeded = [] {
      auto& records = ::demo::frame().records();
      const auto customers = records.records("TavrixCustomer");
      const std::int64_t customer = customers.empty() ? 0 : customers.front()["id"].get<std::int64_t>();
      auto folder = records.seed("TavrixFolder", fake::Json{{"customerId", customer},
                                                           {"parentId", nullptr},
                                                           {"name", "Archief"},
                                                           {"active", true},
                                                           {"createdAt", "2025-09-01T08:00:00.000Z"},
                                                           {"userGroupIds", fake::Json::array()}});
      for (int i = 1; i <= 15; ++i) {
        const std::string name = std::string(i < 10 ? "archief-0" : "archief-") + std::to_string(i) + ".pdf";
        records.seed("TavrixFile", fake::Json{{"customerId", customer},
                                             {"parentId", folder["id"]},
                                             {"name", name},
                                             {"active", true},
                                             {"createdAt", "2025-09-01T08:00:00.000Z"},
                                             {"version", 1}});
      }
      return true;
    }();
    (void)seeded;
  }
  // The names of the file table's rows, as its model gives them to the
  // painter: the table whose cells name the archive's files.
  std::vector<std::string> fileRows() {
    std::vector<std::string> rows;
    std::function<void(engine::view::Element&)> visit = [&](engine::view::Element& e) {
      if (auto* table = dynamic_cast<const engine::view::DrawnTableView*>(&e.view()); table && table->params.model) {
        const auto& model = *table->params.model;
        std::vector<std::string> names;
        for (std::size_t r = 0; r < model.rowCount(); ++r) {
          for (std::size_t c = 0; c < model.columnCount(); ++c) {
            if (model.cellText(r, c).rfind("archief-", 0) == 0) names.push_back(model.cellText(r, c));
          }
        }
        if (!names.empty()) rows = std::move(names);
      }
      e.visitChildren(visit);
    };
    if (auto* root = host.owner().rootElement()) visit(*root);
    return rows;
  }
  // The archive's files from the first to the last, by their numbers.
  static std::vector<std::string> archiveFiles(int first, int last) {
    std::vector<std::string> out;
    for (int i = first; i <= last; ++i) out.push_back(std::string(i < 10 ? "archief-0" : "archief-") + std::to_string(i) + ".pdf");
    return out;
  }
  // Clicks the pager's button of the tooltip (the file pane's, right of the folder pane's).
  void pagerClick(const std::string& tooltip) {
    Gtk::Widget* button = nullptr;
    for (auto* w : find<Gtk::Widget>(window)) {
      if (!w->get_mapped() || !w->get_has_tooltip() || w->get_tooltip_text() != tooltip) continue;
      if (!button || placeOf(window, *w).x > placeOf(window, *button).x) button = w;
    }
    ASSERT_NE(button, nullptr) << tooltip;
    ASSERT_TRUE(button->is_sensitive()) << tooltip << " is enabled";
    pointAt(*button);
    clickAt(*button);
  }
};

TEST_F(FileSystemGtkTest, AFolderClickListsItsFilesAndAFileClickSelectsIt) {
  openPage("file-system", 1400, 820);
  ASSERT_TRUE(pumpUntil([&] { return label("Files and folders") && tables().size() == 1; }));
  // The root folders, by name.
  ASSERT_TRUE(pumpUntil([&] { return frame(), tables().size() == 1 && tables()[0]->get_allocated_height() > 300; }));
  frame();
  auto* folders = tables()[0];
  const int shop = tavrix::demo::demoRootFolderRow("Shop");
  pointAt(*folders, row(shop));
  clickAt(*folders, 1, row(shop));
  ASSERT_TRUE(pumpUntil([&] { return tables().size() == 2; })) << "the file pane shows the folder's files";
  ASSERT_TRUE(pumpUntil([&] { return frame(), tables()[1]->get_allocated_height() > 300; }));
  frame();
  // The first file by name, "Flyer A5.pdf", a blocks file: the standard editor.
  auto* files = tables()[1];
  pointAt(*files, row(0));
  clickAt(*files, 1, row(0));
  // The edit button names the selection; a click on it locks the file and
  // launches its editor.
  ASSERT_TRUE(pumpUntil([&] { return label("1 Selected") != nullptr; }));
  frame();
  // The button stands inside the bar, beside the caption and clear of the
  // breadcrumb and the search.
  const auto button = placeOf(window, *label("1 Selected"));
  const auto caption = placeOf(window, *label("Files and folders"));
  EXPECT_NEAR(button.y + button.height / 2, caption.y + caption.height / 2, 4) << "on the caption's line";
  EXPECT_GT(button.x, caption.x + caption.width);
  for (auto* entry : find<Gtk::Entry>(window)) {
    if (entry->get_mapped()) {
      EXPECT_LT(button.x + button.width, placeOf(window, *entry).x) << "left of the search";
    }
  }
  auto& launched = tavrix::demo::demoFileSystemObserved().launched;
  launched.clear();
  clickAt(*label("1 Selected"));
  EXPECT_TRUE(pumpUntil([&] { return !launched.empty(); }))
      << ::testing::PrintToString(tavrix::demo::demoFileSystemObserved().errors);
  EXPECT_EQ(launched, (std::vector<std::string>{"zq-file-record-editor-slideout"}));
}

TEST_F(FileSystemGtkTest, TheColumnChooserAddsAColumnThatApplyKeepsAndCancelTakesBack) {
  ASSERT_NO_FATAL_FAILURE(openShop());
  auto openChooser = [&] {
    Gtk::Widget* button = nullptr;
    ASSERT_TRUE(pumpUntil([&] { return (button = withTooltip("Selected fields")) != nullptr; }));
    clickAt(*button);
    ASSERT_TRUE(pumpUntil([&] { return label("Selected fields") && withTooltip("Add"); }));
    frame();
  };
  // Whether the field's label stands in the chosen list, right of the buttons.
  auto chosen = [&](const std::string& text) {
    Gtk::Label* l = label(text);
    Gtk::Widget* add = withTooltip("Add");
    return l && add && placeOf(window, *l).x > placeOf(window, *add).x;
  };
  // Narrows the list by the dialog's search (below the bar's), then adds the field.
  auto addField = [&](const std::string& text) {
    Gtk::Entry* search = nullptr;
    for (auto* entry : find<Gtk::Entry>(window)) {
      if (entry->get_mapped() && (!search || placeOf(window, *entry).y > placeOf(window, *search).y)) search = entry;
    }
    ASSERT_NE(search, nullptr);
    clickAt(*search);
    typeText(*search, text);
    ASSERT_TRUE(pumpUntil([&] { return !label("Deadline"); })) << "the search filters the list";
    frame();
    ASSERT_NE(label(text), nullptr);
    clickAt(*label(text));
    frame();
    clickAt(*withTooltip("Add"));
    ASSERT_TRUE(pumpUntil([&] { return chosen(text); })) << text;
  };
  auto press = [&](const std::string& text) {
    Gtk::Label* l = label(text);
    for (auto* candidate : find<Gtk::Label>(window)) {
      std::string shown = candidate->get_text();
      for (char& ch : shown) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
      std::string wanted = text;
      for (char& ch : wanted) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
      if (!l && candidate->get_mapped() && shown == wanted) l = candidate;
    }
    ASSERT_NE(l, nullptr) << text;
    clickAt(*l);
    ASSERT_TRUE(pumpUntil([&] { return !label("Selected fields"); })) << "the dialog closes after " << text;
    frame();
  };

  ASSERT_NO_FATAL_FAILURE(openChooser());
  ASSERT_NO_FATAL_FAILURE(addField("Street"));
  screenshotIfAsked(window, "file-system-column-chooser");
  ASSERT_NO_FATAL_FAILURE(press("Apply"));
  EXPECT_NE(storedShopFields().find("dna_01_02_05_straat"), std::string::npos) << storedShopFields();

  ASSERT_NO_FATAL_FAILURE(openChooser());
  EXPECT_TRUE(chosen("Street")) << "the applied column comes back chosen";
  ASSERT_NO_FATAL_FAILURE(addField("Town"));
  ASSERT_NO_FATAL_FAILURE(press("Cancel"));
  EXPECT_EQ(storedShopFields().find("dna_01_02_06_plaats"), std::string::npos) << "Cancel stores nothing";

  ASSERT_NO_FATAL_FAILURE(openChooser());
  EXPECT_TRUE(chosen("Street"));
  EXPECT_FALSE(chosen("Town")) << "Cancel gave the fields of its start back";
  ASSERT_NO_FATAL_FAILURE(press("Cancel"));
}

TEST_F(FileSystemGtkTest, TheFilterButtonOpensTheFilterSheet) {
  ASSERT_NO_FATAL_FAILURE(openShop());
  Gtk::Widget* button = nullptr;
  ASSERT_TRUE(pumpUntil([&] { return (button = withTooltip("Filter list")) != nullptr; }));
  clickAt(*button);
  EXPECT_TRUE(pumpUntil([&] { return label("List filters") != nullptr; }));
}

// The file pane's pager over a folder of 15 files, ten a page: with two
// pages last and first move between them, and 25 a page shows all.
TEST_F(FileSystemGtkTest, ThePagerMovesThroughTheFilesOfAFolder) {
  const int row = tavrix::demo::demoRootFolderRow("Archief");
  openPage("file-system", 1400, 820);
  ASSERT_TRUE(pumpUntil([&] { return frame(), tables().size() == 1 && tables()[0]->get_allocated_height() > 300; }));
  frame();
  pointAt(*tables()[0], FileSystemGtkTest::row(row));
  clickAt(*tables()[0], 1, FileSystemGtkTest::row(row));
  ASSERT_TRUE(pumpUntil([&] { return fileRows() == archiveFiles(1, 10); })) << ::testing::PrintToString(fileRows());
  frame();

  const std::pair<const char*, std::pair<int, int>> steps[] = {
      {"Go to last page", {11, 15}},
      {"Go to first page", {1, 10}},
  };
  for (const auto& [tooltip, shown] : steps) {
    ASSERT_NO_FATAL_FAILURE(pagerClick(tooltip));
    ASSERT_TRUE(pumpUntil([&] { return fileRows() == archiveFiles(shown.first, shown.second); }))
        << tooltip << ": " << ::testing::PrintToString(fileRows());
    frame();
  }

  // The page size select of the file pane: the right one of the two.
  Gtk::Widget* size = nullptr;
  for (auto* w : find<Gtk::Widget>(window)) {
    if (!w->get_mapped() || !w->get_has_tooltip() || w->get_tooltip_text() != "Number of items") continue;
    if (!size || placeOf(window, *w).x > placeOf(window, *size).x) size = w;
  }
  ASSERT_NE(size, nullptr);
  clickAt(*size);
  Gtk::Label* choice = nullptr;
  ASSERT_TRUE(pumpUntil([&] { return (choice = label("25")) != nullptr; }));
  clickAt(*choice);
  ASSERT_TRUE(pumpUntil([&] { return fileRows() == archiveFiles(1, 15); })) << ::testing::PrintToString(fileRows());
}

// A second folder chosen after a first lists its files, and the folder
// change ends: the list's report of the selection the change gave it back
// starts no other change.
TEST_F(FileSystemGtkTest, AFolderChosenAfterAnotherListsItsFiles) {
  ASSERT_NO_FATAL_FAILURE(openShop());
  auto* folders = tables()[0];
  const int archive = tavrix::demo::demoRootFolderRow("Archief");
  pointAt(*folders, row(archive));
  clickAt(*folders, 1, row(archive));
  ASSERT_TRUE(pumpUntil([&] { return fileRows() == archiveFiles(1, 10); })) << ::testing::PrintToString(fileRows());
  // Settled: the pane stays on the folder's files for a second.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(1);
  pumpUntil([&] { return std::chrono::steady_clock::now() > until || fileRows() != archiveFiles(1, 10); });
  EXPECT_EQ(fileRows(), archiveFiles(1, 10));
}

// The menu button, left of the caption, opens the drawer of the commands for
// the selected file; a click on the barrier beside it closes it. Once the
// connection is gone the drawer says only "not open", and with the
// connection back it offers the commands again.
TEST_F(FileSystemGtkTest, TheMenuButtonOpensTheDrawerWhichSaysNotOpenWithoutAConnection) {
  // The demo user is in no group: the menu button is greyed and opens nothing.
  ASSERT_NO_FATAL_FAILURE(openShop());
  auto user = tavrix::demo::demoFileSystemObserved().user.lock();
  ASSERT_TRUE(user);
  ASSERT_NO_FATAL_FAILURE(clickDrawerButton());
  pumpUntil([] { return false; }, std::chrono::milliseconds(300));
  EXPECT_EQ(label("Edit"), nullptr) << "no drawer";
  // An administrator's application: the groups are read when it opens, so
  // the one open keeps its greyed button and the next one offers the drawer.
  user->setDebugUserGroups({"admin"});
  ASSERT_NO_FATAL_FAILURE(clickDrawerButton());
  pumpUntil([] { return false; }, std::chrono::milliseconds(300));
  EXPECT_EQ(label("Edit"), nullptr) << "the gates of the open application stay";
  // The second file, "Huisstijl.ttf" (the first may be held by the editor
  // that another test opened).
  ASSERT_NO_FATAL_FAILURE(reopenWithFileSelected("Shop", 1));
  auto openDrawer = [&] { clickDrawerButton(); };
  auto closeDrawer = [&] {
    clickAt(window, 1, Point{window.get_allocated_width() - 60, window.get_allocated_height() / 2});
  };
  ASSERT_NO_FATAL_FAILURE(openDrawer());
  ASSERT_TRUE(pumpUntil([&] { return label("Edit") && label("Duplicate"); }));
  EXPECT_TRUE(label("Delete") && label("Move/Copy")) << "an administrator may delete, copy and move";
  EXPECT_EQ(label("not open"), nullptr);
  frame();
  screenshotIfAsked(window, "file-system-drawer");
  closeDrawer();
  ASSERT_TRUE(pumpUntil([&] { return !label("Duplicate"); })) << "the drawer closed";

  user->setHasConnection(false);
  ASSERT_NO_FATAL_FAILURE(openDrawer());
  EXPECT_TRUE(pumpUntil([&] { return label("not open") != nullptr; }));
  EXPECT_EQ(label("Duplicate"), nullptr) << "nothing is offered";
  frame();
  screenshotIfAsked(window, "file-system-drawer-not-open");
  closeDrawer();
  EXPECT_TRUE(pumpUntil([&] { return !label("not open"); })) << "the drawer closed";

  user->setHasConnection(true);
  ASSERT_NO_FATAL_FAILURE(openDrawer());
  EXPECT_TRUE(pumpUntil([&] { return label("Duplicate") != nullptr; }));
  // A group opens its items beside it; an item closes the drawer and runs
  // its command: the question, whose "No" gives the file's lock back.
  click(label("Delete"));
  ASSERT_TRUE(pumpUntil([&] { return label("Delete file") != nullptr; }));
  EXPECT_EQ(label("Delete files"), nullptr) << "one file is selected";
  click(label("Delete file"));
  ASSERT_TRUE(pumpUntil([&] { return labelContaining("Delete file 'Huisstijl.ttf'"); }));
  EXPECT_EQ(label("Duplicate"), nullptr) << "the drawer closed";
  frame();
  screenshotIfAsked(window, "file-system-delete-question");
  ASSERT_NE(label("No"), nullptr);
  click(label("No"));
  EXPECT_TRUE(pumpUntil([&] { return !labelContaining("Delete file 'Huisstijl.ttf'"); })) << "the question closed";
  user->setDebugUserGroups({});
}

// "Format" sends a selected blocks file to the service to rebuild its PDF
// and says so in a snack bar with the server icon.
TEST_F(FileSystemGtkTest, FormatSaysInASnackBarWithTheServerIconThatTheServiceRebuilds) {
  ASSERT_NO_FATAL_FAILURE(openShop("Help"));
  seedTemplate();
  auto user = tavrix::demo::demoFileSystemObserved().user.lock();
  ASSERT_TRUE(user);
  // The groups are read when the application opens.
  user->setDebugUserGroups({"admin"});
  ASSERT_NO_FATAL_FAILURE(reopenWithFileSelected("Help", 0));
  ASSERT_NO_FATAL_FAILURE(clickDrawerButton());
  ASSERT_TRUE(pumpUntil([&] { return label("PDF templates") != nullptr; }));
  click(label("PDF templates"));
  ASSERT_TRUE(pumpUntil([&] { return label("Format") != nullptr; }));
  EXPECT_FALSE(showsIcon(material::ZQIcons::server)) << "before the command";
  click(label("Format"));
  ASSERT_TRUE(pumpUntil([&] { return label("Rebuilding PDF files on the server...") != nullptr; }))
      << ::testing::PrintToString(tavrix::demo::demoFileSystemObserved().errors);
  EXPECT_TRUE(showsIcon(material::ZQIcons::server)) << "the snack bar shows the server icon";
  frame();
  screenshotIfAsked(window, "file-system-format-snack-bar");
  user->setDebugUserGroups({});
}

// The deleting-files dialog counts each file as its deletion starts; a click
// on Cancel while the second of five is under way lets that one end and
// then closes the dialog with "no", three files left undeleted.
TEST_F(FileSystemGtkTest, TheDeletingDialogCountsTheFilesAndCancelStopsAfterTheOneUnderWay) {
  auto& deleting = tavrix::demo::demoDeleting();
  openPage("file-system-deleting", 1100, 700);
  // The count goes up as the call leaves; the service then holds it.
  ASSERT_TRUE(pumpUntil([&] { return label("2 / 5") && deleting.releaseHeld; })) << "the second deletion under way";
  EXPECT_NE(label("Delete files"), nullptr);
  EXPECT_EQ(deleting.asked, (std::vector<std::int64_t>{9001, 9002}));
  frame();
  screenshotIfAsked(window, "deleting-files-run");
  ASSERT_NE(label("Cancel"), nullptr);
  click(label("Cancel"));
  pumpUntil([] { return false; }, std::chrono::milliseconds(300));
  EXPECT_NE(label("2 / 5"), nullptr) << "open until the deletion under way ends";
  EXPECT_EQ(deleting.asked.size(), 2u);
  frame();
  screenshotIfAsked(window, "deleting-files-cancelled");
  ASSERT_TRUE(deleting.releaseHeld);
  deleting.releaseHeld();
  ASSERT_TRUE(pumpUntil([&] { return !label("Delete files"); })) << "the dialog closed";
  EXPECT_EQ(deleting.result, "no");
  pumpUntil([] { return false; }, std::chrono::milliseconds(200));
  EXPECT_EQ(deleting.asked.size(), 2u) << "files three to five stay";
}

// Without a cancel the dialog closes by itself once the last file is gone.
TEST_F(FileSystemGtkTest, TheDeletingDialogClosesItselfAfterTheLastFile) {
  auto& deleting = tavrix::demo::demoDeleting();
  openPage("file-system-deleting-end", 1100, 700);
  ASSERT_TRUE(pumpUntil([&] { return label("5 / 5") && deleting.releaseHeld; })) << "the last deletion under way";
  frame();
  screenshotIfAsked(window, "deleting-files-end");
  EXPECT_EQ(deleting.asked, (std::vector<std::int64_t>{9001, 9002, 9003, 9004, 9005}));
  ASSERT_TRUE(deleting.releaseHeld);
  deleting.releaseHeld();
  ASSERT_TRUE(pumpUntil([&] { return !label("Delete files"); })) << "the dialog closed";
  EXPECT_EQ(deleting.result, "no");
}

TEST_F(FileSystemGtkTest, TheShopDnaApplicationListsTheShopsWithoutAFolderPane) {
  openPage("file-system-dna", 1400, 820);
  ASSERT_TRUE(pumpUntil([&] { return label("Shop DNA") && tables().size() == 1; }));
  EXPECT_EQ(tables().size(), 1u) << "no folder pane in the fixed-folder mode";
  screenshotIfAsked(window, "file-system-dna");
  // The region field in the toolbar: a region typed there is kept for the
  // DNA folder.
  ASSERT_NE(label("Region"), nullptr);
  Gtk::Entry* region = nullptr;
  for (auto* entry : find<Gtk::Entry>(window)) {
    if (entry->get_mapped() && entry->get_placeholder_text() != "Search") region = entry;
  }
  ASSERT_NE(region, nullptr);
  clickAt(*region);
  typeText(*region, "zuid");
  EXPECT_TRUE(pumpUntil([&] {
    for (const auto& [name, value] : tavrix::demo::demoFileSystemObserved().settings()) {
      if (value.find("\"dna_dnaRegio\":\"zuid\"") != std::string::npos) return true;
    }
    return false;
  }));
}

// In the dark theme the deleting dialog's turning gear and the drawer's
// arrows read on their grounds as text does (the gear was the dark theme's
// grey primary on the black body, the arrows white on the drawer's light
// grey). Five hundredths under 4.5 allow for the drawn glyph's edge.
class FileSystemDarkGtkTest : public FileSystemGtkTest {
 protected:
  void SetUp() override {
    ::setenv("GTK_THEME", "Adwaita:dark", 1);
    FileSystemGtkTest::SetUp();
  }
  void TearDown() override {
    FileSystemGtkTest::TearDown();
    ::unsetenv("GTK_THEME");
  }
  // The nearest small widget in the surface beside the label (to its left
  // or right), on its middle line.
  Gtk::Widget* glyphBeside(Gtk::Widget& surface, Gtk::Label& text, bool left, int largest) {
    const auto at = placeOf(window, text);
    Gtk::Widget* found = nullptr;
    double nearest = 0;
    for (auto* w : find<Gtk::Widget>(surface)) {
      const auto box = placeOf(window, *w);
      const double gap = left ? at.x - (box.x + box.width) : box.x - (at.x + at.width);
      if (!w->get_mapped() || dynamic_cast<Gtk::Container*>(w) || box.width > largest || box.height > largest || gap < 0 ||
          std::abs(box.y + box.height / 2 - (at.y + at.height / 2)) > largest / 2) {
        continue;
      }
      if (!found || gap < nearest) {
        found = w;
        nearest = gap;
      }
    }
    return found;
  }
};

TEST_F(FileSystemDarkGtkTest, TheDeletingDialogsGearReadsOnItsBody) {
  auto& deleting = tavrix::demo::demoDeleting();
  openPage("file-system-deleting-end", 1100, 700);
  ASSERT_TRUE(pumpUntil([&] { return label("5 / 5") && deleting.releaseHeld && shownInFull(*label("5 / 5")); }));
  frame();
  Gtk::Widget* gear = glyphBeside(*surfaceOf(*label("5 / 5")), *label("5 / 5"), true, 80);
  ASSERT_NE(gear, nullptr);
  const std::uint32_t ground = shownAt(*gear, 0, 0);
  EXPECT_LT(shownLuminance(ground), 0.05) << std::hex << ground;
  EXPECT_GE(shownContrast(inkOf(*gear), ground), 4.45) << std::hex << inkOf(*gear) << " on " << ground;
  screenshotIfAsked(window, "deleting-files-dark");
  deleting.releaseHeld();
  ASSERT_TRUE(pumpUntil([&] { return !label("Delete files"); })) << "the dialog closed";
}

TEST_F(FileSystemDarkGtkTest, TheDrawersArrowsReadOnTheDrawer) {
  ASSERT_NO_FATAL_FAILURE(openShop());
  auto user = tavrix::demo::demoFileSystemObserved().user.lock();
  ASSERT_TRUE(user);
  user->setDebugUserGroups({"admin"});
  ASSERT_NO_FATAL_FAILURE(reopenWithFileSelected("Shop", 1));
  ASSERT_NO_FATAL_FAILURE(clickDrawerButton());
  ASSERT_TRUE(pumpUntil([&] { return label("Move/Copy") && label("Delete"); }));
  pumpUntil([] { return false; }, std::chrono::milliseconds(400));
  frame();
  screenshotIfAsked(window, "file-system-drawer-dark");
  for (const char* group : {"Move/Copy", "Delete"}) {
    Gtk::Widget* arrow = glyphBeside(window, *label(group), false, 24);
    ASSERT_NE(arrow, nullptr) << group;
    const std::uint32_t ground = shownAt(*arrow, 0, 0);
    EXPECT_GE(shownContrast(inkOf(*arrow), ground), 4.45)
        << group << std::hex << " " << inkOf(*arrow) << " on " << ground << std::dec << " at " << placeOf(window, *arrow).x
        << "," << placeOf(window, *arrow).y;
    Gtk::Widget* icon = glyphBeside(window, *label(group), true, 24);
    ASSERT_NE(icon, nullptr) << group;
    EXPECT_GE(shownContrast(inkOf(*icon), shownAt(*icon, 0, 0)), 4.45) << group << " icon";
  }
  user->setDebugUserGroups({});
}

}  // namespace
}  // namespace tavrix
