/*
 * Holds the colours, labels and list changes of the mapping editor apart from its views. The
 * functions keep no state; drop alone changes something, namely the lists inside the model's
 * mapping, and then notifies the model so that views following it are built again.
 */
#include "metadata/stavik/pdf_stavik_mapping_rules.h"

#include <algorithm>

#include "core/extensions/color_extension.h"
#include "core/text/text.h"
#include "core/translations/tavrix_text.h"
#include "core/values/value.h"
#include "metadata/stavik/pdf_stavik_form_parameters_provider.h"

namespace tavrix {

namespace {

void sortMappingNames(ValueList& list) {
  std::stable_sort(list.items.begin(), list.items.end(), [](const Value& a, const Value& b) {
    if (!a.isString() || !b.isString()) return false;
    return text::compareUtf16(a.asString(), b.asString()) < 0;
  });
}

}  // namespace

// Blanks at the ends do not hide the colon: "Total: " is treated as ending with ":", though the
// colour is still taken from the untrimmed text.
engine::view::Color PdfStavikMappingRules::nameColor(std::string_view name) {
  return ColorExtension::fromText(name, text::trim(name).ends_with(':'));
}

engine::view::Color PdfStavikMappingRules::textOn(const engine::view::Color& color) {
  return ColorExtension::mostContrastingBlackOrWhite(color);
}

engine::view::Color PdfStavikMappingRules::headColor(BlockSubType type) {
  switch (type) {
    case BlockSubType::Text: return engine::view::Color::rgb(0x4CAF50);
    case BlockSubType::Image: return engine::view::Color::rgb(0x03A9F4);
    case BlockSubType::PDF: return engine::view::Color::rgb(0x00BCD4);
    // Leaves the switch for the colour below, which the "_source_" column gets too, as it has no
    // block type.
    case BlockSubType::undefined: break;
  }
  return engine::view::Color::rgb(0xFF5252);
}

std::string PdfStavikMappingRules::headLabel(std::string_view key, const TavrixText& texts) {
  if (key == PdfStavikFormParametersProvider::kSource) return std::string(texts.dataFields());
  return std::string(key);
}

void PdfStavikMappingRules::drop(PdfStavikFormParametersProvider& model, const std::string& target,
                                 const PdfStavikElementInfo& info) {
  const auto& mapping = model.mapping();
  // The name leaves its old column before the target is searched. A drop on the column it came
  // from therefore puts it back, and a target that already holds it keeps a single one.
  if (Value* from = mapping->find(info.key); from && from->isList()) {
    auto& items = from->asList()->items;
    auto at = std::find(items.begin(), items.end(), Value(info.value));
    if (at != items.end()) items.erase(at);
  }
  Value* to = mapping->find(target);
  if (to && to->isList()) {
    auto& items = to->asList()->items;
    if (std::find(items.begin(), items.end(), Value(info.value)) == items.end()) items.emplace_back(info.value);
    // Dropping "shop" on a block with ["name", "active"] gives ["active", "name", "shop"]: a
    // block's list that was in document order is sorted by the first drop on it.
    sortMappingNames(*to->asList());
  }
  if (Value* source = mapping->find(PdfStavikFormParametersProvider::kSource); source && source->isList()) {
    sortMappingNames(*source->asList());
  }
  model.notifyListeners();
}

}  // namespace tavrix
