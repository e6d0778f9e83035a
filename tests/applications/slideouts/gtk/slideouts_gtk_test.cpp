// The record slide-outs of the demonstration in GTK, signed in to the fake
// service in-process, driven as a user drives them: the footers' buttons,
// typing into the form, the pager and the keys of the preview gallery, and
// the history navigator's buttons.

#include <gtest/gtest.h>
#include <gtkmm/button.h>
#include <gtkmm/drawingarea.h>
#include <gtkmm/entry.h>
#include <gtkmm/label.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "engine/view/layout_views.h"
#include "tests/applications/slideouts/gtk/demo_slideouts.h"
#include "tests/engine/view_gtk/demo_views.h"
#include "tests/engine/view_gtk/gtk_test_support.h"
#include "tests/engine/view_gtk/real_input.h"

namespace tavrix {
namespace {

using namespace engine::view::gtk::test_support;

class SlideoutsGtkTest : public GtkHost {
 protected:
  void SetUp() override {
    GtkHost::SetUp();
    observed().pressForTheLooker = false;
    observed().events.clear();
  }
  void TearDown() override {
    host.setView(engine::view::Empty());
    pumpPending();
    GtkHost::TearDown();
  }
  static demo::DemoSlideoutsObserved& observed() { return demo::demoSlideoutsObserved(); }

  void openPage(const std::string& name, const std::string& ready) {
    window.set_default_size(1280, 800);
    for (const auto* section : ::demo::demoSections()) {
      if (section->name == name) open(section->build(std::make_shared<::demo::DemoModel>()));
    }
    ASSERT_TRUE(pumpUntil([&] { return label(ready) != nullptr; })) << ready;
    frame();
  }

  template <class W>
  static std::vector<W*> shown() {
    std::vector<W*> out;
    for (auto* top : Gtk::Window::list_toplevels()) {
      if (!top->get_mapped()) continue;
      for (W* w : find<W>(*top)) {
        if (w->get_mapped() && w->get_allocated_width() > 1) out.push_back(w);
      }
    }
    return out;
  }
  static std::string caseless(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
  }
  static Gtk::Label* label(const std::string& text) {
    for (auto* l : shown<Gtk::Label>()) {
      if (caseless(l->get_text()) == caseless(text)) return l;
    }
    return nullptr;
  }
  static bool labelContaining(const std::string& part) {
    for (auto* l : shown<Gtk::Label>()) {
      if (l->get_text().find(part) != std::string::npos) return true;
    }
    return false;
  }
  // The button whose label reads the text: its label takes the click.
  static Gtk::Widget* button(const std::string& text) { return label(text); }
  // A disabled button's region takes no input.
  static bool enabled(const std::string& text) {
    auto* l = label(text);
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
  void click(Gtk::Widget* widget) {
    ASSERT_NE(widget, nullptr);
    pointAt(*widget);
    clickAt(*widget);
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
  static std::string events() {
    std::string out;
    for (const auto& e : observed().events) out += e + "; ";
    return out;
  }
  bool saw(const std::string& event) {
    const auto& e = observed().events;
    return std::find(e.begin(), e.end(), event) != e.end();
  }
};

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

  retype(entryWith("poster.PDF"), "poster.pdf");
  retype(entryWith("0"), "5");
  ASSERT_TRUE(pumpUntil([&] { return label("Save >") != nullptr; })) << "a change offers save-and-next";
  EXPECT_FALSE(enabled("Save")) << "the report still holds errors";

  click(button("Validate"));
  ASSERT_TRUE(pumpUntil([&] { return saw("ok All fields are valid"); }));
  ASSERT_TRUE(pumpUntil([&] { return enabled("Save") && enabled("Save >"); }));
  frame();
  click(button("Save >"));
  ASSERT_TRUE(pumpUntil([&] { return !enabled("Save >"); })) << "busy while it saves";
  // The save's update, synchronisation, close and edit-next request are the
  // round's, tested against the fake service on virtual time.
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
  EXPECT_TRUE(label("E-Mail body"));
  EXPECT_FALSE(label("Next")) << "no edit-next for e-mail";
  click(button("Save"));
  ASSERT_TRUE(pumpUntil([&] { return saw("stop demo-zq-file-record-editor-email-slideout"); }));
}

}  // namespace
}  // namespace tavrix
