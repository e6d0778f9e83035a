/*
 * Opens small pages in a GTK window, sends them clicks and key presses, and checks who reacted.
 * Bindings and callbacks append words to a `heard` list that the tests clear and compare as a
 * whole, so a missing, extra or misordered reaction shows. Keys are followed from the focused
 * widget outwards, text is copied and pasted through the clipboard in both directions, and a
 * preview handler is set against the input it wraps.
 */
#include <gtest/gtest.h>
#include <gtkmm/button.h>
#include <gtkmm/entry.h>
#include <gtkmm/eventbox.h>
#include <gtkmm/textview.h>

#include <optional>
#include <string>

#include "engine/view/basic_views.h"
#include "engine/view/clipboard.h"
#include "engine/view/element.h"
#include "engine/view/input_views.h"
#include "engine/view/interaction_views.h"
#include "engine/view/key_bindings.h"
#include "engine/view/layout_views.h"
#include "engine/view/text_editing_controller.h"
#include "tests/engine/view_gtk/gtk_test_support.h"

namespace engine::view::gtk {
namespace {

using namespace test_support;

// A page with bindings around an inner part with bindings of its own. The
// page holds a one-line input; the inner part a multi-line input and a
// focusable area without keys of its own; a button lies outside both.
class KeyBindingsPage : public GtkHost {
 protected:
  std::vector<std::string> heard;
  std::shared_ptr<TextEditingController> line = std::make_shared<TextEditingController>("line text");
  std::shared_ptr<TextEditingController> notes = std::make_shared<TextEditingController>("notes");

  void SetUp() override {
    GtkHost::SetUp();
    // Makes the callback of one binding. `what` is captured by value because the callback runs
    // long after this call has returned.
    auto log = [this](std::string what) { return [this, what] { heard.push_back(what); }; };
    // Ctrl+S is bound here and on the page, to show which one wins. Delete is bound to show that
    // the text area keeps it while the plain area leaves it to the binding.
    ViewPtr inner = KeyBindings({.bindings = {{"Ctrl+S", log("inner save")}, {"Delete", log("inner delete")}},
                                 .child = Column({.children = {TextArea({.controller = notes}),
                                                               Focus({.child = Text("area"), .focusable = true})}})});
    // F2 is given as a KeyChord, the others as text. Ctrl+C is bound although an input copies with
    // it, to tell an input's own keys from those that travel on.
    ViewPtr page = KeyBindings({.bindings = {{"Ctrl+S", log("page save")},
                                             {"Ctrl+Shift+Z", log("page redo")},
                                             {"Escape", log("page escape")},
                                             {KeyChord{.key = "F2"}, log("page rename")},
                                             {"Ctrl+C", log("page copy")}},
                                .child = Column({.children = {TextInput({.controller = line}), inner}})});
    // The button is a sibling of the page, so keys pressed while it has the focus pass neither set
    // of bindings.
    open(Column({.children = {page, Button({.label = "outside"})}}));
  }
  // Finds a target by its widget type, which works because the page has one Entry and one
  // TextView. The area is the EventBox that can take the focus; a name not handled above ends at
  // the button.
  Gtk::Widget& target(const std::string& name) {
    if (name == "line") return *find<Gtk::Entry>(window).at(0);
    if (name == "notes") return *find<Gtk::TextView>(window).at(0);
    if (name == "area") {
      for (auto* box : find<Gtk::EventBox>(window)) {
        if (box->get_can_focus()) return *box;
      }
    }
    return *find<Gtk::Button>(window).at(0);
  }
};

TEST_F(KeyBindingsPage, InnerBindingsComeFirstAndInputsKeepTheirEditingKeys) {
  const auto ctrl = GDK_CONTROL_MASK;
  const auto ctrlShift = GdkModifierType(GDK_CONTROL_MASK | GDK_SHIFT_MASK);
  struct Case {
    const char* focus;
    guint key;
    GdkModifierType state;
    std::vector<std::string> heard;
  };
  // Each row lists the full reaction to one key. Ctrl+S in the area must give "inner save" alone:
  // the inner binding takes the key, so "page save" stays unheard. An empty list means that no
  // binding ran, because the input used the key or nothing around the target binds it.
  const Case cases[] = {
      {"line", GDK_KEY_s, ctrl, {"page save"}},
      {"line", GDK_KEY_c, ctrl, {}},  // the input copies
      {"line", GDK_KEY_Delete, {}, {}},
      {"line", GDK_KEY_Z, ctrlShift, {"page redo"}},
      {"line", GDK_KEY_F2, {}, {"page rename"}},
      {"area", GDK_KEY_s, ctrl, {"inner save"}},
      {"area", GDK_KEY_Delete, {}, {"inner delete"}},
      {"area", GDK_KEY_Escape, {}, {"page escape"}},
      {"area", GDK_KEY_c, ctrl, {"page copy"}},
      {"area", GDK_KEY_x, ctrl, {}},
      {"notes", GDK_KEY_s, ctrl, {"inner save"}},
      {"notes", GDK_KEY_Delete, {}, {}},  // the input deletes
      {"notes", GDK_KEY_F2, {}, {"page rename"}},
      {"outside", GDK_KEY_s, ctrl, {}},
      {"outside", GDK_KEY_Escape, {}, {}},
  };
  notes->setSelection(0, 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.focus) + " " + gdk_keyval_name(c.key));
    heard.clear();
    Gtk::Widget& focus = target(c.focus);
    // A click at the start of the target gives it the focus (and puts an
    // input's cursor before its first letter).
    if (!focus.is_focus()) clickAt(focus, 1, Point{1, 1});
    ASSERT_TRUE(focus.is_focus());
    pressKey(window, c.key, c.state);
    EXPECT_EQ(heard, c.heard);
  }
  // Delete in the notes did its own work besides staying unheard by the bindings: "notes" lost its
  // "n".
  EXPECT_EQ(notes->text(), "otes");
}

