#pragma once

// The template editor's own texts, English and Dutch side by side
// (lettrix_texts.inc), among them the display names of the element types.

#include "core/translations/text_area.h"
#include "editor/lettrix/enums/lettrix_enums.h"
#include "engine/view/build_context.h"

namespace tavrix::lettrix {

class LettrixTexts final : public TextArea {
 public:
  using TextArea::TextArea;
  static LettrixTexts of(engine::view::BuildContext& context);
  // The display name of an element type.
  std::string typeName(ElementType type) const;
#include "core/translations/text_area_begin.inc"
#include "editor/canvas/lettrix_texts.inc"
#include "core/translations/text_area_end.inc"
};

}  // namespace tavrix::lettrix
