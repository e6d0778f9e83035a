#pragma once

// The shop shell's page frame, in layers: the scheme's background; the
// content panel (its header rows, usually one ZQAppBar, above a divider and
// the content); the slide-out's barrier, which this system leaves off; and
// the slide-out panel in the background colour, as wide as the model says,
// lying just beyond the right edge. It follows the provided scaffold model
// (shell::ZQScaffoldModel): with a fixed drawer on the root frame the
// content panel keeps the drawer's width free at the left, moving there
// over `duration`. The content gets a nested copy of the model, which the
// frame owns.
//
//   ZQScaffold::make({.headers = {ZQAppBar::make({.title = title, .items = {back}})}, .child = body})
//
// Nothing in the system opens a drawer or a slide-out on this frame, so
// neither shows.

#include <chrono>
#include <memory>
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

// Needs a shell::ZQScaffoldModel above (ProviderNotFoundException
// otherwise).
class ZQScaffold final : public engine::view::ParamsView<ZQScaffold, ZQScaffoldParams, engine::view::StatefulView> {
 public:
  using ParamsView::ParamsView;
  static engine::view::ViewPtr make(ZQScaffoldParams params) {
    return std::make_shared<const ZQScaffold>(std::move(params));
  }
  std::unique_ptr<engine::view::StateBase> createState() const override;
};

}  // namespace tavrix::shell
