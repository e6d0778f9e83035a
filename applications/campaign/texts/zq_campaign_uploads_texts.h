#pragma once

// The texts of the campaign's uploads, exports and item actions in English
// and Dutch (zq_campaign_uploads_texts.inc).

#include <string>
#include <string_view>

#include "core/translations/text_area.h"

namespace tavrix {

class ZQCampaignUploadsTexts final : public TextArea {
 public:
  using TextArea::TextArea;
#include "core/translations/text_area_begin.inc"
#include "applications/campaign/texts/zq_campaign_uploads_texts.inc"
#include "core/translations/text_area_end.inc"
};

}  // namespace tavrix
