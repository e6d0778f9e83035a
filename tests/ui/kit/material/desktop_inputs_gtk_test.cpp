// The desktop kit's inputs, dropdown, dialog, spinner and anchored modal in
// GTK, used with the keyboard and the pointer as a user does: typed text a
// number field keeps, clicks that reach the controls inside a dialog over
// its barrier, a dialog that keeps its size, a dropdown worked by keyboard,
// a JSON editor that says where its text is wrong, and a modal pinned to its
// anchor that a click beside it removes.

#include <gtest/gtest.h>
#include <gtkmm/button.h>
#include <gtkmm/entry.h>
#include <gtkmm/label.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/translations/tavrix_text.h"
#include "core/translations/text_catalogue_scope.h"
#include "engine/view/basic_views.h"
#include "engine/view/key.h"
#include "engine/view/layout_views.h"
#include "engine/view/overlay.h"
#include "tests/engine/view_gtk/gtk_test_support.h"
#include "ui/kit/material/modal_entry.h"
#include "ui/kit/material/touch_spin.h"
#include "ui/kit/material/zq_dialog.h"
#include "ui/kit/material/zq_dropdown.h"
#include "ui/kit/material/zq_json_editor.h"
#include "ui/kit/material/zq_number_input.h"

namespace tavrix::material {
namespace {

namespace ev = engine::view;
using namespace engine::view::gtk::test_support;

ev::ViewPtr withTexts(ev::ViewPtr child) { return std::make_shared<TavrixTextScope>(std::make_shared<TavrixTextEn>(), std::move(child)); }

// Events go to a real GTK window, and what follows from them may take several turns of the main
// loop. The tests therefore wait with pumpUntil for the state they need before they send the next
// event. A check made straight after a key or click could still read the old state.
class DesktopInputsGtkTest : public GtkHost {
 protected:
  // Shows root in a window that has the keyboard focus.
  void show(ev::ViewPtr root) {
    // The view goes in first and the focus is asked for afterwards, since there must be a window
    // to focus. Tests that send keys use this. Those that use the pointer alone call open
    // directly.
    open(std::move(root));
    window.get_window()->focus(GDK_CURRENT_TIME);
    // The window system grants the focus later, not within the call above, so this waits for it. A
    // fatal failure here leaves this function but not the test that called it, which runs on with
    // the failure recorded.
    ASSERT_TRUE(pumpUntil([this] { return window.has_toplevel_focus(); }));
  }
  void type(const std::string& text) {
    // Sends one key press per char, so the text has to be ASCII: a UTF-8 character of several
    // bytes would be split into several wrong keys. The keys go to the window, which hands them to
    // whichever widget has the focus, so the caller waits for that focus first.
    for (char c : text) pressKey(window, gdk_unicode_to_keyval(static_cast<guint32>(c)));
  }
  Gtk::Label* label(const std::string& text) {
    // A label that exists but is not mapped counts as absent. That lets the tests read "the menu
    // is closed" as label(...) == nullptr, whether or not its widgets still exist. The pointer is
    // worth using at once only, as a rebuild may replace the widget.
    Gtk::Label* found = withText<Gtk::Label>(window, text);
    return found && found->get_mapped() ? found : nullptr;
  }
  // The button whose face holds the label, or the first one inside a widget.
  static Gtk::Button* buttonAround(Gtk::Widget* widget) {
    for (; widget; widget = widget->get_parent()) {
      if (auto* button = dynamic_cast<Gtk::Button*>(widget)) return button;
    }
    return nullptr;
  }
};

TEST_F(DesktopInputsGtkTest, ANumberFieldKeepsOnlyWhatMakesANumber) {
  struct Case {
    int minimum;
    std::string typed;
    std::string kept;
  };
  // With a minimum of 0 no minus is allowed, so "12a-3" loses both the "a" and the "-" and leaves
  // "123". With a minimum of -5 the leading minus of "-12" stays.
  for (const Case& c : std::vector<Case>{{0, "12a-3", "123"}, {-5, "-12", "-12"}}) {
    std::string changed;
    // The key is the case's minimum, 0 and then -5, so the two fields are told apart and the
    // second does not carry on from the first. A further case needs a minimum of its own for the
    // same reason.
    show(ev::Column({.children = {ZQNumberInput::make({.key = ev::key(c.minimum),
                                                       .hint = [] { return std::string("Amount"); },
                                                       .onChanged = [&changed](const std::string& t) { changed = t; },
                                                       .minimum = c.minimum})}}));
    // The hint was given as "Amount" but a field shows its hint in lower case, so the lookup has
    // to use "amount".
    Gtk::Entry* field = withText<Gtk::Entry>(window, "amount");
    ASSERT_NE(field, nullptr);
    // Typing before the field has the focus would lose the first keys.
    ASSERT_TRUE(pumpUntil([&] { return field->has_focus(); })) << "a number field takes the focus when shown";
    type(c.typed);
    EXPECT_EQ(field->get_text(), c.kept) << c.typed;
    // Each report overwrites the last one, so this compares the final report. The owner must hear
    // the filtered text that the field shows, not the keys as they were typed.
    EXPECT_EQ(changed, c.kept) << c.typed;
  }
}

TEST_F(DesktopInputsGtkTest, ClicksInADialogReachTheSpinnerAndTheFooterAndTheDialogKeepsItsSize) {
  // Gives the test the build context of the page's text, from which the dialog is opened.
  auto opener = std::make_shared<ev::GlobalKey>();
  open(ev::Text({.key = opener, .text = "page"}));
  std::vector<double> steps;
  // Two levels of optional keep two things apart: the outer one is empty until the dialog has
  // completed, and the inner one would be empty if it completed without a value.
  std::optional<std::optional<std::string>> answer;
  // The builder and the callbacks hold the locals above by reference, so the dialog has to be
  // finished with before the test returns. The value type given here is repeated in the
  // closeDialog call of the OK button.
  ev::showDialog<std::string>(*opener->currentContext(), [&](ev::BuildContext& dialog) {
    return ZQDialog::make({
        .width = 420,
        .height = 260,
        .footer = ZQDialogFooter::make({.children = {ev::Button({.label = "OK", .onPressed = [&dialog] {
                                                                   // Holds the dialog's own context by reference and
                                                                   // uses it on the click, long after the builder has
                                                                   // returned. The context must live as long as the
                                                                   // dialog is shown.
                                                                   ev::closeDialog<std::string>(dialog, "ok");
                                                                 }})}}),
        .body = ZQDialogBody::make({.children = {ev::Text("How many?"),
                                                 TouchSpin::make({.value = 5, .minimum = 0, .maximum = 5,
                                                                  .onChanged = [&](double v) { steps.push_back(v); }})}}),
        .header = ZQDialogHeader::make({.title = [] { return std::string("Amount"); }}),
    });
  }, {.dismissible = false}).then([&](const std::optional<std::string>& v) { answer = v; });
  // Read and clicked once the dialog has faded and slid in to its place.
  ASSERT_TRUE(pumpUntil([&] {
    // GTK gives a widget a size of 1 by 1 until it is laid out, so a width above 1 shows that the
    // label has a real place. Clicking earlier would aim at a place the button is still moving
    // away from.
    return label("How many?") && label("5") && label("5")->get_allocated_width() > 1 && shownInFull(*label("5"));
  }));

  // The frame of the dialog keeps the width and the height (and 22) it was given.
  bool sized = false;
  std::string sizes;
  // Climbs from a text in the body to the window and looks for one ancestor with both measures at
  // once. The height is the 260 asked for plus 22, so 282. Which widget forms the frame is left
  // open, so the test does not depend on how deeply the body is nested.
  for (Gtk::Widget* w = label("How many?"); w; w = w->get_parent()) {
    sized |= w->get_allocated_width() == 420 && w->get_allocated_height() == 282;
    // Gathered for the failure message alone, which then lists the size of each ancestor.
    sizes += " " + std::to_string(w->get_allocated_width()) + "x" + std::to_string(w->get_allocated_height());
  }
  EXPECT_TRUE(sized) << "a frame of 420 by 282, not one of" << sizes;
  // The dialog is drawn inside the page's own window and not in a toplevel of its own, which is
  // why the clicks below can be placed relative to that window.
  EXPECT_EQ(label("Amount")->get_toplevel(), &window);

  std::vector<Gtk::Button*> buttons;
  for (Gtk::Button* b : find<Gtk::Button>(window)) {
    if (b->get_mapped()) buttons.push_back(b);
  }
  Gtk::Button* plus = nullptr;
  Gtk::Button* minus = nullptr;
  // Taken before the click: once the minus is pressed, the number reads "4" and this lookup would
  // find nothing.
  Gtk::Label* five = label("5");
  for (Gtk::Button* b : buttons) {
    // The footer's button is left out by its label. The two that remain are told apart by place:
    // left of the number is the minus, otherwise it is the plus.
    if (b->get_label() == "OK") continue;
    if (placeOf(window, *b).x < placeOf(window, *five).x) minus = b;
    else plus = b;
  }
  ASSERT_NE(minus, nullptr) << buttons.size() << " buttons";
  ASSERT_NE(plus, nullptr);
  // The value starts at 5 with a maximum of 5, so a step to 6 would pass the bound.
  EXPECT_FALSE(plus->get_sensitive()) << "at the maximum the plus is off";
  clickAt(window, *minus);
  ASSERT_TRUE(pumpUntil([&] { return label("4") != nullptr; })) << "the click over the barrier reached the minus";
  // A single entry proves two things: one click makes one step of 1, from 5 to 4, and the starting
  // value was not itself reported.
  EXPECT_EQ(steps, std::vector<double>{4});
  // Asks the same widget that was off before the step, so it relies on the rebuild changing that
  // button in place rather than making a new one.
  EXPECT_TRUE(pumpUntil([&] { return plus->get_sensitive(); }));

  clickAt(window, *withText<Gtk::Button>(window, "OK"));
  // The dialog was opened as not dismissible, so the answer has to come from the OK button and not
  // from a click on the barrier.
  ASSERT_TRUE(pumpUntil([&] { return answer.has_value(); }));
  // The outer optional is known to be filled here. The comparison is with the inner one, which is
  // equal to "ok" only if it holds a value.
  EXPECT_EQ(*answer, "ok");
}

TEST_F(DesktopInputsGtkTest, ADropdownWorksByKeyboard) {
  std::vector<std::string> chosen;
  // The label callback keeps its own copy of the name, since it is called after this lambda has
  // returned. A choice that arrives without a value would be recorded as "-", which no option is
  // called.
  auto option = [&](std::string name) {
    return ZQDropdownOption<std::string>{.label = [name] { return name; },
                                         .value = name,
                                         .onSelected = [&chosen](std::optional<std::string> v) { chosen.push_back(v.value_or("-")); }};
  };
  // The field ahead of the dropdown takes the focus by itself and so gives Tab a known starting
  // point, one step before the face.
  show(ev::Column({.children = {ev::TextInput({.placeholder = "before", .autofocus = true}),
                                ev::Align({.x = 0, .child = ZQDropdown<std::string>::make({
                                               .options = {option("Spring"), option("Summer"), option("Autumn")},
                                               .child = ZQDropdownSelectedItem::make({.label = [] { return std::string("Season"); }}),
                                           })}),
                                ev::SizedBox({.height = 200})}}));
  Gtk::Entry* before = withText<Gtk::Entry>(window, "before");
  ASSERT_TRUE(pumpUntil([&] { return before->has_focus(); }));
  pressKey(window, GDK_KEY_Tab);  // to the dropdown's face
  pressKey(window, GDK_KEY_Down);
  // The last option's text stands for the whole menu in this test. The face reads "Season", so
  // "Autumn" can be found only while the menu is open.
  ASSERT_TRUE(pumpUntil([&] { return label("Autumn") != nullptr; })) << "Down opens the menu";
  pressKey(window, GDK_KEY_Return);
  ASSERT_TRUE(pumpUntil([&] { return chosen.size() == 1; }));
  EXPECT_EQ(chosen.back(), "Spring") << "the menu opened by keyboard has its first entry focused";
  // The next Return is meant for the face. Sent while the menu was still open, it might choose an
  // entry again instead of opening the menu.
  EXPECT_TRUE(pumpUntil([&] { return label("Autumn") == nullptr; })) << "choosing closes the menu";

  pressKey(window, GDK_KEY_Return);  // the face has the focus again
  ASSERT_TRUE(pumpUntil([&] { return label("Autumn") != nullptr; }));
  // The menu opened by keyboard starts on Spring, entry 0. Two presses of Down go to Summer and
  // then to Autumn, entry 2.
  pressKey(window, GDK_KEY_Down);
  pressKey(window, GDK_KEY_Down);
  pressKey(window, GDK_KEY_Return);
  ASSERT_TRUE(pumpUntil([&] { return chosen.size() == 2; }));
  EXPECT_EQ(chosen.back(), "Autumn");

  // Space is the third key that opens the menu from the face, after Down and Return above.
  pressKey(window, GDK_KEY_space);
  ASSERT_TRUE(pumpUntil([&] { return label("Autumn") != nullptr; }));
  pressKey(window, GDK_KEY_Escape);
  EXPECT_TRUE(pumpUntil([&] { return label("Autumn") == nullptr; })) << "Escape closes without a choice";
  // Still the two earlier choices, so Escape reported nothing, not even an empty value.
  EXPECT_EQ(chosen.size(), 2u);
}

// An icon menu, as the media tab's: opened by a click while a field has the
// keyboard, the keys work it; reached by Tab, Space opens it.
TEST_F(DesktopInputsGtkTest, AnIconMenuOpenedByThePointerTakesTheKeys) {
  std::vector<std::string> chosen;
  auto option = [&](std::string name, ZQIcons icon) {
    // These options carry no value, so the callback ignores its argument and records the name it
    // has copied.
    return ZQDropdownOption<int>{.label = [name] { return name; },
                                 .onSelected = [&chosen, name](std::optional<int>) { chosen.push_back(name); },
                                 .icon = icon};
  };
  show(ev::Column({.children = {ev::TextInput({.placeholder = "before", .autofocus = true}),
                                ev::Align({.x = 0, .child = ZQDropdown<int>::make({
                                               .options = {option("Upload", ZQIcons::fileUpload),
                                                           option("Download", ZQIcons::fileDownload),
                                                           option("Delete", ZQIcons::trash)},
                                               .icon = ZQIcons::menu,
                                               .tooltip = [] { return std::string("Actions"); },
                                               .mode = ZQDropdownMode::icon,
                                           })}),
                                ev::SizedBox({.height = 220})}}));
  Gtk::Entry* before = withText<Gtk::Entry>(window, "before");
  ASSERT_TRUE(pumpUntil([&] { return before->has_focus(); }));
  Gtk::Widget* face = nullptr;
  // In icon mode the face has no text to search for, so it is found by its tooltip. The first
  // mapped widget that has it is kept.
  for (auto* w : find<Gtk::Widget>(window)) {
    if (!face && w->get_mapped() && w->get_tooltip_text() == "Actions") face = w;
  }
  ASSERT_NE(face, nullptr);

  clickAt(*face);
  ASSERT_TRUE(pumpUntil([&] { return label("Delete") != nullptr; })) << "a click opens the menu";
  // The text field had the keyboard when the menu was opened by the pointer. Escape can close the
  // menu only if the menu has taken the keys over.
  pressKey(window, GDK_KEY_Escape);
  EXPECT_TRUE(pumpUntil([&] { return label("Delete") == nullptr; })) << "Escape closes a menu the pointer opened";
  EXPECT_TRUE(chosen.empty());

  clickAt(*face);
  ASSERT_TRUE(pumpUntil([&] { return label("Delete") != nullptr; }));
  // A menu opened by the pointer starts with no entry highlighted, so the first Down lands on
  // Upload and the second on Download. Opened by keyboard, the same two presses would reach
  // Delete.
  pressKey(window, GDK_KEY_Down);
  pressKey(window, GDK_KEY_Down);
  pressKey(window, GDK_KEY_Return);
  ASSERT_TRUE(pumpUntil([&] { return chosen.size() == 1; })) << "the arrows move in a menu the pointer opened";
  EXPECT_EQ(chosen.back(), "Download");
  // Waits for the menu to be gone, so that the next click lands on the field and not on an open
  // menu.
  EXPECT_TRUE(pumpUntil([&] { return label("Delete") == nullptr; }));

  // From the field before it: Tab, Space opens, Up goes round to the last.
  clickAt(*before);
  // Tab moves on from the widget that has the focus, so the field must have it back first.
  ASSERT_TRUE(pumpUntil([&] { return before->has_focus(); }));
  pressKey(window, GDK_KEY_Tab);
  pressKey(window, GDK_KEY_space);
  ASSERT_TRUE(pumpUntil([&] { return label("Delete") != nullptr; })) << "Space on the face opens the menu";
  // Opened by Space, the menu starts on Upload, entry 0 of 3. Up goes from there round to entry 2,
  // Delete.
  pressKey(window, GDK_KEY_Up);
  pressKey(window, GDK_KEY_Return);
  ASSERT_TRUE(pumpUntil([&] { return chosen.size() == 2; }));
  EXPECT_EQ(chosen.back(), "Delete");
  EXPECT_TRUE(pumpUntil([&] { return label("Delete") == nullptr; }));
}

// A menu of more entries than the window holds is cut to the window: the
// wheel over it brings the last entries into view, and so does the
// keyboard, which goes round to the last.
TEST_F(DesktopInputsGtkTest, AMenuTallerThanTheWindowScrolls) {
  std::vector<std::string> chosen;
  std::vector<ZQDropdownOption<std::string>> options;
  for (int i = 1; i <= 40; ++i) {
    const std::string name = "Entry " + std::to_string(i);
    // Both the label and the value hold the name of this turn of the loop. The label's callback
    // copies it, because the variable is gone when the turn ends.
    options.push_back({.label = [name] { return name; },
                       .value = name,
                       .onSelected = [&chosen](std::optional<std::string> v) { chosen.push_back(v.value_or("-")); }});
  }
  show(ev::Column({.children = {ev::TextInput({.placeholder = "before", .autofocus = true}),
                                ev::Align({.x = 0, .child = ZQDropdown<std::string>::make({
                                               .options = options,
                                               .child = ZQDropdownSelectedItem::make({.label = [] { return std::string("Pick"); }}),
                                           })})}}));
  // A label that has been scrolled out may still be mapped, so label() alone cannot tell whether
  // an entry is visible. The whole height has to lie within the window: an entry cut off at either
  // edge counts as not in view.
  auto inView = [&](const std::string& text) {
    Gtk::Label* found = label(text);
    if (found == nullptr) return false;
    const ev::Rect at = placeOf(window, *found);
    return at.y >= 0 && at.y + at.height <= window.get_allocated_height();
  };
  Gtk::Label* face = label("Pick");
  ASSERT_NE(face, nullptr);
  clickAt(*face);
  ASSERT_TRUE(pumpUntil([&] { return inView("Entry 1"); })) << "a click opens the menu";
  // Without this the test would pass on a window tall enough for all 40 entries, with nothing ever
  // scrolled.
  ASSERT_FALSE(inView("Entry 40")) << "the window holds all the entries: the menu needs no scrolling";
  // The wheel needs a point over the menu. This one is 20 in from the left edge of the first
  // entry, so it lies on the entries, and half way down the window.
  const ev::Rect first = placeOf(window, *label("Entry 1"));
  const Point over{static_cast<int>(first.x) + 20, window.get_allocated_height() / 2};
  // Until the wheel's turns are not delivered (nothing under the pointer takes them).
  for (int turn = 0; turn < 20 && !inView("Entry 40") && !HasFailure(); ++turn) scrollAt(window, 3, false, over);
  // The loop stops after 20 turns of the wheel, so a menu that does not scroll fails here instead
  // of hanging the test.
  ASSERT_TRUE(inView("Entry 40")) << "the wheel scrolls the menu";
  clickAt(*label("Entry 40"));
  ASSERT_TRUE(pumpUntil([&] { return chosen.size() == 1; }));
  EXPECT_EQ(chosen.back(), "Entry 40");
  EXPECT_TRUE(pumpUntil([&] { return label("Entry 1") == nullptr; })) << "choosing closes the menu";

  // The pointer away from where the menu opens, where it would highlight an entry.
  movePointer(window, window.get_allocated_width() - 10, window.get_allocated_height() - 10);
  pressKey(window, GDK_KEY_Return);  // the face has the focus again
  // The wheel had left the menu at its end. Entry 1 being in view again shows that a reopened menu
  // does not keep its old scroll position.
  ASSERT_TRUE(pumpUntil([&] { return inView("Entry 1"); })) << "the menu opens at its top";
  // The highlight is on Entry 1, so Up goes round to Entry 40, which is out of view at that
  // moment.
  pressKey(window, GDK_KEY_Up);
  EXPECT_TRUE(pumpUntil([&] { return inView("Entry 40"); })) << "the entry the keyboard is on is scrolled into view";
  pressKey(window, GDK_KEY_Return);
  ASSERT_TRUE(pumpUntil([&] { return chosen.size() == 2; }));
  EXPECT_EQ(chosen.back(), "Entry 40");
}

TEST_F(DesktopInputsGtkTest, TickingACheckboxRowKeepsTheMenuOpen) {
  std::vector<std::string> heard;
  auto option = [&](std::string name, bool tick, bool disabled) {
    // Each row takes its starting tick from the value. The callback records the value it is given,
    // so the list shows the new state and not just that a click happened.
    return ZQDropdownOption<bool>{.label = [name] { return name; },
                                  .value = tick,
                                  .onSelected = [&heard, name](std::optional<bool> v) {
                                    heard.push_back(name + "=" + (v.value_or(false) ? "on" : "off"));
                                  },
                                  .disabled = disabled};
  };
  open(ev::Column({.children = {ev::Align({.x = 0, .child = ZQDropdown<bool>::make({
                                               .options = {option("Inactive", false, false), option("Locked", true, true)},
                                               .child = ev::Text("Options"),
                                               .mode = ZQDropdownMode::checkbox,
                                           })}),
                                ev::SizedBox({.height = 200})}}));
  clickAt(window, *label("Options"));
  // A width above 1 means that GTK has laid the row out, so the click has a real place to aim at.
  ASSERT_TRUE(pumpUntil([&] { return label("Inactive") && label("Inactive")->get_allocated_width() > 1; }));
  clickAt(window, *label("Inactive"));
  ASSERT_TRUE(pumpUntil([&] { return heard.size() == 1; }));
  // The row started unticked and reports the state after the click, not the one before it.
  EXPECT_EQ(heard.back(), "Inactive=on");
  clickAt(window, *label("Locked"));
  // Nothing is expected to happen, so there is no condition to wait for. The pending events are
  // run instead, and a wrong report would have been made by the time the count is read.
  pumpPending();
  EXPECT_EQ(heard.size(), 1u) << "a disabled row is not ticked";
  EXPECT_NE(label("Inactive"), nullptr) << "the menu stays open while rows are ticked";
  // The options were not rebuilt and still say false, yet the second click reports "off". The menu
  // therefore keeps the tick itself and negates that, not the value it was first given.
  clickAt(window, *label("Inactive"));
  ASSERT_TRUE(pumpUntil([&] { return heard.size() == 2; }));
  EXPECT_EQ(heard.back(), "Inactive=off");
}

TEST_F(DesktopInputsGtkTest, TheJsonEditorSaysWhereItsTextIsWrong) {
  auto key = std::make_shared<ev::GlobalKey>();
  std::vector<std::string> heard;
  open(withTexts(ev::SizedBox({.width = 400,
                               .height = 220,
                               .child = ZQJsonEditor::make({.key = key,
                                                            .json = R"({"name": "Ada", "tags": [1, 2]})",
                                                            .onChanged = [&](const Value& v) { heard.push_back(v.toString()); }})})));
  // The editor starts on its tree, where a key is shown with a colon after it.
  ASSERT_TRUE(pumpUntil([&] { return label("name:") != nullptr; })) << "the tree first";
  auto* state = key->currentState<ZQJsonEditorState>();
  ASSERT_NE(state, nullptr);
  clickAt(window, *withText<Gtk::Button>(window, "Text"));
  // The switch to the text editor has to be complete before its text is set below.
  ASSERT_TRUE(pumpUntil([&] { return state->editor() == ZQJsonEditors::text; }));
  // The mistake is on the second line. Counted from 1, the space is column 1, "age" in its quotes
  // is 2 to 6, the colon 7, the next space 8 and the x 9.
  state->controller()->setText("{\"name\": \"Ada\",\n \"age\": x}");
  // Called directly, so the test does not depend on when the editor would read its text by itself.
  state->readText();
  frame();
  ASSERT_TRUE(state->error());
  EXPECT_EQ(state->error()->line, 2u);
  EXPECT_EQ(state->error()->column, 9u);
  bool said = false;
  // Compares the start of the label alone, as the words after the place are the parser's and may
  // differ.
  for (Gtk::Label* l : find<Gtk::Label>(window)) said |= l->get_text().find("Line 2, column 9: ") == 0;
  EXPECT_TRUE(said);
  // Text that is not JSON must not reach the owner. The starting text and the switch of editors
  // have not been reported either.
  EXPECT_TRUE(heard.empty());

  state->controller()->setText("{\"age\": 36}");
  state->readText();
  frame();
  EXPECT_FALSE(state->error());
  // One report in all, made by the first text that could be read. The value's own text form writes
  // the key without quotes.
  EXPECT_EQ(heard, std::vector<std::string>{"{age: 36}"});
}

TEST_F(DesktopInputsGtkTest, AModalFollowsItsAnchorAndAClickBesideItRemovesIt) {
  auto button = std::make_shared<ev::GlobalKey>();
  int removed = 0;
  // The empty boxes leave 200 to the left of the anchor and 300 below it, which gives the click at
  // the end of the test a place beside the panel.
  open(ev::Column({.children = {ev::SizedBox({.height = 40}),
                                ev::Row({.children = {ev::SizedBox({.width = 200}),
                                                      ModalAnchor::make({.tag = "cartAnchor1",
                                                                         .child = ev::Button({.key = button, .label = "Cart"})})}}),
                                ev::SizedBox({.height = 300})}}));
  // The panel's top right corner is tied to the anchor's top right corner and then moved 42 to the
  // right. The anchor is found by its tag, which must match the one given to the ModalAnchor
  // above.
  showModal(*button->currentContext(), {.tag = "cartModal",
                                        .child = ev::Padding({.padding = ev::EdgeInsets::all(20), .child = ev::Text("Your cart")}),
                                        .dx = 42,
                                        .anchorTag = "cartAnchor1",
                                        .anchorAlignment = kTopRight,
                                        .modalAlignment = kTopRight,
                                        .onRemove = [&] { ++removed; }});
  frame();
  ASSERT_TRUE(pumpUntil([&] { return label("Your cart") && placeOf(window, *label("Your cart")).x < window.get_width(); }));
  // The shared registry outlives this test, and a tag that is already taken is refused. The modal
  // has to be removed by the end, or a later one with the same tag would fail.
  EXPECT_TRUE(ModalRegistry::shared().hasModal("cartModal"));
  Gtk::Button* cart = withText<Gtk::Button>(window, "Cart");
  const ev::Rect anchor = placeOf(window, *cart);
  // Placed once the anchor has been laid out.
  ASSERT_TRUE(pumpUntil([&] { return placeOf(window, *label("Your cart")).y > anchor.y; }));
  // This is the place of the text, not of the panel, which reaches 20 further on each side. With
  // the panel's right edge 42 beyond the anchor's, the text ends at about 42 - 20 = 22 beyond it,
  // hence the bounds of 0 and 42 below.
  const ev::Rect panel = placeOf(window, *label("Your cart"));
  EXPECT_LT(panel.x + panel.width, anchor.x + anchor.width + 42) << "its right edge 42 right of the anchor's";
  EXPECT_GT(panel.x + panel.width, anchor.x + anchor.width);
  EXPECT_GE(panel.y, anchor.y);

  clickAt(window, *cart, 1, std::pair{-150, 200});  // on the barrier, beside the panel
  ASSERT_TRUE(pumpUntil([&] { return removed == 1; }));
  // The registry must have forgotten the modal once onRemove has been heard. The label may take a
  // few more turns to go, so that is waited for.
  EXPECT_FALSE(ModalRegistry::shared().hasModal("cartModal"));
  EXPECT_TRUE(pumpUntil([&] { return label("Your cart") == nullptr; }));
}

}  // namespace
}  // namespace tavrix::material
