#include "protocol/records/serializable_model_helper.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/types/not_implemented_exception.h"
#include "protocol/records/record_reading.h"

namespace tavrix {

std::shared_ptr<DescribedModel> SerializableModelHelper::fromJson(std::string_view className, const Value& json) {
  // A record keeps what it cannot read, as the service's records do: the
  // copy of a record read in part (an odd metadata row) is that record.
  return readRecord(descOf(className), json, nullptr);
}

const ModelDesc& SerializableModelHelper::descOf(std::string_view className) {
  static constexpr std::array<std::string_view, 12> kKnown = {
      "TavrixCard",           "TavrixCustomer",  "TavrixEntityLock",       "TavrixFile",
      "TavrixFolder",         "TavrixImportDefinition", "TavrixMetadataDefinition", "TavrixShopCart",
      "TavrixShopCartItem",   "TavrixUser",      "TavrixUserGroup",        "TavrixDummyRecord",
  };
  const ModelDesc* desc = std::find(kKnown.begin(), kKnown.end(), className) != kKnown.end()
                              ? findModelDesc(className)
                              : nullptr;
  if (!desc) {
    throw NotImplementedException("No serializable model implementation exists for this type: " +
                                  std::string(className) + ".");
  }
  return *desc;
}

}  // namespace tavrix
