// The component registry: exact tags, absent results and their log lines.

#include <gtest/gtest.h>

#include <set>

#include "engine/view/basic_views.h"
#include "tests/core/reactive/reactive_test_support.h"
#include "ui/components/registry/zq_widget_factory.h"

namespace tavrix {
namespace {

namespace ev = engine::view;

int made = 0;

// A component registered under a tag of the system for this test.
const ZQWidgetFactory::Registration kUserInfo("zq-user-info", [](const ev::KeyPtr& key, const ValueMapPtr&) {
  ++made;
  return ev::Text({.key = key, .text = "user"});
});

TEST(ZQWidgetFactoryTest, KnownTagsAreTheSystemsAndUnique) {
  auto tags = ZQWidgetFactory::knownTags();
  EXPECT_EQ(tags.size(), 233u);
  std::set<std::string_view> unique(tags.begin(), tags.end());
  EXPECT_EQ(unique.size(), tags.size());
  for (auto tag : tags) EXPECT_EQ(tag.rfind("zq-", 0), 0u) << tag;
  EXPECT_TRUE(unique.count("zq-metadata-editor-e-mail-input"));
  EXPECT_TRUE(unique.count("zq-wistar-co-scaffold"));
  EXPECT_FALSE(unique.count("zq-desktop"));
}

TEST(ZQWidgetFactoryTest, CreateGivesANewComponentWithTheKey) {
  ZQWidgetFactory factory;
  made = 0;
  auto key = ev::key("me");
  auto view = factory.create("zq-user-info", key);
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(ev::keysEqual(view->key(), key));
  auto again = factory.create("zq-user-info");
  EXPECT_NE(again, view);
  EXPECT_EQ(made, 2);

  auto builder = factory.factory("zq-user-info");
  ASSERT_TRUE(builder);
  EXPECT_NE((*builder)(nullptr, nullptr), (*builder)(nullptr, nullptr));
}

TEST(ZQWidgetFactoryTest, UnknownTagsAreAbsentAndLoggedOnceEachTime) {
  testing::LogCapture logs;
  ZQWidgetFactory factory;
  EXPECT_EQ(factory.create(""), nullptr);
  EXPECT_FALSE(factory.factory(""));
  EXPECT_TRUE(logs.messages("ZQWidgetFactory", engine::log::Level::SEVERE).empty());

  for (const char* tag : {"ZQ-USER-INFO", " zq-user-info", "zq-user-info ", "zq-desktop"}) {
    EXPECT_EQ(factory.create(tag), nullptr) << tag;
    EXPECT_FALSE(factory.factory(tag)) << tag;
  }
  auto severe = logs.messages("ZQWidgetFactory", engine::log::Level::SEVERE);
  ASSERT_EQ(severe.size(), 8u);
  EXPECT_EQ(severe.back(), "No component for zq-desktop");
  // A known tag whose component is not registered is absent too.
  EXPECT_EQ(factory.create("zq-file-system-app"), nullptr);
}

TEST(ZQWidgetFactoryTest, RegistrationIsClosedOnceTheTableIsUsed) {
  ZQWidgetFactory().factory("zq-user-info");
  auto build = [](const ev::KeyPtr&, const ValueMapPtr&) { return ev::Text("x"); };
  EXPECT_THROW(ZQWidgetFactory::Registration("zq-spacer", build), std::logic_error);
  EXPECT_THROW(ZQWidgetFactory::Registration("zq-no-such-thing", build), std::logic_error);
}

}  // namespace
}  // namespace tavrix
