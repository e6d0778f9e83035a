#pragma once

// The content viewers' own texts (zq_viewer_texts.inc), in the language of
// the catalogue they are made from.
//
//   ZQViewerTexts::of(context).jsonNotRead(reason)

#include "core/translations/text_area.h"

namespace tavrix {

class ZQViewerTexts final : public TextArea {
 public:
  using TextArea::TextArea;
  static ZQViewerTexts of(engine::view::BuildContext& context) { return ZQViewerTexts(TavrixText::of(context)); }
#include "core/translations/text_area_begin.inc"
#include "appkit/viewers/zq_viewer_texts.inc"
#include "core/translations/text_area_end.inc"
};

}  // namespace tavrix
