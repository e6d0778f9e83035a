#pragma once

// The quantities a shop order button takes: at least the definition's
// "minimumValue" (1 unless given) and at most its "maximumValue" (512 unless
// given), or at most the record's own amount limit (a field of the input
// type "ShopOrderAmountLimitInput"); a maximum below 1 is no maximum.
//
//   auto limits = ZQShopOrderLimits::of(*definition, *record, definitions.get());
//   if (auto warning = limits.refusal(typed, dutch)) bus.fire(SimpleWarningEvent(*warning));

#include <cstdint>
#include <optional>
#include <string>

#include "ui/scaffold/applications/zq_application_info.h"

namespace tavrix {

class IDatabaseObject;
class IUuidFactory;
class MetadataDefinitionsStore;
class TavrixMetadataDefinition;
class TavrixText;

struct ZQShopOrderLimits {
  std::int64_t minimum = 1;
  std::int64_t maximum = 512;

  // definitions: where the record's amount limit is looked for; none: no limit.
  static ZQShopOrderLimits of(const TavrixMetadataDefinition& definition, const IDatabaseObject& record,
                              const MetadataDefinitionsStore* definitions);
  // The warning for an amount out of bounds; none when it may be ordered.
  std::optional<std::string> refusal(std::int64_t amount, const TavrixText& texts) const;
};

// The trunk order slide-out for a record, opened modally beside the
// application that is active.
ZQApplicationInfoPtr trunkOrderSlideout(const IDatabaseObject& record, const ZQApplicationInfo& active,
                                        const IUuidFactory& uuids);

}  // namespace tavrix
