/*
 * Checks which location the router settles on for visitors and for signed-in users, which routes
 * share a shell, and the paths, titles and text forms of the routes. The redirect rule is tested
 * first as a plain function of a flag and a path, then through a model, where it applies after
 * go() and when the session notifies. A session set by hand drives the earlier tests, and the real
 * session manager over the fake service drives the last two. Those build the model before
 * initialize(), so that the location is seen to follow the session check.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/router/app_route.h"
#include "app/router/zq_router_model.h"
#include "app/session/session_manager.h"
#include "core/translations/tavrix_text.h"
#include "engine/view/build_owner.h"
#include "engine/view/basic_views.h"
#include "engine/view/recording_backend.h"
#include "tests/app/session/session_fixture.h"

namespace tavrix {
namespace {

namespace view = engine::view;

// A session that says whether a user is signed in and notifies on change.
struct FakeSession : view::ChangeNotifier {
  bool signedIn = false;
  // The flag is stored before the listeners are told, since a listener that asks for the state
  // during the notification must read the new value. Setting the same value again notifies too.
  void set(bool value) {
    signedIn = value;
    notifyListeners();
  }
};

// Pages that show their route's path, in frames that name their shell.
ZQRouterPages textPages() {
  // Both frames hand back the container they are given, so the tests depend on locations alone and
  // not on what a shell draws around its page.
  return {.loginPage = [](view::ViewPtr container) { return container; },
          .homePage = [](view::ViewPtr container) { return container; },
          .page = [](AppRoute route) { return view::Text(url(route)); }};
}

TEST(ZQRouterModelTest, TheRedirectKeepsVisitorsOnTheLoginPagesAndMembersOffTheLoginForm) {
  struct Case {
    bool signedIn;
    const char* path;
    // Empty when the path may stay, otherwise the path to go to instead. A visitor on "/about"
    // gets "/login", while a member on "/recover" gets nothing and stays there.
    std::optional<std::string> to;
  } cases[] = {
      {false, "/login", std::nullopt},     {false, "/recover", std::nullopt}, {false, "/dashboard", "/login"},
      {false, "/settings", "/login"},      {false, "/about", "/login"},       {false, "/license", "/login"},
      {false, "/failed", "/login"},        {true, "/login", "/dashboard"},    {true, "/recover", std::nullopt},
      {true, "/dashboard", std::nullopt},  {true, "/orders", std::nullopt},   {true, "/about", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ZQRouterModel::redirect(c.signedIn, c.path), c.to) << c.path << (c.signedIn ? " signed in" : "");
  }
}

TEST(ZQRouterModelTest, TheLocationFollowsTheSession) {
  auto session = std::make_shared<FakeSession>();
  // The same session object answers the question and announces the changes; with two objects the
  // router could be woken and still read the old state.
  ZQRouterModel model({.isSignedIn = [session] { return session->signedIn; }, .changes = session}, textPages());
  auto& router = *model.router();
  // The first location "/dashboard" is not for visitors.
  EXPECT_EQ(router.location(), "/login");
  router.go("/about");
  EXPECT_EQ(router.location(), "/login");
  router.go("/recover");
  EXPECT_EQ(router.location(), "/recover");
  // Signing in while recovering stays there; the session router moves on.
  session->set(true);
  EXPECT_EQ(router.location(), "/recover");
  router.go("/login");
  EXPECT_EQ(router.location(), "/dashboard");
  router.go("/about");
  EXPECT_EQ(router.location(), "/about");
  router.go("/settings");
  // No go() follows: the notification alone has to move the router off "/settings".
  session->set(false);
  EXPECT_EQ(router.location(), "/login");
}

TEST(ZQRouterModelTest, SiblingsAreTheRoutesOfTheShellOfAPath) {
  auto session = std::make_shared<FakeSession>();
  ZQRouterModel model({.isSignedIn = [session] { return session->signedIn; }, .changes = session}, textPages());
  // The vectors are compared element by element, so the order of the routes counts as well, and a
  // path's own route is among its siblings.
  const std::vector<AppRoute> home{AppRoute::dashboard, AppRoute::analytics, AppRoute::users,
                                   AppRoute::products,  AppRoute::orders,    AppRoute::settings};
  const std::vector<AppRoute> login{AppRoute::login, AppRoute::recover};
  struct Case {
    const char* path;
    std::vector<AppRoute> siblings;
  } cases[] = {{"/products", home}, {"/dashboard", home}, {"/settings", home}, {"/login", login},
               {"/recover", login}, {"/about", {}},       {"/license", {}},    {"/failed", {}}};
  // A route outside both shells, such as "/about", gives an empty list rather than an error.
  for (const auto& c : cases) EXPECT_EQ(model.siblingsOf(c.path), c.siblings) << c.path;
}

TEST(ZQRouterModelTest, RoutesHaveTheirPathTitleAndTextForm) {
  // The way there and back also shows that paths are unique: if two routes shared one, at least
  // one of them would come back as the other.
  for (AppRoute route : allAppRoutes()) EXPECT_EQ(appRouteFromUrl(url(route)), route) << toString(route);
  EXPECT_EQ(appRouteFromUrl("/orders"), AppRoute::orders);
  EXPECT_EQ(toString(AppRoute::orders), "AppRoute.orders");
  // An unknown path throws; it is not turned into AppRoute::failed.
  EXPECT_THROW(appRouteFromUrl("/nowhere"), std::invalid_argument);

  const auto en = lookupTavrixText("en");
  const auto nl = lookupTavrixText("nl");
  struct Case {
    AppRoute route;
    const char* english;
    const char* dutch;
  } cases[] = {
      {AppRoute::login, "Login", "Inloggen"},
      {AppRoute::recover, "Recover password", "Wachtwoord herstellen"},
      {AppRoute::dashboard, "Dashboard", "Dashboard"},
      {AppRoute::analytics, "Analytics", "Analyse"},
      {AppRoute::users, "Users", "Gebruikers"},
      {AppRoute::products, "Products", "Producten"},
      {AppRoute::orders, "Orders", "Orders"},
      {AppRoute::settings, "Settings", "Instellingen"},
      {AppRoute::about, "About ZQ - tavrix webshop", "Over ZQ - tavrix webshop"},
      {AppRoute::license, "Licenses", "Licenties"},
      {AppRoute::failed, "Failed", "Fout"},
  };
  // "Dashboard" and "Orders" read the same in both languages, so only the other rows can tell the
  // two catalogues apart.
  for (const auto& c : cases) {
    EXPECT_EQ(title(*en, c.route), c.english);
    EXPECT_EQ(title(*nl, c.route), c.dutch);
  }
}

// The router over the real session manager, against the fake service.
class RouterSessionTest : public testing::SessionFixture {};

TEST_F(RouterSessionTest, AStartWithAStoredSessionShowsTheDashboard) {
  const std::int64_t userId = service.auth().addUser("Anna", kEmail, kPassword);
  // Leaves the key and the user's information in the secrets file, which the session manager made
  // by the next connect() reads.
  signIn(userId);
  // The next start of the program: a new session manager over the stored session.
  connect(service.address());
  // Built after connect(), which replaces the session manager. The lambda holds its own shared
  // pointer to the new one.
  ZQRouterModel model({.isSignedIn = [s = session] { return s->isSignedIn(); }, .changes = session}, textPages());
  // A stored session does not count until initialize() has run, so the model starts as for a
  // visitor.
  EXPECT_EQ(model.router()->location(), "/login");
  ASSERT_EQ(settle(session->initialize()), SessionCheck::answered);
  EXPECT_EQ(model.router()->location(), "/dashboard");

  // Signing out sends the user to the login form.
  ASSERT_TRUE(settle(session->signOutDevice()));
  EXPECT_EQ(model.router()->location(), "/login");
}

TEST_F(RouterSessionTest, AStartWithoutASessionShowsTheLoginForm) {
  ZQRouterModel model(session);
  // The check also ends as answered when nothing is stored, so this result alone does not mean
  // that a user is signed in.
  ASSERT_EQ(settle(session->initialize()), SessionCheck::answered);
  EXPECT_EQ(model.router()->location(), "/login");
}

}  // namespace
}  // namespace tavrix
