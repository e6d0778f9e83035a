#pragma once

// The dialogs demonstration page's own texts, English and Dutch side by side
// (zq_test_co_dialogs_texts.inc).
//
//   ZQTestCoDialogsTexts(TextLanguage::nl).folderNotCached("12")   // "Map 12 staat niet in de cache"

#include "core/translations/text_area.h"

namespace tavrix {

class ZQTestCoDialogsTexts final : public TextArea {
 public:
  using TextArea::TextArea;
#include "core/translations/text_area_begin.inc"
#include "applications/gallery/pages/zq_test_co_dialogs_texts.inc"
#include "core/translations/text_area_end.inc"
};

}  // namespace tavrix
