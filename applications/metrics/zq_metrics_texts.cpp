#include "applications/metrics/zq_metrics_texts.h"

#include "core/translations/text_area_listing_begin.inc"
#include "applications/metrics/zq_metrics_texts.inc"
#include "core/translations/text_area_listing_end.inc"
