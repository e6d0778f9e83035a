#pragma once

// The Fenwo edition's hooks: the defaults, with PDFs uploaded into an order
// folder ("FENWO/Orders/<order number>/<file>") filed by their trim box.

#include <string>

#include "editions/configuration/zq_customer_callback_providers.h"

namespace tavrix {

class FenwoCallbackProviders final : public ZQCustomerCallbackProviders {
 public:
  FenwoCallbackProviders();

  // True for a path of four parts "FENWO", "Orders", a number above 0 and a
  // file name that ends in ".pdf" (in any case) or has no extension.
  static bool ON_CategorizeUploadByTrimbox(const std::string& path);
};

}  // namespace tavrix
