#pragma once

// The texts of the copy and production-field dialogs in English and Dutch
// (zq_campaign_copy_texts.inc).

#include <string>
#include <string_view>

#include "core/translations/text_area.h"

namespace tavrix {

class ZQCampaignCopyTexts final : public TextArea {
 public:
  using TextArea::TextArea;
#include "core/translations/text_area_begin.inc"
#include "applications/campaign/texts/zq_campaign_copy_texts.inc"
#include "core/translations/text_area_end.inc"
};

}  // namespace tavrix
