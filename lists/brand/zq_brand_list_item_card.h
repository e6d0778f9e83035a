#pragma once

// One brand row of a ZQBrandList as a card: its name in bold, a "Total"
// line and a line per active column. Each line is a ZQBrandListItemButton:
// its label and a colon at the left, the number and a plus sign in bold at
// the right, lighter under the pointer; a tap hands on the number.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/view/params_view.h"
#include "engine/view/view.h"
#include "protocol/messages/brand_list_item.h"
#include "protocol/messages/brand_list_items.h"

namespace tavrix {

struct ZQBrandListItemButtonParams {
  engine::view::KeyPtr key{};
  std::function<void()> onTap{};
  std::int64_t value = 0;
  std::function<std::string()> label{};
};

class ZQBrandListItemButton final
    : public engine::view::ParamsView<ZQBrandListItemButton, ZQBrandListItemButtonParams, engine::view::StatefulView> {
 public:
  using ParamsView::ParamsView;
  std::unique_ptr<engine::view::StateBase> createState() const override;
};

struct ZQBrandListItemCardParams {
  engine::view::KeyPtr key{};
  std::shared_ptr<BrandListItems> brandListItems{};
  std::shared_ptr<BrandListItem> item{};
  std::function<void(std::int64_t value)> onTap{};
};

class ZQBrandListItemCard final : public engine::view::ParamsView<ZQBrandListItemCard, ZQBrandListItemCardParams> {
 public:
  using ParamsView::ParamsView;
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;
};

}  // namespace tavrix
