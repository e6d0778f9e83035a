/*
 * Fills, copies and writes out one value provider per configuration key. Each of these operations
 * expands the key list with its own small macros, so a key added to the list gets its default, its
 * import and its JSON entry with no change here. Values are computed when a getter runs, which is
 * why importing copies providers rather than values.
 */
#include "core/models/config/zq_customer_configuration.h"

#include <algorithm>

#include "core/json/json_text.h"

namespace tavrix {

ZQCustomerConfiguration::ZQCustomerConfiguration() {
#define TAVRIX_DEFAULT_BOOL(name, def) name##_ = constant<bool>(def);
// Variadic because the preprocessor splits a braced default such as {"a", "b"} at its comma;
// __VA_ARGS__ joins the pieces again into the vector's initializer.
#define TAVRIX_DEFAULT_LIST(name, ...) name##_ = listOf(std::vector<std::string> __VA_ARGS__);
#define TAVRIX_DEFAULT_MODE(name, def) name##_ = constant<CampaignMode>(def);
#define TAVRIX_DEFAULT_TEXT(name, def) name##_ = constant<std::string>(def);
  TAVRIX_CUSTOMER_CONFIGURATION_KEYS(TAVRIX_DEFAULT_BOOL, TAVRIX_DEFAULT_LIST, TAVRIX_DEFAULT_MODE, TAVRIX_DEFAULT_TEXT)
#undef TAVRIX_DEFAULT_BOOL
#undef TAVRIX_DEFAULT_LIST
#undef TAVRIX_DEFAULT_MODE
#undef TAVRIX_DEFAULT_TEXT
}

ZQCustomerConfiguration::Provider<ZQCustomerConfiguration::Names> ZQCustomerConfiguration::listOf(
    std::vector<std::string> names) {
  return [names = std::move(names)] {
    Names out;
    for (const auto& name : names) {
      if (!name.empty()) out.push_back(name);
    }
    return out;
  };
}

ZQCustomerConfiguration::Names ZQCustomerConfiguration::distinctNames(const Names& names) {
  Names out;
  for (const auto& name : names) {
    // The search through out keeps the first of each name: {"a", "", "b", "a"} gives {"a", "b"}.
    if (!name.empty() && std::find(out.begin(), out.end(), name) == out.end()) out.push_back(name);
  }
  return out;
}

void ZQCustomerConfiguration::importFrom(std::shared_ptr<const ZQCustomerConfiguration> other) {
  // Importing from itself would store an owning pointer to this object in its own imported_, and
  // it would never be freed.
  if (!other || other.get() == this) return;
#define TAVRIX_IMPORT(name, ...) name##_ = other->name##_;
  TAVRIX_CUSTOMER_CONFIGURATION_KEYS(TAVRIX_IMPORT, TAVRIX_IMPORT, TAVRIX_IMPORT, TAVRIX_IMPORT)
#undef TAVRIX_IMPORT
  // The providers taken over may read the other configuration's keys.
  imported_ = other->imported_;
  // Moved last, since the lines above still read through other. Its own sources were taken along
  // too, as its providers may stem from them; the former list could go because each provider has
  // just been replaced.
  imported_.push_back(std::move(other));
}

ValueMapPtr ZQCustomerConfiguration::toJson() const {
  auto map = ValueMap::make();
  auto names = [](const Names& list) {
    std::vector<Value> items(list.begin(), list.end());
    return ValueList::make(std::move(items));
  };
// #name turns the key's identifier into the JSON key, so renaming a key in the list also changes
// the output.
#define TAVRIX_JSON_BOOL(name, def) map->set(#name, Value(name()));
#define TAVRIX_JSON_LIST(name, ...) map->set(#name, Value(names(name())));
#define TAVRIX_JSON_MODE(name, def) \
  map->set(#name, Value(std::string(name() == CampaignMode::week ? "week" : "period")));
#define TAVRIX_JSON_TEXT(name, def) map->set(#name, Value(name()));
  TAVRIX_CUSTOMER_CONFIGURATION_KEYS(TAVRIX_JSON_BOOL, TAVRIX_JSON_LIST, TAVRIX_JSON_MODE, TAVRIX_JSON_TEXT)
#undef TAVRIX_JSON_BOOL
#undef TAVRIX_JSON_LIST
#undef TAVRIX_JSON_MODE
#undef TAVRIX_JSON_TEXT
  return map;
}

std::string ZQCustomerConfiguration::toString() const { return jsonEncode(Value(toJson()), 2); }

}  // namespace tavrix
