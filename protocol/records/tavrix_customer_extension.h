#pragma once

#include <string_view>

#include "protocol/records/tavrix_customer.h"

namespace tavrix {

// Whether an e-mail address belongs to the customer: the address from its
// first "@" on equals "@" followed by the customer's e-mail domain, both in
// lower case. An address without "@", or a customer without domain, never
// matches.
bool emailBelongsToCustomer(std::string_view email, const TavrixCustomer& customer);

}  // namespace tavrix
