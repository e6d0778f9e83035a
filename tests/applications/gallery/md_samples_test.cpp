/*
 * Compares the sample settings of the gallery's metadata pages with exact JSON text, so that the
 * order of the entries counts as much as their values. It then changes some samples in place and
 * checks that samples made by other calls are not touched. A table runs the value readers over
 * settings reports, among them empty ones and ones with a null, and compares the JSON of what they
 * return. The last test follows the brand list from its typed form through its settings to the
 * value read back from them. The functions under test are static and the tests share no fixture,
 * so their order does not matter.
 */
#include "applications/gallery/pages/zq_test_md_samples.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/json/json_blob.h"
#include "core/json/json_text.h"
#include "protocol/messages/brand_list_items.h"

namespace tavrix {
namespace {

using S = ZQTestMdSamples;

TEST(MdSamplesTest, SettingsHoldTheirEntriesInOrder) {
  struct Case {
    const char* what;
    JsonObjectPtr settings;
    const char* json;
  };
  // In the combo row the argument ends up only as "defaultValue": the option "houten_planken"
  // itself keeps "selected" false. A change that marks the chosen option would have to change this
  // text too.
  const Case cases[] = {
      {"link", S::linkSettings(), R"({"defaultValue":null,"emptyAllowed":false,"useAsItemThumbnail":false})"},
      {"workflow", S::workflowSettings(), R"({"defaultValue":"ScriptRunner","script":"Examples/scripts/example.js"})"},
      {"reviewers", S::reviewersSettings(), R"({"requiredReviewers":1})"},
      {"json", S::jsonSettings(), R"({"query":"test;name","defaultValue":{"test":123,"name":"one","two":"three"}})"},
      {"stock viewer", S::stockItemViewerSettings(), R"({"value":"dozijn"})"},
      {"combo", S::choiceSettings("houten_planken"),
       R"({"batchEditable":true,"emptyAllowed":false,"defaultValue":"houten_planken","objects":[)"
       R"({"sortKey":"0","active":true,"label":{"en_US":null,"nl_NL":"Brobankratten"},"value":"brobankratten","selected":false,"key":""},)"
       R"({"sortKey":"1","active":true,"label":{"en_US":null,"nl_NL":"Brobankratten met inlay"},"value":"brobankratten_met_inlay","selected":false,"key":""},)"
       R"({"sortKey":"2","active":true,"label":{"en_US":null,"nl_NL":"Houten planken"},"value":"houten_planken","selected":false,"key":""},)"
       R"({"sortKey":"3","active":true,"label":{"en_US":null,"nl_NL":"n.v.t."},"value":"n_v_t","selected":false,"key":""}]})"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.settings->toString(), c.json) << c.what;

  const auto stock = S::stockItemSettings();
  EXPECT_EQ(stock->keys(), (std::vector<std::string>{"value", "objects", "emptyAllowed", "defaultValue", "readOnly",
                                                      "withSteppers", "batchEditable"}));
  // One packing is compared whole, the second of the three. Its missing English label is an empty
  // text, where the options of the combo row have null.
  const auto packings = stock->getObjects("objects");
  ASSERT_EQ(packings.size(), 3u);
  EXPECT_EQ(packings[1]->toString(),
            R"({"active":true,"key":"","value":"doos","label":{"nl_NL":"Doos","en_US":""},"sortKey":"001",)"
            R"("selected":false,"id":"3ae1e181-01ab-11ec-9ebd-05f4a87035f1"})");
  // The packing "doos" is the value of the option compared just above, so the sample object and
  // the sample settings have to change together.
  EXPECT_EQ(jsonEncode(S::stockItemObject()), R"({"actual":1,"minimum":2,"contents":3,"packing":"doos"})");
}

TEST(MdSamplesTest, EachCallMakesObjectsOfItsOwn) {
  auto settings = S::jsonSettings();
  const Value object = S::jsonObject();
  // Stops the test here if the value is of another kind, because the next line works on the blob
  // itself.
  ASSERT_TRUE(object.isJsonBlob());
  object.asJsonBlob()->setField("test", 7);
  // The 7 must reach neither the default inside settings made before the change nor an object made
  // after it. Both still say 123.
  EXPECT_EQ(settings->getJsonObject("defaultValue")->getInteger("test"), 123);
  EXPECT_EQ(S::jsonObject().asJsonBlob()->getInteger("test"), 123);

  auto first = S::choiceSettings("houten_planken");
  // Here the change is made one level down, in the first option, to cover options that two calls
  // might share.
  first->getObjects("objects").front()->set("value", "anders");
  EXPECT_EQ(S::choiceSettings("houten_planken")->getObjects("objects").front()->getString("value"), "brobankratten");
}

// std::function lets one table hold the static readers beside lambdas that bind textOf to a key
// other than "defaultValue", such as "query" or "value".
TEST(MdSamplesTest, ValueReadersTurnAReportIntoEachPagesValue) {
  using Reader = std::function<Value(const JsonObjectV2&)>;
  struct Case {
    const char* page;
    Reader reader;
    const char* settings;
    const char* value;
  };
  const Reader text = &S::textDefault;
  // The readers convert rather than refuse. A list [3,4.7] is cut to [3,4], the number 12 becomes
  // the text "12", and null gives 0 or an empty text. A missing entry gives an empty text, list or
  // object by reader, and an empty text counts as an empty list. For the brand list a text is
  // parsed as JSON into an object.
  const Case cases[] = {
      {"dna link", &S::integerDefault, R"({"defaultValue":12})", "12"},
      {"dna link, none", &S::integerDefault, R"({"defaultValue":null})", "0"},
      {"dna links", &S::integersDefault, R"({"defaultValue":[3,4.7]})", "[3,4]"},
      {"dna links, missing", &S::integersDefault, R"({})", "[]"},
      {"dna links, empty text", &S::integersDefault, R"({"defaultValue":""})", "[]"},
      {"file link", text, R"({"defaultValue":12})", R"("12")"},
      {"folder link, none", text, R"({"defaultValue":null})", R"("")"},
      {"combo box, missing", text, R"({})", R"("")"},
      {"multi combo box", &S::textsDefault, R"({"defaultValue":["brobankratten","houten_planken"]})",
       R"(["brobankratten","houten_planken"])"},
      {"multi combo box, missing", &S::textsDefault, R"({})", "[]"},
      {"workflow", text, R"({"defaultValue":"ScriptRunner,Examples/scripts/example.js"})",
       R"("ScriptRunner,Examples/scripts/example.js")"},
      {"reviewers, a report without a default", &S::integersDefault, R"({"requiredReviewers":3})", "[]"},
      {"json property", [](const JsonObjectV2& s) { return S::textOf(s, "query"); },
       R"({"query":"test;name","defaultValue":{"test":123}})", R"("test;name")"},
      {"read-only json property", text, R"({"defaultValue":"test"})", R"("test")"},
      {"stock viewer", [](const JsonObjectV2& s) { return S::textOf(s, "value"); }, R"({"value":"dozijn"})",
       R"("dozijn")"},
      {"brand list, missing", &S::objectDefault, R"({})", "{}"},
      {"brand list, a text", &S::objectDefault, R"({"defaultValue":"{\"names\":[]}"})", R"({"names":[]})"},
  };
  for (const auto& c : cases) {
    // Values are compared as JSON text, which also shows their type: the integer reader gives 12,
    // the text reader gives "12" in quotes.
    EXPECT_EQ(jsonEncode(c.reader(*JsonObjectV2::fromJsonString(c.settings))), c.value) << c.page;
  }
}

TEST(MdSamplesTest, TheBrandListSampleHasFiveRowsAndThreeNamedColumns) {
  const auto sample = S::brandList();
  ASSERT_EQ(sample->items.size(), 5u);
  std::vector<std::int64_t> totals;
  for (const auto& item : sample->items) totals.push_back(item->total);
  EXPECT_EQ(totals, (std::vector<std::int64_t>{15, 15, 25, 20, 10}));
  // The first row has a total of 15 although its values add up to 6, so a total is a figure of its
  // own and not a sum of the values.
  EXPECT_EQ(sample->items[0]->values, (std::vector<std::int64_t>{1, 2, 3, 0, 0}));
  // Each name is compared with the one before it, starting at index 1. The strict comparison also
  // rules out duplicate names.
  for (std::size_t i = 1; i < sample->items.size(); ++i) EXPECT_LT(sample->items[i - 1]->name, sample->items[i]->name);

  // The value is the very object the settings hold under "defaultValue".
  const auto settings = S::brandListSettings(*sample);
  const Value value = S::objectDefault(*settings);
  ASSERT_TRUE(value.isJsonObject());
  EXPECT_EQ(value.asJsonObject(), settings->getJsonObject("defaultValue"));
  const auto& object = *value.asJsonObject();
  EXPECT_EQ(object.keys(), (std::vector<std::string>{"__className__", "items", "names", "actives"}));
  EXPECT_EQ(object.getString("__className__"), "BrandListItems");
  // The names and "actives" run in parallel over five columns. The last two are unused, with an
  // empty name and false, and the first row's values hold 0 there.
  EXPECT_EQ(object.getStrings("names"), (std::vector<std::string>{"aap", "noot", "mies", "", ""}));
  EXPECT_EQ(jsonEncode(object.getField("actives")), "[true,true,true,false,false]");
  const auto first = object.getObjects("items").front();
  EXPECT_EQ(first->keys(), (std::vector<std::string>{"__className__", "name", "total", "values"}));
  EXPECT_EQ(first->getString("__className__"), "BrandListItem");
}

}  // namespace
}  // namespace tavrix
