// The module's three calls against the fake service over loopback.

#include "protocol/backoffice/trevano_caller.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/values/errors.h"
#include "engine/rpc/rpc_client.h"
#include "protocol/client/client.h"
#include "tests/support/fake_service/fake_trevano.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/fake_service/loop_runner.h"

namespace tavrix::trevano {
namespace {

using fake::awaitFuture;
using fake::FakeService;
using fake::Json;

// gtest builds a new fixture for each test, so recorded calls and changes to backOffice_ do not
// carry over. The members depend on their order: client_ needs service_.address() and caller_
// needs client_.
class TrevanoCallerTest : public ::testing::Test {
 protected:
  TrevanoCallerTest() { backOffice_.install(service_); }

  // Needs at least one recorded call, since back() on an empty list is undefined.
  Json lastBody() const { return Json::parse(service_.calls().back().body); }

  FakeService service_;
  fake::FakeTrevano backOffice_;
  engine::rpc::RpcClient client_{service_.address(), nullptr, nullptr};
  Caller caller_{client_, BackOfficeAccount{.relationNumber = 1, .contact = "webshop@tavrix.local"}};
};

TEST_F(TrevanoCallerTest, AuthenticateSendsTheAccountAndGivesTheSession) {
  auto session = awaitFuture(caller_.trevano.authenticate());
  ASSERT_TRUE(session);
  EXPECT_EQ(*session, "session-1");
  EXPECT_EQ(service_.calls().back().path, "/pkg_trevano_module.trevano");
  EXPECT_EQ(service_.calls().back().body,
            R"({"relationNumber":1,"contact":"webshop@tavrix.local","method":"authenticate"})");

  // The account belongs to the Caller, not to the shared client_: this one sends 99 over the same
  // client and gets no session, which is an empty optional and not an exception.
  Caller stranger(client_, BackOfficeAccount{.relationNumber = 99, .contact = "someone@example.org"});
  EXPECT_EQ(awaitFuture(stranger.trevano.authenticate()), std::nullopt);
  EXPECT_TRUE(lastBody()["relationNumber"].is_number_integer());
}

TEST_F(TrevanoCallerTest, WithoutAnAccountAuthenticateFailsWithoutCalling) {
  Caller unset(client_);
  const auto callsBefore = service_.calls().size();
  // The call and the wait are both inside the macro, so it does not matter which of them throws.
  EXPECT_THROW(awaitFuture(unset.trevano.authenticate()), std::logic_error);
  EXPECT_EQ(service_.calls().size(), callsBefore);

  // The account set later is the one sent.
  unset.setAccount(BackOfficeAccount{.relationNumber = 1, .contact = "webshop@tavrix.local"});
  EXPECT_EQ(awaitFuture(unset.trevano.authenticate()), std::optional<std::string>("session-1"));
}

TEST_F(TrevanoCallerTest, StylesheetIsReadAsTheModuleRecord) {
  auto session = awaitFuture(caller_.trevano.authenticate());
  auto sheet = awaitFuture(caller_.trevano.getConnectorHtmlGetUserStylesheets(*session));
  EXPECT_EQ(service_.calls().back().body,
            R"({"sessionId":"session-1","method":"getConnectorHtmlGetUserStylesheets"})");
  // ASSERT_ ends the test on a null pointer, because the lines below dereference it.
  ASSERT_NE(sheet, nullptr);
  ASSERT_TRUE(sheet->styles);
  EXPECT_EQ((*sheet->styles)[0]->name, "Menu");
  EXPECT_EQ(sheet->logo->url, "/files/logo.png");
  EXPECT_EQ(sheet->general->width, 1024);

  // JSON null is none, not an error.
  EXPECT_EQ(awaitFuture(caller_.trevano.getConnectorHtmlGetUserStylesheets("unknown")), nullptr);
}

TEST_F(TrevanoCallerTest, UnreadableStylesheetFailsTheCall) {
  // The module's record is strict: 12.5 in an integer field is a TypeError, whereas the plain
  // stylesheet form of the interface cuts it to 12. The value is changed before the stylesheet is
  // requested.
  backOffice_.stylesheet["styles"][0]["fontsize"] = 12.5;
  auto session = awaitFuture(caller_.trevano.authenticate());
  EXPECT_THROW(awaitFuture(caller_.trevano.getConnectorHtmlGetUserStylesheets(*session)), TypeError);
}

TEST_F(TrevanoCallerTest, FileGivesTheBytesOrNothing) {
  backOffice_.files["/files/logo.png"] = {137, 80, 78, 71};
  auto bytes = awaitFuture(caller_.trevano.file("/files/logo.png"));
  EXPECT_EQ(service_.calls().back().body, R"({"url":"/files/logo.png","method":"file"})");
  ASSERT_TRUE(bytes);
  EXPECT_EQ(*bytes, (std::vector<std::int64_t>{137, 80, 78, 71}));
  // A path that is not among the fake's files gives an empty optional, not an error.
  EXPECT_EQ(awaitFuture(caller_.trevano.file("/files/none.png")), std::nullopt);
  // Both calls go to the one path that authenticate also uses; the "method" in the body tells the
  // operations apart.
  for (const auto& call : service_.calls()) EXPECT_EQ(call.path, "/pkg_trevano_module.trevano");
}

TEST_F(TrevanoCallerTest, TheServiceClientReachesTheModuleThroughItsModules) {
  Client client(service_.address(), nullptr);
  client.modules.trevano.setAccount(BackOfficeAccount{.relationNumber = 1, .contact = "webshop@tavrix.local"});
  // The endpoint's name is the request path seen in the tests above without its leading slash.
  EXPECT_EQ(client.modules.trevano.trevano.name(), "pkg_trevano_module.trevano");
  auto session = awaitFuture(client.modules.trevano.trevano.authenticate());
  ASSERT_TRUE(session);
  auto sheet = awaitFuture(client.modules.trevano.trevano.getConnectorHtmlGetUserStylesheets(*session));
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->background->width, 1920);
}

}  // namespace
}  // namespace tavrix::trevano
