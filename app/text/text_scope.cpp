/*
 * Nests the catalogue scopes around a child, the shop shell's inside the system's; an unsupported
 * locale throws and yields no view.
 */
#include "app/text/text_scope.h"

#include "app/text/zq_webshop_text.h"
#include "core/translations/tavrix_text.h"

namespace tavrix {

engine::view::ViewPtr textCatalogues(std::string_view locale, engine::view::ViewPtr child) {
  return std::make_shared<TavrixTextScope>(
      lookupTavrixText(locale), std::make_shared<ZQWebshopTextScope>(lookupZQWebshopText(locale), std::move(child)));
}

}  // namespace tavrix
