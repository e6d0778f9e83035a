#pragma once

// The text catalogues of the current language for every view below. The
// application view puts one above its pages and replaces it when the user
// picks another language, which rebuilds every view that reads a catalogue.

#include <memory>
#include <string_view>
#include <utility>

#include "engine/view/view.h"

namespace tavrix {

class TavrixText;
class ZQWebshopText;

class TextCatalogueScope final : public engine::view::InheritedView {
 public:
  TextCatalogueScope(std::shared_ptr<const TavrixText> tavrixText, std::shared_ptr<const ZQWebshopText> webshopText,
                     engine::view::ViewPtr child)
      : InheritedView(std::move(child)), tavrixText_(std::move(tavrixText)), webshopText_(std::move(webshopText)) {}

  const std::shared_ptr<const TavrixText>& tavrixText() const { return tavrixText_; }
  const std::shared_ptr<const ZQWebshopText>& webshopText() const { return webshopText_; }

  bool updateShouldNotify(const InheritedView& oldView) const override {
    const auto& old = static_cast<const TextCatalogueScope&>(oldView);
    return old.tavrixText_ != tavrixText_ || old.webshopText_ != webshopText_;
  }

 private:
  std::shared_ptr<const TavrixText> tavrixText_;
  std::shared_ptr<const ZQWebshopText> webshopText_;
};

// Both catalogues of a locale in a scope around child.
engine::view::ViewPtr textCatalogues(std::string_view locale, engine::view::ViewPtr child);

}  // namespace tavrix
