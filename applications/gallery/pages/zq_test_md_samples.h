#pragma once

// The sample settings and values of the gallery's link, choice, workflow,
// reviewer, order-button, brand-list, JSON, print-block and stock pages, and
// the value readers with which those pages turn a settings form's report
// back into a value. Every call makes new objects: a page never shares its
// samples with another page or with an earlier visit of itself.

#include <memory>

#include "core/json/json_object_v2.h"
#include "core/values/value.h"

namespace tavrix {

class BrandListItems;

class ZQTestMdSamples final {
 public:
  // {"defaultValue": null, "emptyAllowed": false, "useAsItemThumbnail":
  // false}: the four link pages, the shop trunk order button and both print
  // block pages.
  static JsonObjectPtr linkSettings();
  // "batchEditable", "emptyAllowed", "defaultValue" and the four options
  // "brobankratten" ... "n_v_t" with Dutch labels only, read back from JSON
  // text so that nothing is shared with the page's literal.
  static JsonObjectPtr choiceSettings(const Value& defaultValue);
  static JsonObjectPtr workflowSettings();
  static JsonObjectPtr reviewersSettings();

  // Five brands with totals 15, 15, 25, 20 and 10, the first counting 1, 2
  // and 3 in the columns "aap", "noot" and "mies"; the last two columns are
  // not in use.
  static std::shared_ptr<BrandListItems> brandList();
  // {"defaultValue": the brand list's wire JSON}.
  static JsonObjectPtr brandListSettings(const BrandListItems& sample);

  // {"query": "test;name", "defaultValue": {"test": 123, "name": "one",
  // "two": "three"}}, and a separate blob of that object.
  static JsonObjectPtr jsonSettings();
  static Value jsonObject();

  // The packing units "verpakking", "doos" and "kist", "doos" chosen; and
  // the stock of one article: 1 in stock, at least 2, 3 to a box of "doos".
  static JsonObjectPtr stockItemSettings();
  static Value stockItemObject();
  static JsonObjectPtr stockItemViewerSettings();

  // Value readers: a settings object to the page's new value.
  // "defaultValue" as a whole number, 0 when it is none.
  static Value integerDefault(const JsonObjectV2& settings);
  // "defaultValue" as a list of whole numbers, empty when missing.
  static Value integersDefault(const JsonObjectV2& settings);
  // The text form of an entry, empty when it is missing or null.
  static Value textOf(const JsonObjectV2& settings, const char* key);
  static Value textDefault(const JsonObjectV2& settings) { return textOf(settings, "defaultValue"); }
  // "defaultValue" as a list of texts, empty when missing.
  static Value textsDefault(const JsonObjectV2& settings);
  // The JSON object under "defaultValue" (parsed when it is a text, new and
  // empty when missing).
  static Value objectDefault(const JsonObjectV2& settings);
};

}  // namespace tavrix
