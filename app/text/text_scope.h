#pragma once

// The text catalogues of the current language for every view below. The
// application view puts them above its pages and replaces them when the user
// picks another language, which rebuilds every view that reads a catalogue.

#include <memory>
#include <string_view>
#include <utility>

#include "engine/view/view.h"

namespace tavrix {

class ZQWebshopText;

// The shop shell's catalogue, found by ZQWebshopText::of; the system's
// catalogue has its own scope (TavrixTextScope).
class ZQWebshopTextScope final : public engine::view::InheritedView {
 public:
  ZQWebshopTextScope(std::shared_ptr<const ZQWebshopText> texts, engine::view::ViewPtr child)
      : InheritedView(std::move(child)), texts_(std::move(texts)) {}

  const std::shared_ptr<const ZQWebshopText>& texts() const { return texts_; }

  bool updateShouldNotify(const InheritedView& oldView) const override {
    return static_cast<const ZQWebshopTextScope&>(oldView).texts_ != texts_;
  }

 private:
  std::shared_ptr<const ZQWebshopText> texts_;
};

// Both catalogues of a locale, each in its scope, around child.
engine::view::ViewPtr textCatalogues(std::string_view locale, engine::view::ViewPtr child);

}  // namespace tavrix
