/*
 * Builds the page router from a table of two framed shells and three plain pages, then answers
 * questions about routes by reading that table and the current location back. The first
 * constructor only adapts the session manager for the second, which hands the router its redirect
 * and the session's notifications. Routes are paths inside the router and AppRoute values outside
 * it, so url and appRouteFromUrl must stay each other's inverse.
 */
#include "app/router/zq_router_model.h"

#include <utility>
#include <variant>

#include "app/session/session_manager.h"
#include "core/reactive/navigator_key.h"
#include "core/translations/tavrix_text.h"
#include "engine/log/logger.h"

namespace tavrix {
namespace {

namespace view = engine::view;
using view::ViewPtr;

view::PageRoute pageRoute(const ZQRouterPages& pages, AppRoute route) {
  // The builder gets its own copy of the page function, because it runs long after the pages
  // passed in may be gone.
  auto page = pages.page;
  return {.path = url(route), .builder = [page, route](view::BuildContext&) -> ViewPtr { return page(route); }};
}

// One branch per route, each with its own navigator key.
view::ShellRoute shellRoute(const ZQRouterPages& pages, std::initializer_list<AppRoute> routes,
                            std::function<ViewPtr(ViewPtr)> frame) {
  view::ShellRoute shell;
  for (AppRoute route : routes) {
    // A branch holds exactly one route, so the order of the list given here is also the order that
    // siblingsOf returns.
    shell.branches.push_back({.routes = {pageRoute(pages, route)}, .navigatorKey = std::make_shared<view::GlobalKey>()});
  }
  shell.builder = [frame = std::move(frame)](view::BuildContext&, ViewPtr container) { return frame(container); };
  return shell;
}

std::vector<view::RouteEntry> routeTable(const ZQRouterPages& pages) {
  return {
      shellRoute(pages, {AppRoute::login, AppRoute::recover}, pages.loginPage),
      shellRoute(pages,
                 {AppRoute::dashboard, AppRoute::analytics, AppRoute::users, AppRoute::products, AppRoute::orders,
                  AppRoute::settings},
                 pages.homePage),
      pageRoute(pages, AppRoute::about),
      pageRoute(pages, AppRoute::license),
      pageRoute(pages, AppRoute::failed),
  };
}

}  // namespace

// isSignedIn borrows the manager through a bare pointer; only changes carries a share of its
// ownership. The manager must live as long as the redirect can run.
ZQRouterModel::ZQRouterModel(std::shared_ptr<SessionManager> sessionManager)
    : ZQRouterModel(ZQRouterSession{.isSignedIn = [manager = sessionManager.get()] { return manager->isSignedIn(); },
                                    .changes = sessionManager},
                    ZQRouterPages::standard()) {}

ZQRouterModel::ZQRouterModel(ZQRouterSession session, ZQRouterPages pages) {
  auto isSignedIn = std::move(session.isSignedIn);
  // An empty isSignedIn counts as not signed in, so such a router shows only the login shell's
  // routes.
  router_ = std::make_shared<view::PageRouter>(view::PageRouterParams{
      .routes = routeTable(pages),
      .initialLocation = url(AppRoute::dashboard),
      .redirect = [isSignedIn](const std::string& path) { return redirect(isSignedIn && isSignedIn(), path); },
      .refreshListenable = std::move(session.changes),
      .navigatorKey = navigatorKey(),
  });
}

// Paths are compared whole. Signed out, "/orders" gives "/login" while "/recover" gives none;
// signed in, "/login" gives "/dashboard" while "/recover" stays. Either target gives none when
// asked again with the same sign-in state, so a redirect cannot loop.
std::optional<std::string> ZQRouterModel::redirect(bool signedIn, const std::string& path) {
  engine::log::Logger::get("ZQRouterModel")
      .info(std::string("Router redirect - Auth: ") + (signedIn ? "true" : "false") + ", Path: " + path);
  const std::string login = url(AppRoute::login);
  if (!signedIn && path != login && path != url(AppRoute::recover)) return login;
  if (signedIn && path == login) return url(AppRoute::dashboard);
  return std::nullopt;
}

std::function<std::string()> ZQRouterModel::title(view::BuildContext& context, AppRoute route) const {
  // The language is taken now; the function keeps no reference into the tree.
  const std::string locale(TavrixText::of(context).localeName());
  return [locale, route] { return tavrix::title(*lookupTavrixText(locale), route); };
}

// Where the context has no path of its own, the router's location stands in. A path that names no
// route throws std::invalid_argument.
AppRoute ZQRouterModel::current(view::BuildContext& context) const {
  return appRouteFromUrl(view::PageRouter::pathOf(context).value_or(router_->location()));
}

std::vector<AppRoute> ZQRouterModel::siblings(view::BuildContext& context) const {
  return siblingsOf(view::PageRouter::pathOf(context).value_or(router_->location()));
}

// The result includes the route asked about: "/recover" gives login and recover. A path that is
// not in the table gives an empty list, as a plain page does.
std::vector<AppRoute> ZQRouterModel::siblingsOf(const std::string& path) const {
  for (const view::RouteEntry& entry : router_->routes()) {
    if (const auto* page = std::get_if<view::PageRoute>(&entry)) {
      if (page->path == path) return {};
      continue;
    }
    const auto& shell = std::get<view::ShellRoute>(entry);
    bool holds = false;
    for (const auto& branch : shell.branches) {
      for (const auto& route : branch.routes) holds = holds || route.path == path;
    }
    if (!holds) continue;
    std::vector<AppRoute> routes;
    for (const auto& branch : shell.branches) {
      for (const auto& route : branch.routes) routes.push_back(appRouteFromUrl(route.path));
    }
    return routes;
  }
  return {};
}

}  // namespace tavrix
