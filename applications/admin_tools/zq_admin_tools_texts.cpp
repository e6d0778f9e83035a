#include "applications/admin_tools/zq_admin_tools_texts.h"

#include "core/translations/text_area_listing_begin.inc"
#include "applications/admin_tools/zq_admin_tools_texts.inc"
#include "core/translations/text_area_listing_end.inc"
