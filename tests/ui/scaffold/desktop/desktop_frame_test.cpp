// The desktop frame without a screen: the rows it makes from a
// configuration document, and when it makes them again.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include "core/models/config/asset_bundle.h"
#include "core/models/config/zq_desktop_configuration_model.h"
#include "core/reactive/i_widget_factory.h"
#include "engine/view/basic_views.h"
#include "tests/support/memory_assets.h"
#include "tests/ui/scaffold/desktop_test_support.h"
#include "ui/scaffold/desktop/zq_desktop.h"

namespace tavrix {
namespace {

namespace ev = engine::view;

using tavrix::testing::MemoryAssets;

// Makes a text of each tag but "zq-unknown", and counts what it made.
class CountingFactory final : public IWidgetFactory {
 public:
  ev::ViewPtr create(const std::string& tag, const ev::KeyPtr& key, const ValueMapPtr& parameters) const override {
    auto builder = factory(tag);
    return builder ? (*builder)(key, parameters) : nullptr;
  }
  std::optional<Builder> factory(const std::string& tag) const override {
    if (tag == "zq-unknown") return std::nullopt;
    return [this, tag](const ev::KeyPtr&, const ValueMapPtr&) -> ev::ViewPtr {
      ++made[tag];
      return ev::Text(tag);
    };
  }
  mutable std::map<std::string, int> made;
};

class DesktopFrameTest : public testing::DesktopTest {
 protected:
  DesktopFrameTest() {
    assets->documents["assets/configuration/desktop/default_config.json"] = R"({
      "public": {"header": ["zq-logo"], "desktop": ["zq-background", 12, "zq-unknown", "zq-container"],
                 "footer": ["zq-a", "zq-b", "zq-c"], "offstage": ["zq-handler"]},
      "private": {"footer": ["zq-d"]}})";
    assets->documents["assets/configuration/desktop/acme.json"] = R"({"public": {"desktop": ["zq-acme"]}})";
  }
  void open() {
    mount(provide<IWidgetFactory>(factory, provide<ZQDesktopConfigurationModel>(configuration, ZQDesktop::make({}))));
    settle();
  }
  std::vector<std::string> shownTags() {
    std::vector<std::string> out;
    for (const auto& t : texts()) {
      if (t.rfind("zq-", 0) == 0) out.push_back(t);
    }
    return out;
  }

  std::shared_ptr<MemoryAssets> assets = std::make_shared<MemoryAssets>();
  std::shared_ptr<ZQDesktopConfigurationModel> configuration = std::make_shared<ZQDesktopConfigurationModel>(assets);
  std::shared_ptr<CountingFactory> factory = std::make_shared<CountingFactory>();
};

TEST_F(DesktopFrameTest, NobodySignedInShowsThePublicRowsInOrder) {
  open();
  EXPECT_EQ(stateOf<detail::ZQDesktopState>().section(), "public");
  // Non-texts and tags the registry lacks are left out; the rest keep their order.
  EXPECT_EQ(shownTags(), (std::vector<std::string>{"zq-logo", "zq-background", "zq-container", "zq-a", "zq-b", "zq-c",
                                                   "zq-handler"}));
}

TEST_F(DesktopFrameTest, AnOrdinaryRebuildKeepsTheComponents) {
  open();
  EXPECT_EQ(factory->made["zq-a"], 1);
  stateOf<detail::ZQDesktopState>().setState([] {});
  settle();
  EXPECT_EQ(factory->made["zq-a"], 1);
  // A document loaded anew under the same name (an impersonation) makes them again.
  configuration->loadConfiguration({.force = true});
  settle();
  EXPECT_EQ(factory->made["zq-a"], 2);
}

TEST_F(DesktopFrameTest, AnotherCustomersDocumentReplacesTheRows) {
  open();
  configuration->loadConfiguration({.customerName = "Acme"});
  settle();
  EXPECT_EQ(shownTags(), (std::vector<std::string>{"zq-acme"}));
}

}  // namespace
}  // namespace tavrix
