#include "imposition/zq_imposition_texts.h"

namespace tavrix {

#include "core/translations/text_area_listing_begin.inc"
#include "imposition/zq_imposition_texts.inc"
#include "core/translations/text_area_listing_end.inc"

}  // namespace tavrix
