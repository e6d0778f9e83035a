// The settings forms without their views: every form's fragment and
// messages for its settings, the normalisation of the settings a form opens
// with, the last touch of the settings it gives back, its fields and its tag.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/json/json_blob.h"
#include "core/json/json_object_v2.h"
#include "core/labels/label_translations.h"
#include "core/types/i_uuid_factory.h"
#include "metadata/forms/zq_metadata_form_lists.h"
#include "metadata/forms/zq_metadata_form_rules.h"
#include "metadata/forms/zq_metadata_form_texts.h"
#include "protocol/messages/tavrix_validation_error.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "ui/components/registry/zq_widget_factory.h"

namespace tavrix {
namespace {

// Runs the rules of the settings forms on JSON texts and compares the results as text, so key
// order and number notation count as much as the values. The helpers look a form up by its input
// type, parse the settings and call one rule each: the fragment, the messages, the normalisation
// on opening or the last touch on giving back. Tables of cases drive those helpers, and a closing
// check makes sure that each registered form has a case. The remaining tests cover tags, the
// fields of a form, the record that carries the settings, and the option lists of the choosing
// forms.
const ZQMetadataFormRules& rules(const std::string& inputType) {
  const auto* r = ZQMetadataFormRules::find(inputType);
  // GoogleTest reports the exception as a failure of the running test, whereas going on with the
  // null result would be undefined behaviour.
  if (!r) throw std::logic_error("no form of " + inputType);
  return *r;
}
// The parse result is dereferenced at once, so the settings must be valid JSON. The parsed object
// is a temporary that lives until the end of the whole expression, long enough for toString().
std::string fragment(const std::string& inputType, const std::string& settings) {
  return rules(inputType).inputValidation(*JsonObjectV2::fromJsonString(settings))->toString();
}
// "path: message" per error.
std::vector<std::string> messages(const std::string& inputType, const std::string& settings, bool dutch = false) {
  std::vector<std::string> out;
  const ZQMetadataFormTexts texts(dutch ? appTextNL() : appTextEN());
  // Before C++23 the parsed settings are gone once the loop starts, so the errors must stand on
  // their own and not refer back to them.
  for (const auto& e : rules(inputType).check(texts, *JsonObjectV2::fromJsonString(settings))) {
    // Checked here so that it holds for every message of every case: these errors name the place
    // in the settings and no place in a schema.
    EXPECT_FALSE(e->schemaPath.has_value());
    out.push_back(e->instancePath.value_or("") + ": " + e->message);
  }
  return out;
}
std::string normalised(const std::string& inputType, const std::string& settings) {
  auto s = JsonObjectV2::fromJsonString(settings);
  // The rule is optional. It works in place on the parsed object, and a form without it gives back
  // the settings as they were parsed.
  if (rules(inputType).normalise) rules(inputType).normalise(*s);
  return s->toString();
}
std::string finished(const std::string& inputType, const std::string& settings) {
  auto s = JsonObjectV2::fromJsonString(settings);
  // Optional as well, and also in place. It runs on what a form has read, while normalise runs on
  // what a form opens with.
  if (rules(inputType).finish) rules(inputType).finish(*s);
  return s->toString();
}

struct Case {
  std::string inputType;
  // Settings as stored, often incomplete or contradictory on purpose. A flag counts only as a JSON
  // boolean: emptyAllowed given as the text "true" does not let null into the type.
  std::string settings;
  // The exact text of the fragment, keys in the order in which the form writes them. That order
  // differs between forms: ComboBox puts its default last, MultiComboBox puts it before
  // additionalProperties.
  std::string fragment;
  // Expected errors in the order they are reported: the lower bound against the upper one first,
  // then the default against the lower and the upper bound. Left out, it means that the settings
  // must give no message.
  std::vector<std::string> messages{};
};

// The fragment and the messages are worked out apart from each other. An e-mail default of "not an
// address" goes into the fragment without a message, and a WorkflowSelect without a choice gives
// two messages while its fragment stays the same. Both are therefore compared for each case.
TEST(MetadataFormRulesTest, EveryFormDerivesItsFragmentAndMessagesFromItsSettings) {
  // For integers the maximum is written only when it lies above the minimum, and two zero bounds
  // are both left out. Minimum 10 with maximum 5 gives a fragment with minimum 10 alone, yet the
  // messages still measure default 7 against both. Texts differ: lengths 10 and 5 are both
  // written. The message for a maximum length names the first length that is too long, so 10 reads
  // "shorter than 11". An empty default text is not measured, so minimum length 4 gives no message
  // for it.
  const std::vector<Case> cases{
      // Integers and their family: a bound of 0 is no bound.
      {"IntegerInput", "{}", R"({"type":"integer","default":0,"additionalProperties":false})"},
      {"IntegerInput", R"({"minimumValue":5,"maximumValue":0,"exclusiveMinimumValue":false,"exclusiveMaximumValue":false,"defaultValue":0})",
       R"({"type":"integer","minimum":5,"exclusiveMinimum":false,"default":0,"additionalProperties":false})",
       {"/defaultValue: Enter a number larger than 5"}},
      {"IntegerInput", R"({"minimumValue":0,"maximumValue":0,"defaultValue":-40,"emptyAllowed":true})",
       R"({"type":["integer","null"],"default":-40,"additionalProperties":false})"},
      {"IntegerInput", R"({"minimumValue":0,"maximumValue":10,"defaultValue":-3})",
       R"({"type":"integer","minimum":0,"exclusiveMinimum":null,"maximum":10,"exclusiveMaximum":null,"default":-3,"additionalProperties":false})"},
      {"IntegerInput", R"({"minimumValue":10,"maximumValue":5,"defaultValue":7})",
       R"({"type":"integer","minimum":10,"exclusiveMinimum":null,"default":7,"additionalProperties":false})",
       {"/minimumValue: Enter a number smaller than 5", "/defaultValue: Enter a number larger than 10",
        "/defaultValue: Enter a number smaller than 5"}},
      {"IntegerInput", R"({"minimumValue":3,"exclusiveMinimumValue":true,"defaultValue":3})",
       R"({"type":"integer","minimum":3,"exclusiveMinimum":true,"default":3,"additionalProperties":false})",
       {"/defaultValue: Enter a number larger than 3"}},
      {"IntegerInput", R"({"minimumValue":3,"exclusiveMinimumValue":false,"defaultValue":3})",
       R"({"type":"integer","minimum":3,"exclusiveMinimum":false,"default":3,"additionalProperties":false})"},
      {"IntegerInput", R"({"minimumValue":1,"maximumValue":9,"exclusiveMaximumValue":true,"defaultValue":9})",
       R"({"type":"integer","minimum":1,"exclusiveMinimum":null,"maximum":9,"exclusiveMaximum":true,"default":9,"additionalProperties":false})",
       {"/defaultValue: Enter a number smaller than 9"}},
      // A text that is no number, and a real whose text is no whole number, count as 0.
      {"IntegerInput", R"({"defaultValue":"abc","minimumValue":12.5,"maximumValue":12.0})",
       R"({"type":"integer","default":0,"additionalProperties":false})"},
      {"ShopItemOrderButton", R"({"minimumValue":5,"maximumValue":0})",
       R"({"type":"integer","minimum":5,"exclusiveMinimum":null,"default":0,"additionalProperties":false})",
       {"/defaultValue: Enter a number larger than 5"}},
      {"ShopUserItemOrderButton", "{}", R"({"type":"integer","default":0,"additionalProperties":false})"},
      {"ShopOrderAmountLimitInput", R"({"maximumValue":3,"defaultValue":4})",
       R"({"type":"integer","minimum":0,"exclusiveMinimum":null,"maximum":3,"exclusiveMaximum":null,"default":4,"additionalProperties":false})",
       {"/defaultValue: Enter a number smaller than 3"}},
      // Reals: the bounds of the messages are written with a decimal.
      {"FloatInput", "{}", R"({"type":"number","default":0.0,"additionalProperties":false})"},
      {"FloatInput", R"({"minimumValue":5.0,"maximumValue":0.0,"defaultValue":10.0})",
       R"({"type":"number","minimum":5.0,"exclusiveMinimum":null,"default":10.0,"additionalProperties":false})",
       {"/defaultValue: Enter a number smaller than 0.0"}},
      {"CurrencyInput", R"({"minimumValue":2.5,"maximumValue":9.5,"defaultValue":1,"emptyAllowed":true})",
       R"({"type":["number","null"],"minimum":2.5,"exclusiveMinimum":null,"maximum":9.5,"exclusiveMaximum":null,"default":1.0,"additionalProperties":false})",
       {"/defaultValue: Enter a number larger than 2.5"}},
      {"CurrencyInput", R"({"minimumValue":0.0,"maximumValue":0.0,"defaultValue":-1.0})",
       R"({"type":"number","default":-1.0,"additionalProperties":false})"},
      // Texts.
      {"TextInput", "{}", R"({"anyOf":[{"type":"string"}]})"},
      {"TextInput", R"({"emptyAllowed":true,"minimumLength":2,"maximumLength":10,"pattern":"^[0-9]+$"})",
       R"({"anyOf":[{"type":"null"},{"type":"string","maxLength":0},{"type":"string","pattern":"^[0-9]+$","minLength":2,"maxLength":10}]})"},
      {"TextInput", R"({"minimumLength":3,"maximumLength":0,"defaultValue":"ab"})",
       R"({"anyOf":[{"type":"string","minLength":3}]})", {"/defaultValue: Enter a text of minimal 3 characters"}},
      {"TextArea", R"({"maximumLength":10,"pattern":"","emptyAllowed":"true"})",
       R"({"anyOf":[{"type":"string","minLength":0,"maxLength":10}]})"},
      {"TextInput", R"({"maximumLength":10,"defaultValue":"twelve chars"})",
       R"({"anyOf":[{"type":"string","minLength":0,"maxLength":10}]})",
       {"/defaultValue: Enter a text shorter than 11 characters"}},
      {"TextArea", R"({"minimumLength":10,"maximumLength":5,"defaultValue":"seven c"})",
       R"({"anyOf":[{"type":"string","minLength":10,"maxLength":5}]})",
       {"/minimumLength: Enter a number smaller than 5", "/defaultValue: Enter a text of minimal 10 characters",
        "/defaultValue: Enter a text shorter than 6 characters"}},
      {"TextInput", R"({"minimumLength":4,"maximumLength":5,"defaultValue":"","pattern":null})",
       R"({"anyOf":[{"type":"string","minLength":4,"maxLength":5}]})"},
      // E-mail and JSON.
      {"EMailInput", "{}", R"({"type":"string","format":"email","minLength":6,"maxLength":127,"additionalProperties":false})"},
      {"EMailInput", R"({"defaultValue":"","emptyAllowed":true})",
       R"({"type":["string","null"],"format":"email","minLength":6,"maxLength":127,"additionalProperties":false})"},
      {"EMailInput", R"({"defaultValue":"not an address","emptyAllowed":"true"})",
       R"({"type":"string","default":"not an address","format":"email","minLength":6,"maxLength":127,"additionalProperties":false})"},
      {"JsonProperty", R"({"defaultValue":{"a":1},"query":"a"})", R"({"type":"object","additionalProperties":true})"},
      {"ReadOnlyJsonProperty", R"({"defaultValue":"x"})", R"({"type":"string","additionalProperties":false})"},
      // Choices.
      {"ComboBox", "{}", R"({"type":"string","additionalProperties":false})"},
      {"ComboBox", R"({"defaultValue":"","emptyAllowed":"true"})", R"({"type":"string","additionalProperties":false})"},
      {"ComboBox", R"({"defaultValue":"a","emptyAllowed":true})",
       R"({"type":["string","null"],"additionalProperties":false,"default":"a"})"},
      {"MultiComboBox", "{}",
       R"({"type":"array","items":{"type":"string"},"uniqueItems":true,"default":null,"additionalProperties":false})"},
      {"MultiComboBox", R"({"defaultValue":["a","b"],"emptyAllowed":true})",
       R"({"type":["array","null"],"items":{"type":"string"},"uniqueItems":true,"default":["a","b"],"additionalProperties":false})"},
      {"StockItem", "{}", R"({"type":"object","additionalProperties":true})"},
      {"StockItem", R"({"defaultValue":"box","emptyAllowed":true})",
       R"({"type":["object","null"],"additionalProperties":true,"default":"box"})"},
      {"CheckBox", "{}", R"({"type":"boolean","default":null,"additionalProperties":false})"},
      {"LockedByApprovalCheckBox", R"({"defaultValue":true})", R"({"type":"boolean","default":true,"additionalProperties":false})"},
      {"IntegerCheckBox", R"({"defaultValue":1})", R"({"type":"integer","default":1,"additionalProperties":false})"},
      // Workflows.
      {"WorkflowSelect", "{}", R"({"type":"string","additionalProperties":false})",
       {"/defaultValue: Select something first", "/script: Enter something first"}},
      {"WorkflowSelect", R"({"defaultValue":"--","script":"  "})", R"({"type":"string","additionalProperties":false})",
       {"/defaultValue: Select something first", "/script: Enter something first"}},
      {"WorkflowSelect", R"({"defaultValue":"ScriptRunner","script":"a.js"})", R"({"type":"string","additionalProperties":false})"},
      // Dates and links.
      {"DateInput", "{}", R"({"type":"integer","default":null,"additionalProperties":false,"minimum":1})"},
      {"DateTimeInput", R"({"defaultValue":0,"emptyAllowed":false})",
       R"({"type":"integer","default":0,"additionalProperties":false,"minimum":1})"},
      {"DateInput", R"({"defaultValue":0,"emptyAllowed":true})", R"({"type":["integer","null"],"default":0,"additionalProperties":false})"},
      {"DateTimeInput", R"({"emptyAllowed":"true"})", R"({"type":"integer","default":null,"additionalProperties":false,"minimum":1})"},
      {"FileLink", "{}", R"({"type":"integer","default":null,"additionalProperties":false})"},
      {"FileLink", R"({"defaultValue":-1,"downloadAllowed":true,"useAsItemThumbnail":true})",
       R"({"type":"integer","default":-1,"additionalProperties":false})"},
      {"FolderLink", R"({"defaultValue":-1,"emptyAllowed":true})", R"({"type":["integer","null"],"default":-1,"additionalProperties":false})"},
      {"PdflibBlocksTemplateLink", R"({"defaultValue":null})", R"({"type":"integer","default":null,"additionalProperties":false})"},
      {"DnaLink", R"({"emptyAllowed":"true"})", R"({"type":"integer","default":null,"additionalProperties":false})"},
      {"DnaLinks", "{}", R"({"type":"array","items":{"type":"integer"},"uniqueItems":true,"default":null,"additionalProperties":false})"},
      {"DnaLinks", R"({"defaultValue":[],"emptyAllowed":true})",
       R"({"type":["array","null"],"items":{"type":"integer"},"uniqueItems":true,"default":[],"additionalProperties":false})"},
      // Fixed fragments.
      {"ParallelReviewers", R"({"requiredReviewers":3})", R"({"type":"array","items":{"type":"integer"},"additionalProperties":false})"},
      {"FieldSyncGroup", R"({"fields":["a"]})", R"({"anyOf":[{"type":"null"},{"type":"string"}]})"},
      {"ProductionTypeGroup", "{}", R"({"anyOf":[{"type":"null"},{"type":"string"}]})"},
      {"BrandList", R"({"x":1})", R"({"type":"object","additionalProperties":true})"},
      {"Dummy", "{}", R"({"type":["string","null"],"additionalProperties":false})"},
      {"LocaleTextInput", "{}", R"({"type":"object","additionalProperties":true})"},
      {"LocaleTextAreaInput", "{}", R"({"type":"object","additionalProperties":true})"},
      {"PdflibBlocksFieldMapping", "{}", R"({"type":"object","additionalProperties":true})"},
      {"ShopTrunkOrderButton", "{}", R"({"type":["integer","null"],"additionalProperties":false})"},
      {"StockItemViewer", R"({"value":"stock"})", R"({"type":["string","null"]})"},
      {"UserLink", "{}", R"({"type":["string","null"],"additionalProperties":false})"},
  };
  // Collects the input types that had a case, to be held against the full list after the loop.
  std::vector<std::string> covered;
  for (const auto& c : cases) {
    // Names the case in a failure, since the two checks below are shared by the whole table. They
    // do not stop the test, so one run shows each case that differs.
    SCOPED_TRACE(c.inputType + " " + c.settings);
    EXPECT_EQ(fragment(c.inputType, c.settings), c.fragment);
    EXPECT_EQ(messages(c.inputType, c.settings), c.messages);
    covered.push_back(c.inputType);
  }
  // Keeps the table complete: a form added to all() without a case fails here under its input
  // type.
  for (const auto& r : ZQMetadataFormRules::all()) {
    EXPECT_NE(std::find(covered.begin(), covered.end(), r.inputType), covered.end()) << r.inputType;
  }
}

TEST(MetadataFormRulesTest, MessagesFollowTheLanguageOfTheTexts) {
  // The same settings as in the English table. The paths and the order stay as they are, and only
  // the sentences change. 10 is above 5, and 7 is below 10 and above 5, so all three messages
  // appear.
  EXPECT_EQ(messages("IntegerInput", R"({"minimumValue":10,"maximumValue":5,"defaultValue":7})", true),
            (std::vector<std::string>{"/minimumValue: Voer een waarde in kleiner dan 5",
                                      "/defaultValue: Voer een waarde in groter dan 10",
                                      "/defaultValue: Voer een waarde in kleiner dan 5"}));
  // The default has 2 characters, under the minimum of 3 and over the maximum of 1. As in English,
  // the last message names the maximum plus one.
  EXPECT_EQ(messages("TextInput", R"({"minimumLength":3,"defaultValue":"ab","maximumLength":1})", true),
            (std::vector<std::string>{"/minimumLength: Voer een waarde in kleiner dan 1",
                                      "/defaultValue: Voer een tekst van minimaal 3 tekens in",
                                      "/defaultValue: Voer een tekst korter dan 2 tekens in"}));
  EXPECT_EQ(messages("WorkflowSelect", "{}", true),
            (std::vector<std::string>{"/defaultValue: Selecteer eerst iets", "/script: Eerst iets invullen"}));
}

TEST(MetadataFormRulesTest, BoundsStoredAsTextOpenAsNumbers) {
  struct N {
    // The settings before and after normalising. Both are compared as text, so 0 and 0.0 are
    // different results.
    std::string inputType, stored, opened;
  };
  // Only bounds stored as text are converted; a bound that is already a number or a boolean stays,
  // even 12.5 for an integer. Text that does not parse becomes zero: "12.5" for an integer, or
  // "2,5" for a real, where the comma is no decimal sign. Reals get 0.0 and integers 0. Other
  // settings are left alone, so the default "7" and the pattern "7" remain texts, and DateInput
  // changes nothing.
  const std::vector<N> cases{
      {"IntegerInput", R"({"minimumValue":"","maximumValue":"25","defaultValue":"7"})",
       R"({"minimumValue":0,"maximumValue":25,"defaultValue":"7"})"},
      {"IntegerInput", R"({"minimumValue":"12.5","maximumValue":"-3"})", R"({"minimumValue":0,"maximumValue":-3})"},
      {"IntegerInput", R"({"minimumValue":12.5,"maximumValue":true})", R"({"minimumValue":12.5,"maximumValue":true})"},
      {"ShopItemOrderButton", R"({"minimumValue":"4"})", R"({"minimumValue":4})"},
      {"ShopOrderAmountLimitInput", R"({"maximumValue":"x"})", R"({"maximumValue":0})"},
      {"FloatInput", R"({"minimumValue":"2,5","maximumValue":"2.5"})", R"({"minimumValue":0.0,"maximumValue":2.5})"},
      {"CurrencyInput", R"({"minimumValue":""})", R"({"minimumValue":0.0})"},
      {"TextInput", R"({"minimumLength":"","maximumLength":"12","pattern":"7"})",
       R"({"minimumLength":0,"maximumLength":12,"pattern":"7"})"},
      {"TextArea", R"({"minimumLength":"abc","maximumLength":5})", R"({"minimumLength":0,"maximumLength":5})"},
      {"DateInput", R"({"defaultValue":"5"})", R"({"defaultValue":"5"})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.inputType + " " + c.stored);
    EXPECT_EQ(normalised(c.inputType, c.stored), c.opened);
  }
}

TEST(MetadataFormRulesTest, SettingsGivenBackGetTheirFormsLastTouch) {
  struct F {
    // What the form has read, and what it hands back after the last touch.
    std::string inputType, read, given;
  };
  // The workflow's name is trimmed, the script is not: "  ScriptRunner " loses its spaces, while a
  // script of two spaces is still appended and gives "Flow,  ". Only a really empty script adds no
  // comma, and an empty default stays empty whatever the script says. For JsonProperty an array
  // text or a text that does not parse remains a text, while "{}" becomes an empty object.
  // IntegerInput keeps " 3" with its space.
  const std::vector<F> cases{
      // The workflow's default carries the script behind a comma.
      {"WorkflowSelect", R"({"defaultValue":"  ScriptRunner ","script":"Examples/scripts/example.js"})",
       R"({"defaultValue":"ScriptRunner,Examples/scripts/example.js","script":"Examples/scripts/example.js"})"},
      {"WorkflowSelect", R"({"defaultValue":" Flow","script":""})", R"({"defaultValue":"Flow","script":""})"},
      {"WorkflowSelect", R"({"defaultValue":"Flow","script":"  "})", R"({"defaultValue":"Flow,  ","script":"  "})"},
      {"WorkflowSelect", R"({"defaultValue":"","script":"s.js"})", R"({"defaultValue":"","script":"s.js"})"},
      // A JSON property's default typed as the text of an object is that object.
      {"JsonProperty", R"({"defaultValue":"{\"a\":{\"b\":2}}","query":"a/b"})", R"({"defaultValue":{"a":{"b":2}},"query":"a/b"})"},
      {"JsonProperty", R"({"defaultValue":"[1,2]"})", R"({"defaultValue":"[1,2]"})"},
      {"JsonProperty", R"({"defaultValue":"{not json"})", R"({"defaultValue":"{not json"})"},
      {"JsonProperty", R"({"defaultValue":""})", R"({"defaultValue":""})"},
      {"JsonProperty", R"({"defaultValue":"{}"})", R"({"defaultValue":{}})"},
      {"IntegerInput", R"({"defaultValue":" 3"})", R"({"defaultValue":" 3"})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.inputType + " " + c.read);
    EXPECT_EQ(finished(c.inputType, c.read), c.given);
  }
}

TEST(MetadataFormRulesTest, EachFormHasItsTagAndItsKind) {
  const auto known = ZQWidgetFactory::knownTags();
  std::vector<std::string> formTags;
  for (auto tag : known) {
    // The factory also knows tags of other widgets, so the prefix picks out those of the settings
    // forms.
    if (tag.starts_with("zq-metadata-form-")) formTags.emplace_back(tag);
  }
  // A fixed count, to be raised together with the list when a form is added. It stops the test,
  // because the comparisons below mean little with a form missing.
  ASSERT_EQ(ZQMetadataFormRules::all().size(), 36u);
  std::vector<std::string> tags;
  for (const auto& r : ZQMetadataFormRules::all()) tags.push_back(r.tag());
  // Compares two vectors, so the order counts too: the rules must stand in the same order as the
  // tags known to the factory.
  EXPECT_EQ(tags, formTags);
  // Each capital starts a new word in the tag, which is why EMail becomes e-mail and not email.
  // The class name keeps the input type as it is.
  EXPECT_EQ(rules("EMailInput").tag(), "zq-metadata-form-e-mail-input");
  EXPECT_EQ(rules("EMailInput").className, "ZQMetadataFormEMailInput");

  std::vector<std::string> validating;
  for (const auto& r : ZQMetadataFormRules::all()) {
    if (r.validating) validating.push_back(r.inputType);
  }
  // In the order of all(). Each form that gives a message in the table of cases is in this list.
  // EMailInput is not, which fits its accepting any default without a message.
  EXPECT_EQ(validating, (std::vector<std::string>{"CurrencyInput", "FloatInput", "IntegerInput", "JsonProperty",
                                                  "ShopItemOrderButton", "ShopOrderAmountLimitInput",
                                                  "ShopUserItemOrderButton", "TextArea", "TextInput", "WorkflowSelect"}));
  // An input type without a settings form gives null, the result that rules() turns into an
  // exception.
  EXPECT_EQ(ZQMetadataFormRules::find("ShopMetadataFieldComboBox"), nullptr);
}

TEST(MetadataFormRulesTest, SettingsFieldsBecomeUnsavedDefinitionsOfTheCustomer) {
  auto fields = rules("IntegerInput").definitions(7);
  std::vector<std::string> shown;
  // The sort key is dereferenced unchecked, so each definition must have one.
  for (const auto& d : fields) shown.push_back(*d->sortKey + " " + d->name + " " + d->inputType + " " + d->valueType);
  // The sort keys fix the order on the form but need not follow on: this one goes from Z07 to Z09.
  EXPECT_EQ(shown, (std::vector<std::string>{"Z01 defaultValue IntegerInput int", "Z02 minimumValue IntegerInput int",
                                             "Z03 maximumValue IntegerInput int", "Z04 exclusiveMinimumValue CheckBox bool",
                                             "Z05 exclusiveMaximumValue CheckBox bool", "Z06 emptyAllowed CheckBox bool",
                                             "Z07 readOnly CheckBox bool", "Z09 withSteppers CheckBox bool"}));
  const auto& first = *fields.front();
  // An id that is not set and an id of 0 both count as unsaved.
  EXPECT_EQ(first.id.value_or(0), 0);
  EXPECT_EQ(first.customerId, 7);
  // Label and settings are turned back into JSON text, so that one comparison covers the keys,
  // their order and the values.
  EXPECT_EQ(JsonObjectV2::fromMap(Value(first.label->toMap()))->toString(),
            R"({"nl_NL":"Standaard waarde","en_US":"Default value"})");
  // The field for the default has wide bounds of its own, written as reals although the field
  // holds an integer. They are separate from the bounds the user types into the two fields after
  // it.
  EXPECT_EQ(JsonObjectV2::fromMap(Value(first.settings->toMap()))->toString(),
            R"({"minimumValue":-9999999.0,"maximumValue":9999999.0})");

  auto currency = rules("CurrencyInput").definitions(7);
  // Only the default is edited as a currency; the lower bound beside it is a plain real.
  EXPECT_EQ(currency[0]->inputType + " " + currency[1]->inputType, "CurrencyInput FloatInput");
  auto floats = rules("FloatInput").definitions(7);
  EXPECT_EQ(*floats.back()->sortKey + " " + floats.back()->name, "Z10 roundToHalves");

  // The choice list's default offers the options being defined.
  auto combo = rules("ComboBox").definitions(7, JsonObjectV2::fromJsonString(R"({"objects":[{"value":"a"}]})").get());
  // The options were passed as a raw pointer into a temporary that is gone by now, so
  // definitions() must have taken over their content instead of keeping the pointer.
  EXPECT_EQ(JsonObjectV2::fromMap(Value(combo[0]->settings->toMap()))->toString(), R"({"objects":[{"value":"a"}]})");
  auto reviewers = rules("ParallelReviewers").definitions(7);
  EXPECT_EQ(JsonObjectV2::fromMap(Value(reviewers[0]->settings->toMap()))->toString(), R"({"minimumValue":1})");
  auto workflow = rules("WorkflowSelect").definitions(7);
  // Index 3 has sort key Z05, so a position in the list cannot be worked out from the sort key.
  EXPECT_EQ(*workflow[3]->sortKey + " " + workflow[3]->name, "Z05 script");
}

TEST(MetadataFormRulesTest, TheDummyRecordCarriesEverySettingAndGivesItBack) {
  // One key that no form knows and one list are among the settings, to show that the way through
  // the record drops neither.
  auto settings = JsonObjectV2::fromJsonString(R"({"defaultValue":4,"emptyAllowed":true,"unknown":"kept","list":[1,2]})");
  auto record = metadataFormRecordOf(*settings);
  // Compared as text, so the settings must also come back in their old order.
  EXPECT_EQ(metadataFormSettingsOf(*record)->toString(), settings->toString());
}

// Numbered ids, so that the options can be told apart.
class CountingUuids final : public IUuidFactory {
 public:
  // Counts up before use, so the first id is u1. The expected texts in the tests depend on how
  // many ids each call takes and in which order.
  std::string newUuid() const override { return "u" + std::to_string(++n_); }

 private:
  // Mutable because the interface declares newUuid() const.
  mutable int n_ = 0;
};

TEST(MetadataFormOptionsTest, OptionsAreAddedWithTheNextSortKeyAndRemovedByIdentity) {
  CountingUuids uuids;
  // The list starts with a plain text, which is no option. The first add leaves it out, as the
  // expected list below shows.
  auto settings = JsonObjectV2::fromJsonString(R"({"defaultValue":"a","objects":["not an option"]})");
  ZQMetadataFormOptions::add(*settings, uuids);
  ZQMetadataFormOptions::add(*settings, uuids);
  // Each add takes two ids, first for id and then for key, so the second option has u3 and u4. The
  // sort key starts at 000.
  EXPECT_EQ(settings->toString(),
            R"({"defaultValue":"a","objects":[{"active":true,"sortKey":"000","id":"u1","key":"u2","value":""},)"
            R"({"active":true,"sortKey":"001","id":"u3","key":"u4","value":""}]})");
  ZQMetadataFormOptions::add(*settings, uuids);
  // Remove the second, add one: it takes the third's sort key.
  auto second = ZQMetadataFormOptions::of(*settings)[1];
  // The last argument names the property that serves as identity, here key.
  ZQMetadataFormOptions::remove(*settings, *second, "key");
  auto added = ZQMetadataFormOptions::add(*settings, uuids);
  // The new sort key follows from the number of options left, not from the highest key in use.
  // After the removal 000 and 002 remain, two options, so the new one gets 002 as well.
  EXPECT_EQ(added->getString("sortKey"), "002");
  EXPECT_EQ(ZQMetadataFormOptions::of(*settings).size(), 3u);
  // Padded with zeros to three digits; larger numbers are written out in full and not cut.
  EXPECT_EQ(ZQMetadataFormOptions::sortKey(999), "999");
  EXPECT_EQ(ZQMetadataFormOptions::sortKey(1000), "1000");

  // Two options of one identity go together.
  auto twins = JsonObjectV2::fromJsonString(R"({"objects":[{"id":"x","key":"a"},{"id":"x","key":"b"},{"id":"y","key":"a"}]})");
  // With key as identity the first and the third option go, both having key a, although their ids
  // differ. The second stays although it shares its id with the first.
  ZQMetadataFormOptions::remove(*twins, *ZQMetadataFormOptions::of(*twins)[0], "key");
  EXPECT_EQ(twins->toString(), R"({"objects":[{"id":"x","key":"b"}]})");
  ZQMetadataFormOptions::remove(*twins, *ZQMetadataFormOptions::of(*twins)[0], "id");
  // Removing the last option leaves an empty list in place, and the objects setting itself stays.
  EXPECT_EQ(twins->toString(), R"({"objects":[]})");
}

TEST(MetadataFormOptionsTest, OpeningGivesOptionsTheirIdentityAndTheyAreShownBySortKeyAndLabel) {
  CountingUuids uuids;
  auto settings = JsonObjectV2::fromJsonString(
      R"({"objects":[{"key":"","value":"b","sortKey":"1","label":{"nl_NL":"Zeta","en_US":"Alpha"}},)"
      R"({"value":"a","sortKey":"1","label":{"nl_NL":"Beta","en_US":"Omega"}},{"key":"kept","sortKey":"0"},7]})");
  // Fills only the property it is given and only where that is missing or empty. The ids are
  // handed out in list order.
  ZQMetadataFormOptions::identify(*settings, "key", uuids);
  auto options = ZQMetadataFormOptions::of(*settings);
  // The number 7 at the end of the list is no option and is passed over.
  ASSERT_EQ(options.size(), 3u);
  // An empty key counts as missing, just like the absent one of the second option.
  EXPECT_EQ(options[0]->getString("key"), "u1");
  EXPECT_EQ(options[1]->getString("key"), "u2");
  // An identity that is already there must survive opening, or references to the option would no
  // longer match.
  EXPECT_EQ(options[2]->getString("key"), "kept");
  EXPECT_FALSE(options[0]->containsKey("id"));

  auto order = [&](const std::string& locale) {
    std::string out;
    // Sorting works on a list of its own for each language; the options keep their stored order
    // for the second call.
    for (const auto& o : ZQMetadataFormOptions::sorted(options, locale)) out += o->getString("key") + " ";
    return out;
  };
  // Sort key 0 puts the kept option first. The other two share sort key 1, so the Dutch labels
  // decide: Beta (u2) comes before Zeta (u1).
  EXPECT_EQ(order("nl_NL"), "kept u2 u1 ");
  // In English the same tie turns round, with Alpha (u1) before Omega (u2).
  EXPECT_EQ(order("en_US"), "kept u1 u2 ");
}

}  // namespace
}  // namespace tavrix
