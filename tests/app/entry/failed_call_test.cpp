/*
 * Follows a failed service call through onFailedCall to its visible effects: a move to the login
 * page, a toast or log records. Most tests hand the handler an exception directly, while one lets
 * a real Client meet a closed port. Navigation needs a mounted tree that carries navigatorKey(),
 * so tests that expect a route call mountNavigator() first. Log records appear only after the
 * micro-tasks are drained.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/entry/failed_call_handler.h"
#include "app/text/text_scope.h"
#include "core/reactive/navigator_key.h"
#include "engine/async/scheduler.h"
#include "engine/rpc/rpc_errors.h"
#include "engine/view/basic_views.h"
#include "engine/view/build_owner.h"
#include "engine/view/layout_views.h"
#include "engine/view/overlay.h"
#include "engine/view/page_router.h"
#include "engine/view/recording_backend.h"
#include "protocol/client/client.h"
#include "tests/core/reactive/reactive_test_support.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/fake_service/loop_runner.h"

namespace tavrix {
namespace {

namespace view = engine::view;
using engine::rpc::ClientError;

// A headless tree that may hold the root navigator, and the routes taken.
class FailedCallTest : public ::testing::Test {
 protected:
  FailedCallTest() {
    // The listener runs on later location changes only, so the initial "/orders" is not in the
    // list.
    router->addListener([this] { routes.push_back(router->location()); });
  }
  ~FailedCallTest() override {
    // Drawing a frame with an empty root takes the router's tree down while the owner, backend and
    // router still exist.
    owner.setRootView(view::Empty(), backend.host());
    owner.drawFrame();
  }
  // The page router with the root navigator's key, on "/orders".
  void mountNavigator() {
    owner.setRootView(router->view(), backend.host());
    owner.drawFrame();
  }
  // The builder keeps the bare pointer, so the path must outlive the route; the string literals
  // passed here do.
  static view::PageRoute page(const char* path) {
    return {.path = path, .builder = [path](view::BuildContext&) { return view::Text(path); }};
  }
  // Calls the handler with fixed call details; "trace" is the stack text that comes back in the
  // log.
  void fail(std::exception_ptr error) { onFailedCall({.endpoint = "e", .method = "m", .url = "u"}, error, "trace"); }

  testing::LogCapture logs;
  view::RecordingBackend backend;
  view::BuildOwner owner{backend};
  std::shared_ptr<view::PageRouter> router = std::make_shared<view::PageRouter>(view::PageRouterParams{
      .routes = {page("/orders"), page("/login")}, .initialLocation = "/orders", .navigatorKey = navigatorKey()});
  std::vector<std::string> routes;
};

TEST_F(FailedCallTest, OnlyARefusedConnectionCounts) {
  struct Case {
    const char* name;
    std::exception_ptr error;
    bool refused;
  };
  // The socket error number decides, not the message or the status. The "status 111" row carries
  // the number of a refused connection on Linux, but in the status position, so it does not count;
  // a null exception does not count either.
  const Case cases[] = {
      {"refused", std::make_exception_ptr(ClientError("Connection refused (OS error 111)", -1, ECONNREFUSED)), true},
      {"stream refused", std::make_exception_ptr(engine::rpc::ConnectError("Connection refused", ECONNREFUSED)), true},
      {"unresolvable host",
       std::make_exception_ptr(ClientError("Error resolving \"nowhere.invalid\": Name or service not known", -1, 0)),
       false},
      {"other socket error", std::make_exception_ptr(ClientError("Network is unreachable", -1, ENETUNREACH)), false},
      {"status 111", std::make_exception_ptr(ClientError("odd", 111, 0)), false},
      {"forbidden", std::make_exception_ptr(engine::rpc::ForbiddenError()), false},
      {"other", std::make_exception_ptr(std::runtime_error("boom")), false},
      {"none", nullptr, false},
  };
  for (const auto& c : cases) EXPECT_EQ(isConnectionRefused(c.error), c.refused) << c.name;
}

TEST_F(FailedCallTest, ARefusedConnectionMovesToTheLoginPageAndEveryFailureIsLoggedLater) {
  mountNavigator();
  fail(std::make_exception_ptr(ClientError("Error resolving \"nowhere.invalid\"", -1, 0)));
  // A host that cannot be resolved carries error number 0, so the page stays on "/orders".
  EXPECT_TRUE(routes.empty());
  fail(std::make_exception_ptr(ClientError("Connection refused", -1, ECONNREFUSED)));
  EXPECT_EQ(routes, std::vector<std::string>{"/login"}) << "within the callback";
  EXPECT_TRUE(logs.messages("Main", engine::log::Level::SEVERE).empty()) << "logged on a later micro-task";

  engine::async::Scheduler::current().drainMicrotasks();
  // Each failure leaves two records, its message and then its trace, in the order the failures
  // came.
  EXPECT_EQ(logs.messages("Main", engine::log::Level::SEVERE),
            (std::vector<std::string>{"Error resolving \"nowhere.invalid\"", "trace", "Connection refused", "trace"}));
}

// mountNavigator() is left out on purpose: the key has no tree behind it, so no route is taken and
// just the message and the trace are logged.
TEST_F(FailedCallTest, WithoutTheRootNavigatorARefusedConnectionIsOnlyLogged) {
  fail(std::make_exception_ptr(ClientError("Connection refused", -1, ECONNREFUSED)));
  engine::async::Scheduler::current().drainMicrotasks();
  EXPECT_TRUE(routes.empty());
  EXPECT_EQ(logs.messages("Main", engine::log::Level::SEVERE).size(), 2u);
}

TEST_F(FailedCallTest, AServiceThatDoesNotListenSendsTheClientToTheLoginPage) {
  unsigned port = 0;
  {
    // The service lives only in this block: it yields a port number and is then destroyed, so that
    // the later call finds nobody listening there.
    fake::FakeService closed;
    port = closed.port();
  }
  mountNavigator();
  Client client("http://127.0.0.1:" + std::to_string(port) + "/", &onFailedCall);
  auto call = client.callServerEndpoint("tavrixPublicApi", "isEmpty", nlohmann::ordered_json::object());
  // The caller still receives the exception; the handler acts in addition to that and does not
  // swallow the error.
  EXPECT_THROW(fake::awaitFuture(call), ClientError);
  EXPECT_EQ(routes, std::vector<std::string>{"/login"});
}

// A call that ran past its time-out is told in the window, once while the
// toast shows, however many more time out meanwhile; other failures are not.
TEST_F(FailedCallTest, ACallPastItsTimeOutIsToldInAToastOnceWhileItShows) {
  const struct {
    const char* locale;
    std::string text;
  } cases[] = {{"en_GB", "The service did not answer in time. Please try again later."},
               {"nl_NL", "De dienst antwoordde niet op tijd. Probeer het later opnieuw."}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.locale);
    // The overlay host gives the toast a place to appear, and the catalogues around it choose the
    // language for each pass.
    owner.setRootView(textCatalogues(c.locale, view::OverlayHost({.child = router->view()})), backend.host());
    owner.drawFrame();
    auto toasts = [&] {
      std::size_t n = 0;
      // The comparison adds 1 for each text view that holds exactly the expected sentence and 0
      // for the others.
      for (auto* node : backend.host().findAll<view::TextView>()) n += node->viewAs<view::TextView>()->params.text == c.text;
      return n;
    };
    fail(std::make_exception_ptr(ClientError("Forbidden", 403)));
    owner.drawFrame();
    EXPECT_EQ(toasts(), 0u);
    // Three time-outs arrive before the next frame is drawn, yet the count below must be 1.
    for (int i = 0; i < 3; ++i) fail(std::make_exception_ptr(engine::rpc::TimeoutError("No answer in time for m")));
    owner.drawFrame();
    EXPECT_EQ(toasts(), 1u);
    EXPECT_TRUE(routes.empty()) << "the page stays";
    // The tree is taken down so that the next locale starts without the toast of this one.
    owner.setRootView(view::Empty(), backend.host());
    owner.drawFrame();
  }
}

}  // namespace
}  // namespace tavrix
