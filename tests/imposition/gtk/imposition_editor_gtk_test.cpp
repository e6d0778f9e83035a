// The imposition template editor in GTK over the demo session's template,
// driven through the display server against the development service's
// drawing: one panel open at a time, a typed sheet width checked against the
// press, the sheet turned, the page boxes switched from the drawer, the
// marks' summary, the preview drawn again after an edit, and the file-name
// composer cancelled and confirmed. Each panel, the drawer and the composer
// dialog are saved as pictures when TAVRIX_SCREENSHOTS asks, light and dark.

#include <gtest/gtest.h>
#include <gtkmm/drawingarea.h>
#include <gtkmm/entry.h>
#include <gtkmm/label.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/engine/view_gtk/gtk_test_support.h"
#include "tests/engine/view_gtk/real_input.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/ui/components/demo/components_demo.h"
#include "tests/ui/components/demo/demo_page_gtk_host.h"
#include "tests/ui/scaffold/gtk/demo_frame.h"

namespace tavrix {
namespace {

using namespace engine::view::gtk::test_support;

// Both captions contain the template's name, and openDrawer finds the caption by its full text.
// The demo page must therefore open a record with this name, and a renamed template needs both
// strings changed.
const char* const kCaption = "Edit imposition 'Imposition 4-up.json'";
const char* const kCaptionDutch = "Bewerk indeling 'Imposition 4-up.json'";

// Each test starts from a newly opened editor page and finds its widgets by visible text, tooltip
// or position. The service's createSvg handler is wrapped, so a test can compare what the editor
// sent with what the window shows.
class ImpositionEditorGtkTest : public InBothThemes<::demo::DemoPageGtkHost> {
 protected:
  // The order matters: the recorder and the locale must be in place before openPage, because
  // opening the page already asks for a drawing and builds the panel titles that are awaited
  // below.
  void SetUp() override {
    InBothThemes<::demo::DemoPageGtkHost>::SetUp();
    // The drawings the editor asks for, as the service receives them.
    auto& service = ::demo::frame().service();
    // Being static, this keeps the handler found by the first SetUp in the process. Fetching it
    // again for each test could return the recorder set below, which would then call itself or
    // record a request twice. It also lets the lambda use it without a capture.
    static const auto drawing = service.handler("tavrixImpositionGenerator", "createSvg");
    // The list outlives a single test, so it is emptied here. Otherwise an old request would
    // satisfy the wait for the first drawing at once.
    drawings().clear();
    // The request is recorded before it is answered. A longer list therefore means that the editor
    // has asked, not that the new picture is on screen.
    service.handle("tavrixImpositionGenerator", "createSvg", [](const fake::CallRequest& r) -> fake::Json {
      drawings().push_back(r.arguments);
      return drawing(r);
    });
    if (dutch_) ::setenv("DEMO_LOCALE", "nl_NL", 1);
    openPage("imposition-editor", 1500, 880);
    // These are the titles of the first and the last panel, so the whole list is there once both
    // are found. "Metadata" reads the same in both languages.
    ASSERT_TRUE(pumpUntil([&] { return label("Metadata") && label(dutch_ ? "Overig" : "Other"); },
                          std::chrono::seconds(20)));
    // Waiting for the opening's own drawing keeps it out of later counts: a test that notes
    // drawings().size() and then edits must see growth caused by its edit.
    ASSERT_TRUE(pumpUntil([&] { return !drawings().empty(); }, std::chrono::seconds(10)));
  }
  // GoogleTest also runs this when SetUp stopped at a failed assertion, so the locale doesn't leak
  // into the English tests of the same process. It is removed only after the page has been torn
  // down.
  void TearDown() override {
    InBothThemes<::demo::DemoPageGtkHost>::TearDown();
    if (dutch_) ::unsetenv("DEMO_LOCALE");
  }
  std::string theme() const { return GetParam() ? "dark" : "light"; }
  bool dutch_ = false;
  // The createSvg calls that reached the service, in order.
  static std::vector<nlohmann::ordered_json>& drawings() {
    // The list is a function static rather than a fixture member because the handler has no
    // captures and can stay installed after the fixture object is gone.
    static std::vector<nlohmann::ordered_json> seen;
    return seen;
  }
  // The same click opens and closes a panel, so there is no single condition to wait for here. The
  // condition that is never true just lets the window run for 350 ms, and callers then wait for
  // the text they expect.
  void togglePanel(const std::string& title) {
    ASSERT_NO_FATAL_FAILURE(click(label(title)));
    pumpUntil([] { return false; }, std::chrono::milliseconds(350));
  }
  // The match is on the whole text and the first hit wins, so two fields with equal content can't
  // be told apart. The sheet test relies on 210 and 297 being different.
  static Gtk::Entry* entryWith(const std::string& text) {
    for (auto* e : shown<Gtk::Entry>()) {
      if (e->get_text() == text) return e;
    }
    return nullptr;
  }
  // The preview's drawing area: the widest one.
  static Gtk::DrawingArea* preview() {
    Gtk::DrawingArea* widest = nullptr;
    for (auto* d : shown<Gtk::DrawingArea>()) {
      if (!widest || d->get_allocated_width() > widest->get_allocated_width()) widest = d;
    }
    return widest;
  }
  // The pixels the preview shows.
  std::string previewPixels() {
    // Pending events are handled first so that a redraw already queued is part of the picture. An
    // empty string means that nothing could be captured, which callers must rule out before they
    // compare two pictures.
    pumpPending();
    auto* area = preview();
    if (!area || !area->get_window()) return {};
    GdkPixbuf* shot = gdk_pixbuf_get_from_window(area->get_window()->gobj(), 0, 0, area->get_allocated_width(),
                                                 area->get_allocated_height());
    if (!shot) return {};
    // The bytes are copied before the pixbuf is released, since the pixel pointer dies with it.
    // The capture returns a new reference that this method has to drop.
    std::string bytes(reinterpret_cast<const char*>(gdk_pixbuf_get_pixels(shot)),
                      gdk_pixbuf_get_byte_length(shot));
    g_object_unref(shot);
    return bytes;
  }
  void openDrawer() {
    Gtk::Label* caption = label(dutch_ ? kCaptionDutch : kCaption);
    ASSERT_NE(caption, nullptr);
    const auto at = placeOf(window, *caption);
    // The click goes 28 pixels left of the caption at half its height. With the caption at x 60, y
    // 10 and height 20, that is the point (32, 20). A change in the header's spacing has to be
    // followed here.
    clickAt(window, 1, Point{at.x - 28, at.y + at.height / 2});
    // The wait is for the "Show" text, so the method works only while the page boxes are switched
    // off.
    ASSERT_TRUE(pumpUntil([&] { return label(dutch_ ? "Toon PDF pagina vakken" : "Show PDF page boxes") != nullptr; }));
  }
  // The dialog's own Cancel: the last of the shown ones (the editor's
  // footer has one too, under the dialog's barrier).
  static Gtk::Label* dialogCancel() {
    // With no dialog open this returns the footer's own label, so it is called only after
    // openComposer. It compares with the English word and is of no use in the Dutch test.
    Gtk::Label* last = nullptr;
    for (auto* l : shown<Gtk::Label>()) {
      if (caseless(l->get_text()) == "cancel") last = l;
    }
    return last;
  }
  // The composer's button, right of the file name it composes.
  void openComposer(const std::string& fileName) {
    Gtk::Label* name = label(fileName);
    ASSERT_NE(name, nullptr) << fileName;
    const auto at = placeOf(window, *name);
    // The click lands 30 pixels past the end of the name. A name at x 40 that is 100 wide and 20
    // high at y 200 gives the point (170, 210), so the target moves along with longer names.
    clickAt(window, 1, Point{at.x + at.width + 10 + 20, at.y + at.height / 2});
    ASSERT_TRUE(pumpUntil([&] { return label(dutch_ ? "Toepassen" : "Apply") != nullptr; }));
    frame();
  }
};

TEST_P(ImpositionEditorGtkTest, OnePanelIsOpenAtATimeAndEachIsShown) {
  // Each pair holds a panel's title and a text that appears once that panel is open. The second
  // toggle in the loop closes the panel again, so each round starts with all of them closed.
  const std::vector<std::pair<std::string, std::string>> panels{
      {"Metadata", "Context"},          {"Output device", "ricoh"},   {"Sheet", "Sheet orientation"},
      {"Page", "Page orientation"},     {"Layout", "Grid X"},         {"Page positioning", "Rotation"},
      {"Page flow", "Direction"},       {"Marks", "Slug lines"},      {"Other", "Filename composer"}};
  for (std::size_t i = 0; i < panels.size(); ++i) {
    ASSERT_NO_FATAL_FAILURE(togglePanel(panels[i].first));
    EXPECT_TRUE(pumpUntil([&] { return label(panels[i].second) != nullptr; })) << panels[i].first;
    screenshotIfAsked(window, "imposition-panel-" + std::to_string(i) + "-" + theme());
    ASSERT_NO_FATAL_FAILURE(togglePanel(panels[i].first));
  }
  ASSERT_NO_FATAL_FAILURE(togglePanel("Page positioning"));
  ASSERT_TRUE(pumpUntil([&] { return label("Rotation") != nullptr; }));
  ASSERT_NO_FATAL_FAILURE(togglePanel("Page"));
  EXPECT_TRUE(pumpUntil([&] { return label("Page orientation") && !label("Rotation"); }))
      << "opening panel 3 closes panel 5";
  ASSERT_NO_FATAL_FAILURE(togglePanel("Page"));
  EXPECT_TRUE(pumpUntil([&] { return !label("Page orientation"); })) << "tapping the open panel closes it";
}

// The panels by keyboard: Tab reaches a panel's title, Enter opens it and
// closes it again, Space does the same.
TEST_P(ImpositionEditorGtkTest, APanelIsOpenedAndClosedByKeyboard) {
  Gtk::Label* title = label("Sheet");
  ASSERT_NE(title, nullptr);
  Gtk::Widget* bar = title;
  while (bar != nullptr && !bar->get_can_focus()) bar = bar->get_parent();
  ASSERT_NE(bar, nullptr) << "the panel's title takes the focus";
  bool reached = false;
  // The limit of 80 presses, with at most 100 ms of waiting after each, ends the loop after about
  // eight seconds if the title is never reached.
  for (int i = 0; i < 80 && !reached; ++i) {
    pressKey(window, GDK_KEY_Tab);
    reached = pumpUntil([&] { return window.get_focus() == bar; }, std::chrono::milliseconds(100));
  }
  ASSERT_TRUE(reached) << "Tab reaches the panel's title";
  // The key is sent to the window rather than to the title, so it works only through the focus
  // that Tab has set.
  pressKey(window, GDK_KEY_Return);
  EXPECT_TRUE(pumpUntil([&] { return label("Sheet orientation") != nullptr; })) << "Enter opens the panel";
  pressKey(window, GDK_KEY_space);
  EXPECT_TRUE(pumpUntil([&] { return label("Sheet orientation") == nullptr; })) << "Space closes it";
}

TEST_P(ImpositionEditorGtkTest, ATypedSheetWidthIsCheckedAgainstThePressAndTheSheetTurns) {
  ASSERT_NO_FATAL_FAILURE(togglePanel("Sheet"));
  ASSERT_TRUE(withTooltip("Sheet orientation: portrait"));
  // The label shows the current orientation, and clicking it turns the sheet. The next click must
  // therefore look for "landscape".
  ASSERT_NO_FATAL_FAILURE(click(label("portrait")));
  EXPECT_TRUE(pumpUntil([&] { return withTooltip("Sheet width: 297mm") && withTooltip("Sheet height: 210mm"); }))
      << "turning the sheet swaps 210 by 297";
  EXPECT_TRUE(pumpUntil([&] { return entryWith("297") && entryWith("210") && label("landscape"); }));
  ASSERT_NO_FATAL_FAILURE(click(label("landscape")));
  ASSERT_TRUE(pumpUntil([&] { return withTooltip("Sheet width: 210mm") && entryWith("210"); }));

  // The field is looked up only after the sheet is back at 210 by 297, when "210" is the width
  // again. While the sheet was turned, the same text stood in the height.
  Gtk::Entry* width = entryWith("210");
  ASSERT_NE(width, nullptr);
  clickAt(*width);
  // Selecting everything first makes the typed digits replace the old value. Without it they would
  // be added to "210".
  pressKey(*width, GDK_KEY_a, GDK_CONTROL_MASK);
  typeText(*width, "400");
  EXPECT_TRUE(pumpUntil([&] { return label("Sheet width too large (<= 350)") != nullptr; }));
  // A width of 400 exceeds the height of 297, so the sheet becomes landscape without being turned.
  // The press limit of 350 only adds a message, and the typed width stays.
  EXPECT_TRUE(pumpUntil([&] { return withTooltip("Sheet orientation: landscape") != nullptr; }));
  EXPECT_TRUE(withTooltip("Sheet width: 400mm"));
}

TEST_P(ImpositionEditorGtkTest, TheDrawerSwitchesThePageBoxesOfTheNextDrawing) {
  ASSERT_NO_FATAL_FAILURE(openDrawer());
  screenshotIfAsked(window, "imposition-drawer-" + theme());
  const auto before = drawings().size();
  ASSERT_NO_FATAL_FAILURE(click(label("Show PDF page boxes")));
  ASSERT_TRUE(pumpUntil([&] { return drawings().size() > before; }));
  EXPECT_EQ(drawings().back()["showPageBoxes"], true);
  EXPECT_TRUE(pumpUntil([&] { return label("Hide PDF page boxes") != nullptr; }));
}

TEST_P(ImpositionEditorGtkTest, MarksSummaryAndThePreviewFollowsAnEdit) {
  EXPECT_TRUE(label("3\u2a090.2"));
  ASSERT_TRUE(pumpUntil([&] { return previewPixels().size() > 1000; }));
  screenshotIfAsked(window, "imposition-preview-" + theme());
  const std::string shownBefore = previewPixels();
  const auto before = drawings().size();
  ASSERT_NO_FATAL_FAILURE(togglePanel("Layout"));
  ASSERT_NO_FATAL_FAILURE(click(label("single-sided")));
  ASSERT_TRUE(pumpUntil([&] { return drawings().size() > before; }));
  // The template travels as JSON text inside the arguments, hence the search in a string. Clicking
  // "single-sided" has switched the value to "double-sided".
  EXPECT_NE(drawings().back()["templateDefinition"].get<std::string>().find("double-sided"), std::string::npos);
  // The request is recorded before its answer is drawn, so the changed pixels need a wait of their
  // own.
  EXPECT_TRUE(pumpUntil([&] { return previewPixels() != shownBefore; })) << "the preview changes after an edit";
}

TEST_P(ImpositionEditorGtkTest, TheComposerIsCancelledOrConfirmed) {
  const std::string fileName = "210x297_EZ_74x105.pdf";
  ASSERT_NO_FATAL_FAILURE(togglePanel("Other"));
  ASSERT_TRUE(pumpUntil([&] { return label(fileName) != nullptr; }));
  ASSERT_NO_FATAL_FAILURE(openComposer(fileName));
  EXPECT_TRUE(label("sheet_size") && label("duplication") && label("0000"));
  screenshotIfAsked(window, "imposition-composer-" + theme());
  ASSERT_NO_FATAL_FAILURE(click(dialogCancel()));
  ASSERT_TRUE(pumpUntil([&] { return !label("Compose the file name"); }));
  EXPECT_TRUE(label(fileName)) << "a cancelled composer changes nothing";

  ASSERT_NO_FATAL_FAILURE(openComposer(fileName));
  // Confirming without an edit still changes the name: the example values are appended, among them
  // the sequence 0000. The dialog cancelled before did not use up that number, and the next one
  // shows 0001.
  ASSERT_NO_FATAL_FAILURE(click(label("Apply")));
  ASSERT_TRUE(pumpUntil([&] { return !label("Compose the file name"); }));
  const std::string confirmed = "210x297_EZ_74x105_Algemeen pakket_0000_1x printen.pdf";
  EXPECT_TRUE(pumpUntil([&] { return label(confirmed) != nullptr; })) << "the example values are stored";
  ASSERT_NO_FATAL_FAILURE(openComposer(confirmed));
  EXPECT_TRUE(label("0001")) << "the sequence counts the confirmed dialogs";
  ASSERT_NO_FATAL_FAILURE(click(dialogCancel()));
  ASSERT_TRUE(pumpUntil([&] { return !label("Compose the file name"); }));
}

INSTANTIATE_TEST_SUITE_P(Themes, ImpositionEditorGtkTest, ::testing::Bool(), themeName);

// The same editor in Dutch: each panel open and the composer dialog.
class ImpositionEditorDutchGtkTest : public ImpositionEditorGtkTest {
 protected:
  // The flag is set in the constructor because GoogleTest creates the fixture before it calls
  // SetUp, where the flag selects the locale and the titles to wait for.
  ImpositionEditorDutchGtkTest() { dutch_ = true; }
};

TEST_P(ImpositionEditorDutchGtkTest, EachPanelAndTheComposerInDutch) {
  const std::vector<std::pair<std::string, std::string>> panels{
      {"Metadata", "Context"},           {"Uitvoer apparaat", "ricoh"}, {"Drukvel", "Drukvel orientatie"},
      {"Pagina", "Pagina orientatie"},   {"Indeling", "Tussenwit H"},   {"Pagina positionering", "Rotatie"},
      {"Pagina flow", "Richting"},       {"Markeringen", "Slug lines"}, {"Overig", "Bestandsnaam samenstellen"}};
  for (std::size_t i = 0; i < panels.size(); ++i) {
    ASSERT_NO_FATAL_FAILURE(togglePanel(panels[i].first));
    EXPECT_TRUE(pumpUntil([&] { return label(panels[i].second) != nullptr; })) << panels[i].first;
    screenshotIfAsked(window, "imposition-panel-" + std::to_string(i) + "-" + theme() + "-nl");
    // The last panel stays open because the file name that openComposer looks for is inside it.
    if (i + 1 < panels.size()) {
      ASSERT_NO_FATAL_FAILURE(togglePanel(panels[i].first));
    }
  }
  ASSERT_NO_FATAL_FAILURE(openComposer("210x297_EZ_74x105.pdf"));
  EXPECT_TRUE(label("Annuleren"));
  screenshotIfAsked(window, "imposition-composer-" + theme() + "-nl");
  ASSERT_NO_FATAL_FAILURE(click(label("Toepassen")));
  // The dialog must be gone before the drawer is opened, since its barrier covers the page and
  // would take the click.
  ASSERT_TRUE(pumpUntil([&] { return !label("Toepassen"); }));
  ASSERT_NO_FATAL_FAILURE(openDrawer());
  screenshotIfAsked(window, "imposition-drawer-" + theme() + "-nl");
}

// Tests written with TEST_P belong to the suite they name, so the English tests are not repeated
// for this derived fixture, and it needs its own instantiation.
INSTANTIATE_TEST_SUITE_P(Themes, ImpositionEditorDutchGtkTest, ::testing::Bool(), themeName);

}  // namespace
}  // namespace tavrix
