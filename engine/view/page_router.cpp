/*
 * Resolves paths against a route table and shows the matching page. Moves such as go() and push()
 * run the path through resolve(), store the result on stack_ and notify; RouterViewState listens,
 * calls setState() and rebuilds from the router's location through match(). A page route is built
 * directly, a shell route through ShellHost, which remembers the route last shown in each branch.
 * RouteScope carries the router, path and extra down the tree, where of(), pathOf() and extraOf()
 * read them.
 */
#include "engine/view/page_router.h"

#include <stdexcept>
#include <utility>

#include "engine/log/logger.h"
#include "engine/view/basic_views.h"
#include "engine/view/indexed_stack.h"
#include "engine/view/layout_views.h"

namespace engine::view {
namespace {

const log::Logger& pageRouterLogger() { return log::Logger::get("engine.view.PageRouter"); }

// The router and the path of the enclosing route, for the views below.
class RouteScope final : public InheritedView {
 public:
  RouteScope(KeyPtr key, PageRouter* router, std::string path, ViewPtr child, std::any extra = {})
      : InheritedView(std::move(key), std::move(child)), router(router), path(std::move(path)), extra(std::move(extra)) {}
  bool updateShouldNotify(const InheritedView& oldView) const override {
    const auto& old = static_cast<const RouteScope&>(oldView);
    // std::any has no equality, so an extra on either side counts as a change: dependents rebuild
    // even when the same value is passed again.
    return old.router != router || old.path != path || old.extra.has_value() || extra.has_value();
  }
  PageRouter* router;
  std::string path;
  std::any extra;
};

// A page of a branch, keyed by its path: another route of the branch is
// another page.
ViewPtr scoped(PageRouter& router, std::string path, std::shared_ptr<GlobalKey> navigatorKey,
               const std::function<ViewPtr(BuildContext&)>& builder) {
  KeyPtr key = navigatorKey;
  // The local named key hides the function key(), so the call needs its full name.
  KeyPtr pageKey = engine::view::key(path);
  return std::make_shared<RouteScope>(
      std::move(pageKey), &router, std::move(path),
      Builder({.key = std::move(key), .builder = [builder](BuildContext& context) -> ViewPtr {
                 return builder ? builder(context) : Empty();
               }}));
}

// A shell's page with its branches: the branches visited so far stay
// mounted, the active one is shown.
class ShellHost final : public StatefulView {
 public:
  ShellHost(KeyPtr key, PageRouter& router, std::size_t entry, std::size_t branch, std::size_t route)
      : StatefulView(std::move(key)), router(&router), entry(entry), branch(branch), route(route) {}
  std::unique_ptr<StateBase> createState() const override;

  PageRouter* router;
  std::size_t entry;
  std::size_t branch;
  std::size_t route;
};

class ShellHostState final : public State<ShellHost> {
 public:
  ViewPtr build(BuildContext&) override {
    const ShellHost& v = view();
    PageRouter& router = *v.router;
    const auto& shell = std::get<ShellRoute>(router.routes()[v.entry]);
    // Empty at first, so the first build fills it with one unvisited slot per branch; a different
    // number of branches forgets the remembered routes.
    if (visited_.size() != shell.branches.size()) visited_.assign(shell.branches.size(), std::nullopt);
    visited_[v.branch] = v.route;

    std::vector<ViewPtr> branches;
    branches.reserve(shell.branches.size());
    for (std::size_t i = 0; i < shell.branches.size(); ++i) {
      const ShellBranch& branch = shell.branches[i];
      // An unvisited branch, or a remembered index past the branch's routes, still gets a child:
      // the children must line up with the branches for v.branch to pick the right one.
      if (!visited_[i] || *visited_[i] >= branch.routes.size()) {
        branches.push_back(Empty());
        continue;
      }
      const PageRoute& page = branch.routes[*visited_[i]];
      branches.push_back(scoped(router, page.path, branch.navigatorKey, page.builder));
    }
    ViewPtr container = IndexedStack({.children = std::move(branches), .index = v.branch});
    auto builder = shell.builder;
    return std::make_shared<RouteScope>(
        nullptr, &router, router.location(),
        Builder({.builder = [builder, container](BuildContext& context) -> ViewPtr {
          return builder ? builder(context, container) : container;
        }}));
  }

 private:
  // Per branch, the route last shown in it; none for a branch not visited.
  std::vector<std::optional<std::size_t>> visited_;
};

std::unique_ptr<StateBase> ShellHost::createState() const { return std::make_unique<ShellHostState>(); }

// Shows the page of the router's location and follows its moves.
class RouterView final : public StatefulView {
 public:
  RouterView(std::shared_ptr<PageRouter> router, std::shared_ptr<GlobalKey> navigatorKey)
      : router(std::move(router)), navigatorKey(std::move(navigatorKey)) {}
  std::unique_ptr<StateBase> createState() const override;

  std::shared_ptr<PageRouter> router;
  std::shared_ptr<GlobalKey> navigatorKey;
};

class RouterViewState final : public State<RouterView> {
 public:
  void initState() override { listen(); }
  void didUpdateView(const RouterView& old) override {
    if (old.router != view().router) listen();
  }
  // The callback captures this, so it must not stay registered after the state is gone.
  void dispose() override { binding_.reset(); }

  ViewPtr build(BuildContext&) override {
    PageRouter& router = *view().router;
    const std::string& location = router.location();
    return std::make_shared<RouteScope>(
        nullptr, &router, location,
        Builder({.key = view().navigatorKey, .builder = [this](BuildContext& context) { return page(context); }}));
  }

 private:
  void listen() {
    binding_.listen(view().router, [this] { setState(); });
  }

