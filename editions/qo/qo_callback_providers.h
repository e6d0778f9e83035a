#pragma once

// The Qo edition's hooks: the defaults, with the shop records' fields hidden
// by their switch fields (QoVisibilityProvider).

#include <memory>

#include "editions/configuration/zq_customer_callback_providers.h"

namespace tavrix {

class MetadataDefinitionsStore;

class QoCallbackProviders final : public ZQCustomerCallbackProviders {
 public:
  explicit QoCallbackProviders(std::shared_ptr<MetadataDefinitionsStore> definitions);
};

}  // namespace tavrix
