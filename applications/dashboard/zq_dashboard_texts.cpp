#include "applications/dashboard/zq_dashboard_texts.h"

#include "core/translations/text_area_listing_begin.inc"
#include "applications/dashboard/zq_dashboard_texts.inc"
#include "core/translations/text_area_listing_end.inc"
