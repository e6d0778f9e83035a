#pragma once

// Tabs: a bar of captions over the pages, every page kept alive (an
// IndexedStack), one shown. The owner keeps the selected index and the list
// of tabs: onSelected asks to show another tab, onClose to close one. Every
// tab has a key, so that closing or reordering tabs keeps the other pages'
// states.
//
//   Tabs({.tabs = {{.key = key("a"), .caption = Text("Orders"), .page = orders},
//                  {.key = key("b"), .caption = Text("Notes"), .page = notes, .closable = true}},
//         .selected = selected_,
//         .onSelected = [this](std::size_t i) { setState([this, i] { selected_ = i; }); },
//         .onClose = [this](std::size_t i) { setState([this, i] { closeTab(i); }); }})

#include <cstddef>
#include <functional>
#include <vector>

#include "engine/view/view.h"

namespace engine::view {

struct Tab {
  KeyPtr key{};  // required
  ViewPtr caption{};
  ViewPtr page{};
  bool closable = false;
};

struct TabsParams {
  KeyPtr key{};
  std::vector<Tab> tabs{};
  std::size_t selected = 0;
  std::function<void(std::size_t index)> onSelected{};
  std::function<void(std::size_t index)> onClose{};
};
class TabsView final : public StatelessView {
 public:
  explicit TabsView(TabsParams p) : StatelessView(p.key), params(std::move(p)) {}
  ViewPtr build(BuildContext& context) const override;
  const TabsParams params;
};
ViewPtr Tabs(TabsParams p);

}  // namespace engine::view
