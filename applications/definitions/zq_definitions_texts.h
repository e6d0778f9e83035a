#pragma once

// The definitions administration's own texts, English and Dutch side by side
// (zq_definitions_texts.inc); the texts it shares with the rest of the
// program come from TavrixText.
//
//   ZQDefinitionsTexts(texts).notImplementedYet("zq-metadata-form-x")

#include "core/translations/text_area.h"

namespace tavrix {

class ZQDefinitionsTexts final : public TextArea {
 public:
  using TextArea::TextArea;
#include "core/translations/text_area_begin.inc"
#include "applications/definitions/zq_definitions_texts.inc"
#include "core/translations/text_area_end.inc"
};

}  // namespace tavrix
