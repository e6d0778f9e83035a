#pragma once

// What the campaign application's item list decides, as plain functions of
// records, definitions and the user's facts: the folder and the fields it
// lists, its row colours, its filters (PDF items, the distribution values,
// ordered and reviewed items), the order-all grouping, the limits of the
// amount steppers, the brand filter of the amount dialog, the stored view
// settings and the geometry of the hover preview.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/types/view_type.h"
#include "engine/view/style.h"

namespace tavrix {

class IDatabaseObject;
class TavrixFile;
class TavrixMetadataDefinition;
class Value;
struct ZQCampaignUser;

namespace campaign_list {

using Files = std::vector<std::shared_ptr<TavrixFile>>;

// ---- The list ----
// The folder whose items are listed: a shop's own order, else (a manager
// for shops) the order or the week, else the week; 0 for none.
std::int64_t folderForList(const ZQCampaignUser& user, std::int64_t weekId, std::int64_t orderId);

struct FieldFacts {
  // Known to the definitions store.
  std::function<bool(const std::string&)> defined;
  // Every file of the listed folder carries the field's definition (false
  // without files).
  std::function<bool(const std::string&)> carriedByAll;
  std::string displayNameField;
  bool orderSelected = false;
};
std::vector<std::string> recordListFields(const std::vector<std::string>& columns, const ZQCampaignUser& user,
                                          const FieldFacts& facts);

// Green for an ordered item, red otherwise, at 5 %; none without an order.
std::optional<engine::view::Color> rowColor(bool orderSelected, const IDatabaseObject& item);

// The stored view type: table for "grid" and for a name of no view type
// offered (then the current one), tile for "tile".
ViewType viewTypeOf(const std::string& stored, ViewType current);

// ---- Filters ----
bool isPdf(const std::string& name);
// An item passes a distribution filter: always without a field; by an
// empty value for "Unknown" or "Onbekend"; else when its text holds the
// chosen value, ignoring case.
bool distributionPasses(const IDatabaseObject& item, const std::string& field, const std::string& chosen);
// The dropdown's values: the keys by character order.
std::vector<std::string> distributionChoices(std::vector<std::string> keys);

enum class OrderedFilter { all, ordered, notOrdered };
enum class ReviewedFilter { all, reviewed, notReviewed };
Files orderedItems(const Files& items, OrderedFilter filter);
// A list counts the entries that read as a whole number other than 0; a
// boolean counts as the required number or 0.
int reviewerCount(const Value& value, int required);
Files reviewedItems(const Files& items, ReviewedFilter filter, int required);

// ---- Order all / order none ----
struct OrderGrouping {
  Files ordered;
  Files notOrdered;
  bool empty() const { return ordered.empty() && notOrdered.empty(); }
};
// The items that carry the order definition, are not fixed and have the
// minimum "0" (or none), by their order flag (the definition's default
// when unset, else true).
OrderGrouping groupByOrder(const Files& items, const TavrixMetadataDefinition* orderDefinition);
// The progress of item `index` of `count`.
int orderProgress(std::size_t index, std::size_t count);

// ---- Amount editors ----
struct AmountLimits {
  std::int64_t value = 0;
  std::int64_t minimum = 0;
  std::int64_t maximum = 10;
};
// The amount stepper's value and bounds, from the item and the
// definition's settings ("defaultValue", "maximumValue", "minimumValue").
AmountLimits amountLimits(const IDatabaseObject& item, const TavrixMetadataDefinition& definition);
bool orderedOf(const IDatabaseObject& item, const TavrixMetadataDefinition* definition);
bool fixedOf(const IDatabaseObject& item);
// The item's minimum (the setting's when unset or below 0).
std::int64_t minimumOf(const IDatabaseObject& item, const TavrixMetadataDefinition* definition);
// A setting read as an integer, the fall-back when missing or no number.
std::int64_t settingOf(const TavrixMetadataDefinition& definition, std::string_view key, std::int64_t fallback);
// What OK in an amount (or maximum) dialog takes from the typed text: a
// whole number from minimum to maximum; the current value for a text that
// is no whole number (empty, a minus alone); none for a whole number outside
// the bounds, also one of more digits than a number holds: the dialog
// refuses it and stays open.
std::optional<std::int64_t> typedAmount(std::string_view text, std::int64_t current, std::int64_t minimum,
                                        std::int64_t maximum);
// The name up to its last ".".
std::string itemNameText(const std::string& name);

// ---- The hover preview ----
// The height of the preview's pointer for a preview h high.
double previewPointerY(double h, double shift);
// The vertical correction that keeps a preview of height h at y within
// the area from top to bottom.
double previewShift(double y, double h, double top, double bottom);

}  // namespace campaign_list
}  // namespace tavrix
