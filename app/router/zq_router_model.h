#pragma once

// The shell's page router and what pages ask of it. The route table:
//
//   login shell  "/login" (LoginPart), "/recover" (RecoverPart), framed by LoginPage
//   home shell   "/dashboard", "/analytics", "/users", "/products", "/orders",
//                "/settings" (their parts), framed by HomePage
//   "/about", "/license", "/failed"  plain pages outside both shells
//
// It starts at "/dashboard". Before every move, and whenever the session
// notifies, the redirect keeps a user who is not signed in on "/login" and
// "/recover" and sends a signed-in user from "/login" to "/dashboard". The
// model itself never notifies; the router does when the location changes.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/router/app_route.h"
#include "core/reactive/zq_change_notifier.h"
#include "engine/view/page_router.h"

namespace tavrix {

class SessionManager;

// The views of the routes.
struct ZQRouterPages {
  // The frames of the two shells around their navigation container.
  std::function<engine::view::ViewPtr(engine::view::ViewPtr container)> loginPage{};
  std::function<engine::view::ViewPtr(engine::view::ViewPtr container)> homePage{};
  // The part (in a shell) or page (outside them) of a route.
  std::function<engine::view::ViewPtr(AppRoute route)> page{};

  // The shell's own pages.
  static ZQRouterPages standard();
};

// What the redirect asks of the session.
struct ZQRouterSession {
  // True while the session holds a signed-in user.
  std::function<bool()> isSignedIn{};
  // Each notification runs the redirect again for the location shown.
  std::shared_ptr<engine::view::Listenable> changes{};
};

class ZQRouterModel final : public ZQChangeNotifier {
 public:
  explicit ZQRouterModel(std::shared_ptr<SessionManager> sessionManager);
  ZQRouterModel(ZQRouterSession session, ZQRouterPages pages);

  // The redirect for a path: the path to show instead, or none.
  static std::optional<std::string> redirect(bool signedIn, const std::string& path);

  const std::shared_ptr<engine::view::PageRouter>& router() const { return router_; }

  // A function that yields the route's title in the language of the context
  // (the catalogue is looked up now, the text when it is called).
  std::function<std::string()> title(engine::view::BuildContext& context, AppRoute route) const;
  // The route of the router state enclosing the context.
  AppRoute current(engine::view::BuildContext& context) const;
  // The routes that share a shell with the route enclosing the context, in
  // branch order; none outside the shells.
  std::vector<AppRoute> siblings(engine::view::BuildContext& context) const;
  std::vector<AppRoute> siblingsOf(const std::string& path) const;

 private:
  std::shared_ptr<engine::view::PageRouter> router_;
};

}  // namespace tavrix
