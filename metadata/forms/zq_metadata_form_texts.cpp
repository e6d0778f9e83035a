#include "metadata/forms/zq_metadata_form_texts.h"

#include "core/translations/tavrix_text.h"

namespace tavrix {

ZQMetadataFormTexts ZQMetadataFormTexts::of(engine::view::BuildContext& context) {
  return ZQMetadataFormTexts(TavrixText::of(context));
}

#include "core/translations/text_area_listing_begin.inc"
#include "metadata/forms/zq_metadata_form_texts.inc"
#include "core/translations/text_area_listing_end.inc"

}  // namespace tavrix
