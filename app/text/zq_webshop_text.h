#pragma once

// The shop shell's own small text catalogue, in English and Dutch: the lines
// below the login form.

#include <memory>
#include <string_view>

#include "core/translations/tavrix_text.h"

namespace tavrix {

class ZQWebshopText {
 public:
  virtual ~ZQWebshopText() = default;
  ZQWebshopText(const ZQWebshopText&) = delete;
  ZQWebshopText& operator=(const ZQWebshopText&) = delete;

  std::string_view localeName() const { return language_ == TextLanguage::en ? "en" : "nl"; }
  TextLanguage language() const { return language_; }

  // The catalogue of the nearest text scope above context (TextCatalogueScope).
  static const ZQWebshopText& of(engine::view::BuildContext& context);

  std::string_view noAccountQuestion() const;
  // How to reach the service desk (a telephone number, in the form the
  // language's readers dial).
  std::string_view contactText() const;

 protected:
  explicit ZQWebshopText(TextLanguage language) : language_(language) {}

 private:
  TextLanguage language_;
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
