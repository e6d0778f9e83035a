#pragma once

// The shop shell's page frame: the page in the scheme's background, its
// header rows (usually one ZQAppBar) above a divider, and the content below.
// It follows the provided scaffold model (shell::ZQScaffoldModel): with a
// fixed drawer on the root frame the content keeps the drawer's width free
// at the left. The content gets a nested copy of the model, which the frame
// owns.
//
//   ZQScaffold::make({.headers = {ZQAppBar::make({.title = title, .items = {back}})}, .child = body})
//
// Nothing in the system opens a drawer or a slide-out on this frame, so it
// shows neither.

#include <chrono>
#include <vector>

#include "engine/view/params_view.h"
#include "engine/view/view.h"

namespace tavrix::shell {

struct ZQScaffoldParams {
  engine::view::KeyPtr key{};
  engine::view::ViewPtr child{};
  std::vector<engine::view::ViewPtr> headers{};
  std::chrono::milliseconds duration{250};
};

class ZQScaffold final : public engine::view::ParamsView<ZQScaffold, ZQScaffoldParams> {
 public:
  using ParamsView::ParamsView;
  static engine::view::ViewPtr make(ZQScaffoldParams params) {
    return std::make_shared<const ZQScaffold>(std::move(params));
  }
  // Needs a shell::ZQScaffoldModel above (ProviderNotFoundException
  // otherwise).
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;
};

}  // namespace tavrix::shell
