#include <gtest/gtest.h>

#include <any>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/view/indexed_stack.h"
#include "engine/view/layout_views.h"
#include "engine/view/page_router.h"
#include "tests/engine/view/loop_tree.h"

namespace engine::view {
namespace {

using testing::LoopTree;

// A page that shows its name, the path the router gives it and a count kept
// in its state.
class Page final : public StatefulView {
 public:
  explicit Page(std::string name) : name(std::move(name)) {}
  std::unique_ptr<StateBase> createState() const override;
  std::string name;
};
class PageState final : public State<Page> {
 public:
  ViewPtr build(BuildContext& context) override {
    return Text(view().name + " " + PageRouter::pathOf(context).value_or("?") + " " + std::to_string(count));
  }
  int count = 0;
};
std::unique_ptr<StateBase> Page::createState() const { return std::make_unique<PageState>(); }

PageRoute page(const std::string& path) {
  return {.path = path, .builder = [path](BuildContext&) { return std::make_shared<Page>(path.substr(1)); }};
}

class PageRouterTest : public LoopTree {
 protected:
  // A shell of "/a" and "/b" (whose branch also holds "/b2"), a shell of
  // "/x" and "/y", and "/about" on its own. The shells' frames show the
  // location they are given.
  std::shared_ptr<PageRouter> make(std::string initial = "/a") {
    auto frame = [](std::string name) {
      return [name](BuildContext& context, ViewPtr container) -> ViewPtr {
        return Column({.children = {Text(name + " at " + PageRouter::pathOf(context).value_or("?")), container}});
      };
    };
    router = std::make_shared<PageRouter>(PageRouterParams{
        .routes = {ShellRoute{.branches = {{.routes = {page("/a")}, .navigatorKey = branchKey},
                                           {.routes = {page("/b"), page("/b2")}}},
                              .builder = frame("first")},
                   ShellRoute{.branches = {{.routes = {page("/x")}}, {.routes = {page("/y")}}}, .builder = frame("second")},
                   page("/about")},
        .initialLocation = std::move(initial),
        .redirect = [this](const std::string& path) -> std::optional<std::string> {
          redirected.push_back(path);
          auto it = redirects.find(path);
          if (it == redirects.end()) return std::nullopt;
          return it->second;
        },
        .refreshListenable = refreshSource,
        .navigatorKey = rootKey,
    });
    return router;
  }
  PageState& state(const std::string& name) {
    PageState* found = nullptr;
    std::function<void(Element&)> walk = [&](Element& e) {
      if (auto* s = dynamic_cast<PageState*>(e.stateBase()); s && s->view().name == name) found = s;
      e.visitChildren(walk);
    };
    walk(*owner.rootElement());
    if (!found) throw std::runtime_error("no page " + name);
    return *found;
  }
  void bump(const std::string& name) {
    auto& s = state(name);
    s.setState([&s] { ++s.count; });
    settle();
  }
  void go(const std::string& path) {
    router->go(path);
    settle();
  }