  // The page of the location, keyed by its top-level route, so that a move
  // within a shell keeps the shell and a move out of it disposes it.
  ViewPtr page(BuildContext&) {
    PageRouter& router = *view().router;
    const std::string& location = router.location();
    auto match = router.match(location);
    if (!match) return errorView("No page at " + location);
    const RouteEntry& entry = router.routes()[match->entry];
    // With the table in the header's example, /a and /b both lie in entry 0 and share a key, while
    // /about is entry 1 and gets another.
    const KeyPtr entryKey = key(static_cast<long long>(match->entry));
    if (const auto* page = std::get_if<PageRoute>(&entry)) {
      auto builder = page->builder;
      return std::make_shared<RouteScope>(entryKey, &router, location,
                                          Builder({.builder = [builder](BuildContext& context) -> ViewPtr {
                                            return builder ? builder(context) : Empty();
                                          }}),
                                          router.extra());
    }
    return std::make_shared<ShellHost>(entryKey, router, match->entry, *match->branch, match->route);
  }

  ListenerBinding<PageRouter> binding_;
};

std::unique_ptr<StateBase> RouterView::createState() const { return std::make_unique<RouterViewState>(); }

const RouteScope* scopeOf(BuildContext& context) { return context.dependOnInheritedViewOfExactType<RouteScope>(); }

}  // namespace

PageRouter::PageRouter(PageRouterParams params) : params_(std::move(params)) {
  // The initial path passes the redirect like any other; no listener can exist yet, so nothing is
  // notified.
  stack_.push_back({.path = resolve(params_.initialLocation), .extra = {}});
  if (params_.refreshListenable) refresh_.listen(params_.refreshListenable, [this] { refresh(); });
}

PageRouter::~PageRouter() = default;

// Compares whole strings, without patterns or prefixes: /a/ does not match /a. The table is
// searched in order, so the first of two routes with the same path wins.
std::optional<RouteMatch> PageRouter::match(std::string_view path) const {
  for (std::size_t e = 0; e < params_.routes.size(); ++e) {
    const RouteEntry& entry = params_.routes[e];
    if (const auto* page = std::get_if<PageRoute>(&entry)) {
      if (page->path == path) return RouteMatch{.entry = e};
      continue;
    }
    const auto& shell = std::get<ShellRoute>(entry);
    for (std::size_t b = 0; b < shell.branches.size(); ++b) {
      const auto& routes = shell.branches[b].routes;
      for (std::size_t r = 0; r < routes.size(); ++r) {
        if (routes[r].path == path) return RouteMatch{.entry = e, .branch = b, .route = r};
      }
    }
  }
  return std::nullopt;
}

std::string PageRouter::resolve(std::string path) const {
  if (!params_.redirect) return path;
  // Each answer is offered to the redirect again until it gives none or the same path. With /a and
  // /b redirecting to each other, a start at /a makes eight hops and ends at /a, which is logged
  // and shown.
  for (int hop = 0; hop < kRedirectLimit; ++hop) {
    auto next = params_.redirect(path);
    if (!next || *next == path) return path;
    path = std::move(*next);
  }
  pageRouterLogger().severe("Too many redirects; showing " + path);
  return path;
}

void PageRouter::go(std::string path) {
  std::string target = resolve(std::move(path));
  // Going to the path shown does nothing only when no entry lies beneath it and it has no extra.
  // From a stack of /a and /b, going to /b leaves just /b and notifies.
  if (stack_.size() == 1 && target == location() && !stack_.back().extra.has_value()) return;
  stack_ = {{.path = std::move(target), .extra = {}}};
  notifyListeners();
}

void PageRouter::push(std::string path, std::any extra) {
  // The path already shown is not special: pushing it again adds a second entry. After a redirect
  // the extra goes with the path redirected to.
  stack_.push_back({.path = resolve(std::move(path)), .extra = std::move(extra)});
  notifyListeners();
}

bool PageRouter::pop() {
  if (!canPop()) return false;
  stack_.pop_back();
  // The redirect's answer may have changed while the uncovered page lay below, so it is asked
  // again. A new path replaces the whole stack: popping /a, /b, /c when /b is now sent to /d
  // leaves only /d.
  std::string target = resolve(location());
  if (target != location()) stack_ = {{.path = std::move(target), .extra = {}}};
  notifyListeners();
  return true;
}

void PageRouter::refresh() {
  // Only the location shown is checked here; entries below it wait until pop() uncovers them. A
  // redirect drops them all.
  std::string target = resolve(location());
  if (target == location()) return;
  stack_ = {{.path = std::move(target), .extra = {}}};
  notifyListeners();
}

// shared_from_this() throws std::bad_weak_ptr when no shared_ptr owns the router.
ViewPtr PageRouter::view() { return std::make_shared<RouterView>(shared_from_this(), params_.navigatorKey); }

PageRouter* PageRouter::maybeOf(BuildContext& context) {
  const RouteScope* scope = scopeOf(context);
  return scope ? scope->router : nullptr;
}

PageRouter& PageRouter::of(BuildContext& context) {
  PageRouter* router = maybeOf(context);
  if (!router) throw std::logic_error("PageRouter::of called outside the pages of a router");
  return *router;
}

const std::any* PageRouter::extraOf(BuildContext& context) {
  const RouteScope* scope = scopeOf(context);
  // The pointer leads into the scope's own field, so it is valid only while that scope view lives.
  return scope && scope->extra.has_value() ? &scope->extra : nullptr;
}

std::optional<std::string> PageRouter::pathOf(BuildContext& context) {
  const RouteScope* scope = scopeOf(context);
  if (!scope) return std::nullopt;
  return scope->path;
}

}  // namespace engine::view
