/*
 * Lists the EntityClass members and converts them to and from their names. Names and values sit in
 * two arrays of kEntityClassCount entries, both indexed by the number of the member, so the
 * members must count up from 0 without gaps.
 */
#include "core/values/entity_class.h"

#include "core/values/errors.h"

namespace tavrix {
namespace {

// The order must match the enum. An extra name fails to compile, but a missing one leaves an empty
// name at the end without any error.
constexpr std::array<std::string_view, kEntityClassCount> kEntityClassNames{
    "TavrixAddress",
    "TavrixAddressCustomer",
    "TavrixAddressPlace",
    "TavrixCard",
    "TavrixCardMetadata",
    "TavrixChatMessage",
    "TavrixCustomer",
    "TavrixCustomerMetadata",
    "TavrixFile",
    "TavrixFileMetadata",
    "TavrixFolder",
    "TavrixFolderMetadata",
    "TavrixHistory",
    "TavrixHistoryMetadata",
    "TavrixImportDefinition",
    "TavrixImportDefinitionMetadata",
    "TavrixMetadataDefinition",
    "TavrixLettrixDefinition",
    "TavrixLettrixDefinitionMetadata",
    "TavrixShopCart",
    "TavrixShopCartItem",
    "TavrixShopCartItemMetadata",
    "TavrixShopCartMetadata",
    "TavrixUser",
    "TavrixUserGroup",
    "TavrixUserGroupMetadata",
    "TavrixUserMetadata",
    "TavrixUserSetting",
    "TavrixDummyRecord",
    "TavrixDummyRecordMetadata",
    "MachineMetrics",
    "QueueMetrics",
    "FileThumbnail",
    "FilePreview",
};

constexpr std::array<EntityClass, kEntityClassCount> makeValues() {
  std::array<EntityClass, kEntityClassCount> values{};
  for (std::size_t i = 0; i < kEntityClassCount; ++i) values[i] = static_cast<EntityClass>(i);
  return values;
}

constexpr std::array<EntityClass, kEntityClassCount> kEntityClassValues = makeValues();

}  // namespace

const std::array<EntityClass, kEntityClassCount>& entityClassValues() { return kEntityClassValues; }

// at() throws std::out_of_range for a number that has no entry.
std::string_view entityClassName(EntityClass value) { return kEntityClassNames.at(static_cast<std::size_t>(value)); }

std::string toString(EntityClass value) { return "EntityClass." + std::string(entityClassName(value)); }

// Exact, case-sensitive search from the front. An unknown name throws instead of giving an empty
// result, so callers with unchecked text must expect ArgumentError.
EntityClass entityClassByName(std::string_view name) {
  for (std::size_t i = 0; i < kEntityClassNames.size(); ++i) {
    if (kEntityClassNames[i] == name) return static_cast<EntityClass>(i);
  }
  throw ArgumentError("No enum value with that name: " + std::string(name));
}

}  // namespace tavrix
