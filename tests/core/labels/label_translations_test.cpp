/*
 * Checks how a label, a JSON object with one text per locale, becomes display text, and how such
 * labels are built from plain text. Reading goes through translationFromJsonString, which picks a
 * locale, drops annotation blocks and turns a double hyphen inside a word into a soft hyphen.
 * Block removal is then checked alone, and the last test compares built labels as exact JSON text.
 */
#include <gtest/gtest.h>

#include "core/json/json_blob.h"
#include "core/json/json_object_v2.h"
#include "core/labels/label_translations.h"

namespace tavrix {
namespace {

const std::string kShy = "\xC2\xAD";

// Parses up front, so the value holds a label object; labels given as text or as a blob have their
// own test.
Value label(std::string_view json) { return Value(JsonObjectV2::fromJsonString(json)); }

TEST(LabelTranslations, FallBackOrderIsAskedLocaleThenDutchThenEnglish) {
  struct Case {
    const char* label;
    // A lone "--" counts as no translation: nl_NL with "Large" and "--" gives "Large", but with
    // "--" in both it comes back as is.
    const char* locale;
    // The soft hyphen case is written as two literals because a hex escape takes in the hex digits
    // after it, and "bee" would join it.
    const char* expected;
  } cases[] = {
      {R"({"en_US":"Large","nl_NL":"Groot"})", "en_US", "Large"},
      {R"({"en_US":"Large","nl_NL":"Groot"})", "nl_NL", "Groot"},
      {R"({"en_US":"Large","nl_NL":"Groot"})", "de_DE", "Groot"},
      {R"({"en_US":"Large","nl_NL":"--"})", "nl_NL", "Large"},
      {R"({"en_US":"--","nl_NL":"--"})", "en_US", "--"},
      {R"({"en_US":"--","nl_NL":"--"})", "nl_NL", "--"},
      {R"({"en":"Large"})", "en_US", "Large"},
      {R"({"nl_NL":"Groot"})", "en_US", "Groot"},
      {R"({"en_US":"A <?opt x?>B"})", "en_US", "A B"},
      {R"({"en_US":"<?a?>x<?b?>y"})", "en_US", "xy"},
      {R"({"en_US":"voor--beeld"})", "en_US", "voor\xC2\xAD" "beeld"},
      {R"({"en_US":"{\"en_US\":\"inner\"}"})", "en_US", "inner"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(translationFromJsonString(label(c.label), c.locale), c.expected) << c.label << " " << c.locale;
  }
}

TEST(LabelTranslations, TextsBlobsAndNothing) {
  // A plain text stands for itself, untouched.
  EXPECT_EQ(translationFromJsonString(Value("A <?x?> B--C"), "en_US"), "A <?x?> B--C");
  // The JSON text of a label is read as the label.
  EXPECT_EQ(translationFromJsonString(Value(R"({"nl_NL":"Groot"})"), "en_US"), "Groot");
  auto blob = JsonBlob::fromMap(Value::map({{"en_US", "Large"}, {"nl_NL", "Groot"}}));
  EXPECT_EQ(translationFromJsonString(Value(blob), "en_US"), "Large");
  EXPECT_EQ(translationFromJsonString(Value(), "en_US"), "");
  // A bare map gives an empty text, although the same entries in a blob give "Large".
  EXPECT_EQ(translationFromJsonString(Value::map({{"en_US", "Large"}}), "en_US"), "");
}

TEST(LabelTranslations, AnnotationBlocksGoWithoutTheTextBetweenThem) {
  struct Case {
    const char* text;
    const char* expected;
  } cases[] = {
      {"a <?x?> b <?y?> c", "a  b  c"},
      {"<?x?>", ""},
      {"a <?x?>", "a "},
      {"no blocks", "no blocks"},
      {"a <?x", "a <?x"},
      // A block ends on its own line.
      {"a <?x\n?> b", "a <?x\n?> b"},
      {"<?x?>one\ntwo<?y?>", "one\ntwo"},
  };
  for (const auto& c : cases) EXPECT_EQ(removePdflibAnnotations(c.text), c.expected) << c.text;
}

TEST(LabelTranslations, BuildingLabels) {
  // A plain text is the label in every language.
  EXPECT_EQ(getLabelString("--"), R"({"en_US":"--","nl_NL":"--"})");
  EXPECT_EQ(getLabelString("Poster"), R"({"en_US":"Poster","nl_NL":"Poster"})");
  EXPECT_EQ(getLabelString(""), R"({"en_US":"","nl_NL":""})");
  EXPECT_EQ(getLabelString(R"({"en_US":"x"})"), R"({"en_US":"x"})");
  // The English text is passed first but Dutch is written first; the comparison is on text, so key
  // order counts.
  EXPECT_EQ(getLabelObject("Large", "Groot")->toString(), R"({"nl_NL":"Groot","en_US":"Large"})");
  EXPECT_EQ(getLabelObjectFromString("X")->toString(), R"({"en_US":"X","nl_NL":"X"})");
  EXPECT_EQ(supportedLocales(), (std::vector<std::string>{"en_US", "nl_NL"}));
}

}  // namespace
}  // namespace tavrix
