#include "applications/campaign/texts/zq_campaign_copy_texts.h"

#include "core/translations/text_area_listing_begin.inc"
#include "applications/campaign/texts/zq_campaign_copy_texts.inc"
#include "core/translations/text_area_listing_end.inc"