  std::map<std::string, std::string> redirects;
  std::vector<std::string> redirected;
  std::shared_ptr<ChangeNotifier> refreshSource = std::make_shared<ChangeNotifier>();
  std::shared_ptr<GlobalKey> rootKey = std::make_shared<GlobalKey>();
  std::shared_ptr<GlobalKey> branchKey = std::make_shared<GlobalKey>();
  std::shared_ptr<PageRouter> router;
};

TEST_F(PageRouterTest, BranchesOfAShellStayAliveUntilTheShellIsLeft) {
  make();
  show(router->view());
  EXPECT_EQ(texts(), (std::vector<std::string>{"first at /a", "a /a 0"}));
  bump("a");
  go("/b");
  // The branch left stays mounted and keeps its state; the page of a branch
  // knows its own path, the shell's frame the location.
  EXPECT_EQ(texts(), (std::vector<std::string>{"first at /b", "a /a 1", "b /b 0"}));
  EXPECT_EQ(only<IndexedStackView>().params.index, 1u);
  bump("b");
  go("/a");
  EXPECT_EQ(texts(), (std::vector<std::string>{"first at /a", "a /a 1", "b /b 1"}));
  EXPECT_EQ(only<IndexedStackView>().params.index, 0u);
  // Another route of a branch replaces the branch's page.
  go("/b2");
  EXPECT_EQ(texts(), (std::vector<std::string>{"first at /b2", "a /a 1", "b2 /b2 0"}));
  // Leaving the shell disposes its branches; coming back starts them anew.
  go("/x");
  EXPECT_EQ(texts(), (std::vector<std::string>{"second at /x", "x /x 0"}));
  go("/about");
  EXPECT_EQ(texts(), (std::vector<std::string>{"about /about 0"}));
  go("/a");
  EXPECT_EQ(texts(), (std::vector<std::string>{"first at /a", "a /a 0"}));
}

TEST_F(PageRouterTest, TheRedirectRunsBeforeEveryMoveAndOnEveryRefresh) {
  redirects = {{"/a", "/x"}};
  make();
  EXPECT_EQ(router->location(), "/x");
  show(router->view());
  int notified = 0;
  router->addListener([&notified] { ++notified; });

  struct Case {
    std::string go;
    std::map<std::string, std::string> redirects;
    std::string shown;
  } cases[] = {
      {"/b", {}, "/b"},
      {"/about", {{"/about", "/y"}}, "/y"},
      // Redirects are followed one after the other.
      {"/about", {{"/about", "/b"}, {"/b", "/b2"}}, "/b2"},
      // A path that redirects to itself stays.
      {"/a", {{"/a", "/a"}}, "/a"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.go);
    redirects = c.redirects;
    redirected.clear();
    go(c.go);
    EXPECT_EQ(redirected.front(), c.go);
    EXPECT_EQ(router->location(), c.shown);
    EXPECT_EQ(PageRouter::pathOf(*rootKey->currentContext()), c.shown);
  }
  EXPECT_EQ(notified, 4);

  // A notification of the refresh source asks again for the location shown.
  redirects = {{"/a", "/about"}};
  redirected.clear();
  refreshSource->notifyListeners();
  settle();
  EXPECT_EQ(redirected, (std::vector<std::string>{"/a", "/about"}));
  EXPECT_EQ(texts(), (std::vector<std::string>{"about /about 0"}));
  // Going to the location shown again changes nothing.
  go("/about");
  EXPECT_EQ(notified, 5);
}

TEST_F(PageRouterTest, APushedLocationCarriesItsValueAndPopsBackToTheOneBelow) {
  make();
  show(router->view());
  bump("a");
  router->push("/about", std::string("licence of A"));
  settle();
  auto& about = state("about").context();
  ASSERT_NE(PageRouter::extraOf(about), nullptr);
  EXPECT_EQ(std::any_cast<std::string>(*PageRouter::extraOf(about)), "licence of A");
  EXPECT_EQ(PageRouter::extraOf(*rootKey->currentContext()), nullptr) << "the value is the page's";
  EXPECT_EQ(texts(), (std::vector<std::string>{"about /about 0"}));
  EXPECT_TRUE(router->canPop());
  EXPECT_TRUE(router->pop());
  settle();
  EXPECT_EQ(router->location(), "/a");
  EXPECT_FALSE(router->canPop());
  EXPECT_FALSE(router->pop());
  // go replaces every location shown: nothing to pop after it.
  router->push("/about");
  go("/x");
  EXPECT_FALSE(router->canPop());
  // A pop to a location the redirect refuses goes where it says.
  router->push("/about");
  redirects = {{"/x", "/y"}};
  EXPECT_TRUE(router->pop());
  EXPECT_EQ(router->location(), "/y");
}

TEST_F(PageRouterTest, ARedirectLoopEndsAtTheLimit) {
  redirects = {{"/a", "/b"}, {"/b", "/a"}};
  make();
  EXPECT_EQ(redirected.size(), static_cast<std::size_t>(PageRouter::kRedirectLimit));
  EXPECT_TRUE(router->location() == "/a" || router->location() == "/b");
}

TEST_F(PageRouterTest, PagesFindTheirRouterAndKeys) {
  make();
  show(router->view());
  ASSERT_NE(rootKey->currentContext(), nullptr);
  EXPECT_EQ(PageRouter::maybeOf(*rootKey->currentContext()), router.get());
  ASSERT_NE(branchKey->currentContext(), nullptr);
  EXPECT_EQ(PageRouter::pathOf(*branchKey->currentContext()), "/a");
  // Outside a router there is none.
  show(Builder({.key = rootKey, .builder = [](BuildContext&) { return Text("alone"); }}));
  EXPECT_EQ(PageRouter::maybeOf(*rootKey->currentContext()), nullptr);
  EXPECT_THROW(PageRouter::of(*rootKey->currentContext()), std::logic_error);
  EXPECT_EQ(PageRouter::pathOf(*rootKey->currentContext()), std::nullopt);
}

TEST_F(PageRouterTest, APathOfNoRouteShowsWhereItWent) {
  make("/nowhere");
  show(router->view());
  ASSERT_EQ(texts().size(), 1u);
  EXPECT_NE(texts()[0].find("/nowhere"), std::string::npos);
  EXPECT_EQ(router->match("/nowhere"), std::nullopt);
  auto match = router->match("/b2");
  ASSERT_TRUE(match);
  EXPECT_EQ(match->entry, 0u);
  EXPECT_EQ(match->branch, 1u);
  EXPECT_EQ(match->route, 1u);
}

}  // namespace
}  // namespace engine::view
