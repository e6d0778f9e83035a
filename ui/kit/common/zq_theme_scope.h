#pragma once

// What both kits' theme views hand down: a value of the theme at a place
// (the style a component reads, the colour values), found by its type and
// compared by value, so that only the views that read a value that changed
// are rebuilt.

#include <memory>
#include <utility>

#include "engine/view/build_context.h"
#include "engine/view/view.h"

namespace tavrix {

template <class T>
class ZQThemeScope final : public engine::view::InheritedView {
 public:
  ZQThemeScope(std::shared_ptr<const T> value, engine::view::ViewPtr child)
      : InheritedView(std::move(child)), value(std::move(value)) {}

  static engine::view::ViewPtr make(std::shared_ptr<const T> value, engine::view::ViewPtr child) {
    return std::make_shared<const ZQThemeScope>(std::move(value), std::move(child));
  }
  // The nearest value (with a rebuild dependency); none without one.
  static const T* of(engine::view::BuildContext& context) {
    const auto* scope = context.dependOnInheritedViewOfExactType<ZQThemeScope>();
    return scope != nullptr ? scope->value.get() : nullptr;
  }

  bool updateShouldNotify(const InheritedView& oldView) const override {
    return *static_cast<const ZQThemeScope&>(oldView).value != *value;
  }

  const std::shared_ptr<const T> value;
};

}  // namespace tavrix
