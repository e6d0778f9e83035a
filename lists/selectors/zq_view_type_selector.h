#pragma once

// ZQViewTypeSelector: the toolbar drop-down with which the user switches a
// list between the view types its application offers. Its face is the icon
// of the current view type; its menu lists each offered type with its icon
// and label, the current one greyed (it can still be chosen).
//
//   ZQViewTypeSelector::make({.viewtype = viewType_, .options = {ViewType::table, ViewType::tile},
//                             .onViewTypeChanged = [this](ViewType v) { setState([&] { viewType_ = v; }); }})

#include <functional>
#include <vector>

#include "core/types/view_type.h"
#include "engine/view/params_view.h"
#include "engine/view/view.h"
#include "ui/kit/material/zq_icons.h"

namespace tavrix {

struct ZQViewTypeSelectorParams {
  engine::view::KeyPtr key{};
  ViewType viewtype = ViewType::table;
  // Only types with a label: list, shop, table, tile and grid.
  std::vector<ViewType> options{};
  std::function<void(ViewType)> onViewTypeChanged{};
};

class ZQViewTypeSelector final : public engine::view::ParamsView<ZQViewTypeSelector, ZQViewTypeSelectorParams> {
 public:
  using ParamsView::ParamsView;
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;

  static material::ZQIcons iconOf(ViewType viewType);
};

}  // namespace tavrix
