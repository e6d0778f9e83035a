// The record slide-outs of the demonstration in GTK, signed in to the fake
// service in-process, driven as a user drives them: the footers' buttons,
// typing into the form, the pager and the keys of the preview gallery, and
// the history navigator's buttons.

#include <gtest/gtest.h>
#include <gtkmm/button.h>
#include <gtkmm/drawingarea.h>
#include <gtkmm/entry.h>
#include <gtkmm/label.h>
#include <gtkmm/textview.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/view/layout_views.h"
#include "lists/zq_record_list_table.h"
#include "tests/appkit/slideouts/gtk/demo_slideouts.h"
#include "tests/engine/view_gtk/shown_contrast.h"
#include "tests/support/fake_store/fake_record_store.h"
#include "tests/ui/components/demo/components_demo.h"
#include "tests/ui/components/demo/demo_page_gtk_host.h"

namespace tavrix {
namespace {

using namespace engine::view::gtk::test_support;

class SlideoutsGtkTest : public ::demo::DemoPageGtkHost {
 protected:
  void SetUp() override {
    DemoPageGtkHost::SetUp();
    observed().pressForTheLooker = false;
    observed().events.clear();
  }
  static demo::DemoSlideoutsObserved& observed() { return demo::demoSlideoutsObserved(); }

  void openPage(const std::string& name, const std::string& ready) {
    DemoPageGtkHost::openPage(name);
    ASSERT_TRUE(pumpUntil([&] { return label(ready) != nullptr; })) << ready;
    frame();
  }

