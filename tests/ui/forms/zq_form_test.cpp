/*
 * Tests the checks that judge one field's text and the form that collects fields by name. Tables
 * of inputs drive the validators directly, with an empty optional as the sign of acceptance. The
 * form tests mount two fields on a headless tree and work from both ends: edits go in through the
 * text controllers found in the shown tree, while values and verdicts come out of the shared form
 * controller. A message reaches the tree only after a rebuild, so settle() comes before the shown
 * texts are read.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/translations/tavrix_text.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "tests/engine/view/loop_tree.h"
#include "ui/forms/zq_form.h"
#include "ui/forms/zq_validators.h"

namespace tavrix::forms {
namespace {

namespace view = engine::view;

TEST(ZQValidatorsTest, EMailAddresses) {
  struct Case {
    const char* text;
    bool valid;
  } cases[] = {
      {"anna@shop.example", true}, {"a.b+c@mail.shop.nl", true}, {"anna@shop", false},   {"anna", false},
      {"@shop.example", false},    {"anna@", false},             {"an na@shop.nl", false}, {"anna@@shop.nl", false},
      {"anna@shop..nl", false},    {"anna@-shop.nl", false},     {".anna@shop.nl", false}, {"anna@shop.nl ", false},
      {"anna@10.0.0.1", false},    {"anna@shop.1a", true},
  };
  for (const auto& c : cases) EXPECT_EQ(isEmailAddress(c.text), c.valid) << c.text;
  // At most 64 characters before the at sign, 254 in all.
  EXPECT_TRUE(isEmailAddress(std::string(64, 'a') + "@shop.nl"));
  EXPECT_FALSE(isEmailAddress(std::string(65, 'a') + "@shop.nl"));
  // 2 + 250 + 3 makes 255 characters, one past the limit for the whole address.
  EXPECT_FALSE(isEmailAddress("a@" + std::string(250, 'b') + ".nl"));
}

// Each refused password breaks a single rule: Abcde1! has seven characters, and the next three
// lack a capital, a digit and a symbol in turn. Abc def1 has its eight characters, but the space
// does not count as a symbol.
TEST(ZQValidatorsTest, ThePasswordPolicyAsksEightCharactersWithACapitalADigitAndASymbol) {
  struct Case {
    const char* password;
    bool valid;
  } cases[] = {
      {"Abcdef1!", true},  {"Abcde1!", false},    {"abcdefg1!", false}, {"Abcdefgh!", false},
      {"Abcdefgh1", false}, {"ÄBCDEFG1#", true},  {"Abc def1", false},  {"xK9#mP2$qL7@", true},
  };
  for (const auto& c : cases) EXPECT_EQ(meetsPasswordPolicy(c.password), c.valid) << c.password;
}

TEST(ZQValidatorsTest, EachValidatorRefusesWithItsMessage) {
  const auto messages = ZQFormMessages::of(*lookupTavrixText("en"));
  // The first refusal in the list gives the message, so required stands before email. The email
  // check alone accepts an empty text, which lets an optional field stay empty.
  auto emailRequired = ZQValidators::compose({ZQValidators::required(messages.required), ZQValidators::email(messages.email)});
  // The limit is passed twice, once to the check and once to the wording; both numbers must change
  // together.
  auto length = ZQValidators::compose({ZQValidators::minLength(6, messages.minLength(6)),
                                       ZQValidators::maxLength(127, messages.maxLength(127))});
  struct Case {
    ZQValidator validator;
    std::string value;
    std::optional<std::string> message;
  } cases[] = {
      {emailRequired, "", "This field cannot be empty."},
      {emailRequired, "anna", "Enter a valid e-mail address."},
      {emailRequired, "anna@shop.nl", std::nullopt},
      {ZQValidators::email("E-Mail"), "", std::nullopt},
      {ZQValidators::email("E-Mail"), "x", "E-Mail"},
      // A field sent trimmed is judged trimmed.
      {emailRequired, " anna@shop.nl ", "Enter a valid e-mail address."},
      {ZQValidators::trimmed(emailRequired), " anna@shop.nl\t", std::nullopt},
      {ZQValidators::trimmed(emailRequired), "   ", "This field cannot be empty."},
      {length, "12345", "Enter at least 6 characters."},
      {length, "123456", std::nullopt},
      {length, std::string(127, 'a'), std::nullopt},
      {length, std::string(128, 'a'), "Enter at most 127 characters."},
      // Lengths count what users see: six characters of two bytes each.
      {length, "éééééé", std::nullopt},
      {ZQValidators::passwordPolicy(messages.passwordPolicy), "abcdef",
       "Use at least 8 characters with a capital letter, a digit and a symbol."},
  };
  for (const auto& c : cases) EXPECT_EQ(c.validator(c.value), c.message) << c.value;
  EXPECT_EQ(ZQFormMessages::of(*lookupTavrixText("nl")).minLength(6), "Moet minstens 6 tekens zijn");
  EXPECT_EQ(ZQFormMessages::of(*lookupTavrixText("nl")).maxLength(127), "Mag maximaal 127 tekens zijn");
}

// A form of two fields on the headless tree.
class ZQFormTest : public view::testing::LoopTree {
 protected:
  // A different emailKey makes the tree replace the first field instead of updating it; the second
  // field has no key of its own.
  view::ViewPtr form(std::string emailKey = "email") {
    // The input must edit the field's own text controller, since that is where the form reads the
    // value from.
    auto input = [](view::BuildContext&, const ZQFormFieldControl& field) {
      return view::TextInput({.controller = field.text});
    };
    return ZQForm::make({.controller = controller,
                         .child = view::Column({.children = {
                                                    ZQFormInput::make({.key = view::key(emailKey),
                                                                       .name = "email",
                                                                       .label = "E-Mail",
                                                                       .initialValue = "anna",
                                                                       .validator = ZQValidators::email("bad address"),
                                                                       .control = input}),
                                                    ZQFormInput::make({.name = "code",
                                                                       .validator = ZQValidators::minLength(6, "too short"),
                                                                       .control = input}),
                                                }})});
  }
  // Counts inputs in the order shown: 0 is the e-mail field, 1 the code. An index past the end
  // throws.
  std::shared_ptr<view::TextEditingController> textOf(std::size_t i) {
    return shown<view::TextInputView>().at(i)->params.controller;
  }
  // Belongs to the fixture and not to the tree, so it can still be asked after the form has been
  // replaced.
  std::shared_ptr<ZQFormController> controller = std::make_shared<ZQFormController>();
};

TEST_F(ZQFormTest, TheSubmitRunsOnlyWhenEveryValidatorPassesAndShowsWhatFails) {
  show(form());
  int submitted = 0;
  auto submit = [&submitted] { ++submitted; };
  EXPECT_EQ(controller->value("email"), "anna");
  // Both fields refuse: "anna" is no address and the empty code is shorter than six characters.
  EXPECT_FALSE(controller->submit(submit));
  settle();
  EXPECT_EQ(submitted, 0);
  EXPECT_EQ(texts(), (std::vector<std::string>{"E-Mail", "bad address", "too short"}));

  // A refused field is checked again as it is edited.
  textOf(0)->setText("anna@shop.nl");
  settle();
  EXPECT_EQ(texts(), (std::vector<std::string>{"E-Mail", "too short"}));
  textOf(1)->setText("123456");
  // No settle() is needed after the edit, because submit runs the validators on the current text
  // and not on what is shown.
  EXPECT_TRUE(controller->submit(submit));
  EXPECT_EQ(submitted, 1);
  EXPECT_EQ(controller->value("code"), "123456");
  // An unknown name yields no value at all, which differs from the empty string of an empty field.
  EXPECT_EQ(controller->value("missing"), std::nullopt);
}

TEST_F(ZQFormTest, AFieldMadeAnewStartsFromItsInitialValueAndAGoneFieldLeavesTheForm) {
  show(form("first"));
  textOf(0)->setText("typed");
  // The new key discards the field holding "typed", and its successor registers under the same
  // name with "anna".
  show(form("second"));
  EXPECT_EQ(controller->value("email"), "anna");
  show(view::Empty());
  EXPECT_EQ(controller->value("email"), std::nullopt);
  // With no fields left there is nothing to refuse, so an empty form is valid.
  EXPECT_TRUE(controller->validate());
}

}  // namespace
}  // namespace tavrix::forms
