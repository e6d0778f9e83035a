/*
 * Decides what the campaign item list shows and how order amounts are bounded: folder, columns,
 * view type, filters, grouping and row colours. Field values may arrive as booleans, numbers or
 * text, so most rules read them through the small converters at the top. The functions keep no
 * state, and the filters return new lists in the order of the items given.
 */
#include "applications/campaign/state/zq_campaign_list.h"

#include <algorithm>
#include <cmath>

#include "appkit/campaigns/zq_campaign_user.h"
#include "core/extensions/string_extension.h"
#include "core/json/json_blob.h"
#include "core/json/value_checks.h"
#include "core/text/text.h"
#include "core/values/value.h"
#include "protocol/records/tavrix_file.h"
#include "protocol/records/tavrix_metadata_definition.h"

namespace tavrix::campaign_list {

namespace {

// Only the text is lowered, so the ending must be passed in lower case.
bool endsWithNoCase(const std::string& text, std::string_view end) {
  if (text.size() < end.size()) return false;
  return text::toLower(text.substr(text.size() - end.size())) == end;
}

std::string textOf(const Value& value) {
  if (value.isNull()) return {};
  if (value.isString()) return value.asString();
  return value.toString();
}

bool truthOf(const Value& value) { return value.isBool() ? value.asBool() : BoolUtil::parse(value); }

// Accepts a number or text that reads as an integer, so 7 and "7" are equal here. Null becomes
// empty text and is meant to end in no value, which lets callers chain a fallback.
std::optional<std::int64_t> integerOf(const Value& value) {
  if (value.isInt()) return value.asInt();
  const std::string text = textOf(value);
  if (StringExtension::isInteger(text)) return StringExtension::toInt(text);
  return std::nullopt;
}

}  // namespace

// A shop user gets the order even when its id is 0, while a manager working for shops falls back
// to the week: order 0 in week 12 gives 0 for the first and 12 for the second. Others get the
// week.
std::int64_t folderForList(const ZQCampaignUser& user, std::int64_t weekId, std::int64_t orderId) {
  if (!user.impersonatesCustomer && !user.manager && user.validDnaUser) return orderId;
  if (user.manager && user.managerForShops) return orderId > 0 ? orderId : weekId;
  return weekId;
}

std::vector<std::string> recordListFields(const std::vector<std::string>& columns, const ZQCampaignUser& user,
                                          const FieldFacts& facts) {
  std::vector<std::string> fields;
  for (const auto& c : columns) {
    // Without a defined callback each column is kept.
    if (!facts.defined || facts.defined(c)) fields.push_back(c);
  }
  auto has = [&fields](const std::string& f) { return std::find(fields.begin(), fields.end(), f) != fields.end(); };
  auto drop = [&fields](const std::string& f) { std::erase(fields, f); };
  // Users with none of these roles lose the name column only when another column can replace it,
  // which must be shown and carried by all items. Otherwise some rows would have nothing to
  // identify them.
  if (!user.root && !user.manager && !user.uploader && facts.carriedByAll) {
    if (has("campaignItemDescription") && facts.carriedByAll("campaignItemDescription")) drop("name");
    const std::string& display = facts.displayNameField;
    if (!display.empty() && has(display) && facts.carriedByAll(display)) drop("name");
  }
  if (!user.manager) drop("campaignItemReviewers");
  if (!facts.orderSelected) drop("campaignItemOrderAmountOriginalViewer");
  return fields;
}

std::optional<engine::view::Color> rowColor(bool orderSelected, const IDatabaseObject& item) {
  if (!orderSelected) return std::nullopt;
  const Value ordered = item.getField("campaignItemOrder");
  // A field that is not set counts as not ordered for the colour.
  const bool yes = ordered.isBool() ? ordered.asBool() : (!ordered.isNull() && BoolUtil::parse(ordered));
  return engine::view::Color::rgb(yes ? 0x198754 : 0xDC3545, 0.05);
}

// Both "table" and "grid" mean the table; an empty or unknown text keeps the current view.
ViewType viewTypeOf(const std::string& stored, ViewType current) {
  if (stored == "tile") return ViewType::tile;
  if (stored == "table" || stored == "grid") return ViewType::table;
  return current;
}

bool isPdf(const std::string& name) { return endsWithNoCase(name, ".pdf"); }

bool distributionPasses(const IDatabaseObject& item, const std::string& field, const std::string& chosen) {
  if (field.empty()) return true;
  const std::string value = textOf(item.getField(field));
  // These two choices ask for items without a value, so they are tested before the text search,
  // which would look for the word itself.
  if (chosen == "Onbekend" || chosen == "Unknown") return value.empty();
  if (chosen.empty()) return true;
  // A part of the value is enough and case does not matter: "roo" passes "Rood".
  return text::toLower(value).find(text::toLower(chosen)) != std::string::npos;
}

std::vector<std::string> distributionChoices(std::vector<std::string> keys) {
  std::sort(keys.begin(), keys.end());
  return keys;
}

Files orderedItems(const Files& items, OrderedFilter filter) {
  if (filter == OrderedFilter::all) return items;
  Files out;
  for (const auto& item : items) {
    const Value v = item->getField("campaignItemOrder");
    const bool unset = v.isNull() || (v.isString() && v.asString().empty());
    // An item without an answer passes both filters; only a value that is set can exclude it from
    // one of them.
    const bool ordered = filter == OrderedFilter::ordered ? (unset || truthOf(v)) : (unset || !truthOf(v));
    if (ordered) out.push_back(item);
  }
  return out;
}

// A plain true stands for the full number of reviewers. In a list, entries that read as an integer
// other than 0 are counted, so 12, 0 and "7" give 2; repeated ids are counted again.
int reviewerCount(const Value& value, int required) {
  if (value.isBool()) return value.asBool() ? required : 0;
  if (!value.isList()) return 0;
  int n = 0;
  for (const Value& e : *value.asList()) {
    const auto number = integerOf(e);
    if (number && *number != 0) ++n;
  }
  return n;
}

Files reviewedItems(const Files& items, ReviewedFilter filter, int required) {
  if (filter == ReviewedFilter::all) return items;
  Files out;
  for (const auto& item : items) {
    // With a required number of 0 each item counts as reviewed, whatever its field holds.
    const bool reviewed = reviewerCount(item->getField("campaignItemReviewers"), required) >= required;
    if (reviewed == (filter == ReviewedFilter::reviewed)) out.push_back(item);
  }
  return out;
}

// Splits only the items whose order can be switched: those that carry the definition, have no
// fixed amount and have no minimum other than 0. Items outside these rules land in neither group,
// and without a definition both groups are empty.
OrderGrouping groupByOrder(const Files& items, const TavrixMetadataDefinition* orderDefinition) {
  OrderGrouping out;
  if (!orderDefinition) return out;
  for (const auto& item : items) {
    if (!item || !item->hasMetadataDefinitionId(*orderDefinition)) continue;
    if (fixedOf(*item)) continue;
    const Value minimum = item->getField("campaignItemOrderAmountMinimum");
    if (!minimum.isNull() && textOf(minimum) != "0") continue;
    (orderedOf(*item, orderDefinition) ? out.ordered : out.notOrdered).push_back(item);
  }
  return out;
}

// Integer division cuts off the fraction: index 3 of 8 gives 37. An index equal to the count gives
// 100.
int orderProgress(std::size_t index, std::size_t count) {
  if (count == 0) return 0;
  return static_cast<int>(std::clamp<std::size_t>(index * 100 / count, 0, 100));
}

// The fallback covers missing settings, a missing key and a value that is no integer.
std::int64_t settingOf(const TavrixMetadataDefinition& definition, std::string_view key, std::int64_t fallback) {
  if (!definition.settings) return fallback;
  return integerOf(definition.settings->getField(key)).value_or(fallback);
}

AmountLimits amountLimits(const IDatabaseObject& item, const TavrixMetadataDefinition& definition) {
  const std::int64_t byDefault = settingOf(definition, "defaultValue", 10);
  const std::int64_t settingMaximum = settingOf(definition, "maximumValue", 10);
  AmountLimits out;
  out.value = integerOf(item.getField(definition.name)).value_or(byDefault);
  out.maximum = integerOf(item.getField("campaignItemOrderAmountMaximum")).value_or(byDefault);
  if (out.maximum < 1) out.maximum = settingMaximum;
  // Taken from minimumOf() so that a negative minimum on the item is replaced by the setting here
  // too. The value above is passed on as stored, without being held to the limits.
  out.minimum = minimumOf(item, &definition);
  return out;
}

// There are three outcomes. With current 5 and limits 0 to 10, "abc", "-" or empty text keeps 5,
// "7" gives 7, and "12" or "-3" gives none because it is a number outside the limits.
std::optional<std::int64_t> typedAmount(std::string_view text, std::int64_t current, std::int64_t minimum,
                                        std::int64_t maximum) {
  const std::string_view digits = !text.empty() && text.front() == '-' ? text.substr(1) : text;
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) return current;
  const std::optional<std::int64_t> amount = parseIntStrict(text);
  if (!amount || *amount < minimum || *amount > maximum) return std::nullopt;
  return amount;
}

