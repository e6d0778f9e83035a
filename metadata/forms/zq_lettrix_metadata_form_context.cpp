/*
 * Builds a new root context on each call; callers get equal but separate objects.
 */
#include "metadata/forms/zq_lettrix_metadata_form_context.h"

namespace tavrix {

std::shared_ptr<ZQLettrixMetadataFormContext> ZQLettrixMetadataFormContext::root() {
  return std::make_shared<ZQLettrixMetadataFormContext>("root", true, true, true, true);
}

}  // namespace tavrix
