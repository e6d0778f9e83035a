#pragma once

// The shop shell's own small text catalogue, in English and Dutch: the lines
// below the login form (zq_webshop_texts.inc).

#include <memory>
#include <string_view>

#include "core/translations/text_area.h"

namespace tavrix {

class ZQWebshopText : public TextArea {
 public:
  virtual ~ZQWebshopText() = default;
  ZQWebshopText(const ZQWebshopText&) = delete;
  ZQWebshopText& operator=(const ZQWebshopText&) = delete;

  std::string_view localeName() const { return TavrixText::in(language()).localeName(); }

  // The catalogue of the nearest text scope above context (TextCatalogueScope).
  static const ZQWebshopText& of(engine::view::BuildContext& context);

#include "core/translations/text_area_begin.inc"
#include "app/text/zq_webshop_texts.inc"
#include "core/translations/text_area_end.inc"

 protected:
  explicit ZQWebshopText(TextLanguage language) : TextArea(language) {}
};

class ZQWebshopTextEn final : public ZQWebshopText {
 public:
  ZQWebshopTextEn() : ZQWebshopText(TextLanguage::en) {}
};

class ZQWebshopTextNl final : public ZQWebshopText {
 public:
  ZQWebshopTextNl() : ZQWebshopText(TextLanguage::nl) {}
};

// The catalogue for a locale: English for "en", Dutch for "nl" (any region).
// Throws std::invalid_argument for any other language.
std::unique_ptr<ZQWebshopText> lookupZQWebshopText(std::string_view locale);

}  // namespace tavrix
