#pragma once

// The text catalogue of the current language for every view below; found by
// TavrixText::of. The application puts one above its pages with the catalogue
// of the user's language and replaces it when the user picks another, which
// rebuilds every view that reads it.

#include <memory>
#include <utility>

#include "core/translations/tavrix_text.h"
#include "engine/view/view.h"

namespace tavrix {

class TavrixTextScope final : public engine::view::InheritedView {
 public:
  TavrixTextScope(std::shared_ptr<const TavrixText> texts, engine::view::ViewPtr child)
      : InheritedView(std::move(child)), texts_(std::move(texts)) {}

  const std::shared_ptr<const TavrixText>& texts() const { return texts_; }

  bool updateShouldNotify(const InheritedView& oldView) const override {
    return static_cast<const TavrixTextScope&>(oldView).texts_ != texts_;
  }

 private:
  std::shared_ptr<const TavrixText> texts_;
};

}  // namespace tavrix
