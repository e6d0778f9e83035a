/*
 * Compares the tail of an e-mail address, "@" included, with the customer's domain.
 */
#include "protocol/records/tavrix_customer_extension.h"

#include <string>

#include "core/text/text.h"

namespace tavrix {

bool emailBelongsToCustomer(std::string_view email, const TavrixCustomer& customer) {
  auto at = email.find('@');
  if (at == std::string_view::npos || !customer.emailDomain) return false;
  return text::toLower(email.substr(at)) == text::toLower("@" + *customer.emailDomain);
}

}  // namespace tavrix
