#pragma once

// The login page's own texts (login_texts.inc), in the language of the
// catalogue they are made from.
//
//   LoginTexts::of(context).serviceUnreachable("http://localhost:8080/")

#include "core/translations/text_area.h"

namespace tavrix {

class LoginTexts final : public TextArea {
 public:
  using TextArea::TextArea;
  static LoginTexts of(engine::view::BuildContext& context) { return LoginTexts(TavrixText::of(context)); }
#include "core/translations/text_area_begin.inc"
#include "app/pages/login_texts.inc"
#include "core/translations/text_area_end.inc"
};

}  // namespace tavrix