TEST_F(KeyBindingsPage, CopyInAnInputReachesTheClipboardThatViewsRead) {
  auto& clipboard = Clipboard::of(*host.owner().rootElement());
  auto& entry = static_cast<Gtk::Entry&>(target("line"));
  clickAt(entry);
  pressKey(window, GDK_KEY_Home);
  // From the start of "line text", four steps to the right with Shift held select "line".
  for (int i = 0; i < 4; ++i) pressKey(window, GDK_KEY_Right, GDK_SHIFT_MASK);
  pressKey(window, GDK_KEY_c, GDK_CONTROL_MASK);
  // The read completes later, while the main loop runs, so the test pumps until then before it
  // calls get().
  auto copied = clipboard.readText();
  ASSERT_TRUE(pumpUntil([&] { return copied.isCompleted(); }));
  EXPECT_EQ(copied.get(), std::optional<std::string>("line"));

  // Text a view puts on the clipboard is what Ctrl+V pastes.
  clipboard.setText("Ça, c'est collé");
  auto& notesView = static_cast<Gtk::TextView&>(target("notes"));
  clickAt(notesView);
  // Ctrl+End puts the cursor behind "notes" wherever the click left it, so the place of the pasted
  // text is known.
  pressKey(window, GDK_KEY_End, GDK_CONTROL_MASK);
  pressKey(window, GDK_KEY_v, GDK_CONTROL_MASK);
  ASSERT_TRUE(pumpUntil([&] { return notes->text() != "notes"; }));
  EXPECT_EQ(notes->text(), "notesÇa, c'est collé");
  auto read = clipboard.readText();
  ASSERT_TRUE(pumpUntil([&] { return read.isCompleted(); }));
  EXPECT_EQ(read.get(), std::optional<std::string>("Ça, c'est collé"));
}

// An input inside a Focus that previews keys: the preview sees Enter before
// the input, and what it takes never reaches the input; a click on the input
// reaches a gesture around it without keeping the input from the press.
class PreviewPage : public GtkHost {
 protected:
  void SetUp() override {
    GtkHost::SetUp();
    open(Column({.children = {
        Gesture({.child = Focus({.child = TextInput({.placeholder = "previewed",
                                                     .onSubmitted = [this](const std::string&) { heard.push_back("submitted"); }}),
                                 .onKey = [this](const KeyEvent& k) {
                                   // Runs if a key gets past both the preview and the input. The
                                   // tests expect no "after" entry, so the input must keep an
                                   // Enter that it has submitted.
                                   heard.push_back("after " + k.name);
                                   return false;
                                 },
                                 .onPreviewKey = [this](const KeyEvent& k) {
                                   heard.push_back("preview " + k.name);
                                   return take;
                                 }}),
                 .onPointerDown = [this](const PointerEvent& e) { heard.push_back("down " + std::to_string(e.button)); }}),
        TextInput({.placeholder = "elsewhere", .onSubmitted = [this](const std::string&) { heard.push_back("elsewhere"); }}),
    }}));
  }
  std::vector<std::string> heard;
  // The preview's answer, read anew at each key: true takes the key from the input, false lets it
  // go on.
  bool take = true;
};

TEST_F(PreviewPage, APreviewSeesKeysBeforeTheFocusedInputAndKeepsWhatItTakes) {
  Gtk::Entry* previewed = withText<Gtk::Entry>(window, "previewed");
  clickAt(window, *previewed);
  EXPECT_EQ(heard, (std::vector<std::string>{"down 1"}));
  EXPECT_TRUE(previewed->has_focus()) << "the input still takes the press";
  heard.clear();
  pressKey(window, GDK_KEY_Return);
  EXPECT_EQ(heard, (std::vector<std::string>{"preview Return"}));
  take = false;
  heard.clear();
  pressKey(window, GDK_KEY_Return);
  EXPECT_EQ(heard, (std::vector<std::string>{"preview Return", "submitted"}));
  heard.clear();
  // This input lies outside the Gesture and the Focus, so the click adds no "down 1" and Enter no
  // "preview Return".
  clickAt(*withText<Gtk::Entry>(window, "elsewhere"));
  pressKey(window, GDK_KEY_Return);
  EXPECT_EQ(heard, (std::vector<std::string>{"elsewhere"})) << "no preview while the focus is outside";
}

}  // namespace
}  // namespace engine::view::gtk
