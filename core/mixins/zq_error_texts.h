#pragma once

// The error reports' own texts, English and Dutch side by side
// (zq_error_texts.inc).

#include "core/translations/text_area.h"

namespace tavrix {

class ZQErrorTexts final : public TextArea {
 public:
  using TextArea::TextArea;
#include "core/translations/text_area_begin.inc"
#include "core/mixins/zq_error_texts.inc"
#include "core/translations/text_area_end.inc"
};

}  // namespace tavrix
