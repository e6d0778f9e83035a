#include "applications/admin/frame/zq_admin_texts.h"

// The pairs for the tests that walk the pages in Dutch.
#include "core/translations/text_area_listing_begin.inc"
#include "applications/admin/frame/zq_admin_texts.inc"
#include "core/translations/text_area_listing_end.inc"
