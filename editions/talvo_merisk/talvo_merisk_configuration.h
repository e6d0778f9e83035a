#pragma once

// The configuration and hooks of the maker's own edition: the defaults.

#include "core/models/config/zq_customer_configuration.h"
#include "editions/configuration/zq_customer_callback_providers.h"

namespace tavrix {

class TalvoMeriskConfiguration final : public ZQCustomerConfiguration {};

class TalvoMeriskCallbackProviders final : public ZQCustomerCallbackProviders {};

}  // namespace tavrix
