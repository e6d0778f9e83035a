#pragma once

// The second tool row under an application's bar (search fields, filters,
// view switches): a row of the children 44 pixels high, optionally with a
// divider between each two; by default on 0xFAFAFA over a 0xEAEAEA line, in a
// dark theme on 0x212121 over a 0x383838 line, its texts and icons light.
// Children that do not fit are cut off rather than wrapped.
//
// ZQAppBarActionsDivider is the separator the customer editions put between
// the actions of their desktop bar.

#include <functional>
#include <vector>

#include "engine/view/params_view.h"
#include "engine/view/view.h"

namespace tavrix {

struct ZQApplicationSubToolbarParams {
  engine::view::KeyPtr key{};
  bool dividers = false;
  std::vector<engine::view::ViewPtr> children{};
  // Draws the background and borders around the row instead of the default.
  std::function<engine::view::ViewPtr(engine::view::ViewPtr row)> decoration{};
};

class ZQApplicationSubToolbar final
    : public engine::view::ParamsView<ZQApplicationSubToolbar, ZQApplicationSubToolbarParams> {
 public:
  using ParamsView::ParamsView;
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;

  static constexpr double kHeight = 44;
};

class ZQAppBarActionsDivider final : public engine::view::StatelessView {
 public:
  ZQAppBarActionsDivider() = default;
  static engine::view::ViewPtr make();
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;
};

}  // namespace tavrix
