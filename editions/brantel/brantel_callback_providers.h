#pragma once

// The Brantel edition's hooks: the defaults.

#include "editions/configuration/zq_customer_callback_providers.h"

namespace tavrix {

class BrantelCallbackProviders final : public ZQCustomerCallbackProviders {};

}  // namespace tavrix
