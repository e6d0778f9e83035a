#pragma once

// The chat room's own texts in English and Dutch (zq_chat_texts.inc).

#include <string>
#include <string_view>

#include "core/translations/text_area.h"

namespace tavrix {

class ZQChatTexts final : public TextArea {
 public:
  using TextArea::TextArea;
#include "core/translations/text_area_begin.inc"
#include "applications/chat/zq_chat_texts.inc"
#include "core/translations/text_area_end.inc"
};

}  // namespace tavrix
