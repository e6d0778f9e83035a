#pragma once

// The administration tools' own texts in English and Dutch
// (zq_admin_tools_texts.inc).

#include <string>
#include <string_view>

#include "core/translations/text_area.h"

namespace tavrix {

class ZQAdminToolsTexts final : public TextArea {
 public:
  using TextArea::TextArea;
#include "core/translations/text_area_begin.inc"
#include "applications/admin_tools/zq_admin_tools_texts.inc"
#include "core/translations/text_area_end.inc"
};

}  // namespace tavrix
