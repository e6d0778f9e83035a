#pragma once

// Chooses between two builders by a condition: the first when it holds, the
// second otherwise (nothing when the chosen one is not given).
//
//   ZQConditionalWidget::make({.condition = showThumb,
//                              .builder = [](BuildContext&) { return thumb(); },
//                              .fallback = [](BuildContext&) { return SizedBox({.width = 0, .height = 0}); }})

#include <functional>

#include "engine/view/view.h"

namespace tavrix {

struct ZQConditionalWidgetParams {
  engine::view::KeyPtr key{};
  bool condition = false;
  std::function<engine::view::ViewPtr(engine::view::BuildContext&)> builder{};
  std::function<engine::view::ViewPtr(engine::view::BuildContext&)> fallback{};
};

class ZQConditionalWidget final : public engine::view::StatelessView {
 public:
  explicit ZQConditionalWidget(ZQConditionalWidgetParams params)
      : StatelessView(params.key), params(std::move(params)) {}
  static engine::view::ViewPtr make(ZQConditionalWidgetParams params) {
    return std::make_shared<const ZQConditionalWidget>(std::move(params));
  }

  engine::view::ViewPtr build(engine::view::BuildContext& context) const override {
    const auto& chosen = params.condition ? params.builder : params.fallback;
    return chosen ? chosen(context) : nullptr;
  }

  const ZQConditionalWidgetParams params;
};

}  // namespace tavrix
