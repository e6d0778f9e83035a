/*
 * Supplies the shop shell's catalogue, either the one in the scope above a view or a new one for a
 * locale. Both ways throw when there is none, rather than fall back to another language.
 */
#include "app/text/zq_webshop_text.h"

#include <stdexcept>
#include <string>

#include "app/text/text_scope.h"
#include "core/translations/text_locale.h"
#include "engine/view/build_context.h"

namespace tavrix {

const ZQWebshopText& ZQWebshopText::of(engine::view::BuildContext& context) {
  const auto* scope = context.dependOnInheritedViewOfExactType<ZQWebshopTextScope>();
  if (scope == nullptr || !scope->texts()) {
    throw std::logic_error("ZQWebshopText.of: no text catalogues above this view");
  }
  // A reference into the scope's catalogue, not a copy: it must not outlive that catalogue.
  return *scope->texts();
}

std::unique_ptr<ZQWebshopText> lookupZQWebshopText(std::string_view locale) {
  // The region plays no part: "nl_NL" and "nl_BE" both give Dutch.
  const std::string language = canonicalLanguageCode(locale);
  if (language == "en") return std::make_unique<ZQWebshopTextEn>();
  if (language == "nl") return std::make_unique<ZQWebshopTextNl>();
  throw std::invalid_argument("ZQWebshopText.delegate failed to load unsupported locale \"" + std::string(locale) +
                              "\". The catalogues were generated without this language; please report this to the "
                              "makers of the catalogue generator.");
}

}  // namespace tavrix

#include "core/translations/text_area_listing_begin.inc"
#include "app/text/zq_webshop_texts.inc"
#include "core/translations/text_area_listing_end.inc"
