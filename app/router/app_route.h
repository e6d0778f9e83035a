#pragma once

// The shell's routes: each has a path ("/" and its name), a title in the
// language of the text catalogue and an icon of the shell kit.

#include <span>
#include <string>
#include <string_view>

#include "ui/kit/shell/zq_icons.h"

namespace tavrix {

class TavrixText;

enum class AppRoute { login, recover, dashboard, analytics, users, products, orders, settings, about, license, failed };

// Every route in declaration order.
std::span<const AppRoute> allAppRoutes();
// "dashboard".
std::string_view name(AppRoute route);
// "/dashboard".
std::string url(AppRoute route);
// "AppRoute.dashboard".
std::string toString(AppRoute route);
// The route whose name is the part of the path behind its first "/"; throws
// std::invalid_argument for a name of no route.
AppRoute appRouteFromUrl(std::string_view path);
// The route's title in the catalogue's language.
std::string title(const TavrixText& texts, AppRoute route);
shell::ZQIcons icon(AppRoute route);

}  // namespace tavrix
