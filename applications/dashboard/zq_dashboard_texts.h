#pragma once

// The dashboard components' own texts in English and Dutch
// (zq_dashboard_texts.inc).

#include <string>
#include <string_view>

#include "core/translations/text_area.h"

namespace tavrix {

class ZQDashboardTexts final : public TextArea {
 public:
  using TextArea::TextArea;
#include "core/translations/text_area_begin.inc"
#include "applications/dashboard/zq_dashboard_texts.inc"
#include "core/translations/text_area_end.inc"
};

}  // namespace tavrix
