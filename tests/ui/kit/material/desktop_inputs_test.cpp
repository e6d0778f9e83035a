// The desktop kit's inputs, dropdowns, dialogs, modals, tags and spinner
// without a display: what typed text a number field keeps, how strong a
// password is, where JSON text goes wrong, which steps a spinner allows, how
// the modal tables refuse conflicts, and the views on the recording back end.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/extensions/color_extension.h"
#include "engine/view/input_views.h"
#include "engine/view/interaction_views.h"
#include "engine/view/key.h"
#include "engine/view/overlay.h"
#include "engine/view/text_editing_controller.h"
#include "tests/core/reactive/view_harness.h"
#include "ui/kit/material/json_text_error.h"
#include "ui/kit/material/modal_registry.h"
#include "ui/kit/material/password_strength.h"
#include "ui/kit/material/touch_spin.h"
#include "ui/kit/material/zq_check_box.h"
#include "ui/kit/material/zq_dialog.h"
#include "ui/kit/material/zq_dropdown.h"
#include "ui/kit/material/zq_number_input.h"
#include "ui/kit/material/zq_password_strength_checker.h"
#include "ui/kit/material/zq_simple_tags.h"
#include "ui/kit/material/zq_text_input.h"

namespace tavrix::material {
namespace {

namespace ev = engine::view;

TEST(NumberFilterTest, KeepsThePartsOfTypedTextThatMakeANumber) {
  struct Case {
    int minimum;
    bool integer;
    std::string typed;
    std::string kept;
  };
  // The parts that fit the number pattern are kept and joined. "1.2.3" gives "1.2", drops the
  // second point and adds the 3, so "1.23". From -5, "12a-3" gives "12" and "-3", joined to
  // "12-3"; from 0 the same text gives "123", as the minus belongs to no part.
  for (const Case& c : std::vector<Case>{
           {0, true, "12a-3", "123"},
           {-5, true, "-12", "-12"},
           {0, true, "-12", "12"},
           {-5, true, "12a-3", "12-3"},
           {0, false, "3.25", "3.25"},
           {0, false, "1.2.3", "1.23"},
           {-1, false, "-0.5x", "-0.5"},
           {0, true, "abc", ""},
           // The minus typed first, before any digit, stays.
           {-5, true, "-", "-"},
           {-5, false, "-x", "-"},
           {0, true, "-", ""},
       }) {
    EXPECT_EQ(ZQNumberFilter(c.minimum, c.integer).apply(c.typed), c.kept)
        << c.typed << " from " << c.minimum << (c.integer ? " integers" : " reals");
  }
  // The minus is in the pattern because the minimum is below 0, and the point because reals are
  // allowed. Digits after the point are optional, so "3." can stand while the user is still
  // typing.
  EXPECT_EQ(ZQNumberFilter::patternFor(-1, false), "-?[0-9]+[.]?[0-9]*");
}

TEST(NumberFilterTest, KeepsNoMoreWholeDigitsThanTheFieldHolds) {
  const std::string thirty(30, '9');
  struct Case {
    int minimum;
    bool integer;
    std::size_t digits;
    std::string typed;
    std::string kept;
  };
  // A digit count of 0 falls back to a limit by type: 18 for integers, which still fits in 64
  // bits, and 15 for reals, which a double holds exactly. The limit counts whole digits alone:
  // "-123456" at 4 keeps its sign as "-1234", and "50000.5" at 4 loses a zero but keeps its
  // fraction as "5000.5".
  for (const Case& c : std::vector<Case>{
           {0, true, 0, thirty, std::string(18, '9')},
           {0, false, 0, thirty + ".25", std::string(15, '9') + ".25"},
           {0, true, 4, "123456", "1234"},
           {-5, true, 4, "-123456", "-1234"},
           {0, false, 4, "50000.5", "5000.5"},
           {0, false, 1, "0.123456", "0.123456"},
       }) {
    EXPECT_EQ(ZQNumberFilter(c.minimum, c.integer, c.digits).apply(c.typed), c.kept) << c.typed;
  }
  // The longer of the two bounds decides: 5000 needs 4 digits, and -20000 needs 5 although the
  // upper bound is just 50. An upper bound of 0 gives 0, which the filter takes as its limit by
  // type.
  EXPECT_EQ(ZQNumberFilter::wholeDigitsWithin(1, 5000), 4u);
  EXPECT_EQ(ZQNumberFilter::wholeDigitsWithin(0.1, 5.0), 1u);
  EXPECT_EQ(ZQNumberFilter::wholeDigitsWithin(-20000, 50), 5u);
  EXPECT_EQ(ZQNumberFilter::wholeDigitsWithin(1, 0), 0u) << "no upper bound";
}

TEST(PasswordStrengthTest, ByListLengthAndCharacterClasses) {
  struct Case {
    std::string password;
    std::optional<PasswordStrength> strength;
  };
  // The list of exposed passwords is asked before anything else. Length comes next: nine
  // characters are weak even with all four classes. For the 11-character cases the number of
  // classes decides: one is weak, two medium, three strong and four secure. The pound sign counts
  // as a class of its own beside the letters.
  for (const Case& c : std::vector<Case>{
           {"", std::nullopt},
           {"password", PasswordStrength::alreadyExposed},
           {"123456", PasswordStrength::alreadyExposed},
           {"Ab1!xyzQ9", PasswordStrength::weak},  // 9 characters
           {"abcdefghijk", PasswordStrength::weak},
           {"abcdefghij1", PasswordStrength::medium},
           {"abcdefghij\u00a3", PasswordStrength::medium},
           {"abcdefghiJ1", PasswordStrength::strong},
           {"abcdefghJ1!", PasswordStrength::secure},
       }) {
    EXPECT_EQ(calculatePasswordStrength(c.password), c.strength) << c.password;
  }
  EXPECT_EQ(strengthFraction(PasswordStrength::medium), 0.4);
  // The hex text starts with the alpha, FF for opaque, followed by red, green and blue.
  EXPECT_EQ(ColorExtension::toHex(strengthColor(PasswordStrength::medium)), "FFFF9800");
  EXPECT_EQ(toString(PasswordStrength::alreadyExposed), "PasswordStrength.alreadyExposed");
}

TEST(JsonTextErrorTest, SaysWhereTheTextStopsBeingJson) {
  EXPECT_EQ(findJsonError("{\"a\": [1, 2]}"), std::nullopt);
  // A bare string is a whole JSON text; it need not be an object or an array.
  EXPECT_EQ(findJsonError("\"text\""), std::nullopt);
  struct Case {
    std::string text;
    std::size_t line, column, offset;
  };
  for (const Case& c : std::vector<Case>{
           {"{\"a\": 1,\n  \"b\": tru}", 2, 11, 19},
           {"{\"a\" 1}", 1, 6, 5},
           {"[1, 2", 1, 6, 5},
           {"{\"\u00e9\": x}", 1, 7, 6},
       }) {
    auto error = findJsonError(c.text);
    ASSERT_TRUE(error) << c.text;
    EXPECT_EQ(error->line, c.line) << c.text;
    EXPECT_EQ(error->column, c.column) << c.text;
    EXPECT_EQ(error->offset, c.offset) << c.text;
    EXPECT_FALSE(error->message.empty()) << c.text;
    // The parser's own prefix must not show in a message meant for the user.
    EXPECT_EQ(error->message.find("json.exception"), std::string::npos) << error->message;
  }
  // Well-formed but nested 600 deep. The error is at the 513th bracket, so 512 levels are accepted
  // and the next one is refused.
  const std::string deep = std::string(600, '[') + std::string(600, ']');
  auto tooDeep = findJsonError(deep);
  ASSERT_TRUE(tooDeep);
  EXPECT_EQ(tooDeep->column, 513u);
}

TEST(TouchSpinStepsTest, AButtonIsOffWhereAStepWouldPassItsBound) {
  // A step is 1 and may land on the bound but not pass it: 4 to 5 is allowed, 4.5 to 5.5 is not,
  // and neither is 0.5 down to -0.5.
  EXPECT_FALSE(TouchSpinSteps::canAdd(5, 5));
  EXPECT_TRUE(TouchSpinSteps::canSubtract(5, 0));
  EXPECT_FALSE(TouchSpinSteps::canSubtract(0.5, 0));
  EXPECT_FALSE(TouchSpinSteps::canAdd(4.5, 5));
  EXPECT_TRUE(TouchSpinSteps::canAdd(4, 5));
  // The flag says whether the number is shown as an integer. Without it a whole value still gets
  // one decimal, so 2 reads "2.0".
  EXPECT_EQ(TouchSpinSteps::format(2, false), "2.0");
  EXPECT_EQ(TouchSpinSteps::format(0.5, false), "0.5");
  EXPECT_EQ(TouchSpinSteps::format(7, true), "7");
}

TEST(ReplaceSelectionTest, ReplacesTheSelectedRangeAndPutsTheCursorAfterIt) {
  ev::TextEditingController controller("abcdefg");
  // The range runs from 2 up to but not including 5, so "cde" is replaced. The cursor goes to the
  // start plus the length of the new text, 2 + 2 = 4.
  controller.setSelection(2, 5);
  replaceSelection(controller, "XY");
  EXPECT_EQ(controller.text(), "abXYfg");
  EXPECT_EQ(controller.selectionStart(), 4);
  EXPECT_EQ(controller.selectionEnd(), 4);

  ev::TextEditingController middle("abcd");
  middle.setSelection(1, 3);
  replaceSelection(middle, "x");
  EXPECT_EQ(middle.text(), "axd");
  EXPECT_EQ(middle.selectionEnd(), 2);

  ev::TextEditingController none("abcd");
  // A selection of -1 means there is none, so there is no place to put the text and nothing is
  // changed.
  none.setSelection(-1, -1);
  replaceSelection(none, "x");
  EXPECT_EQ(none.text(), "abcd");
}

TEST(InputLabelTest, EmptyDashesAndNullCountAsNoLabelAndTheHintIsLowerCaseOrNothing) {
  // Dashes and the word "null" stand for a missing label. A real label keeps its capitals, unlike
  // the hint below.
  EXPECT_EQ(inputLabel([] { return std::string("--"); }), std::nullopt);
  EXPECT_EQ(inputLabel([] { return std::string("null"); }), std::nullopt);
  EXPECT_EQ(inputLabel([] { return std::string("Name"); }), "Name");
  // An empty field's placeholder is its hint or nothing, never "--".
  EXPECT_EQ(inputHint(nullptr), "");
  // A missing callback, an empty text and "null" all end as an empty hint, so the field can use
  // the result without a check of its own.
  EXPECT_EQ(inputHint([] { return std::string(); }), "");
  EXPECT_EQ(inputHint([] { return std::string("null"); }), "");
  EXPECT_EQ(inputHint([] { return std::string("Your E-mail"); }), "your e-mail");
}

TEST(DialogSizeTest, TheFrameIsKeyedByItsSizeAnd22Higher) {
  // Without a height the key is the width alone. With one it is the product, 600 * 400 = 240000,
  // so a change of either measure usually gives another key. The 22 is added to the height of the
  // frame and does not enter the key.
  EXPECT_EQ(ZQDialog::frameKey(600, std::nullopt), 600);
  EXPECT_EQ(ZQDialog::frameHeight(std::nullopt), std::nullopt);
  EXPECT_EQ(ZQDialog::frameKey(600, 400), 240000);
  EXPECT_EQ(ZQDialog::frameHeight(400), 422);
}

TEST(DropdownNavigationTest, TheKeyboardOpensOnTheFirstEntryAndGoesRound) {
  ZQDropdownNavigation nav;
  // The second argument says that the keyboard opened the menu, which puts the highlight on entry
  // 0. From there it goes down to 1, up to 0, up again round to 2, and down round to 0.
  nav.open(3, true);
  EXPECT_EQ(nav.highlighted(), 0u);
  nav.down();
  EXPECT_EQ(nav.highlighted(), 1u);
  nav.up();
  nav.up();
  EXPECT_EQ(nav.highlighted(), 2u);
  nav.down();
  EXPECT_EQ(nav.highlighted(), 0u);
  // Opening again forgets the old highlight. Opened by the pointer there is none, and Up from none
  // goes to the last entry.
  nav.open(3, false);
  EXPECT_EQ(nav.highlighted(), std::nullopt);
  nav.up();
  EXPECT_EQ(nav.highlighted(), 2u);
  EXPECT_EQ(toString(ZQDropdownMode::checkbox), "ZQDropdownMode.checkbox");
}

TEST(ModalRegistryTest, RefusesConflictsAndAnAnchorTakesItsFollowersAlong) {
  // A registry of its own, not the shared one, so the tags used here cannot clash with those of
  // other tests.
  ModalRegistry registry;
  auto leader = registry.addAnchor("cart");
  try {
    registry.addAnchor("cart");
    // FAIL records the failure and returns from the test rather than throwing, so the catch below
    // cannot swallow it.
    FAIL() << "a second anchor with a taken tag";
  } catch (const ModalError& error) {
    EXPECT_EQ(error.summary(), "There are multiple modal anchors that share the same tag");
    EXPECT_EQ(error.description(),
              "Each ModalAnchor must have a unique non-null tag.\nIn this case, multiple modal anchors had the following tag: cart");
  }
  try {
    registry.follow("nowhere", "panel");
    FAIL() << "a modal without its anchor";
  } catch (const ModalError& error) {
    EXPECT_EQ(error.summary(), "Unable to find ModalAnchor with given anchorTag");
    EXPECT_NE(error.description().find("Given anchorTag was: nowhere"), std::string::npos);
  }
  // A modal is tied to its anchor before it is added. The followers are kept in the order in which
  // they were tied, which is the order the leader prints them in below.
  registry.follow("cart", "panel");
  registry.follow("cart", "second");
  registry.addModal("panel", {}, 7);
  registry.addModal("second", {}, 8);
  // The refused second "panel" must leave the first one as it was, so its entry is still 7 and not
  // 9.
  EXPECT_THROW(registry.addModal("panel", {}, 9), ModalError);
  EXPECT_EQ(registry.entryOf("panel"), 7u);
  EXPECT_EQ(leader->toString(), "_Leader{layerlink: LayerLink#1, followers: [panel, second]}");
  // An unknown tag is answered with false and not with an exception, unlike a conflict when
  // adding.
  EXPECT_FALSE(registry.removeModal("unknown"));

  // Neither modal is removed by name. Taking the anchor away removes both of its followers, which
  // would otherwise have nothing to be placed by.
  registry.removeAnchor("cart");
  EXPECT_FALSE(registry.hasModal("panel"));
  EXPECT_FALSE(registry.hasModal("second"));
  EXPECT_FALSE(registry.hasAnchor("cart"));
}

// ---- Views on the recording back end ----

class DesktopInputsViewTest : public testing::ViewHarness {
 protected:
  // Reads the views that are shown at the moment of the call. A rebuild replaces them, so the
  // tests call this again after each frame instead of keeping the result. For a spinner the minus
  // comes first and the plus second.
  std::vector<const ev::ButtonView*> buttons() {
    std::vector<const ev::ButtonView*> out;
    for (auto* n : backend.host().findAll<ev::ButtonView>()) out.push_back(n->viewAs<ev::ButtonView>());
    return out;
  }
};

TEST_F(DesktopInputsViewTest, TheSpinnerStepsWithinItsBoundsAndFollowsItsOwner) {
  std::vector<double> heard;
  auto spin = [&](double value) {
    return TouchSpin::make({.value = value, .minimum = 0, .maximum = 5, .onChanged = [&](double v) { heard.push_back(v); }});
  };
  pump(spin(5));
  ASSERT_EQ(buttons().size(), 2u);
  EXPECT_TRUE(buttons()[0]->params.enabled);
  EXPECT_FALSE(buttons()[1]->params.enabled) << "the plus at the maximum";
  // Runs the callback directly, with no pointer involved. The new value appears once the frame
  // below has rebuilt the view.
  buttons()[0]->params.onPressed();
  frame();
  EXPECT_EQ(texts(), std::vector<std::string>{"4"});
  EXPECT_TRUE(buttons()[1]->params.enabled);
  EXPECT_EQ(heard, std::vector<double>{4});

  // The owner gives 5 as it did before, while the spinner shows 4. The new value is compared with
  // the one last given and not with the one shown, so an owner's rebuild does not undo the user's
  // step.
  pump(spin(5));  // the same value as before: the stepped value stays
  EXPECT_EQ(texts(), std::vector<std::string>{"4"});
  pump(spin(2));
  EXPECT_EQ(texts(), std::vector<std::string>{"2"});
  // Taking over the owner's new value is reported too, so the callback hears 2 although nobody
  // pressed a button. An owner must expect to hear its own value back.
  EXPECT_EQ(heard, (std::vector<double>{4, 2}));
}

TEST_F(DesktopInputsViewTest, ADisabledSpinnerTakesNoStep) {
  // The value 2 lies well inside 0 to 5, so the bounds would allow both steps and it is the
  // disabled flag that turns the buttons off.
  pump(TouchSpin::make({.value = 2, .minimum = 0, .maximum = 5, .disabled = true, .onValueTap = [] {}}));
  for (const auto* button : buttons()) EXPECT_FALSE(button->params.enabled);
}

TEST_F(DesktopInputsViewTest, TheNumberInputShowsANewStartingTextOnly) {
  auto key = std::make_shared<ev::GlobalKey>();
  pump(ZQNumberInput::make({.key = key, .text = "1"}));
  auto* state = key->currentState<ZQNumberInputState>();
  ASSERT_NE(state, nullptr);
  state->setText("17");  // as if typed
  // The starting text is "1" again, so the text the user typed stays. Below, "30" differs from the
  // last starting text and replaces it.
  pump(ZQNumberInput::make({.key = key, .text = "1"}));
  EXPECT_EQ(state->text(), "17");
  pump(ZQNumberInput::make({.key = key, .text = "30"}));
  EXPECT_EQ(state->text(), "30");
}

TEST_F(DesktopInputsViewTest, TheTextInputKeepsItsTextWhenRebuilt) {
  auto key = std::make_shared<ev::GlobalKey>();
  pump(ZQTextInput::make({.key = key, .text = "first"}));
  // Unlike the number input, this one takes its text at the start alone: even a different text in
  // a later build is ignored. To change it afterwards the owner goes through the state, as clear()
  // does.
  pump(ZQTextInput::make({.key = key, .text = "second"}));
  auto* state = key->currentState<ZQTextInputState>();
  ASSERT_NE(state, nullptr);
  EXPECT_EQ(state->text(), "first");
  state->clear();
  EXPECT_EQ(state->text(), "");
}

TEST_F(DesktopInputsViewTest, TheIconOfATagDeletesThatTag) {
  std::vector<std::string> deleted;
  // One view object is handed to all the tags. The search below compares with this very pointer,
  // so it finds the gestures around the icons and leaves out others the tags may have.
  auto icon = ev::Text("x");
  pump(ZQSimpleTags::make({.tags = {"a", "b", "c"}, .onIconTap = [&](const std::string& tag) { deleted.push_back(tag); }, .icon = icon}));
  std::vector<const ev::GestureView*> icons;
  for (auto* n : backend.host().findAll<ev::GestureView>()) {
    if (n->viewAs<ev::GestureView>()->params.child == icon) icons.push_back(n->viewAs<ev::GestureView>());
  }
  ASSERT_EQ(icons.size(), 3u);
  // The icons come in the order of the tags, so index 1 belongs to "b".
  icons[1]->params.onTap();
  EXPECT_EQ(deleted, std::vector<std::string>{"b"});

  pump(ZQSimpleTags::make({}));
  EXPECT_TRUE(texts().empty()) << "an empty list shows no tag";
}

TEST_F(DesktopInputsViewTest, ACheckBoxAsksForTheNegatedValueUnlessItIsDisabled) {
  std::vector<bool> asked;
  // Taps each gesture view that has a handler. A disabled box may have no handler or no gesture at
  // all; either way nothing is called.
  auto press = [this] {
    for (auto* n : backend.host().findAll<ev::GestureView>()) {
      if (auto tap = n->viewAs<ev::GestureView>()->params.onTap) tap();
    }
  };
  pump(ZQCheckBox::make({.value = true, .onChanged = [&](bool v) { asked.push_back(v); }}));
  press();
  // The box does not change itself: it asks the owner for the opposite of the value it was given,
  // here false for true.
  EXPECT_EQ(asked, std::vector<bool>{false});
  pump(ZQCheckBox::make({.value = true, .disabled = true, .onChanged = [&](bool v) { asked.push_back(v); }}));
  press();
  EXPECT_EQ(asked, std::vector<bool>{false}) << "a disabled check box takes no press";
}

TEST_F(DesktopInputsViewTest, ABusyDialogIsDimmedInertAndTurnsASpinner) {
  auto busy = [](bool on) {
    return ZQDialog::make({.width = 300, .footer = ZQDialogFooter::make({.children = {ev::Button({.label = "OK"})}}), .busy = on});
  };
  // Returns a copy of the parameters of the first opacity view. A dialog that is not busy must
  // have that view too, at 1.0, or front() would be called on an empty list.
  auto opacity = [this] { return backend.host().findAll<ev::OpacityView>().front()->viewAs<ev::OpacityView>()->params; };
  // The busy ring is the one painted area.
  pump(busy(true));
  EXPECT_EQ(opacity().opacity, 0.8);
  // Dimming alone would still let clicks through to the OK button, so the input has to be turned
  // off as well.
  EXPECT_TRUE(opacity().ignoreInput);
  EXPECT_EQ(backend.host().findAll<ev::PaintView>().size(), 1u);
  pump(busy(false));
  EXPECT_EQ(opacity().opacity, 1.0);
  EXPECT_FALSE(opacity().ignoreInput);
  EXPECT_TRUE(backend.host().findAll<ev::PaintView>().empty());
}

TEST_F(DesktopInputsViewTest, APasswordStrengthCheckerWithoutAStrengthShowsNothing) {
  pump(ZQPasswordStrengthChecker::make({}));
  EXPECT_TRUE(backend.host().findAll<ev::PaintView>().empty());
  EXPECT_TRUE(texts().empty());
}

TEST_F(DesktopInputsViewTest, StackedDialogsCompleteWithTheirValuesInOrder) {
  auto opener = std::make_shared<ev::GlobalKey>();
  pump(ev::OverlayHost({.child = ev::Text({.key = opener, .text = "page"})}));
  std::vector<std::string> answers;
  // Filled by the builders and used to close each dialog, so an entry is of use only while its
  // dialog is open.
  std::vector<ev::BuildContext*> dialogs;
  auto open = [&](const std::string& title) {
    // The title is copied into the builder, which may run in a later frame, when the caller's
    // string is gone. The rest is held by reference and outlives the dialogs.
    ev::showDialog<std::string>(*opener->currentContext(), [&, title](ev::BuildContext& dialog) {
      dialogs.push_back(&dialog);
      return ZQDialog::make({.width = 400, .body = ZQDialogBody::make({.children = {ev::Text(title)}})});
    }, {.dismissible = false}).then([&](const std::optional<std::string>& value) { answers.push_back(value.value_or("none")); });
  };
  open("first");
  frame();
  open("second");
  frame();
  // Each builder must have run exactly once by now, so that index 0 is the first dialog and index
  // 1 the one on top of it.
  ASSERT_EQ(dialogs.size(), 2u);
  ev::closeDialog<std::string>(*dialogs[1], "two");
  // The handler given to then() runs as a microtask and not inside closeDialog. Running the queue
  // after each close lets the order of the answers show the order of closing: the top dialog
  // first, then the one below it.
  microtasks();
  ev::closeDialog<std::string>(*dialogs[0], "one");
  microtasks();
  EXPECT_EQ(answers, (std::vector<std::string>{"two", "one"}));
}

}  // namespace
}  // namespace tavrix::material
