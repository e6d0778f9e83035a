// The generator's kinds and options beyond those of the service records, as
// the service client's and the back-office module's models use them.

#include <gtest/gtest.h>

#include "core/json/json_text.h"
#include "core/values/errors.h"
#include "protocol/records/tavrix_folder.h"
#include "protocol/client/service_protocol.h"
#include "tests/protocol/records/sample/sample_order.h"

namespace tavrix::sample {
namespace {

// Checks generated models through SampleOrder, whose fields cover enumerations, nested records,
// lists and an integer map. This function builds the shared input anew on each call, so a test may
// alter its tree without touching another's. The tests read it, write it back, spoil one key at a
// time to see it refused, and then copy the order to see what is shared.
Value orderJson() {
  return jsonDecode(R"({
    "query": "and",
    "storage": 1,
    "line": {"label": "one", "price": 2, "count": 3, "or": 1},
    "lines": [{"label": "two"}, {"__className__": "pkg_sample.SampleLine", "label": "three", "note": null}],
    "folders": [{"__className__": "TavrixFolder", "customerId": 1, "name": "f", "active": true, "version": 1,
                 "createdAt": 0}],
    "locked": [{"k": 5, "v": 0}, {"k": 2, "v": 9}],
    "weights": [1, 2.5],
    "flags": [true, 0],
    "cells": ["a", null]
  })");
}

TEST(GeneratedModels, ReadAndWriteEveryKind) {
  auto order = SampleOrder::fromJson(orderJson());
  // and, like or further down, is a reserved word in C++, so the member names carry an underscore
  // that the JSON does not.
  EXPECT_EQ(order->query, SampleQuery::and_);
  EXPECT_EQ(order->storage, TavrixFileStorageEnum::volatile_);
  ASSERT_NE(order->line, nullptr);
  EXPECT_DOUBLE_EQ(order->line->price, 2.0);
  EXPECT_TRUE(order->line->or_);
  ASSERT_EQ(order->lines.size(), 2u);
  // Defaults fill absent and null keys and are always written.
  EXPECT_DOUBLE_EQ(order->lines[0]->price, 0.5);
  // The input gives an explicit null here, which reads as the default, just as an absent key does.
  EXPECT_EQ(order->lines[1]->note, "");
  EXPECT_EQ(order->lines[0]->toString(),
            R"({"__className__":"pkg_sample.SampleLine","label":"two","price":0.5,"count":0,"or":false,"note":""})");
  ASSERT_TRUE(order->folders.has_value());
  EXPECT_EQ((*order->folders)[0]->name, "f");
  // The JSON form is a list of k and v pairs, not an object. Key 5 stays ahead of key 2 when
  // written back below, so the map keeps its input order and does not sort.
  EXPECT_EQ(order->locked, (IntIntMap{{5, 0}, {2, 9}}));
  EXPECT_EQ(order->weights, (std::vector<double>{1.0, 2.5}));
  EXPECT_EQ(order->flags, (std::vector<bool>{true, false}));
  EXPECT_EQ(order->cells, (std::vector<std::optional<std::string>>{"a", std::nullopt}));

  auto json = order->toJson();
  // The order also has an id, set through copyWith further down, but the input gives none and the
  // key is then left out.
  EXPECT_EQ(json->keys(), (std::vector<std::string>{"__className__", "query", "storage", "line", "lines", "folders",
                                                    "locked", "weights", "flags", "cells"}));
  EXPECT_EQ(json->get("__className__").asString(), "pkg_sample.SampleOrder");
  EXPECT_EQ(json->get("query").asString(), "and");
  EXPECT_EQ(jsonEncode(json->get("locked")), R"([{"k":5,"v":0},{"k":2,"v":9}])");
  EXPECT_EQ(SampleOrder::fromJson(jsonDecode(order->toString()))->toString(), order->toString());
  EXPECT_NE(std::dynamic_pointer_cast<SampleOrder>(ServiceProtocol::deserializeModel(SampleOrder::desc(), json)), nullptr);
}

TEST(GeneratedModels, RejectsWrongKinds) {
  struct Case {
    const char* key;
    Value value;
  };
  // Each case breaks one rule: query goes by name and storage by index, where 2 is out of range;
  // lines may not be null; a locked pair needs its v; flags take 0 but not 2; weights take no
  // numeric strings; cells take null but no number; line must be an object.
  for (const Case& c : {Case{"query", "third"}, Case{"query", 0}, Case{"storage", 2}, Case{"lines", nullptr},
                        Case{"locked", Value::list({Value::map({{"k", 1}})})}, Case{"flags", Value::list({2})},
                        Case{"weights", Value::list({"1"})}, Case{"cells", Value::list({1})},
                        Case{"line", Value::list()}}) {
    auto json = orderJson();
    // Replaces the value inside the tree that json holds, which is why every round starts from a
    // new one.
    json.asMap()->set(c.key, c.value);
    EXPECT_ANY_THROW(SampleOrder::fromJson(json)) << c.key;
  }
  auto json = orderJson();
  // The loop has already shown that this value is refused; here the message is checked.
  json.asMap()->set("query", "third");
  try {
    SampleOrder::fromJson(json);
  } catch (const ArgumentError& e) {
    EXPECT_STREQ(e.what(), "Value \"third\" cannot be converted to \"SampleQuery\"");
  }
}

TEST(GeneratedModels, CopiesShareNothingAndCopyWithReplaces) {
  auto order = SampleOrder::fromJson(orderJson());
  // An empty list that is given counts as a replacement, not as a field left out, so the copy has
  // no lines while the order keeps its two.
  auto copy = order->copyWith({.id = 4, .lines = std::vector<std::shared_ptr<SampleLine>>{}});
  EXPECT_EQ(copy->id, 4);
  EXPECT_TRUE(copy->lines.empty());
  EXPECT_EQ(order->lines.size(), 2u);
  auto clone = order->clone();
  // Changes go two levels deep, into a nested record and a list element, since a copy of the
  // pointers alone would pass a check of the top level.
  clone->line->label = "changed";
  (*clone->folders)[0]->name = "changed";
  EXPECT_EQ(order->line->label, "one");
  EXPECT_EQ((*order->folders)[0]->name, "f");
  EXPECT_EQ(clone->toJson()->get("lines").asList()->size(), 2u);
}

}  // namespace
}  // namespace tavrix::sample
