#pragma once

// The search box of a brand list: a white rounded box with a one-line input
// and a clear button. It hands its owner the text one second after the last
// edit (Enter restarts the wait too); clearing hands on an empty text.

#include <functional>
#include <string>

#include "engine/view/params_view.h"
#include "engine/view/view.h"

namespace tavrix {

struct ZQBrandListFilterSimpleParams {
  engine::view::KeyPtr key{};
  double width = 296;
  bool disabled = false;
  // Shown when the box is made.
  std::string text{};
  std::function<void(const std::string& text)> onChanged{};
};

class ZQBrandListFilterSimple final
    : public engine::view::ParamsView<ZQBrandListFilterSimple, ZQBrandListFilterSimpleParams, engine::view::StatefulView> {
 public:
  static constexpr int kDelay = 1000;

  using ParamsView::ParamsView;
  std::unique_ptr<engine::view::StateBase> createState() const override;
};

}  // namespace tavrix