  // The button whose label reads the text: its label takes the click.
  // Buttons show their labels in capitals, which tells them from a form's
  // label of the same word.
  static Gtk::Label* button(const std::string& text) {
    std::string capitals = text;
    for (char& c : capitals) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (auto* l : shown<Gtk::Label>()) {
      if (l->get_text() == capitals) return l;
    }
    return label(text);
  }
  // A disabled button's region takes no input.
  static bool enabled(const std::string& text) {
    auto* l = button(text);
    return l && l->is_sensitive();
  }
  // A click beside the widget (the history navigator's drawn icon buttons
  // lie beside its texts), dx pixels from its left edge.
  void clickBeside(Gtk::Widget* widget, int dx) {
    ASSERT_NE(widget, nullptr);
    const Point at{dx, widget->get_allocated_height() / 2};
    pointAt(*widget, at);
    clickAt(*widget, 1, at);
    frame();
  }
  static Gtk::Entry* entryWith(const std::string& text) {
    for (auto* e : shown<Gtk::Entry>()) {
      if (e->get_text() == text) return e;
    }
    return nullptr;
  }
  // Replaces the entry's text as the keyboard does.
  void retype(Gtk::Entry* entry, const std::string& text) {
    ASSERT_NE(entry, nullptr);
    click(entry);
    pressKey(*entry, GDK_KEY_a, GDK_CONTROL_MASK);
    typeText(*entry, text);
    frame();
  }
  // Clicks the middle of a row of copy-to's folder list (the widest drawn
  // table that reaches down to it).
  void clickFolderRow(int row) {
    Gtk::DrawingArea* table = nullptr;
    const int y = static_cast<int>(ZQRecordListTable::kTitleHeight + ZQRecordListTable::kDefaultRowHeight * (row + 0.5));
    ASSERT_TRUE(pumpUntil([&] {
      for (auto* area : shown<Gtk::DrawingArea>()) {
        if (area->get_allocated_height() > y && (!table || area->get_allocated_width() > table->get_allocated_width())) {
          table = area;
        }
      }
      return table != nullptr;
    }));
    frame();
    movePointer(*table, 150, y);
    clickAt(*table, 1, std::pair{150, y});
    frame();
  }
  static std::string events() {
    std::string out;
    for (const auto& e : observed().events) out += e + "; ";
    return out;
  }
  bool saw(const std::string& event) {
    const auto& e = observed().events;
    return std::find(e.begin(), e.end(), event) != e.end();
  }
  bool sawStarting(const std::string& prefix) {
    const auto& e = observed().events;
    return std::any_of(e.begin(), e.end(), [&](const std::string& s) { return s.rfind(prefix, 0) == 0; });
  }
};

// The pointer resting on Validate shows its tooltip on the screen: the
// background its label asks for, and its text reading on it.
TEST_F(SlideoutsGtkTest, TheValidateButtonsTooltipIsShownOnTheScreen) {
  openPage("slideouts-email-editor", "E-Mail subject");
  Gtk::Label* validate = button("Validate");
  ASSERT_NE(validate, nullptr);
  movePointer(*validate, 5, 5);
  Gtk::Window* tip = nullptr;
  ASSERT_TRUE(pumpUntil([&] { return (tip = shownTooltipWindow()) != nullptr; }));
  auto labels = find<Gtk::Label>(*tip);
  ASSERT_EQ(labels.size(), 1u);
  EXPECT_EQ(labels[0]->get_text(), "Validate data form");
  const Gdk::RGBA meant = labels[0]->get_style_context()->get_background_color();
  const std::uint32_t background = ((meant.get_red_u() >> 8) << 16) | ((meant.get_green_u() >> 8) << 8) |
                                   (meant.get_blue_u() >> 8);
  EXPECT_TRUE(pumpUntil([&] {
    const auto shown = shownOnScreen(*tip);
    return shown.corner == background && shownContrast(shown.ink, shown.corner) >= 4.5;
  })) << std::hex << shownOnScreen(*tip).ink << " on " << shownOnScreen(*tip).corner << ", meant " << background;
}

// Validate shows each error beside its field and counts them; Save stays
// off until a field changed and the report is clean; Next turns into
// "Save >", which starts the save.
TEST_F(SlideoutsGtkTest, TheFileEditorValidatesShowsTheErrorsAndOffersSaveAndNext) {
  openPage("slideouts-file-editor", "Price");
  EXPECT_TRUE(label("Next")) << "the description asks for edit-next";
  EXPECT_FALSE(enabled("Save")) << "nothing changed yet";

  click(button("Validate"));
  ASSERT_TRUE(pumpUntil([&] { return saw("error 2 invalid fields"); }));
  ASSERT_TRUE(pumpUntil([&] { return label("Filename should end with '.pdf'.") && label("must be >= 1"); }));
  EXPECT_FALSE(enabled("Save"));
  // The messages read on the red of their boxes.
  frame();
  for (const char* message : {"Filename should end with '.pdf'.", "must be >= 1"}) {
    Gtk::Label* shownMessage = label(message);
    ASSERT_NE(shownMessage, nullptr) << message;
    EXPECT_GE(shownContrast(inkOf(*shownMessage), shownAt(*shownMessage, 0, 0)), 4.5)
        << message << std::hex << ": " << inkOf(*shownMessage) << " on " << shownAt(*shownMessage, 0, 0);
  }

  retype(entryWith("poster.PDF"), "poster.pdf");
  retype(entryWith("0"), "5");
  ASSERT_TRUE(pumpUntil([&] { return label("Save >") != nullptr; })) << "a change offers save-and-next";
  EXPECT_FALSE(enabled("Save")) << "the report still holds errors";

  click(button("Validate"));
  ASSERT_TRUE(pumpUntil([&] { return saw("ok All fields are valid"); }));
  ASSERT_TRUE(pumpUntil([&] { return enabled("Save") && enabled("Save >"); }));
  frame();
  click(button("Save >"));
  ASSERT_TRUE(pumpUntil([&] { return !enabled("Save >"); })) << "the save starts: " << events();
  ASSERT_TRUE(pumpUntil([&] { return saw("stop demo-zq-file-record-editor-slideout"); }))
      << "the save ends: " << events();
  EXPECT_TRUE(pumpUntil([&] { return sawStarting("next demo-list "); })) << "then the next record: " << events();
}

// The pager turns the gallery's pages, and so do the arrow keys in it; the
// page shown is the pager's current (disabled) page number.
TEST_F(SlideoutsGtkTest, TheBlocksEditorsPagerAndKeysTurnThePreviewPages) {
  openPage("slideouts-blocks-editor", "Refresh");
  ASSERT_TRUE(pumpUntil([&] { return label("3") && !enabled("1"); }));
  click(button("2"));
  ASSERT_TRUE(pumpUntil([&] { return !enabled("2") && enabled("1"); }));

  Gtk::DrawingArea* gallery = nullptr;
  for (auto* area : shown<Gtk::DrawingArea>()) {
    if (!gallery || area->get_allocated_width() > gallery->get_allocated_width()) gallery = area;
  }
  ASSERT_NE(gallery, nullptr);
  click(gallery);
  pressKey(*gallery, GDK_KEY_Right);
  ASSERT_TRUE(pumpUntil([&] { return !enabled("3") && enabled("2"); }));
  pressKey(*gallery, GDK_KEY_Left);
  ASSERT_TRUE(pumpUntil([&] { return !enabled("2") && enabled("3"); }));
}

// The navigator starts at the current version; "older" shows the version
// before with its changes counted in the legend, "newest" the current one
// again; Close stops the viewer.
TEST_F(SlideoutsGtkTest, TheViewerStepsThroughTheHistoryAndCloses) {
  openPage("slideouts-viewer", "Current");
  EXPECT_TRUE(labelContaining("v3"));
  // [oldest] [older] Version :  v3,  Current [newer] [newest] [content]
  Gtk::Label* current = label("Current");
  clickBeside(current, current->get_allocated_width() + 24);
  pumpTurns(20);
  EXPECT_TRUE(label("Current")) << "newer is off at the current version";
  clickBeside(label("Version"), -24);
  ASSERT_TRUE(pumpUntil([&] { return labelContaining("v2") && !label("Current"); }));
  ASSERT_TRUE(pumpUntil([&] { return label("3") != nullptr; })) << "three fields changed";
  Gtk::Label* time = nullptr;
  for (auto* l : shown<Gtk::Label>()) {
    if (l->get_text().rfind("2025-", 0) == 0) time = l;
  }
  ASSERT_NE(time, nullptr);
  clickBeside(time, time->get_allocated_width() + 68);
  ASSERT_TRUE(pumpUntil([&] { return label("Current") && labelContaining("v3"); }));
  click(button("Close"));
  ASSERT_TRUE(pumpUntil([&] { return saw("stop demo-zq-file-record-viewer-slideout"); }));
}

// The folder and the e-mail editors save and close.
TEST_F(SlideoutsGtkTest, TheFolderAndEmailEditorsSaveAndClose) {
  openPage("slideouts-folder-editor", "Context");
  click(button("Save"));
  ASSERT_TRUE(pumpUntil([&] { return saw("stop demo-zq-folder-record-editor-slideout"); }));

  openPage("slideouts-email-editor", "E-Mail subject");
  ASSERT_TRUE(label("E-Mail body"));
  // Beside the body's text area of fifty lines its label stands at the
  // top, level with the first line, not halfway down the row; so does the
  // subject's beside its area of five.
  std::vector<Gtk::TextView*> areas = shown<Gtk::TextView>();
  std::sort(areas.begin(), areas.end(),
            [](auto* a, auto* b) { return a->get_allocated_height() < b->get_allocated_height(); });
  ASSERT_EQ(areas.size(), 2U);
  for (const auto& [text, area] : {std::pair{"E-Mail subject", areas[0]}, std::pair{"E-Mail body", areas[1]}}) {
    const auto labelAt = placeOf(window, *label(text)), areaAt = placeOf(window, *area);
    EXPECT_GT(areaAt.height, 2 * 42) << text << ": a text area of many lines";
    EXPECT_NEAR(labelAt.y + labelAt.height / 2, areaAt.y + 14, 12) << text << ": the label beside the first line";
  }
  // Beside a control of a line, the label stays in the row's middle.
  const auto nameAt = placeOf(window, *label("Name")), valueAt = placeOf(window, *entryWith("welcome.mail"));
  EXPECT_NEAR(nameAt.y + nameAt.height / 2, valueAt.y + valueAt.height / 2, 2) << "the name's label";
  EXPECT_FALSE(label("Next")) << "no edit-next for e-mail";
  click(button("Save"));
  ASSERT_TRUE(pumpUntil([&] { return saw("stop demo-zq-file-record-editor-email-slideout"); }));
}

// The batch editor: the field is chosen in its list, the pasted cells reach
// the rows' editors, the pasted names turn bold and, while the service's
// report holds a message for the field, red; Save waits for a validation.
TEST_F(SlideoutsGtkTest, TheBatchEditorTakesAFieldAndPastedCells) {
  openPage("slideouts-batch-editor", "Edit multiple records");
  EXPECT_FALSE(enabled("Validate")) << "no field chosen";
  EXPECT_FALSE(label("Paste")) << "no paste before a field is chosen";
  click(button("--"));
  ASSERT_TRUE(pumpUntil([&] { return label("Colour") != nullptr; }));
  click(button("Colour"));
  ASSERT_TRUE(pumpUntil([&] { return enabled("Validate") && label("Paste") != nullptr; }));
  click(button("Paste"));
  ASSERT_TRUE(pumpUntil([&] {
    for (const auto& e : observed().events) {
      if (e.starts_with("error Data pasted")) return true;
    }
    return false;
  })) << events();
  EXPECT_TRUE(saw("error 1 invalid field")) << "the service refuses purple: " << events();
  ASSERT_TRUE(pumpUntil([&] { return entryWith("purple") != nullptr; }));
  EXPECT_TRUE(entryWith("red") && entryWith("green"));
  auto weight = [](const char* name) {
    auto* l = label(name);
    return l ? l->get_style_context()->get_font().get_weight() : Pango::WEIGHT_THIN;
  };
  EXPECT_GE(weight("poster.PDF"), Pango::WEIGHT_BOLD) << "pasted";
  EXPECT_LT(weight("menu.pdf"), Pango::WEIGHT_BOLD) << "not in the pasted cells";
  auto* flyer = label("flyer.pdf");
  ASSERT_NE(flyer, nullptr);
  const auto colour = flyer->get_style_context()->get_color();
  EXPECT_GT(colour.get_red(), 0.7) << "an error label";
  EXPECT_LT(colour.get_green(), 0.4);
  EXPECT_FALSE(enabled("Save"));
  click(button("Cancel"));
  ASSERT_TRUE(pumpUntil([&] { return saw("stop demo-zq-batch-record-editor-slideout"); }));
}

// In per-record mode each row's editor takes the width of its cell: the
// paper choice's face is no wider than the "New value" column. While a
// validation runs, the gear above the progress bar turns at half its size.
TEST_F(SlideoutsGtkTest, TheBatchEditorsCellsHoldTheirEditorsAndItsGearIsHalfSize) {
  openPage("slideouts-batch-editor", "Edit multiple records");
  click(button("--"));
  ASSERT_TRUE(pumpUntil([&] { return label("Paper") != nullptr; }));
  click(button("Paper"));
  ASSERT_TRUE(pumpUntil([&] { return shown<Gtk::Label>().size() > 0 && enabled("Validate"); }));
  auto faces = [] {
    std::vector<Gtk::Label*> out;
    for (auto* l : shown<Gtk::Label>()) {
      if (l->get_text() == "Silk") out.push_back(l);
    }
    return out;
  };
  ASSERT_TRUE(pumpUntil([&] { return faces().size() >= 8; })) << "a viewer and an editor per record";
  for (auto* face : faces()) EXPECT_LE(face->get_allocated_width(), 275) << "within its cell";
  screenshotIfAsked(window, "batch-editor-choices-per-record");

  click(button("Validate"));
  ASSERT_TRUE(pumpUntil([&] { return label("0 / 0") != nullptr; })) << "busy, nothing changed";
  screenshotIfAsked(window, "batch-editor-validating");
  // The gear's drawing takes the width of the progress bar below it and
  // the gear's height.
  int gear = 0;
  for (auto* widget : shown<Gtk::Widget>()) {
    if (!dynamic_cast<Gtk::Container*>(widget) && widget->get_allocated_width() == 450 &&
        widget->get_allocated_height() > 10) {
      gear = std::max(gear, widget->get_allocated_height());
    }
  }
  EXPECT_GE(gear, 35) << "the gear at half of its 70.5";
  EXPECT_LE(gear, 36) << "the gear at half of its 70.5";
  ASSERT_TRUE(pumpUntil([&] { return saw("ok Validated"); })) << events();
  click(button("Cancel"));
  ASSERT_TRUE(pumpUntil([&] { return saw("stop demo-zq-batch-record-editor-slideout"); }));
}

// Copy-to starts at the files' own folder, where Copy is off; a subfolder
// picked in the list becomes the target, and Copy copies the files into it
// and closes.
TEST_F(SlideoutsGtkTest, CopyToPicksATargetFolderAndCopies) {
  openPage("slideouts-copy-to", "Copy 3 files");
  EXPECT_FALSE(enabled("Copy")) << "the target is the source";
  // The folders' drawn table: "Archief", then "Seizoen".
  ASSERT_NO_FATAL_FAILURE(clickFolderRow(1));
  ASSERT_TRUE(pumpUntil([&] { return enabled("Copy") && label("Seizoen") != nullptr; })) << "the target's path";
  screenshotIfAsked(window, "copy-to-target");
  click(button("Copy"));
  ASSERT_TRUE(pumpUntil([&] { return saw("stop demo-zq-file-copy-to-slideout"); })) << events();
}

// A clash in the target folder opens the overwrite dialog, where the
// taken name cannot be used for Rename; a free name typed into it is the
// name the copy gets.
TEST_F(SlideoutsGtkTest, CopyToAsksTheOverwriteDialogAboutAClash) {
  openPage("slideouts-copy-to-clash", "Copy one file");
  // The folders' drawn table: "Archief", which holds a "menu.pdf", first.
  ASSERT_NO_FATAL_FAILURE(clickFolderRow(0));
  ASSERT_TRUE(pumpUntil([&] { return enabled("Copy") && label("Archief") != nullptr; })) << "the target's path";
  click(button("Copy"));
  ASSERT_TRUE(pumpUntil([&] { return label("File already exists") != nullptr && entryWith("menu.pdf"); })) << events();
  ASSERT_TRUE(pumpUntil([&] { return enabled("Overwrite"); }));
  EXPECT_FALSE(enabled("Rename")) << "the name is taken";
  EXPECT_FALSE(label("Apply to all")) << "one file";
  retype(entryWith("menu.pdf"), "menu winter.pdf");
  ASSERT_TRUE(pumpUntil([&] { return enabled("Rename"); })) << "a free name";
  click(button("Rename"));
  ASSERT_TRUE(pumpUntil([&] { return saw("stop demo-zq-file-copy-to-slideout"); })) << events();
  // The dialog fades out on its own time, maybe after the copy has ended.
  EXPECT_TRUE(pumpUntil([&] { return label("File already exists") == nullptr; }));
  auto& records = ::demo::frame().records();
  fake::Json archief;
  for (const auto& f : records.records("TavrixFolder")) {
    if (f.value("name", "") == "Archief") archief = f["id"];
  }
  std::vector<std::string> archived;
  for (const auto& r : records.records("TavrixFile")) {
    if (r.value("parentId", fake::Json(0)) == archief) archived.push_back(r["name"]);
  }
  std::sort(archived.begin(), archived.end());
  EXPECT_EQ(archived, (std::vector<std::string>{"menu winter.pdf", "menu.pdf"}));
}

// The template replacement waits for a template before Process is offered;
// Cancel closes it.
TEST_F(SlideoutsGtkTest, TheTemplateReplacementWaitsForATemplate) {
  openPage("slideouts-definition-replace", "Only existing PDF templates");
  EXPECT_TRUE(label("/Sjablonen")) << "the parent's context";
  EXPECT_FALSE(enabled("Process"));
  click(button("Cancel"));
  ASSERT_TRUE(pumpUntil([&] { return saw("stop demo-zq-lettrix-definition-replace-slideout"); }));
}

}  // namespace
}  // namespace tavrix
