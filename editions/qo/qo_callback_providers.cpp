/*
 * Puts the Qo visibility rule in the inherited hook and hands it the metadata definitions it
 * consults.
 */
#include "editions/qo/qo_callback_providers.h"

#include <utility>

#include "editions/qo/qo_visibility_provider.h"

namespace tavrix {

QoCallbackProviders::QoCallbackProviders(std::shared_ptr<MetadataDefinitionsStore> definitions) {
  visibilityProvider = std::make_shared<QoVisibilityProvider>(std::move(definitions));
}

}  // namespace tavrix
