#pragma once

// The class names of the service's records and metadata rows.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tavrix {

enum class EntityClass : std::uint8_t {
  TavrixAddress,
  TavrixAddressCustomer,
  TavrixAddressPlace,
  TavrixCard,
  TavrixCardMetadata,
  TavrixChatMessage,
  TavrixCustomer,
  TavrixCustomerMetadata,
  TavrixFile,
  TavrixFileMetadata,
  TavrixFolder,
  TavrixFolderMetadata,
  TavrixHistory,
  TavrixHistoryMetadata,
  TavrixImportDefinition,
  TavrixImportDefinitionMetadata,
  TavrixMetadataDefinition,
  TavrixLettrixDefinition,
  TavrixLettrixDefinitionMetadata,
  TavrixShopCart,
  TavrixShopCartItem,
  TavrixShopCartItemMetadata,
  TavrixShopCartMetadata,
  TavrixUser,
  TavrixUserGroup,
  TavrixUserGroupMetadata,
  TavrixUserMetadata,
  TavrixUserSetting,
  TavrixDummyRecord,
  TavrixDummyRecordMetadata,
  MachineMetrics,
  QueueMetrics,
  FileThumbnail,
  FilePreview,
};

inline constexpr std::size_t kEntityClassCount = 34;

// Every member in order.
const std::array<EntityClass, kEntityClassCount>& entityClassValues();
// The member's name, which is the wire class name of its record or row class.
std::string_view entityClassName(EntityClass value);
inline int entityClassIndex(EntityClass value) { return static_cast<int>(value); }
// "EntityClass." followed by the name.
std::string toString(EntityClass value);
// The member of that exact name; throws ArgumentError for any other name.
EntityClass entityClassByName(std::string_view name);

}  // namespace tavrix
