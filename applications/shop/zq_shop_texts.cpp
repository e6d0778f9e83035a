#include "applications/shop/zq_shop_texts.h"

namespace tavrix {

#include "core/translations/text_area_listing_begin.inc"
#include "applications/shop/zq_shop_texts.inc"
#include "core/translations/text_area_listing_end.inc"

}  // namespace tavrix