// The item's own minimum wins unless it is missing or negative; then the definition's setting
// applies, or 0 without a definition.
std::int64_t minimumOf(const IDatabaseObject& item, const TavrixMetadataDefinition* definition) {
  const std::int64_t setting = definition ? settingOf(*definition, "minimumValue", 0) : 0;
  const std::int64_t minimum = integerOf(item.getField("campaignItemOrderAmountMinimum")).value_or(setting);
  return minimum < 0 ? setting : minimum;
}

// The item's own answer comes first, then the definition's default, and an item with neither
// counts as ordered.
bool orderedOf(const IDatabaseObject& item, const TavrixMetadataDefinition* definition) {
  const Value v = item.getField("campaignItemOrder");
  if (!v.isNull()) return truthOf(v);
  if (definition && definition->settings) {
    const Value d = definition->settings->getField("defaultValue");
    if (!d.isNull()) return truthOf(d);
  }
  return true;
}

bool fixedOf(const IDatabaseObject& item) {
  const Value v = item.getField("campaignItemOrderAmountFixed");
  return !v.isNull() && truthOf(v);
}

// Cuts at the last dot only: "week.v2.pdf" becomes "week.v2", and a name without a dot stays
// whole.
std::string itemNameText(const std::string& name) {
  const auto dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

double previewPointerY(double h, double shift) {
  double y = h / 2 + shift;
  // Keeps the pointer off the lower edge: height 200 and shift 95 give 195, less than 10 from the
  // end, so it moves to 170.
  if (y + 10 > h) y = h - 30;
  return y;
}

// A positive result moves down, a negative one up. A box at 50 with height 100 and a bottom limit
// of 120 ends at 150 and gets -30. When it sticks out at both ends, the two corrections are added.
double previewShift(double y, double h, double top, double bottom) {
  double shift = 0;
  if (top > y) shift += top - y;
  if (bottom < y + h) shift += bottom - (y + h);
  return shift;
}

}  // namespace tavrix::campaign_list
