#pragma once

// The texts of the batch record editor and of its paste, in English and
// Dutch; listed for allTextPairs in zq_batch_paste.cpp.

#include "core/translations/text_area.h"

namespace tavrix {

class ZQBatchTexts final : public TextArea {
 public:
  using TextArea::TextArea;
#include "core/translations/text_area_begin.inc"
#include "appkit/slideouts/zq_batch_texts.inc"
#include "core/translations/text_area_end.inc"
};

}  // namespace tavrix
