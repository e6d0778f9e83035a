#pragma once

// Pages reached by path. A PageRouter holds the route table and the location
// shown; its view (`PageRouter::view`) shows the page of that location.
//
// - A PageRoute is one page at one path. A ShellRoute frames several
//   branches, each holding routes of its own: its builder gets the
//   navigation container, the view of the active branch, and lays its page
//   out around it. Every branch visited while the shell is shown stays
//   mounted, hidden, with its states, typed text and scroll positions, so
//   that going back to it finds it as it was left; leaving the shell for a
//   route outside it disposes them all.
// - `go(path)` moves to a path. The redirect runs before every move, and
//   again for the location shown whenever the refresh source notifies; it
//   answers the path to go to instead, or none. Redirects are followed up
//   to a limit (a loop is logged SEVERE to "engine.view.PageRouter" and the
//   last path is shown).
// - Pages find their router with `PageRouter::of(context)`, and the path of
//   the route that encloses them with `PageRouter::pathOf(context)`: a page
//   its own route's path (also while it is hidden in a shell), a shell's
//   page the location shown. Both depend: the view rebuilds when it changes.
// - The router notifies its listeners whenever the location changes.
//
//   auto router = std::make_shared<PageRouter>(PageRouterParams{
//       .routes = {ShellRoute{.branches = {{.routes = {{.path = "/a", .builder = pageA}}},
//                                          {.routes = {{.path = "/b", .builder = pageB}}}},
//                             .builder = [](BuildContext&, ViewPtr container) { return frame(container); }},
//                  PageRoute{.path = "/about", .builder = about}},
//       .initialLocation = "/a",
//       .redirect = [](const std::string& path) -> std::optional<std::string> { ... },
//       .refreshListenable = session});
//   ... .child = router->view() ...

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/view/key.h"
#include "engine/view/listenable.h"
#include "engine/view/view.h"

namespace engine::view {

struct PageRoute {
  std::string path{};
  std::function<ViewPtr(BuildContext&)> builder{};
};

struct ShellBranch {
  std::vector<PageRoute> routes{};
  // Mounted with the branch's page; reaches its context from anywhere.
  std::shared_ptr<GlobalKey> navigatorKey{};
};

struct ShellRoute {
  std::vector<ShellBranch> branches{};
  // The shell's page around the navigation container.
  std::function<ViewPtr(BuildContext&, ViewPtr container)> builder{};
};

using RouteEntry = std::variant<PageRoute, ShellRoute>;

struct PageRouterParams {
  std::vector<RouteEntry> routes{};
  std::string initialLocation = "/";
  std::function<std::optional<std::string>(const std::string& path)> redirect{};
  // Each notification runs the redirect again for the location shown.
  std::shared_ptr<Listenable> refreshListenable{};
  // Mounted at the root of the router's pages, below the router's scope.
  std::shared_ptr<GlobalKey> navigatorKey{};
};

// Where a path lies in the route table.
struct RouteMatch {
  std::size_t entry = 0;                // the top-level route
  std::optional<std::size_t> branch{};  // within a shell
  std::size_t route = 0;                // within the branch (0 for a page route)
};

class PageRouter final : public ChangeNotifier, public std::enable_shared_from_this<PageRouter> {
 public:
  // How many redirects one move follows at most.
  static constexpr int kRedirectLimit = 8;

  // The initial location is shown through the redirect.
  explicit PageRouter(PageRouterParams params);
  ~PageRouter() override;

  const std::string& location() const { return location_; }
  const std::vector<RouteEntry>& routes() const { return params_.routes; }
  // Where the path lies; none for a path of no route.
  std::optional<RouteMatch> match(std::string_view path) const;

  // Moves to path (after the redirect); notifies when the location changed.
  void go(std::string path);

  // The view showing the page of the location (the router must be held by a
  // shared_ptr, which the view keeps). Each call makes a new view of this
  // router; show one at a time.
  ViewPtr view();

  static PageRouter* maybeOf(BuildContext& context);
  // Throws std::logic_error outside a router's pages.
  static PageRouter& of(BuildContext& context);
  // The path of the enclosing route (see above); none outside a router.
  static std::optional<std::string> pathOf(BuildContext& context);

 private:
  std::string resolve(std::string path) const;
  void refresh();

  PageRouterParams params_;
  std::string location_;
  ListenerBinding<Listenable> refresh_;
};

}  // namespace engine::view
