#pragma once

// ZQDataPager: the pager bar of a list's toolbar over the nearest
// ZQPagingModel above it: first, previous, the page numbers of the model's
// window, next and last. The current page's button is disabled, which is how
// it is marked; an arrow is enabled while there is a page in its direction.
//
//   Row({.children = {ZQDataPagerLimitSelect::make({...}), Spacer(), ZQDataPager::make()}})
//
// It rebuilds at every notification of the paging model; which buttons are
// enabled is buttons(), tested without a screen.

#include <string>
#include <vector>

#include "engine/view/params_view.h"
#include "engine/view/view.h"

namespace tavrix {

class ZQPagingModel;

struct ZQDataPagerButton {
  enum class Kind { first, previous, page, next, last };
  Kind kind = Kind::page;
  // For a page button: the page index (its label is the index plus one).
  int page = 0;
  bool disabled = false;
  bool operator==(const ZQDataPagerButton&) const = default;
};

struct ZQDataPagerParams {
  engine::view::KeyPtr key{};
};

class ZQDataPager final : public engine::view::ParamsView<ZQDataPager, ZQDataPagerParams> {
 public:
  using ParamsView::ParamsView;
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;

  // The bar's buttons for the model, left to right.
  static std::vector<ZQDataPagerButton> buttons(const ZQPagingModel& paging);
};

}  // namespace tavrix
