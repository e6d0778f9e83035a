#include "appkit/imports/zq_import_texts.h"

// The pairs for the tests that walk the pages in Dutch.
#include "core/translations/text_area_listing_begin.inc"
#include "appkit/imports/zq_import_texts.inc"
#include "core/translations/text_area_listing_end.inc"
