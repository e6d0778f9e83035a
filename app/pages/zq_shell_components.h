#pragma once

// The shell's own small views for the headers, footers and side bar of its
// pages: the signed-in user's name, avatar and group, the sign-out button,
// a back button to a route, the build line, the server time and the button
// that connects to the back-office service. The shell kit has namesakes of
// the build line and the server time; these are the pages' own
// (namespace webshop). The texts they show are plain functions, tested
// without views.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/router/app_route.h"
#include "engine/view/view.h"

namespace tavrix {

class DateTime;
class TavrixText;

namespace webshop {

// The avatar's initials: the first two characters of the name (the whole
// name when shorter) in upper case; "--" without a name.
std::string avatarInitials(const std::optional<std::string>& name);
// The user-group line: the first display group, else "Administrator" or
// "User" ("Gebruiker" in Dutch); the empty text without a user.
std::string userGroupLine(bool hasUser, const std::vector<std::string>& prettyGroups, bool administrator,
                          const TavrixText& texts);
// The build line: "•••", the name, the build stamp, the revision and the
// version between bullets set off by em spaces.
std::string buildLine(std::string_view stamp, std::string_view revision, std::string_view version);

#define TAVRIX_SHELL_COMPONENT(Name)                                                                     \
  class Name final : public engine::view::StatelessView {                                                \
   public:                                                                                               \
    static engine::view::ViewPtr make() { return std::make_shared<const Name>(); }                       \
    engine::view::ViewPtr build(engine::view::BuildContext& context) const override;                     \
  };

TAVRIX_SHELL_COMPONENT(ZQUserName)
TAVRIX_SHELL_COMPONENT(ZQUserAvatar)
TAVRIX_SHELL_COMPONENT(ZQUserGroups)
TAVRIX_SHELL_COMPONENT(ZQLogoutIcon)
TAVRIX_SHELL_COMPONENT(ZQBuildVersion)
TAVRIX_SHELL_COMPONENT(ZQServerTime)
TAVRIX_SHELL_COMPONENT(ZQTrevanoStylesheetButton)
#undef TAVRIX_SHELL_COMPONENT

// An outline button "Back" that goes to the route's path.
class ZQRouteBackButton final : public engine::view::StatelessView {
 public:
  explicit ZQRouteBackButton(AppRoute route) : route_(route) {}
  static engine::view::ViewPtr make(AppRoute route) { return std::make_shared<const ZQRouteBackButton>(route); }
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;

 private:
  AppRoute route_;
};

}  // namespace webshop
}  // namespace tavrix
