#pragma once

// The WistarCo edition's configuration: the shop-chain values with the week
// folder suffixes offered when a campaign week is created.

#include "editions/configuration/zq_shop_chain_configuration.h"

namespace tavrix {

class WistarCoConfiguration final : public ZQShopChainConfiguration {
 public:
  WistarCoConfiguration();
};

}  // namespace tavrix
