// The look-ahead field in GTK, used with the pointer and the keyboard as a
// user does: the box under the field, clicks in it that leave the focus in
// the field, and the keys it takes only while it is open.

#include <gtest/gtest.h>
#include <gtkmm/entry.h>
#include <gtkmm/label.h>
#include <gtkmm/overlay.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "tests/engine/view_gtk/gtk_test_support.h"
#include "ui/kit/look_ahead/look_ahead_field.h"

namespace tavrix {
namespace {

namespace ev = engine::view;
using namespace engine::view::gtk::test_support;

// Builds a window with two real GTK entries, the look-ahead field with the placeholder "fruit" and
// a plain one with "next", and drives them with clicks and key presses. The callbacks record into
// selected and submitted, which the tests read to tell who got a key or a click. Effects that
// arrive later are awaited through pumpUntil in boxShows, boxGone and the tests themselves, so an
// immediate EXPECT on such an effect would be too early.
class LookAheadFieldGtkTest : public GtkHost {
 protected:
  void SetUp() override {
    GtkHost::SetUp();
    open(ev::Column({.children = {
        ev::SizedBox({.height = 20}),
        ev::SizedBox({.width = 300, .child = LookAheadField<std::string>::make({
            .builder = [this](ev::BuildContext&, auto text, auto focus) {
              // Counts the Enter presses that get through to the text input, so a key taken by the
              // open box leaves submitted unchanged.
              return ev::TextInput({.controller = text, .focusNode = focus, .placeholder = "fruit",
                                    .onSubmitted = [this](const std::string&) { ++submitted; }});
            },
            .controller = text,
            .focusNode = focus,
            .itemBuilder = [](ev::BuildContext&, const std::string& s) {
              return ev::Padding({.padding = ev::EdgeInsets::all(6), .child = ev::Text(s)});
            },
            .onSelected = [this](const std::string& s) {
              selected.push_back(s);
              // Puts the choice into the field through the shared text controller; the first test
              // reads it back from the GTK entry.
              text->setText(s);
            },
            .suggestionsCallback = [](const std::string&) {
              // The query is ignored and the answer is complete at once, so the same three rows
              // are there whatever the field holds, even after "banana" was chosen.
              return engine::async::Future<std::optional<std::vector<std::string>>>::value(
                  std::vector<std::string>{"apple", "banana", "cherry"});
            },
        })}),
        ev::TextInput({.placeholder = "next"}),
    }}));
    // Found once by its placeholder and kept; fieldHasFocus compares this pointer, so it relies on
    // the entry staying the same widget through rebuilds.
    field = withText<Gtk::Entry>(window, "fruit");
  }

  // A suggestion's label while the box shows it.
  Gtk::Label* shown(const std::string& suggestion) {
    Gtk::Label* label = withText<Gtk::Label>(window, suggestion);
    // Finding the label in the widget tree is not enough: it must be mapped, not hidden by its
    // parent, and have a height above 1 px. Otherwise the result is nullptr, which callers must
    // rule out before they dereference it.
    return label && label->get_mapped() && label->get_child_visible() && label->get_allocated_height() > 1 ? label
                                                                                                             : nullptr;
  }
  bool boxShows(const std::string& suggestion) {
    // The label is looked up again on each pass, so a row that was rebuilt in the meantime is
    // still found.
    return pumpUntil([&] { return shown(suggestion) != nullptr && placeOf(window, *shown(suggestion)).y > 0; });
  }
  bool boxGone() {
    // "apple" stands for the whole box, as it is in every answer. The box counts as gone when the
    // label does not exist, is unmapped, or lies at or past the window's right edge, so a box
    // moved out of sight passes too.
    return pumpUntil([&] {
      Gtk::Label* label = withText<Gtk::Label>(window, "apple");
      return !label || !label->get_mapped() || placeOf(window, *label).x >= window.get_width();
    });
  }
  // Being the window's focus widget does not imply holding the global input focus, so both are
  // asked.
  bool fieldHasFocus() { return window.get_focus() == field && field->has_focus(); }

