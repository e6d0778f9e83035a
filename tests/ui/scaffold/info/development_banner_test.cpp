// The development banner asks the fake service for its run mode and shows it
// above its child only on development and staging servers; headless, on the
// recording back end.

#include <gtest/gtest.h>

#include "core/reactive/zq_provider.h"
#include "engine/view/basic_views.h"
#include "engine/view/build_owner.h"
#include "engine/view/layout_views.h"
#include "engine/view/recording_backend.h"
#include "protocol/client/client.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/fake_service/loop_runner.h"
#include "ui/scaffold/info/zq_development_banner.h"

namespace tavrix {
namespace {

namespace ev = engine::view;

class DevelopmentBannerTest : public ::testing::Test {
 protected:
  DevelopmentBannerTest() {
    service.handle("tavrixApplication", "runMode", [this](const fake::CallRequest&) {
      ++asked;
      if (failing) throw fake::ServiceFailure{500, "broken"};
      return fake::Json(runMode);
    });
  }
  ~DevelopmentBannerTest() override {
    owner.setRootView(ev::Empty(), backend.host());
    owner.drawFrame();
  }

  // The banner around a text, below a provider of the client; shows the
  // texts once the answer is in.
  std::vector<std::string> show() {
    auto banner = ZQDevelopmentBanner::make(ev::Text("app"));
    owner.setRootView(ZQProvider<Client>::make({.create = [this](ev::BuildContext&) {
                                                  return std::shared_ptr<Client>(&client, [](Client*) {});
                                                },
                                                .child = banner}),
                      backend.host());
    owner.drawFrame();
    // The answer rebuilds the banner; a failure reaches the failed-call hook.
    EXPECT_TRUE(fake::runLoopUntil([&] { return owner.frameRequested() || failedCalls > 0; }));
    owner.drawFrame();
    std::vector<std::string> texts;
    for (auto* n : backend.host().findAll<ev::TextView>()) texts.push_back(n->viewAs<ev::TextView>()->params.text);
    return texts;
  }

  fake::FakeService service;
  Client client{service.address(), [this](auto&&...) { ++failedCalls; }};
  ev::RecordingBackend backend;
  ev::BuildOwner owner{backend};
  std::string runMode = "production";
  bool failing = false;
  int asked = 0;
  int failedCalls = 0;
};

TEST_F(DevelopmentBannerTest, ShowsTheRunModeOnlyForDevelopmentAndStaging) {
  struct Case {
    const char* mode;
    bool banner;
  };
  const Case cases[] = {{"development", true},
                        {"staging", true},
                        {"development staging", true},
                        {"production", false},
                        {"local", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    runMode = c.mode;
    asked = 0;
    owner.setRootView(ev::Empty(), backend.host());
    owner.drawFrame();
    auto texts = show();
    EXPECT_EQ(asked, 1);
    if (c.banner) {
      // The band above the child.
      EXPECT_EQ(texts, (std::vector<std::string>{c.mode, "app"}));
    } else {
      EXPECT_EQ(texts, std::vector<std::string>{"app"});
    }
  }
}

TEST_F(DevelopmentBannerTest, AFailedRequestShowsTheChildAlone) {
  failing = true;
  EXPECT_EQ(show(), std::vector<std::string>{"app"});
  EXPECT_EQ(asked, 1);
}

}  // namespace
}  // namespace tavrix
