// Descriptions of what the desktop opens: unique tags, matching, the map
// form and copies.

#include <gtest/gtest.h>

#include "core/json/json_object_v2.h"
#include "core/values/errors.h"
#include "engine/view/basic_views.h"
#include "ui/scaffold/applications/zq_application_info.h"

namespace tavrix {
namespace {

ZQApplicationInfoPtr info(std::string tag, std::string unique, std::string payload, bool ignorePayload = false) {
  return ZQApplicationInfo::make({.componentId = "id",
                                  .componentTag = std::move(tag),
                                  .componentUnique = std::move(unique),
                                  .payload = std::move(payload),
                                  .ignorePayload = ignorePayload});
}

TEST(ZQApplicationInfoTest, UniqueTagJoinsTheUniqueWhenThereIsOne) {
  EXPECT_EQ(info("zq-shop-app", "", "")->uniqueTag(), "zq-shop-app");
  EXPECT_EQ(info("zq-shop-app", "2", "")->uniqueTag(), "zq-shop-app-2");
}

TEST(ZQApplicationInfoTest, MatchingRules) {
  struct Case {
    const char* what;
    ZQApplicationInfoPtr running, other;
    bool matches;
  } cases[] = {
      {"another unique never matches", info("zq-shop-app", "", ""), info("zq-shop-app", "2", ""), false},
      {"another tag never matches", info("zq-shop-app", "", ""), info("zq-users-app", "", ""), false},
      {"the running one ignores payloads", info("zq-app", "", "{\"id\":1}", true), info("zq-app", "", "{\"id\":2}"), true},
      {"only the running one's flag counts", info("zq-app", "", "{\"id\":1}"), info("zq-app", "", "{\"id\":2}", true), false},
      {"equal texts", info("zq-app", "", "not json"), info("zq-app", "", "not json"), true},
      {"two empty payloads", info("zq-app", "", ""), info("zq-app", "", ""), true},
      {"an empty payload and {} (the empty text is no JSON)", info("zq-app", "", ""), info("zq-app", "", "{}"), false},
      {"same id, other version", info("zq-app", "", "{\"id\":5,\"version\":2}"), info("zq-app", "", "{\"id\":5,\"version\":3}"), false},
      {"same id, one version", info("zq-app", "", "{\"id\":5}"), info("zq-app", "", "{\"id\":5,\"version\":3}"), true},
      {"same id and version, other fields", info("zq-app", "", "{\"id\":5,\"version\":3,\"a\":1}"), info("zq-app", "", "{\"id\":5,\"version\":3,\"a\":2}"), true},
      {"members in another order", info("zq-app", "", "{\"a\":1,\"b\":2}"), info("zq-app", "", "{\"b\":2,\"a\":1}"), true},
      {"another value", info("zq-app", "", "{\"a\":1}"), info("zq-app", "", "{\"a\":2}"), false},
      {"different ids, equal otherwise", info("zq-app", "", "{\"id\":1}"), info("zq-app", "", "{\"id\":2}"), false},
      {"lists in another order", info("zq-app", "", "[1,2]"), info("zq-app", "", "[2,1]"), false},
      {"one side is no JSON", info("zq-app", "", "{\"a\":1}"), info("zq-app", "", "{a:1}"), false},
  };
  for (const auto& c : cases) EXPECT_EQ(c.running->matches(*c.other), c.matches) << c.what;
}

TEST(ZQApplicationInfoTest, TheMapFormInItsOrderAndBack) {
  auto child = ZQApplicationInfo::make({.parentId = "p1", .componentId = "c1", .componentTag = "zq-unknown-slideout"});
  auto parent = ZQApplicationInfo::make({.childApp = child,
                                         .componentRef = engine::view::Text("component"),
                                         .componentId = "p1",
                                         .componentTag = "zq-test-app",
                                         .componentUnique = "u",
                                         .payload = "{\"id\":7}",
                                         .pushValue = "go",
                                         .modal = true,
                                         .volatileEdit = true});
  auto map = parent->toMap();
  std::vector<std::string> keys;
  for (const auto& [key, value] : map->entries()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"parentId", "componentRef", "componentId", "componentTag", "componentUnique",
                                            "payload", "modal", "fullWidth", "ignorePayload", "requestEditNext",
                                            "volatileEdit", "childApp", "pushValue"}));
  EXPECT_TRUE(map->get("parentId").isNull());
  EXPECT_TRUE(map->get("componentRef").isNull()) << "a component does not travel in a map";
  EXPECT_EQ(map->get("childApp"), Value(child->toString()));
  EXPECT_EQ(child->toString(),
            "{parentId: p1, componentRef: null, componentId: c1, componentTag: zq-unknown-slideout, componentUnique: , "
            "payload: , modal: false, fullWidth: false, ignorePayload: false, requestEditNext: false, "
            "volatileEdit: false, childApp: null, pushValue: }");
  EXPECT_NE(parent->toString().find("componentRef: TextView"), std::string::npos) << parent->toString();

  // A description without child reads back; with one it does not (its text
  // form is no JSON).
  parent->childApp = nullptr;
  auto back = ZQApplicationInfo::fromMap(*parent->toMap());
  EXPECT_EQ(back->toString(), ZQApplicationInfo::make({.componentId = "p1",
                                                       .componentTag = "zq-test-app",
                                                       .componentUnique = "u",
                                                       .payload = "{\"id\":7}",
                                                       .pushValue = "go",
                                                       .modal = true,
                                                       .volatileEdit = true})
                                  ->toString());
  parent->childApp = child;
  EXPECT_THROW(ZQApplicationInfo::fromMap(*parent->toMap()), FormatException);
  EXPECT_EQ(parent->toJson()->getString("componentTag"), "zq-test-app");
}

TEST(ZQApplicationInfoTest, AnEmptyMapGivesEmptyTextsFalseFlagsAndNothingElse) {
  auto empty = ZQApplicationInfo::fromMap(ValueMap());
  EXPECT_FALSE(empty->parentId);
  EXPECT_FALSE(empty->childApp);
  EXPECT_FALSE(empty->componentRef);
  EXPECT_EQ(empty->componentId + empty->componentTag + empty->componentUnique + empty->payload + empty->pushValue, "");
  EXPECT_FALSE(empty->modal || empty->fullWidth || empty->ignorePayload || empty->requestEditNext || empty->volatileEdit);
  // Null entries count as missing.
  auto nulls = ZQApplicationInfo::fromMap(ValueMap{{"parentId", nullptr}, {"payload", nullptr}, {"modal", nullptr}});
  EXPECT_FALSE(nulls->parentId);
  EXPECT_EQ(nulls->payload, "");
  EXPECT_FALSE(nulls->modal);
}

TEST(ZQApplicationInfoTest, ACopyHasItsOwnIdAndSharesEverythingElse) {
  auto child = ZQApplicationInfo::make({.componentId = "c", .componentTag = "zq-unknown-slideout"});
  auto component = engine::view::Text("x");
  auto original = ZQApplicationInfo::make({.childApp = child,
                                           .componentRef = component,
                                           .componentId = "",
                                           .componentTag = "zq-users-app",
                                           .payload = "{}",
                                           .fullWidth = true});
  auto copy = original->copyWith("uuid-1");
  EXPECT_EQ(copy->componentId, "uuid-1");
  EXPECT_EQ(copy->childApp, child);
  EXPECT_EQ(copy->componentRef, component);
  EXPECT_EQ(copy->payload, "{}");
  EXPECT_TRUE(copy->fullWidth);
  EXPECT_EQ(original->componentId, "");
}

}  // namespace
}  // namespace tavrix
