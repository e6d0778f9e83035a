#pragma once

// Finds the validation message that belongs to one metadata field.

#include <memory>
#include <string>
#include <vector>

#include "protocol/records/tavrix_metadata_definition.h"
#include "protocol/messages/tavrix_validation_error.h"

namespace tavrix {

class ZQValidationErrorMessageMixin {
 public:
  // The message of the first error whose instance path is "/name" or begins
  // with "/name/", cut before " missing:"; "" when no error matches.
  static std::string fetchErrorMessage(const std::vector<std::shared_ptr<TavrixValidationError>>& errors,
                                       const TavrixMetadataDefinition& definition);
};

}  // namespace tavrix
