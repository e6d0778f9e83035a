#pragma once

// The texts of the settings forms of the metadata input types: the labels
// of their fields (each field's label object carries both languages) and
// the messages of their checks.

#include "core/translations/text_area.h"

namespace engine::view {
class BuildContext;
}

namespace tavrix {

class ZQMetadataFormTexts final : public TextArea {
 public:
  using TextArea::TextArea;
  static ZQMetadataFormTexts of(engine::view::BuildContext& context);
#include "core/translations/text_area_begin.inc"
#include "metadata/forms/zq_metadata_form_texts.inc"
#include "core/translations/text_area_end.inc"
};

}  // namespace tavrix
