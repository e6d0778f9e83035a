#pragma once

// The file system application's own texts, English and Dutch side by side
// (zq_file_system_texts.inc); the texts it shares with the rest of the
// program come from TavrixText.
//
//   ZQFileSystemTexts(texts).deleteFilesCounted(3)   // "Delete 3 files"

#include "core/translations/text_area.h"

namespace tavrix {

class ZQFileSystemTexts final : public TextArea {
 public:
  using TextArea::TextArea;
#include "core/translations/text_area_begin.inc"
#include "applications/zq_file_system_app/zq_file_system_texts.inc"
#include "core/translations/text_area_end.inc"
};

}  // namespace tavrix
