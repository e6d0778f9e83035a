#pragma once

// The shop shell's header bar: its items (a back button, ...) at the start,
// then the title, left-aligned, on a bar at least the customer scheme's
// app-bar height high, with icons at the medium size (16). Its content sits
// in the component context appbar and takes the app bar's colours: in a
// light scheme, the primary colour as text (text-only app bars) or as the
// bar's card colour with the background's colour as text; in a dark scheme
// the page's own colours.

#include <vector>

#include "engine/view/params_view.h"
#include "engine/view/view.h"

namespace tavrix::shell {

struct ZQAppBarParams {
  engine::view::KeyPtr key{};
  engine::view::ViewPtr title{};
  std::vector<engine::view::ViewPtr> items{};
};

class ZQAppBar final : public engine::view::ParamsView<ZQAppBar, ZQAppBarParams> {
 public:
  using ParamsView::ParamsView;
  static engine::view::ViewPtr make(ZQAppBarParams params) {
    return std::make_shared<const ZQAppBar>(std::move(params));
  }
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;
};

}  // namespace tavrix::shell
