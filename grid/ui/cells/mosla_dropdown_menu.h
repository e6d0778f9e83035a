#pragma once

// MoslaDropdownMenu: the list of a select cell's items, 40 pixels an item,
// at most 300 high (it scrolls beyond), as wide as its column. The item of
// the cell's value shows a check and has the keyboard focus; the list
// starts scrolled to it (over 150 ms). A click on an item, or Enter on the
// focused one, picks it. No items: "No matches".
//
//   MoslaDropdownMenu::make({.items = texts, .width = column.width, .initial = 8,
//                            .onSelected = [this](std::size_t i) { pick(i); }})

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/view/params_view.h"
#include "engine/view/scroll_view.h"

namespace tavrix {

struct MoslaDropdownMenuParams {
  engine::view::KeyPtr key{};
  // The items as they are drawn.
  std::vector<std::string> items{};
  double width = 200;
  // The item of the cell's value; none: no item is marked, the list starts
  // at the top.
  std::optional<std::size_t> initial{};
  std::function<void(std::size_t index)> onSelected{};
  // The list's scroll position (one of its own when none).
  std::shared_ptr<engine::view::ScrollController> scroll{};
};

class MoslaDropdownMenu final
    : public engine::view::ParamsView<MoslaDropdownMenu, MoslaDropdownMenuParams, engine::view::StatefulView> {
 public:
  using ParamsView::ParamsView;
  std::unique_ptr<engine::view::StateBase> createState() const override;

  static constexpr double kItemHeight = 40;
  static constexpr double kMaxHeight = 300;
  // The list's height for a number of items: 40 an item, at most 300.
  static double menuHeight(std::size_t items);
};

}  // namespace tavrix
