/*
 * Checks that the pages behind tabs keep their states while tabs are selected, closed or
 * reordered. The counting pages hold a number in their state; a test shows a tree, raises some
 * counts, shows a changed tree and reads the texts back, so a count that survives proves its state
 * did too. Captions and close buttons are checked by the events they log, and a tab without a key
 * by the error that reaches the owner's handler.
 */
#include <gtest/gtest.h>

#include "engine/view/indexed_stack.h"
#include "engine/view/tabs.h"
#include "tests/engine/view/loop_tree.h"

namespace engine::view {
namespace {

using testing::LoopTree;

// A page that counts what was done in it.
class CountingPage final : public StatefulView {
 public:
  explicit CountingPage(std::string name) : name(std::move(name)) {}
  std::unique_ptr<StateBase> createState() const override;
  std::string name;
};
// The count lives here while the name comes from the current view. Every show makes new
// CountingPage objects, so a count lasts only if the state is carried over to the new view.
class CountingPageState final : public State<CountingPage> {
 public:
  ViewPtr build(BuildContext&) override { return Text(view().name + " " + std::to_string(count)); }
  int count = 0;
};
std::unique_ptr<StateBase> CountingPage::createState() const { return std::make_unique<CountingPageState>(); }

class TabsTest : public LoopTree {
 protected:
  // Searches the whole mounted tree, so pages that are not selected are found too. It throws when
  // there is no match, and of two pages with one name the last visited wins.
  CountingPageState& page(const std::string& name) {
    CountingPageState* found = nullptr;
    std::function<void(Element&)> walk = [&](Element& e) {
      if (auto* s = dynamic_cast<CountingPageState*>(e.stateBase()); s && s->view().name == name) found = s;
      e.visitChildren(walk);
    };
    walk(*owner.rootElement());
    if (!found) throw std::runtime_error("no page " + name);
    return *found;
  }
  void bump(const std::string& name, int times) {
    auto& s = page(name);
    s.setState([&s, times] { s.count += times; });
    settle();
  }
  // Makes one tab per character of the order, which serves as key, caption and page name. The
  // callbacks keep the events pointer, so the vector must outlive their use; null drops the
  // events.
  ViewPtr tabs(const std::string& order, std::size_t selected, std::vector<std::string>* events = nullptr) {
    std::vector<Tab> list;
    for (char c : order) {
      std::string name(1, c);
      list.push_back({.key = key(name), .caption = Text("tab " + name), .page = std::make_shared<CountingPage>(name), .closable = c != 'a'});
    }
    return Tabs({.tabs = std::move(list),
                 .selected = selected,
                 .onSelected = [events](std::size_t i) { if (events) events->push_back("select " + std::to_string(i)); },
                 .onClose = [events](std::size_t i) { if (events) events->push_back("close " + std::to_string(i)); }});
  }
};

TEST_F(TabsTest, AnIndexedStackKeepsEveryChildMountedAndShowsOne) {
  auto stack = [](std::size_t index) {
    return IndexedStack({.children = {std::make_shared<CountingPage>("a"), std::make_shared<CountingPage>("b"), std::make_shared<CountingPage>("c")},
                         .index = index});
  };
  show(stack(0));
  bump("b", 2);
  show(stack(1));
  // The texts hold all three pages whichever is selected, so the selection has to be read from the
  // parameters.
  EXPECT_EQ(only<IndexedStackView>().params.index, 1u);
  EXPECT_EQ(texts(), (std::vector<std::string>{"a 0", "b 2", "c 0"}));
  show(stack(2));
  EXPECT_EQ(page("b").count, 2);
}

TEST_F(TabsTest, ClosingOrReorderingTabsKeepsTheOtherPagesStates) {
  std::vector<std::string> events;
  show(tabs("abc", 0, &events));
  bump("a", 1);
  bump("b", 2);
  bump("c", 3);
  EXPECT_EQ(texts(), (std::vector<std::string>{"tab a", "tab b", "tab c", "a 1", "b 2", "c 3"}));
  EXPECT_EQ(only<IndexedStackView>().params.index, 0u);

  // The cases run in turn on one tree: the first swaps b and c, the second closes c, the third
  // moves a to the end and adds d, which starts at 0.
  struct Case {
    std::string order;
    std::size_t selected;
    std::vector<std::string> pages;
  } cases[] = {{"acb", 2, {"a 1", "c 3", "b 2"}}, {"ab", 1, {"a 1", "b 2"}}, {"bda", 0, {"b 2", "d 0", "a 1"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.order);
    show(tabs(c.order, c.selected, &events));
    auto shownTexts = texts();
    // The captions come first, one per tab, so skipping as many texts as there are tabs leaves the
    // pages.
    EXPECT_EQ(std::vector<std::string>(shownTexts.begin() + static_cast<std::ptrdiff_t>(c.order.size()), shownTexts.end()), c.pages);
    EXPECT_EQ(only<IndexedStackView>().params.index, c.selected);
  }
  // A caption asks for its tab; its close button (every tab but a has one) for closing it.
  auto buttons = shown<ButtonView>();
  // The last order shown is "bda": caption and close button for b, the same for d, then a's
  // caption alone, which makes index 4 the tab at 2.
  ASSERT_EQ(buttons.size(), 5u);
  buttons[0]->params.onPressed();
  buttons[1]->params.onPressed();
  buttons[4]->params.onPressed();
  EXPECT_EQ(events, (std::vector<std::string>{"select 0", "close 0", "select 2"}));
}

TEST_F(TabsTest, ATabWithoutAKeyIsAMistake) {
  std::vector<std::string> errors;
  owner.setErrorHandler([&errors](const View&, std::exception_ptr e) { errors.push_back(describeError(e)); });
  show(Tabs({.tabs = {{.caption = Text("no key"), .page = Text("page")}}}));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("has no key"), std::string::npos);
}

}  // namespace
}  // namespace engine::view
