#pragma once

// The imposition editor's own texts (zq_imposition_texts.inc), in the
// language of the current TavrixText.

#include "core/translations/text_area.h"

namespace tavrix {

class ZQImpositionTexts final : public TextArea {
 public:
  using TextArea::TextArea;
  static ZQImpositionTexts of(engine::view::BuildContext& context) { return ZQImpositionTexts(TavrixText::of(context)); }
#include "core/translations/text_area_begin.inc"
#include "imposition/zq_imposition_texts.inc"
#include "core/translations/text_area_end.inc"
};

}  // namespace tavrix
