#pragma once

// The drawer of the web shop: the blocks of the shop's folder tree
// (ZQShopFoldersModel, provided above) as a masonry of panels, each entry
// drawn by ZQShopFolderWidgetFactory; a click on a clickable entry navigates
// to its folder.

#include <cstdint>
#include <functional>

#include "applications/shop/zq_shop_folder_tree.h"
#include "engine/view/params_view.h"
#include "engine/view/view.h"

namespace tavrix {

using ZQShopNavigate = std::function<void(std::int64_t folderId)>;

struct ZQShopFolderWidgetFactory {
  ZQShopNavigate navigate{};
  engine::view::ViewPtr create(const ZQShopFolderItem& item) const;

  static constexpr double kLineHeight = 24;
};

struct ZQShopFoldersParams {
  engine::view::KeyPtr key{};
  ZQShopNavigate navigate{};
};

class ZQShopFolders final : public engine::view::ParamsView<ZQShopFolders, ZQShopFoldersParams> {
 public:
  using ParamsView::ParamsView;
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;

  static constexpr double kColumnWidth = 240;
  static constexpr double kSpacing = 12;
  static constexpr double kPanelPadding = 10;
  // The height a block's panel takes.
  static double blockHeight(std::size_t entries);
  // That of the block's entries that draw something.
  static double blockHeight(const std::vector<ZQShopFolderItem>& block);
};

}  // namespace tavrix
