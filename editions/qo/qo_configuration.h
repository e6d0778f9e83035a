#pragma once

// The Qo edition's configuration: the shop-chain values with the week folder
// suffixes, the abroad-stores toggle of the campaign weeks, the upload list
// of variable data, and lists of its own (without repeated names).

#include "editions/configuration/zq_shop_chain_configuration.h"

namespace tavrix {

class QoConfiguration final : public ZQShopChainConfiguration {
 public:
  QoConfiguration();
};

}  // namespace tavrix
