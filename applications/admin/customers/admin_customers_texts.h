#pragma once

// The customers application's own texts, English and Dutch side by side
// (admin_customers_texts.inc).

#include "core/translations/text_area.h"

namespace tavrix {

class ZQAdminCustomersTexts final : public TextArea {
 public:
  using TextArea::TextArea;
#include "core/translations/text_area_begin.inc"
#include "applications/admin/customers/admin_customers_texts.inc"
#include "core/translations/text_area_end.inc"
};

}  // namespace tavrix
