#pragma once

// A text catalogue of the current language for every view below, found by the
// catalogue's `of`. The application puts one above its pages for each
// catalogue, filled with the user's language, and replaces it when the user
// picks another, which rebuilds every view that reads it.

#include <memory>
#include <utility>

#include "engine/view/view.h"

namespace tavrix {

class TavrixText;

template <class Catalogue>
class TextCatalogueScope final : public engine::view::InheritedView {
 public:
  TextCatalogueScope(std::shared_ptr<const Catalogue> texts, engine::view::ViewPtr child)
      : InheritedView(std::move(child)), texts_(std::move(texts)) {}

  const std::shared_ptr<const Catalogue>& texts() const { return texts_; }

  bool updateShouldNotify(const InheritedView& oldView) const override {
    return static_cast<const TextCatalogueScope&>(oldView).texts_ != texts_;
  }

 private:
  std::shared_ptr<const Catalogue> texts_;
};

using TavrixTextScope = TextCatalogueScope<TavrixText>;

}  // namespace tavrix
