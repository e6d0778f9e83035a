#pragma once

// The own settings dialog's texts, English and Dutch side by side
// (admin_own_settings_texts.inc).

#include "core/translations/text_area.h"

namespace tavrix {

class ZQOwnSettingsTexts final : public TextArea {
 public:
  using TextArea::TextArea;
#include "core/translations/text_area_begin.inc"
#include "applications/admin/own_settings/admin_own_settings_texts.inc"
#include "core/translations/text_area_end.inc"
};

}  // namespace tavrix
