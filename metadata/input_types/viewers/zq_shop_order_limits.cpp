/*
 * Works out which quantities a shop order button accepts, and describes the slide-out for a trunk
 * order. The bounds are read from the definition first, then an amount limit carried by the record
 * may replace the maximum; refusal judges one typed amount against the result and gives the
 * warning text. Both bounds are inclusive. Limits are a snapshot: they have to be worked out again
 * when the definition or the record changes.
 */
#include "metadata/input_types/viewers/zq_shop_order_limits.h"

#include <algorithm>

#include "core/json/json_blob.h"
#include "core/json/json_text.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "core/reactive/zq_component_tags.h"
#include "core/translations/tavrix_text.h"
#include "core/types/i_uuid_factory.h"
#include "metadata/input_types/viewers/zq_metadata_viewer.h"
#include "protocol/records/i_database_object.h"
#include "protocol/records/tavrix_metadata_definition.h"

namespace tavrix {

namespace {

// For a maximum that is given but cannot be read as an integer. It equals the member's initial
// value in the header, so an unreadable maximum and an absent one bound alike.
constexpr std::int64_t kNoMaximumGiven = 512;

Value settingOf(const TavrixMetadataDefinition& definition, std::string_view key) {
  return definition.settings ? definition.settings->getField(key) : Value();
}

}  // namespace

ZQShopOrderLimits ZQShopOrderLimits::of(const TavrixMetadataDefinition& definition, const IDatabaseObject& record,
                                        const MetadataDefinitionsStore* definitions) {
  ZQShopOrderLimits limits;
  const Value minimum = settingOf(definition, "minimumValue");
  if (!(minimum.isString() && minimum.asString().empty())) {
    limits.minimum = minimum.isNull() ? 1 : viewer_values::parseInteger(minimum.toString()).value_or(1);
  }
  // The texts "" and "0" are no maximum given; the number 0 is the maximum 0.
  const Value maximum = settingOf(definition, "maximumValue");
  const bool given = !maximum.isNull() && !(maximum.isString() && (maximum.asString().empty() || maximum.asString() == "0"));
  if (given) limits.maximum = viewer_values::parseInteger(maximum.toString()).value_or(kNoMaximumGiven);
  if (!definitions) return limits;
  const auto& carried = record.metadataDefinitionIds;
  // The first active limit definition that the record carries and has a value for decides, and the
  // search ends there. With a definition maximum of 20, a record value of 5 makes it 5, a value of
  // 0 lifts the maximum, and an unreadable value leaves 20.
  for (const auto& limit : definitions->findAllByInputType("ShopOrderAmountLimitInput")) {
    if (!limit->active || !carried || !limit->id) continue;
    if (std::find(carried->begin(), carried->end(), *limit->id) == carried->end()) continue;
    const Value value = record.getField(limit->name);
    if (value.isNull()) continue;
    if (auto parsed = viewer_values::parseInteger(value.toString())) limits.maximum = *parsed;
    break;
  }
  return limits;
}

std::optional<std::string> ZQShopOrderLimits::refusal(std::int64_t amount, const TavrixText& texts) const {
  if (amount < minimum) {
    return texts.minimumOrderAmount(std::to_string(minimum));
  }
  // With minimum 2 and maximum 10, the amount 1 was refused above, 2 and 10 pass here and 11 is
  // refused below; with maximum 0 even 11 passes.
  if (maximum < 1 || amount <= maximum) return std::nullopt;
  return texts.maximumOrderAmount(std::to_string(maximum));
}

ZQApplicationInfoPtr trunkOrderSlideout(const IDatabaseObject& record, const ZQApplicationInfo& active,
                                        const IUuidFactory& uuids) {
  // The payload names the record by class and id alone; a record without an id gets a null id.
  const Value payload = Value::map({{"@class", Value(entityClassName(record.klass()))},
                                    {"id", record.id ? Value(*record.id) : Value()}});
  return ZQApplicationInfo::make({.parentId = active.componentId,
                                  .componentId = uuids.newUuid(),
                                  .componentTag = tags::kShopOrderTrunkFormSlideout,
                                  .componentUnique = "",
                                  .payload = jsonEncode(payload),
                                  .pushValue = "",
                                  .modal = true,
                                  .fullWidth = false,
                                  .ignorePayload = false,
                                  .requestEditNext = false,
                                  .volatileEdit = false});
}

}  // namespace tavrix
