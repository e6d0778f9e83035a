#include "applications/gallery/pages/zq_test_co_dialogs_texts.h"

// The pairs for the tests that walk the pages in Dutch.
#include "core/translations/text_area_listing_begin.inc"
#include "applications/gallery/pages/zq_test_co_dialogs_texts.inc"
#include "core/translations/text_area_listing_end.inc"
