#pragma once

// The metrics applications' own texts (zq_metrics_texts.inc).

#include <string>
#include <string_view>

#include "core/translations/text_area.h"

namespace tavrix {

class ZQMetricsTexts final : public TextArea {
 public:
  using TextArea::TextArea;
#include "core/translations/text_area_begin.inc"
#include "applications/metrics/zq_metrics_texts.inc"
#include "core/translations/text_area_end.inc"
};

}  // namespace tavrix
