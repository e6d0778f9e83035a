#pragma once

// The campaigns' own texts in English and Dutch (zq_campaign_texts.inc).

#include <string>
#include <string_view>

#include "core/translations/text_area.h"

namespace tavrix {

class ZQCampaignTexts final : public TextArea {
 public:
  using TextArea::TextArea;
#include "core/translations/text_area_begin.inc"
#include "applications/campaign/texts/zq_campaign_texts.inc"
#include "core/translations/text_area_end.inc"
};

}  // namespace tavrix
