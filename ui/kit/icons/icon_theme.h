#pragma once

// The ambient icon theme: the size and colour that icons below take when
// they are given none. Nested themes do not merge: the nearest one answers.

#include <optional>
#include <utility>

#include "engine/view/build_context.h"
#include "engine/view/style.h"
#include "engine/view/view.h"

namespace tavrix {

struct IconThemeData {
  std::optional<double> size{};
  std::optional<engine::view::ColorRef> color{};
  bool operator==(const IconThemeData&) const = default;
};

class IconTheme final : public engine::view::InheritedView {
 public:
  IconTheme(IconThemeData data, engine::view::ViewPtr child) : InheritedView(std::move(child)), data_(std::move(data)) {}

  static engine::view::ViewPtr make(IconThemeData data, engine::view::ViewPtr child) {
    return std::make_shared<const IconTheme>(std::move(data), std::move(child));
  }

  // The nearest theme's data (with a rebuild dependency); empty without one.
  static IconThemeData of(engine::view::BuildContext& context) {
    const auto* theme = context.dependOnInheritedViewOfExactType<IconTheme>();
    return theme != nullptr ? theme->data_ : IconThemeData{};
  }

  const IconThemeData& data() const { return data_; }
  bool updateShouldNotify(const InheritedView& oldView) const override {
    return static_cast<const IconTheme&>(oldView).data_ != data_;
  }

 private:
  IconThemeData data_;
};

}  // namespace tavrix
