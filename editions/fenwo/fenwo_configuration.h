#pragma once

// The Fenwo edition's configuration: the defaults.

#include "core/models/config/zq_customer_configuration.h"

namespace tavrix {

class FenwoConfiguration final : public ZQCustomerConfiguration {};

}  // namespace tavrix