  std::shared_ptr<ev::TextEditingController> text = std::make_shared<ev::TextEditingController>();
  std::shared_ptr<ev::FocusNode> focus = std::make_shared<ev::FocusNode>();
  std::vector<std::string> selected;
  int submitted = 0;
  Gtk::Entry* field = nullptr;
};

TEST_F(LookAheadFieldGtkTest, AClickInTheFieldOpensTheBoxUnderItAndAClickOnASuggestionLeavesTheFocusThere) {
  clickAt(window, *field);
  ASSERT_TRUE(boxShows("banana"));
  ev::Rect f = placeOf(window, *field);
  ev::Rect first = placeOf(window, *shown("apple"));
  EXPECT_GE(first.y, f.y + f.height + 5) << "5 px under the field";
  // The gap of 5 and the row's own padding of 6 already make 11 px down to the label, so this
  // bound has to be looser than the gap.
  EXPECT_LT(first.y, f.y + f.height + 20);
  EXPECT_GE(first.x, f.x);
  EXPECT_TRUE(fieldHasFocus());

  clickAt(window, *shown("banana"));
  // The choice is delivered after the click, so the list is compared only once it has an entry.
  EXPECT_TRUE(pumpUntil([&] { return selected.size() == 1; }));
  EXPECT_EQ(selected, (std::vector<std::string>{"banana"}));
  EXPECT_TRUE(fieldHasFocus()) << "the click in the box leaves the focus in the field";
  EXPECT_TRUE(boxGone());
  EXPECT_EQ(field->get_text(), "banana");

  // The field has the focus already, so it is the press itself that must open the box here, not a
  // change of focus.
  clickAt(window, *field);
  EXPECT_TRUE(boxShows("apple")) << "a click in the field opens it again";
}

TEST_F(LookAheadFieldGtkTest, TheKeysOfTheOpenBoxNeverReachTheFieldAndTabClosesIt) {
  clickAt(window, *field);
  ASSERT_TRUE(boxShows("apple"));
  pressKey(window, GDK_KEY_Return);
  EXPECT_EQ(submitted, 0) << "Enter with nothing highlighted stays with the box";
  // Down, Down, Up moves the highlight to 0, 1 and back to 0, so Enter chooses "apple" and not
  // "banana".
  pressKey(window, GDK_KEY_Down);
  pressKey(window, GDK_KEY_Down);
  pressKey(window, GDK_KEY_Up);
  pressKey(window, GDK_KEY_Return);
  EXPECT_TRUE(pumpUntil([&] { return selected.size() == 1; }));
  EXPECT_EQ(selected, (std::vector<std::string>{"apple"}));
  EXPECT_EQ(submitted, 0);
  EXPECT_TRUE(fieldHasFocus());
  EXPECT_TRUE(boxGone());

  // The same key as before, now with the box closed, raises submitted from 0 to 1.
  pressKey(window, GDK_KEY_Return);
  EXPECT_EQ(submitted, 1) << "with the box closed Enter reaches the field";
  pressKey(window, GDK_KEY_a);
  EXPECT_TRUE(boxShows("apple")) << "typing opens it again";
  pressKey(window, GDK_KEY_Escape);
  EXPECT_TRUE(boxGone());
  EXPECT_TRUE(fieldHasFocus()) << "Escape keeps the focus in the field";
  // Deleting a character is an edit like typing, so it opens the box again; the Tab step needs it
  // open.
  pressKey(window, GDK_KEY_BackSpace);
  ASSERT_TRUE(boxShows("apple"));
  pressKey(window, GDK_KEY_Tab);
  // Tab is not kept by the box: the focus moves on to the next entry, and losing it is what closes
  // the box.
  EXPECT_TRUE(pumpUntil([&] { return window.get_focus() == withText<Gtk::Entry>(window, "next"); }));
  EXPECT_TRUE(boxGone()) << "the focus left the field";
}

}  // namespace
}  // namespace tavrix
