// The option and locale text viewers: the chosen options' labels in the
// current language, with the fall-backs of labels, and texts kept in several
// languages.

#include <gmock/gmock.h>

#include "tests/metadata/input_types/viewers/viewer_test_support.h"

namespace tavrix::testing {
namespace {

constexpr const char* kCombo = "zq-metadata-viewer-combo-box";
constexpr const char* kMulti = "zq-metadata-viewer-multi-combo-box";

// Options a (Alpha / Alfa), b (Beta, inactive) and d (only English, its Dutch "--").
constexpr const char* kOptions = R"({"objects":[
  {"key":"1","value":"a","label":{"en_US":"Alpha","nl_NL":"Alfa"},"active":true,"sortKey":"1"},
  {"key":"2","value":"b","label":{"en_US":"Beta","nl_NL":"Bèta"},"active":false,"sortKey":"2"},
  {"key":"3","value":"d","label":{"en_US":"Delta","nl_NL":"--"},"active":true,"sortKey":"3"},
  {"key":"4","value":"e","label":"Echo <?opt?>plain","active":true,"sortKey":"4"},
  {"key":"5","value":"f","label":{"en_US":"Fox"},"active":true,"sortKey":"5"}]%s})";

std::string options(const std::string& more = "") {
  std::string text = kOptions;
  text.replace(text.find("%s"), 2, more);
  return text;
}

std::string shown(const char* tag, const Value& value, const std::string& settings, bool dutch = false) {
  auto params = viewerParameters(recordWith("choice", Value()), viewerDefinition("choice", settings));
  if (!value.isNull()) params.entity()->setField("choice", value, value.isList() ? std::optional<std::string>("List<String>") : std::nullopt);
  return displayOf(tag, params, displayContext(dutch))->text;
}

TEST(MetadataOptionViewersTest, AComboBoxShowsTheLabelOfTheActiveOptionChosen) {
  EXPECT_EQ(shown(kCombo, Value("a"), options()), "Alpha");
  EXPECT_EQ(shown(kCombo, Value("a"), options(), true), "Alfa");
  // Inactive, or no option at all.
  EXPECT_EQ(shown(kCombo, Value("b"), options()), "--");
  EXPECT_EQ(shown(kCombo, Value("c"), options()), "--");
  // A missing or "--" Dutch text falls back to English; a plain label is
  // the same in both languages, as it stands.
  EXPECT_EQ(shown(kCombo, Value("d"), options(), true), "Delta");
  EXPECT_EQ(shown(kCombo, Value("f"), options(), true), "Fox");
  EXPECT_EQ(shown(kCombo, Value("e"), options(), true), "Echo <?opt?>plain");
  // The multi combo box reads it as an option, whose texts lose their blocks.
  EXPECT_EQ(shown(kMulti, Value::stringList({"e"}), options(), true), "Echo plain");
  // Without options the stored text itself.
  EXPECT_EQ(shown(kCombo, Value("raw"), "{}"), "raw");
  EXPECT_EQ(shown(kCombo, Value(), "{}"), "--");
  EXPECT_EQ(shown(kCombo, Value("a"), R"({"objects":"not a list"})"), "--");
}

TEST(MetadataOptionViewersTest, AComboBoxWithoutAValueShowsItsDefault) {
  // The default read as the value: an active option is shown.
  EXPECT_EQ(shown(kCombo, Value(), options(R"(,"defaultValue":"a")")), "Alpha");
  EXPECT_EQ(shown(kCombo, Value(), options(R"(,"defaultValue":"b")")), "--");
  // A stored "--" stands for the default, shown even when inactive.
  EXPECT_EQ(shown(kCombo, Value("--"), options(R"(,"defaultValue":"b")")), "Beta");
}

TEST(MetadataOptionViewersTest, AMultiComboBoxJoinsTheLabelsOfItsValues) {
  EXPECT_EQ(shown(kMulti, Value::stringList({"a", "c"}), options()), "Alpha, --");
  EXPECT_EQ(shown(kMulti, Value::stringList({"d", "a"}), options(), true), "Delta, Alfa");
  EXPECT_EQ(shown(kMulti, Value::stringList({"b"}), options()), "--");
  EXPECT_EQ(shown(kMulti, Value::stringList({}), options()), "--");
  EXPECT_EQ(shown(kMulti, Value(), options()), "--");
  // The options may be given as the JSON text of their list; an entry that
  // is no option is passed over.
  EXPECT_EQ(shown(kMulti, Value::stringList({"a", "x"}),
                  R"({"objects":"[{\"key\":\"1\",\"value\":\"a\",\"label\":\"A\",\"active\":true,\"sortKey\":\"1\"},{\"value\":\"x\"}]"})"),
            "A, --");
}

TEST(MetadataOptionViewersTest, ALocaleTextShowsTheTextOfTheLanguage) {
  constexpr const char* locale = "zq-metadata-viewer-locale-text-input";
  constexpr const char* area = "zq-metadata-viewer-locale-text-area-input";
  const Value texts(R"({"en_US":"Poster","nl_NL":"Affiche"})");
  for (const char* tag : {locale, area}) {
    EXPECT_EQ(shown(tag, texts, "{}"), "Poster") << tag;
    EXPECT_EQ(shown(tag, texts, "{}", true), "Affiche") << tag;
    // A plain text is the text in every language.
    EXPECT_EQ(shown(tag, Value("Flyer"), "{}"), "Flyer") << tag;
    EXPECT_EQ(shown(tag, Value("Flyer"), "{}", true), "Flyer") << tag;
    EXPECT_EQ(shown(tag, Value("--"), "{}"), "--") << tag;
    EXPECT_EQ(shown(tag, Value(), "{}", true), "--") << tag;
  }
}

}  // namespace
}  // namespace tavrix::testing
