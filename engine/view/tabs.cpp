/*
 * Builds a scrollable row of captions, a thin rule and an IndexedStack of pages from the owner's
 * list of tabs. No selection is stored here: a press only calls the owner's callback with the
 * tab's index, and the change shows once the owner builds again with new parameters. Captions and
 * pages are made in one loop, so an index means the same tab in both.
 */
#include "engine/view/tabs.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/view/basic_views.h"
#include "engine/view/indexed_stack.h"
#include "engine/view/layout_views.h"
#include "engine/view/scroll_view.h"

namespace engine::view {

namespace {

constexpr Color kSelected = Color::rgb(0x3584e4);
constexpr Color kRule = Color::rgb(0x808080, 0.3);

// A page under its tab's key.
class TabPage final : public StatelessView {
 public:
  TabPage(KeyPtr key, ViewPtr page) : StatelessView(std::move(key)), page_(std::move(page)) {}
  ViewPtr build(BuildContext&) const override { return page_; }

 private:
  ViewPtr page_;
};

ViewPtr caption(const Tab& tab, std::size_t index, bool selected, const TabsParams& p) {
  std::vector<ViewPtr> parts{Button({.child = tab.caption ? tab.caption : Empty(),
                                     .onPressed = [onSelected = p.onSelected, index] {
                                       if (onSelected) onSelected(index);
                                     },
                                     .flat = true})};
  if (tab.closable) {
    parts.push_back(Button({.child = Image({.iconName = "window-close-symbolic"}),
                            .onPressed = [onClose = p.onClose, index] {
                              if (onClose) onClose(index);
                            },
                            .flat = true,
                            .tooltip = "Close"}));
  }
  // An unselected tab keeps the 2 high strip in a fully transparent colour, so selecting it does
  // not change the caption's height.
  return Column({.key = tab.key,
                 .children = {Row({.children = std::move(parts), .crossAlign = CrossAlign::Center}),
                              DecoratedBox({.color = selected ? kSelected : Color::rgb(0, 0), .child = SizedBox({.height = 2})})}});
}

}  // namespace

ViewPtr TabsView::build(BuildContext&) const {
  const auto& p = params;
  // An index past the end shows the last tab: 5 with three tabs gives 2. The empty case is handled
  // apart since size() - 1 would wrap round.
  const std::size_t shown = p.tabs.empty() ? 0 : std::min(p.selected, p.tabs.size() - 1);
  std::vector<ViewPtr> captions, pages;
  for (std::size_t i = 0; i < p.tabs.size(); ++i) {
    const Tab& tab = p.tabs[i];
    if (!tab.key) {
      throw std::logic_error("tab " + std::to_string(i) + " has no key: give every tab a key, so that its page keeps its state");
    }
    captions.push_back(caption(tab, i, i == shown, p));
    // The wrapper carries the tab's key, leaving the page's own key untouched. A missing page
    // becomes Empty, which keeps the indices aligned.
    pages.push_back(std::make_shared<TabPage>(tab.key, tab.page ? tab.page : Empty()));
  }
  return Column({.children = {ScrollView({.child = Row({.children = std::move(captions)}), .horizontal = true, .vertical = false}),
                              DecoratedBox({.color = kRule, .child = SizedBox({.height = 1})}),
                              Expanded({.child = IndexedStack({.children = std::move(pages), .index = shown})})}});
}

ViewPtr Tabs(TabsParams p) { return std::make_shared<TabsView>(std::move(p)); }
ViewPtr IndexedStack(IndexedStackParams p) { return std::make_shared<IndexedStackView>(std::move(p)); }

}  // namespace engine::view
