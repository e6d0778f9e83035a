/*
 * Builds the sample settings and values that gallery pages show, and the readers that take a value
 * out of settings. A page row names a settings function as its makeSettings, and its initialValue
 * and readValue then look up "defaultValue" in the result, so the key spelled here must match the
 * one the readers ask for. Every call makes its objects anew and nothing is kept between calls, so
 * a page can change its settings without affecting another page.
 */
#include "applications/gallery/pages/zq_test_md_samples.h"

#include <string>
#include <vector>

#include "core/json/json_blob.h"
#include "core/json/json_text.h"
#include "protocol/messages/brand_list_items.h"

namespace tavrix {

namespace {

// A label of the choice lists: no English text, so both languages show the
// Dutch one.
Value option(const char* sortKey, const char* value, const char* dutch) {
  return Value::map({{"sortKey", sortKey},
                     {"active", true},
                     {"label", Value::map({{"en_US", nullptr}, {"nl_NL", dutch}})},
                     {"value", value},
                     {"selected", false},
                     {"key", ""}});
}

// Takes its texts in another order than option: the sort key is third here and first there. All
// are plain character pointers, so swapped arguments still compile.
Value packing(const char* value, const char* dutch, const char* sortKey, const char* id) {
  return Value::map({{"active", true},
                     {"key", ""},
                     {"value", value},
                     {"label", Value::map({{"nl_NL", dutch}, {"en_US", ""}})},
                     {"sortKey", sortKey},
                     {"selected", false},
                     {"id", id}});
}

// The object of both JSON pages, keys in this order.
Value jsonSampleMap() { return Value::map({{"test", 123}, {"name", "one"}, {"two", "three"}}); }

// Written as JSON text and read back: the settings share nothing with the
// map they were written from.
JsonObjectPtr throughText(const Value& map) { return JsonObjectV2::fromJsonString(jsonEncode(map)); }

}  // namespace

// The null default agrees with the order button page, whose row has no initialValue and so starts
// on null.
JsonObjectPtr ZQTestMdSamples::linkSettings() {
  auto settings = JsonObjectV2::create();
  settings->set("defaultValue", nullptr);
  settings->set("emptyAllowed", false);
  settings->set("useAsItemThumbnail", false);
  return settings;
}

// The default is stored as given, without comparing it to the four options. Each option's
// "selected" stays false whatever is passed, so "defaultValue" alone carries the choice.
JsonObjectPtr ZQTestMdSamples::choiceSettings(const Value& defaultValue) {
  return throughText(Value::map({{"batchEditable", true},
                                 {"emptyAllowed", false},
                                 {"defaultValue", defaultValue},
                                 {"objects", Value::list({option("0", "brobankratten", "Brobankratten"),
                                                          option("1", "brobankratten_met_inlay", "Brobankratten met inlay"),
                                                          option("2", "houten_planken", "Houten planken"),
                                                          option("3", "n_v_t", "n.v.t.")})}}));
}

JsonObjectPtr ZQTestMdSamples::workflowSettings() {
  return JsonObjectV2::fromMap(
      Value::map({{"defaultValue", "ScriptRunner"}, {"script", "Examples/scripts/example.js"}}));
}

// Has no "defaultValue" entry, so integersDefault, which the reviewers page uses for its first
// value, meets a missing key there.
JsonObjectPtr ZQTestMdSamples::reviewersSettings() {
  return JsonObjectV2::fromMap(Value::map({{"requiredReviewers", 1}}));
}

std::shared_ptr<BrandListItems> ZQTestMdSamples::brandList() {
  struct Row {
    const char* name;
    std::int64_t total;
    std::vector<std::int64_t> values;
  };
  const Row rows[] = {{"Alvenor", 15, {1, 2, 3, 0, 0}},
                      {"Bramwick", 15, {0, 0, 0, 0, 0}},
                      {"Corvessa", 25, {0, 0, 0, 0, 0}},
                      {"Dellmar", 20, {0, 0, 0, 0, 0}},
                      {"Eskavo", 10, {0, 0, 0, 0, 0}}};
  // The positions in values, names and actives run in parallel, five in each: Alvenor's 1, 2, 3
  // stand where the names are "aap", "noot", "mies" and the flags true, its two zeros where the
  // name is empty and the flag false. Change the lengths together.
  std::vector<std::shared_ptr<BrandListItem>> items;
  for (const auto& row : rows) {
    items.push_back(BrandListItem::create({.name = row.name, .total = row.total, .values = row.values}));
  }
  return BrandListItems::create({.items = std::move(items),
                                 .names = std::vector<std::string>{"aap", "noot", "mies", "", ""},
                                 .actives = std::vector<bool>{true, true, true, false, false}});
}

// Encoding to text and decoding again leaves plain JSON data independent of the sample, so a
// caller may pass a temporary, as the brand list page does.
JsonObjectPtr ZQTestMdSamples::brandListSettings(const BrandListItems& sample) {
  return JsonObjectV2::fromMap(Value::map({{"defaultValue", jsonDecode(jsonEncode(Value(sample.toJson())))}}));
}

// The query uses two keys of the sample map, "test" and "name", and leaves out "two"; renaming a
// key in jsonSampleMap means changing this text too.
JsonObjectPtr ZQTestMdSamples::jsonSettings() {
  return JsonObjectV2::fromMap(
      Value(JsonBlob::fromMap(Value::map({{"query", "test;name"}, {"defaultValue", jsonSampleMap()}}))->data()));
}

Value ZQTestMdSamples::jsonObject() { return Value(JsonBlob::fromMap(jsonSampleMap())); }

JsonObjectPtr ZQTestMdSamples::stockItemSettings() {
  return throughText(Value::map(
      {{"value", "doos"},
       {"objects", Value::list({packing("verpakking", "Verpakking", "000", "3ae1e180-01ab-11ec-9ebd-05f4a87035f1"),
                                packing("doos", "Doos", "001", "3ae1e181-01ab-11ec-9ebd-05f4a87035f1"),
                                packing("kist", "Kist", "002", "3ae1e182-01ab-11ec-9ebd-05f4a87035f1")})},
       {"emptyAllowed", true},
       {"defaultValue", "doos"},
       {"readOnly", false},
       {"withSteppers", false},
       {"batchEditable", false}}));
}

// The packing "doos" is the value of one of the options in stockItemSettings and also its default,
// so the two must change together.
Value ZQTestMdSamples::stockItemObject() {
  auto item = JsonBlob::create();
  item->setField("actual", 1);
  item->setField("minimum", 2);
  item->setField("contents", 3);
  item->setField("packing", "doos");
  return Value(item);
}

JsonObjectPtr ZQTestMdSamples::stockItemViewerSettings() {
  return JsonObjectV2::fromMap(Value::map({{"value", "dozijn"}}));
}

Value ZQTestMdSamples::integerDefault(const JsonObjectV2& settings) { return settings.getInteger("defaultValue"); }

Value ZQTestMdSamples::integersDefault(const JsonObjectV2& settings) {
  return Value::intList(settings.getIntegers("defaultValue"));
}

// The extra key parameter keeps this from fitting a row's initialValue or readValue directly; a
// row needs a lambda without captures that supplies the key.
Value ZQTestMdSamples::textOf(const JsonObjectV2& settings, const char* key) { return settings.getString(key); }

Value ZQTestMdSamples::textsDefault(const JsonObjectV2& settings) {
  return Value::stringList(settings.getStrings("defaultValue"));
}

// ZQTestMdPage::hashOf counts a JSON object as null, so an entry keyed by valueHash keeps its key
// when one such object replaces another.
Value ZQTestMdSamples::objectDefault(const JsonObjectV2& settings) {
  return Value(settings.getJsonObject("defaultValue"));
}

}  // namespace tavrix
