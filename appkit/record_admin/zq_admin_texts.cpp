#include "appkit/record_admin/zq_admin_texts.h"

// The pairs for the tests that walk the pages in Dutch.
#include "core/translations/text_area_listing_begin.inc"
#include "appkit/record_admin/zq_admin_texts.inc"
#include "core/translations/text_area_listing_end.inc"
