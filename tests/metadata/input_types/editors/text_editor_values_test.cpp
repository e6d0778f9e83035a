// The value rules of the text editors: what they show first, what their
// labels read, and what getValue makes of the typed text.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/json/json_blob.h"
#include "core/json/json_object_v2.h"
#include "core/labels/label_translations.h"
#include "metadata/input_types/editors/zq_text_editor_values.h"
#include "tests/metadata/input_types/editors/editor_field_fixture.h"

namespace tavrix {
namespace {

using testing::editorField;
using testing::described;
using Mode = ZQMetadataInputtypesEditorsTextInputMode;


// Checks what the text editors show for a field and what they make of the text typed into them.
// The first tests cover shared rules for trimming, empty marks and file names; the rest take one
// kind of editor each, from the plain input to the text in two languages. Each case builds a
// field, wraps it in the editor's value class and follows the same round: first text or label out,
// typed text back in. Passing std::nullopt means there is no input, as with a label, and then the
// stored value often has to survive.
TEST(TextEditorRulesTest, TypedTextIsTrimmedAndEmptyMarksAreNone) {
  struct Case {
    const char* typed;
    bool emptyAllowed;
    Value input;      // the plain input's reading
    Value typeAhead;  // the input with suggestions
  };
  // The two readings differ in what counts as empty. The plain input gives none for "null" and
  // "--" whatever the setting; the input with suggestions keeps "null" as a word and turns "--"
  // into an empty text, unless emptyAllowed makes both none. Trimming comes first, so " null " is
  // a mark too, but a mark inside other text, as in "a -- b", is left alone.
  const Case cases[] = {
      {"  hello  ", false, Value("hello"), Value("hello")},
      {"null", false, Value(), Value("null")},
      {"--", false, Value(), Value("")},
      {"", false, Value(), Value("")},
      {"   ", false, Value(), Value("")},
      {"", true, Value(), Value()},
      {" null ", true, Value(), Value()},
      {"--", true, Value(), Value()},
      {"a -- b", false, Value("a -- b"), Value("a -- b")},
  };
  for (const auto& c : cases) {
    // Comparing descriptions keeps none and the empty text apart, and a failing row prints both in
    // readable form.
    EXPECT_EQ(described(ZQTextEditorRules::fromInput(c.typed, c.emptyAllowed)), described(c.input)) << c.typed;
    EXPECT_EQ(described(ZQTextEditorRules::fromTypeAhead(c.typed, c.emptyAllowed)), described(c.typeAhead)) << c.typed;
  }
}

TEST(TextEditorRulesTest, AShopShowsANameWithoutItsKnownExtension) {
  struct Case {
    const char* text;
    ViewType type;
    const char* field;
    const char* label;
  };
  // Three things must hold before an extension goes: a shop or order line view, the field called
  // name, and an extension that is known, in capitals or not. Only the last one is cut, so
  // archive.tar.xml keeps .tar, and .final stays because it is no known extension.
  const Case cases[] = {
      {"flyer.pdf", ViewType::shop, "name", "flyer"},
      {"poster.PNG", ViewType::orderLine, "name", "poster"},
      {"poster.PNG", ViewType::orderLine, "title", "poster.PNG"},
      {"poster.PNG", ViewType::form, "name", "poster.PNG"},
      {"v1.2.final", ViewType::shop, "name", "v1.2.final"},
      {"archive.tar.xml", ViewType::shop, "name", "archive.tar"},
      {"noextension", ViewType::shop, "name", "noextension"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ZQTextEditorRules::transformValue(c.text, c.type, c.field), c.label) << c.text;
  }
}

TEST(TextInputValueTest, TheModeIsTheParameterElseJsonForAJsonObjectElseText) {
  struct Case {
    Value value;
    std::optional<Mode> parameter;
    Mode mode;
  };
  // Looking like JSON is not enough for the JSON mode: "{not json}" has the braces but does not
  // parse, so it stays text. A given parameter outranks the value, even when that is a proper
  // object.
  const Case cases[] = {
      {Value(R"({"a":1})"), std::nullopt, Mode::json},
      {Value(R"({"a":1})"), Mode::text, Mode::text},
      // A list is edited as text: the JSON editor's object would replace it.
      {Value("[1, 2]"), std::nullopt, Mode::text},
      {Value("{not json}"), std::nullopt, Mode::text},
      {Value(), std::nullopt, Mode::text},
      {Value("secret"), Mode::password, Mode::password},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ZQTextInputValue(editorField({.value = c.value}), c.parameter).mode(), c.mode) << c.value.toString();
  }
  // The default value takes no part in the choice.
  EXPECT_EQ(ZQTextInputValue(editorField({.settings = {{"defaultValue", Value(R"({"a":1})")}}})).mode(), Mode::text);
}

// A display placeholder ("--") never enters an input: an empty field's
// input starts empty, so what is typed there is what is stored.
TEST(TextInputValueTest, AFieldShowsItsValueElseTheDefaultElseNothing) {
  const ZQTextInputValue none(editorField());
  EXPECT_EQ(none.firstText(), "");
  EXPECT_EQ(described(none.value(none.firstText())), "none");

  const ZQTextInputValue withDefault(editorField({.settings = {{"defaultValue", Value("abc")}}}));
  EXPECT_EQ(withDefault.firstText(), "abc");
  // An untouched default is read back as a value, so saving the form stores it.
  EXPECT_EQ(described(withDefault.value(withDefault.firstText())), "'abc'");

  const ZQTextInputValue stored(editorField({.value = Value("kept"), .settings = {{"defaultValue", Value("abc")}}}));
  EXPECT_EQ(stored.firstText(), "kept");
  // A JSON-looking value is shown on five lines.
  EXPECT_TRUE(ZQTextInputValue(editorField({.value = Value(R"({"a":1})")}), Mode::text).shownLooksLikeJson());
}

TEST(TextInputValueTest, ThePasswordModeNeverShowsTheStoredValue) {
  const ZQTextInputValue password(editorField({.value = Value("$2a$10$storedhash")}), Mode::password);
  EXPECT_EQ(password.firstText(), "");
  // A password left blank reads as none, not as an empty text, so a blank can be told from a new
  // password.
  EXPECT_EQ(described(password.value(std::string())), "none");
  const ZQTextInputValue disabled(editorField({.value = Value("$2a$10$storedhash"), .disabled = true}), Mode::password);
  // The label shows a fixed mark, which reveals neither the stored text nor its length.
  EXPECT_EQ(disabled.labelText(), "//");
  // A label gives the stored value back, so that saving keeps it.
  EXPECT_EQ(described(disabled.value(std::nullopt)), "'$2a$10$storedhash'");
  // A default is kept out of the password input as well, so it cannot be saved unseen.
  EXPECT_EQ(ZQTextInputValue(editorField({.settings = {{"defaultValue", Value("start")}}}), Mode::password).firstText(),
            "");
}

TEST(TextInputValueTest, TheFourConditionsDrawTheEditorAsALabel) {
  struct Case {
    testing::EditorFieldSpec spec;
    bool textInput;
    bool eMailInput;
  };
  // Each row changes one condition against a field that is free to edit. The e-mail input differs
  // from the others in one row only: it stays editable when the readOnly setting is on.
  const Case cases[] = {
      {{}, false, false},
      {{.disabled = true}, true, true},
      {{.settings = {{"readOnly", Value(true)}}}, true, false},
      {{.recordActive = false}, true, true},
      {{.definitionActive = false}, true, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ZQTextInputValue(editorField(c.spec)).drawnDisabled(), c.textInput);
    EXPECT_EQ(ZQEMailInputValue(editorField(c.spec)).drawnDisabled(), c.eMailInput);
    EXPECT_EQ(ZQTextAreaValue(editorField(c.spec)).drawnDisabled(), c.textInput);
    EXPECT_EQ(ZQFieldSyncGroupValue(editorField(c.spec)).drawnDisabled(), c.textInput);
    EXPECT_EQ(ZQJsonPropertyValue(editorField(c.spec)).drawnDisabled(), c.textInput);
  }
}

TEST(TextInputValueTest, WithoutAnInputALabelGivesTheStoredValueAndAnInputNone) {
  const ZQTextInputValue label(editorField({.value = Value("stored"), .settings = {{"defaultValue", Value("d")}},
                                            .disabled = true}));
  // The default is passed over here, so a label cannot replace the stored text with it on saving.
  EXPECT_EQ(described(label.value(std::nullopt)), "'stored'");
  EXPECT_EQ(label.labelText(), "stored");
  const ZQTextInputValue input(editorField({.value = Value("stored")}));
  // With the same stored text but an enabled editor, a missing input gives none: what the input
  // holds is the only source of the value.
  EXPECT_EQ(described(input.value(std::nullopt)), "none");
  // The label of a shop's file name drops the extension.
  EXPECT_EQ(ZQTextInputValue(editorField({.value = Value("poster.PNG"), .name = "name",
                                          .viewtype = ViewType::orderLine, .disabled = true}))
                .labelText(),
            "poster");
}

TEST(TextInputValueTest, SuggestionsAreOfferedForValuesThatDoNotLookLikeJson) {
  EXPECT_TRUE(ZQTextInputValue(editorField({.value = Value("Amsterdam")})).withSuggestions(true));
  EXPECT_FALSE(ZQTextInputValue(editorField({.value = Value("Amsterdam")})).withSuggestions(false));
  // The default counts here, as it is what the field would show, although it plays no part in
  // choosing the mode. The text "[1]" therefore switches suggestions off.
  EXPECT_FALSE(ZQTextInputValue(editorField({.settings = {{"defaultValue", Value("[1]")}}})).withSuggestions(true));
  // Cleared with suggestions: the empty text, or none with emptyAllowed.
  EXPECT_EQ(described(ZQTextInputValue(editorField()).value(std::string(), true)), "''");
  EXPECT_EQ(described(ZQTextInputValue(editorField({.settings = {{"emptyAllowed", Value(true)}}})).value(std::string(), true)),
            "none");
}

TEST(TextInputValueTest, TheJsonModeStartsFromTheShownObject) {
  EXPECT_EQ(ZQTextInputValue(editorField({.value = Value(R"({"a":1,"b":[2]})")})).jsonStart()->toString(),
            R"({"a":1,"b":[2]})");
  // Only an object can be edited in the JSON mode, so a list and a field without a value both
  // start from an empty object rather than from null.
  EXPECT_EQ(ZQTextInputValue(editorField({.value = Value("[1]")})).jsonStart()->toString(), "{}");
  EXPECT_EQ(ZQTextInputValue(editorField(), Mode::json).jsonStart()->toString(), "{}");
}

TEST(TextInputValueTest, ThePasswordHintSaysWhetherABlankKeepsThePassword) {
  struct Case {
    bool signedIn;
    Value id;
    bool dutch;
    const char* hint;
  };
  // The id tells an existing record from a new one: 12 has a password that a blank keeps, while a
  // missing id and the id 0 both ask for one. Without a signed-in user there is no hint, even for
  // an existing record.
  const Case cases[] = {
      {false, Value(12), false, ""},
      {true, Value(12), false, "Leave blank for current password"},
      {true, Value(12), true, "Laat leeg voor huidig wachtwoord"},
      {true, Value(), false, "Please provide a password"},
      {true, Value(0), true, "Voer een wachtwoord in"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ZQTextInputValue::passwordHint(c.signedIn, c.id, (c.dutch ? appTextNL() : appTextEN())), c.hint);
  }
}

TEST(TextAreaValueTest, JsonIsShownIndentedAndTheLinesComeFromTheSettings) {
  const ZQTextAreaValue json(editorField({.value = Value(R"({"a":1})")}));
  EXPECT_EQ(json.firstText(), "{\n  \"a\": 1\n}");
  // The untouched input gives the indented text, not the stored one.
  EXPECT_EQ(described(json.value(json.firstText())), "'{\n  \"a\": 1\n}'");
  // Five lines is the height without a maxLines setting; with one, the setting decides.
  EXPECT_EQ(json.maxLines(), 5);
  EXPECT_EQ(ZQTextAreaValue(editorField({.settings = {{"maxLines", Value(12)}}})).maxLines(), 12);
  // Without its input (a label, or not built yet) it gives the stored value.
  EXPECT_EQ(described(ZQTextAreaValue(editorField({.value = Value("x")})).value(std::nullopt)), "'x'");
  EXPECT_EQ(described(ZQTextAreaValue(editorField({.value = Value("x"), .disabled = true})).value(std::nullopt)), "'x'");
}

TEST(EMailInputValueTest, TheTextIsReturnedAsTypedAndRedWhileNoAddress) {
  const ZQEMailInputValue empty(editorField());
  EXPECT_EQ(empty.firstText(), "");
  // Typed into the empty field, the address is stored as typed.
  EXPECT_EQ(described(empty.value(empty.firstText() + "noord@winkels.example")), "'noord@winkels.example'");
  EXPECT_FALSE(empty.isValid(std::nullopt));
  EXPECT_FALSE(empty.isValid(std::string("ann@bakery")) && empty.isValid(std::string("ann@")));
  // The red mark is advice only: validity is asked separately, and the value below is given back
  // whatever the answer would be.
  EXPECT_TRUE(empty.isValid(std::string("ann@bakery.test")));
  // Unlike the plain input, this one does not trim, so the spaces around the address are part of
  // the value.
  EXPECT_EQ(described(empty.value(std::string(" ann@bakery.test "))), "' ann@bakery.test '");
}

TEST(FieldSyncGroupValueTest, BlanksGiveNoneAndALabelTheStoredValue) {
  EXPECT_EQ(described(ZQFieldSyncGroupValue(editorField()).value(std::string("   "))), "none");
  EXPECT_EQ(described(ZQFieldSyncGroupValue(editorField({.value = Value("g1"), .disabled = true})).value(std::nullopt)),
            "'g1'");
  // An enabled editor without its input gives none even though g1 is stored; only the label falls
  // back on the record.
  EXPECT_EQ(described(ZQFieldSyncGroupValue(editorField({.value = Value("g1")})).value(std::nullopt)), "none");
}

TEST(JsonPropertyValueTest, JsonTextIsAnObjectAndOtherTextStaysText) {
  const ZQJsonPropertyValue property(editorField());
  EXPECT_EQ(described(property.value(std::string("word"))), "'word'");
  // The spaces around the braces do not stop the text from being read as an object, and the object
  // prints in compact form whatever spacing was typed.
  const Value object = property.value(std::string(R"( {"a": 1} )"));
  ASSERT_TRUE(object.isJsonObject());
  EXPECT_EQ(object.asJsonObject()->toString(), R"({"a":1})");
  // Broken JSON is kept as typed, so a half-finished edit is not lost; the result is then a text,
  // and callers must check the type before using it as an object.
  EXPECT_EQ(described(property.value(std::string("{broken"))), "'{broken'");
  EXPECT_EQ(described(property.value(std::string("--"))), "''");
  EXPECT_EQ(described(ZQJsonPropertyValue(editorField({.settings = {{"emptyAllowed", Value(true)}}})).value(std::string(""))),
            "none");
  // Refresh writes the value back: JSON with indents, else its text.
  EXPECT_EQ(ZQJsonPropertyValue::textOf(object), "{\n  \"a\": 1\n}");
  // A missing value is written as the word null, unlike the first text of the plain input, which
  // starts empty.
  EXPECT_EQ(ZQJsonPropertyValue::textOf(Value()), "null");
  EXPECT_EQ(ZQJsonPropertyValue(editorField({.value = Value(R"({"b":2})")})).firstText(), "{\n  \"b\": 2\n}");
}

TEST(ReadOnlyJsonPropertyValueTest, TheDefaultValueNamesTheShownProperties) {
  struct Case {
    Value value;
    Value names;
    const char* shownText;
  };
  // The default setting does not supply a value here but lists the property names, parted by a
  // semicolon or a comma. With "a;b" the object {"a":1,"b":2,"c":3} is cut down to a and b. A
  // value that is no object, or a field without the setting, shows an empty object.
  const Case cases[] = {
      {Value(R"({"a":1,"b":2,"c":3})"), Value("a;b"), R"({"a":1,"b":2})"},
      {Value(R"({"a":1,"b":2,"c":3})"), Value("a,c"), R"({"a":1,"c":3})"},
      {Value("not an object"), Value("a"), "{}"},
      {Value(R"({"a":1})"), Value(), "{}"},
      {Value(R"({"a":1})"), Value(""), ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ZQReadOnlyJsonPropertyValue(editorField({.value = c.value, .settings = {{"defaultValue", c.names}}}))
                  .itemValue(),
              c.shownText)
        << c.value.toString();
  }
}

TEST(DummyValueTest, EnabledShowsTheValueAndALabelTheShownValue) {
  const ZQDummyValue none(editorField(), false);
  EXPECT_EQ(none.plainText(), "");
  // Only the label shows the placeholder "--"; the enabled editor above shows nothing for the same
  // missing value.
  EXPECT_EQ(ZQDummyValue(editorField({.disabled = true}), false).labelText(), "--");
  const ZQDummyValue withDefault(editorField({.settings = {{"defaultValue", Value("x")}}, .disabled = true}), false);
  EXPECT_EQ(withDefault.labelText(), "x");
  // The default is shown but not given back, so saving does not write it into the record.
  EXPECT_EQ(described(withDefault.value()), "none");
  // Only the error editor greys a label drawn for an inactive record.
  EXPECT_FALSE(ZQDummyValue(editorField({.recordActive = false}), false).labelGreyed());
  EXPECT_TRUE(ZQDummyValue(editorField({.recordActive = false}), true).labelGreyed());
  EXPECT_EQ(described(ZQDummyValue(editorField({.value = Value("Cannot be edited")}), true).value()), "'Cannot be edited'");
}

TEST(DummyValueTest, AShopShowsTheWholeValueOfAField) {
  // Only the text editors leave a known extension out of a shop's name.
  for (const ViewType type : {ViewType::shop, ViewType::orderLine}) {
    // The second argument tells the error editor from the ordinary one. Both are run in both shop
    // views, once enabled and once as a label, so no combination may shorten the name.
    for (const bool error : {false, true}) {
      const ZQDummyValue shown(editorField({.value = Value("flyer.pdf"), .name = "name", .viewtype = type}), error);
      EXPECT_EQ(shown.plainText(), "flyer.pdf");
      const ZQDummyValue label(
          editorField({.value = Value("flyer.pdf"), .name = "name", .viewtype = type, .disabled = true}), error);
      EXPECT_EQ(label.labelText(), "flyer.pdf");
    }
  }
}

TEST(LocaleTextValueTest, TheTextsOfBothLanguagesAreOneObject) {
  // The first text carries both language keys even when nothing is stored, so the editor has a
  // place for each language.
  EXPECT_EQ(ZQLocaleTextValue(editorField()).firstText(), R"({"en_US":"","nl_NL":""})");
  // No text in either language is no value (a new definition's help stays none).
  EXPECT_EQ(described(ZQLocaleTextValue(editorField()).value(std::string(R"({"nl_NL":"","en_US":""})"))), "none");
  const Value edited = ZQLocaleTextValue(editorField()).value(std::string(R"({"nl_NL":"Ja","en_US":"Yes!"})"));
  ASSERT_TRUE(edited.isJsonBlob());
  // The keys come back in the order they were typed, Dutch first, and not in the order of the
  // first text above.
  EXPECT_EQ(edited.asJsonBlob()->toString(), R"({"nl_NL":"Ja","en_US":"Yes!"})");
  // A label returns the stored value unchanged, even one like "x" that is no object with
  // languages.
  EXPECT_EQ(described(ZQLocaleTextValue(editorField({.value = Value("x"), .disabled = true})).value(std::nullopt)), "'x'");
  EXPECT_TRUE(ZQLocaleTextValue(editorField({.disabled = true})).labelValue()->isEmpty());
  // The readOnly setting does not turn this editor into a label, just as with the e-mail input.
  EXPECT_FALSE(ZQLocaleTextValue(editorField({.settings = {{"readOnly", Value(true)}}})).drawnDisabled());
}

}  // namespace
}  // namespace tavrix
