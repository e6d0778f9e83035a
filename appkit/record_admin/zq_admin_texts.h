#pragma once

// The administration applications' own texts, English and Dutch side by
// side (zq_admin_texts.inc); the texts they share with the rest of the
// program come from TavrixText.
//
//   ZQAdminTexts(texts).userGroupCount(3)   // "3 User-groups"

#include "core/translations/text_area.h"

namespace tavrix {

class ZQAdminTexts final : public TextArea {
 public:
  using TextArea::TextArea;
#include "core/translations/text_area_begin.inc"
#include "appkit/record_admin/zq_admin_texts.inc"
#include "core/translations/text_area_end.inc"
};

}  // namespace tavrix
