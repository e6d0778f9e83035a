#include "app/text/text_scope.h"

#include "app/text/tavrix_text.h"
#include "app/text/zq_webshop_text.h"

namespace tavrix {

engine::view::ViewPtr textCatalogues(std::string_view locale, engine::view::ViewPtr child) {
  return std::make_shared<TextCatalogueScope>(lookupTavrixText(locale), lookupZQWebshopText(locale), std::move(child));
}

}  // namespace tavrix
