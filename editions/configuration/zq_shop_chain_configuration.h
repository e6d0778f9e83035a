#pragma once

// What the configurations of the shop-chain editions (WistarCo, Qo and
// TalvoMediaManager) share: the campaign workflow prepares the order folders
// of every shop after publishing, campaign folders show for every user, the
// distribution filters, production and shop-type fields, and the shop
// records' region is their country field.

#include "core/models/config/zq_customer_configuration.h"

namespace tavrix {

class ZQShopChainConfiguration : public ZQCustomerConfiguration {
 protected:
  ZQShopChainConfiguration();

  // The mandatory item fields and list columns of WistarCo and
  // TalvoMediaManager.
  Names shopChainItemMandatoryFields() const;
  static Names shopChainListColumns();
};

}  // namespace tavrix
