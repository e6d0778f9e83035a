#pragma once

// The header's shop cart button: the cart icon labelled with the number of
// lines in the signed-in user's current cart. A press opens a pop-up
// anchored to the button (its top right corner at the button's, 42 to the
// right) with the cart's lines, each with a remove button unless the cart is
// being finalised, and buttons that open the shop cart and the web-shop
// applications. A click outside closes it. The logic is
// ZQShopCartButtonModel's; the stores, client, bus and user come from the
// providers.
//
//   ZQShopCartButton::make({})

#include "engine/view/params_view.h"
#include "engine/view/view.h"

namespace tavrix {

struct ZQShopCartButtonParams {
  engine::view::KeyPtr key{};
};

class ZQShopCartButton final
    : public engine::view::ParamsView<ZQShopCartButton, ZQShopCartButtonParams, engine::view::StatefulView> {
 public:
  static constexpr double kPopupWidth = 360;
  static constexpr double kLineHeight = 62;
  static constexpr int kVisibleLines = 10;
  static constexpr const char* kModalTag = "anchoredShopCartModalTag";

  using ParamsView::ParamsView;
  std::unique_ptr<engine::view::StateBase> createState() const override;
  // The list's height for a number of lines: 62 per line, at most 10 shown.
  static double listHeight(std::size_t lines);
};

}  // namespace tavrix
