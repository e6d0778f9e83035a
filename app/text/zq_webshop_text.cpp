#include "app/text/zq_webshop_text.h"

#include <stdexcept>
#include <string>

#include "app/text/text_scope.h"
#include "core/translations/text_locale.h"
#include "engine/view/build_context.h"

namespace tavrix {
namespace {

// The service desk's number, as the deployment gives it.
constexpr std::string_view kContactInternational = "+31 (0)20 000 00 00";
constexpr std::string_view kContactNational = "020 - 000 00 00";

}  // namespace

std::string_view ZQWebshopText::noAccountQuestion() const {
  return language_ == TextLanguage::en ? "Don't have an account? Call us:" : "Heb je geen account? Bel ons dan:";
}

std::string_view ZQWebshopText::contactText() const {
  return language_ == TextLanguage::en ? kContactInternational : kContactNational;
}

const ZQWebshopText& ZQWebshopText::of(engine::view::BuildContext& context) {
  const auto* scope = context.dependOnInheritedViewOfExactType<ZQWebshopTextScope>();
  if (scope == nullptr || !scope->texts()) {
    throw std::logic_error("ZQWebshopText.of: no text catalogues above this view");
  }
  return *scope->texts();
}

std::unique_ptr<ZQWebshopText> lookupZQWebshopText(std::string_view locale) {
  const std::string language = canonicalLanguageCode(locale);
  if (language == "en") return std::make_unique<ZQWebshopTextEn>();
  if (language == "nl") return std::make_unique<ZQWebshopTextNl>();
  throw std::invalid_argument("ZQWebshopText.delegate failed to load unsupported locale \"" + std::string(locale) +
                              "\". The catalogues were generated without this language; please report this to the "
                              "makers of the catalogue generator.");
}

}  // namespace tavrix
