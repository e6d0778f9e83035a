// What the fall-back slide-out shows of the description it stands in for.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "appkit/slideouts/zq_unknown_slideout.h"
#include "core/json/json_text.h"
#include "ui/scaffold/applications/zq_application_info.h"

namespace tavrix {
namespace {

// Runs descriptions with different payloads through shownParameters and compares the result as
// encoded JSON. A payload that is a map, or a text that parses to one, comes out as a nested map,
// and the other fields keep their values and order.
TEST(ZQUnknownSlideoutTest, ThePayloadShowsAsATreeOfItsOwn) {
  struct Case {
    std::string what;
    Value payload;
    std::string shown;  // the payload as the tree holds it
  };
  // Valid JSON is not enough: "[1,2]" parses, but to a list, so it shows as an empty map just like
  // "flyer.pdf" and the empty text.
  const std::vector<Case> cases{
      {"a JSON text", Value(R"({"recordIds":[4,5],"readOnly":true})"), R"({"recordIds":[4,5],"readOnly":true})"},
      {"a map", Value::map({{"id", Value(7)}}), R"({"id":7})"},
      {"no JSON", Value("flyer.pdf"), "{}"},
      {"a JSON text of a list", Value("[1,2]"), "{}"},
      {"an empty text", Value(""), "{}"},
  };
  for (const auto& c : cases) {
    // A fresh map for each case, so no payload carries over to the next.
    auto parameters = ZQApplicationInfo::make({.componentId = "c1", .componentTag = "zq-gone-slideout"})->toMap();
    parameters->set("payload", c.payload);
    const Value shown = ZQUnknownSlideout::shownParameters(parameters);
    ASSERT_TRUE(shown.isMap()) << c.what;
    EXPECT_EQ(jsonEncode(shown.asMap()->get("payload")), c.shown) << c.what;
    EXPECT_EQ(shown.asMap()->get("componentTag"), Value("zq-gone-slideout")) << c.what;
    EXPECT_EQ(shown.asMap()->keys(), parameters->keys()) << "every field of the description, in order: " << c.what;
  }
  EXPECT_TRUE(ZQUnknownSlideout::shownParameters(nullptr).isNull()) << "nothing to show without parameters";
  // An absent payload stays absent; no empty map is added for it.
  auto withoutPayload = ValueMap::make({{"componentId", Value("c2")}});
  EXPECT_EQ(jsonEncode(ZQUnknownSlideout::shownParameters(withoutPayload)), R"({"componentId":"c2"})");
}

}  // namespace
}  // namespace tavrix
