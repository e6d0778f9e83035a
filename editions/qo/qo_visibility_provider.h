#pragma once

// Which fields of a shop record (a file in the "DNA" folder) the Qo edition
// hides: five switch fields each govern the fields that begin with a prefix
// of their own, which are hidden while the switch is off. A record without a
// value for a switch takes the "defaultValue" of the switch definition's
// settings (off when the definition is not loaded). Outside the DNA folder,
// and for records that are not files, the base rule decides.

#include <memory>
#include <optional>
#include <string>

#include "core/models/config/zq_base_callback_providers.h"

namespace tavrix {

class MetadataDefinitionsStore;

class QoVisibilityProvider final : public VisibilityProvider {
 public:
  explicit QoVisibilityProvider(std::shared_ptr<MetadataDefinitionsStore> definitions);

  bool isVisibilityTarget(const std::string& fieldName, const IDatabaseObject& record, const std::string& folderName,
                          const ZQCustomerConfiguration& configuration) const override;
  bool isVisibilitySource(const std::string& fieldName, const IDatabaseObject& record,
                          const std::string& folderName) const override;
  bool doCalculateHidden(const std::string& fieldName, const IDatabaseObject& record, const std::string& folderName,
                         std::optional<std::int64_t> effectiveUserId, const ZQCustomerConfiguration& configuration,
                         ZQMetadataContainerMode mode) const override;

 private:
  // The switch that governs the field (the first prefix it begins with),
  // none for a switch itself or a field no prefix governs.
  static const std::string* switchOf(const std::string& fieldName);
  static bool isSwitch(const std::string& fieldName);
  bool switchValue(const std::string& switchField, const IDatabaseObject& record) const;

  std::shared_ptr<MetadataDefinitionsStore> definitions_;
};

}  // namespace tavrix
