#pragma once

// The texts of the shop applications, in English and Dutch.

#include "core/translations/text_area.h"

namespace tavrix {

class ZQShopTexts final : public TextArea {
 public:
  using TextArea::TextArea;
#include "core/translations/text_area_begin.inc"
#include "applications/shop/zq_shop_texts.inc"
#include "core/translations/text_area_end.inc"
};

}  // namespace tavrix
