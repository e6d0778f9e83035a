/*
 * Gives the base behaviour of the providers that an edition may override: which fields are hidden,
 * a validation that replaces nothing, and the test for whether an edition's visibility rule is in
 * place.
 */
#include "core/models/config/zq_base_callback_providers.h"

#include "core/models/config/zq_customer_configuration.h"
#include "protocol/records/i_database_object.h"

#include <string_view>
#include <typeinfo>

namespace tavrix {

bool VisibilityProvider::doCalculateHidden(const std::string& fieldName, const IDatabaseObject& record,
                                           const std::string& folderName, std::optional<std::int64_t> effectiveUserId,
                                           const ZQCustomerConfiguration& configuration, ZQMetadataContainerMode mode) const {
  // Without an effective user there is no own record to compare with, so nothing is hidden.
  // folderName and mode play no part in the base rule.
  if (std::string_view(record.modelDesc().className) != "TavrixUser" || !effectiveUserId) return false;
  if (record.id != *effectiveUserId) return false;
  return fieldName == "active" || fieldName == configuration.metaDnaRegio();
}

std::string_view toString(ZQMetadataContainerMode mode) {
  return mode == ZQMetadataContainerMode::view ? "ZQMetadataContainerMode.view" : "ZQMetadataContainerMode.edit";
}

bool ZQMetadataCallbackProviders::hasOwnVisibilityProvider() const {
  // The null test comes first because typeid of a dereferenced null pointer throws. typeid gives
  // the dynamic type, so a derived class counts even if it overrides nothing.
  return visibilityProvider && typeid(*visibilityProvider) != typeid(VisibilityProvider);
}

engine::async::Future<std::shared_ptr<IDatabaseObject>> ValidationProvider::doValidate(
    const IDatabaseObject& record) const {
  return engine::async::Future<std::shared_ptr<IDatabaseObject>>::value(nullptr);
}

}  // namespace tavrix
