#pragma once

// The Talvo Media Manager edition's configuration: the shop-chain values
// with the abroad-stores toggle of the campaign weeks.

#include "editions/configuration/zq_shop_chain_configuration.h"

namespace tavrix {

class TalvoMediaManagerConfiguration final : public ZQShopChainConfiguration {
 public:
  TalvoMediaManagerConfiguration();
};

}  // namespace tavrix
