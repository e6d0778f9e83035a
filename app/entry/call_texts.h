#pragma once

// The texts with which the program tells of a failed call (call_texts.inc).

#include "core/translations/tavrix_text.h"
#include "core/translations/text_area.h"

namespace tavrix {

class CallTexts final : public TextArea {
 public:
  using TextArea::TextArea;
  static CallTexts of(engine::view::BuildContext& context) { return CallTexts(TavrixText::of(context)); }
#include "core/translations/text_area_begin.inc"
#include "app/entry/call_texts.inc"
#include "core/translations/text_area_end.inc"
};

}  // namespace tavrix
