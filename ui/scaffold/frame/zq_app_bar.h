#pragma once

// The desktop's bar, at the top of ZQScaffold: a leading component, the
// title and the actions, 56 pixels high. The customer editions put their
// menu button, logo and title and their actions in it. What it holds lies on
// the bar's surface (the desktop kit's app bar variant): texts and icons that
// set no colour of their own take the bar's foreground.

#include <optional>
#include <vector>

#include "engine/view/params_view.h"
#include "engine/view/style.h"
#include "engine/view/view.h"

namespace tavrix {

struct ZQAppBarParams {
  engine::view::KeyPtr key{};
  engine::view::ViewPtr leading{};
  engine::view::ViewPtr title{};
  std::vector<engine::view::ViewPtr> actions{};
  // The theme's app bar colours when absent.
  std::optional<engine::view::ColorRef> backgroundColor{};
  std::optional<engine::view::ColorRef> foregroundColor{};
  std::optional<double> titleSpacing{};
};

class ZQAppBar final : public engine::view::ParamsView<ZQAppBar, ZQAppBarParams> {
 public:
  using ParamsView::ParamsView;
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;

  static constexpr double kHeight = 56;
  // Between the leading component and the title when no spacing is given.
  static constexpr double kTitleSpacing = 16;
};

}  // namespace tavrix
