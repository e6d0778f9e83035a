/*
 * Keeps the name and icon of each route in one table and derives the paths, the route list and the
 * lookup by path from it. url() and appRouteFromUrl() undo each other: one puts a slash before the
 * name, the other cuts it off. Titles stand apart in a switch, since they depend on the
 * translations.
 */
#include "app/router/app_route.h"

#include <array>
#include <stdexcept>

#include "core/translations/tavrix_text.h"

namespace tavrix {
namespace {

struct RouteRow {
  AppRoute route;
  std::string_view name;
  shell::ZQIcons icon;
};

// Rows must follow the order of the enum's values, counted from zero, because row() uses the value
// as an unchecked index. A misplaced row would give a route another's path and icon. A new route
// needs a row, a larger array size and a case in title().
constexpr std::array<RouteRow, 11> kRoutes{{
    {AppRoute::login, "login", shell::ZQIcons::login},
    {AppRoute::recover, "recover", shell::ZQIcons::key},
    {AppRoute::dashboard, "dashboard", shell::ZQIcons::dashboard},
    {AppRoute::analytics, "analytics", shell::ZQIcons::analytics},
    {AppRoute::users, "users", shell::ZQIcons::users},
    {AppRoute::products, "products", shell::ZQIcons::products},
    {AppRoute::orders, "orders", shell::ZQIcons::orders},
    {AppRoute::settings, "settings", shell::ZQIcons::settings},
    {AppRoute::about, "about", shell::ZQIcons::bugReport},
    {AppRoute::license, "license", shell::ZQIcons::bugReport},
    {AppRoute::failed, "failed", shell::ZQIcons::bugReport},
}};

constexpr std::array<AppRoute, kRoutes.size()> kAll = [] {
  std::array<AppRoute, kRoutes.size()> all{};
  for (std::size_t i = 0; i < kRoutes.size(); ++i) all[i] = kRoutes[i].route;
  return all;
}();

const RouteRow& row(AppRoute route) { return kRoutes[static_cast<std::size_t>(route)]; }

}  // namespace

// The span views a static array, so it stays valid for the whole run.
std::span<const AppRoute> allAppRoutes() { return kAll; }

std::string_view name(AppRoute route) { return row(route).name; }

std::string url(AppRoute route) { return "/" + std::string(name(route)); }

std::string toString(AppRoute route) { return "AppRoute." + std::string(name(route)); }

AppRoute appRouteFromUrl(std::string_view path) {
  // Cuts only up to the first slash: "/users" and "users" both find the route, while "/users/7"
  // leaves "users/7", matches no row and throws, as does an empty path.
  const auto slash = path.find('/');
  const std::string_view routeName = slash == std::string_view::npos ? path : path.substr(slash + 1);
  for (const auto& r : kRoutes) {
    if (r.name == routeName) return r.route;
  }
  throw std::invalid_argument("No AppRoute named '" + std::string(routeName) + "'");
}

std::string title(const TavrixText& texts, AppRoute route) {
  // Without a default case, compilers that warn about unhandled enum values can point out a route
  // added without a title.
  switch (route) {
    case AppRoute::login:
      return std::string(texts.login());
    case AppRoute::recover:
      return std::string(texts.routeRecoverPassword());
    case AppRoute::dashboard:
      return texts.dashboards(1);
    case AppRoute::analytics:
      return std::string(texts.routeAnalytics());
    case AppRoute::users:
      return texts.users(2);
    case AppRoute::products:
      return texts.routeProducts(2);
    case AppRoute::orders:
      return texts.routeOrders(2);
    case AppRoute::settings:
      return std::string(texts.routeSettings());
    case AppRoute::about:
      return std::string(texts.routeAbout());
    case AppRoute::license:
      return std::string(texts.routeLicenses());
    case AppRoute::failed:
      return std::string(texts.failed());
  }
  return {};
}

shell::ZQIcons icon(AppRoute route) { return row(route).icon; }

}  // namespace tavrix
