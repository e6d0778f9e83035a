#pragma once

// The Brantel edition's configuration: campaigns by period, sorting fields
// of its own, the display name of campaign items, its production fields and
// upload lists.

#include "core/models/config/zq_customer_configuration.h"

namespace tavrix {

class BrantelConfiguration final : public ZQCustomerConfiguration {
 public:
  BrantelConfiguration();
};

}  // namespace tavrix
