/*
 * Scans validation errors in order and returns the trimmed message of the first that concerns the
 * given field.
 */
#include "protocol/records/zq_validation_error_message_mixin.h"

#include "core/extensions/string_extension.h"

namespace tavrix {

std::string ZQValidationErrorMessageMixin::fetchErrorMessage(
    const std::vector<std::shared_ptr<TavrixValidationError>>& errors, const TavrixMetadataDefinition& definition) {
  const std::string path = "/" + definition.name;
  for (const auto& error : errors) {
    if (!error || !error->instancePath) continue;
    const std::string& p = *error->instancePath;
    // The added "/" lets "/size/0" match the field "size" but keeps "/sizes" out.
    if (p == path || p.starts_with(path + "/")) return StringExtension::beforeFirst(error->message, " missing:");
  }
  return "";
}

}  // namespace tavrix
