#pragma once

// The imports' own texts (zq_import_texts.inc), with the rebuild option the
// metadata connectors share, in the language of the catalogue they are made
// from.
//
//   ZQImportTexts(texts).fileIsTooLarge(size, maximum)

#include "core/translations/text_area.h"

namespace tavrix {

class ZQImportTexts final : public TextArea {
 public:
  using TextArea::TextArea;
#include "core/translations/text_area_begin.inc"
#include "appkit/imports/zq_import_texts.inc"
#include "core/translations/text_area_end.inc"
};

}  // namespace tavrix
