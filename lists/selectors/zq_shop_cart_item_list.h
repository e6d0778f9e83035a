#pragma once

// ZQShopCartItemList: the items of the signed-in user's current shop cart,
// one order-line view per item (in the cart items store's order), for the
// shop cart application and the cart button's pop-up. It rebuilds when the
// current cart's item ids change; a change inside an item is the item
// view's own. An empty cart shows the empty-cart picture, or nothing.
//
//   ZQShopCartItemList::make({.mode = ZQMetadataContainerMode::edit, .removable = true, .showEmpty = true,
//                             .onItemClick = ..., .onItemRemove = ..., .onAmountChanged = ...})

#include <cstdint>
#include <functional>

#include "core/models/config/zq_base_callback_providers.h"
#include "core/types/view_type.h"
#include "engine/view/params_view.h"
#include "engine/view/view.h"

namespace tavrix {

struct ZQShopCartItemListParams {
  engine::view::KeyPtr key{};
  ViewType viewtype = ViewType::orderLine;
  ZQMetadataContainerMode mode = ZQMetadataContainerMode::view;
  bool removable = false;
  bool showEmpty = false;
  std::function<void(std::int64_t id)> onItemClick{};
  std::function<void(std::int64_t id)> onItemRemove{};
  std::function<void(std::int64_t id, std::int64_t amount)> onAmountChanged{};
};

class ZQShopCartItemList final : public engine::view::ParamsView<ZQShopCartItemList, ZQShopCartItemListParams> {
 public:
  using ParamsView::ParamsView;
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;
};

}  // namespace tavrix
