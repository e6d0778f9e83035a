// The trunk order against the fake service with the demo shop's store kit:
// the sets' files grouped by folder in sort order, their names and
// descriptions shortened and their least amounts as starting amounts; an
// order stores one trunk line of the shop file with every file's amount; a
// changed trunk line starts from its amounts; an amount that is no whole
// number stores nothing and keeps the slide-out open.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "applications/shop/zq_shop_trunk_order.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "tests/applications/shop/shop_test_support.h"
#include "tests/core/record_stores/store_fixture.h"
#include "tests/support/fake_service/fake_shop.h"

namespace tavrix {
namespace {

using engine::async::Millis;

using shop_testing::borrowed;

// Signs in over the fake service with the demo shop seeded. A test calls open(), puts typed
// amounts into inputs and reads the service's records back. The order under test calls back into
// this object for typed amounts and for closing, so it must not run on after the fixture is gone.
class ShopTrunkOrderTest : public testing::StoreFixture {
 protected:
  ShopTrunkOrderTest() {
    service.allowUnscriptedCalls();
    signIn();
    deliver();
    records.seedFolder(7, "Shop");
    records.seed("TavrixMetadataDefinition", {{"customerId", 7},
                                              {"name", "koffer"},
                                              {"active", true},
                                              {"inputType", "ShopTrunkOrderButton"},
                                              {"valueType", "int"}});
    fake::seedShopDemo(records, 7);
    // Fetched once the definition and the demo records are seeded: a record seeded later would not
    // be in this answer.
    settle(definitions.fetch());
    // Lets the tests name files instead of relying on ids. Of two files with one name, the id of
    // the last would stay.
    for (const auto& f : records.records("TavrixFile")) names[f.value("name", "")] = f["id"].get<std::int64_t>();
  }
  ~ShopTrunkOrderTest() override {
    // Disposed before the definitions, which the order holds through a borrowed pointer that does
    // not keep them alive.
    if (order) order->dispose();
    definitions.dispose();
  }

  // Builds and starts a trunk order and returns when its first traffic has run. Assigning destroys
  // an earlier order only after the new one is constructed, so a test that opens twice disposes
  // the first itself.
  void open(ZQShopOrderTrunkFormParameters parameters) {
    order = std::make_unique<ZQShopTrunkOrder>(ZQShopTrunkOrder::Setup{
        .client = borrowed(client),
        .bus = borrowed(bus),
        .user = user,
        .definitions = borrowed(definitions),
        .amountText = [this](std::int64_t id) -> std::optional<std::string> {
          // No entry means that the file's input is not drawn, and its amount stays as it is. An
          // entry that is no number is different: it stops the whole order.
          auto typed = inputs.find(id);
          if (typed == inputs.end()) return std::nullopt;
          return typed->second;
        },
        .close = [this] { ++closed; }});
    order->start(parameters);
    pump([&] { return order->prepared(); });
    // Further rounds and 40 ms of scheduler time let work that follows the preparation run before
    // a test looks at the groups.
    for (int i = 0; i < 5; ++i) deliverAndSettle();
    scheduler.advance(Millis(40));
    deliver();
  }
  // "group: name label minimum count" of each shown file.
  std::vector<std::string> shown() const {
    // One text for each file in the order shown; a group without files would leave no trace here.
    std::vector<std::string> out;
    for (const auto* group : order->shownGroups()) {
      for (const auto& item : group->files) {
        out.push_back(group->label + ": " + item.name + " | " + item.label + " | " + std::to_string(item.minimum) +
                      " " + std::to_string(item.count));
      }
    }
    return out;
  }
  // Reads what the service stored, not what the order believes, and returns copies that later
  // orders do not change.
  std::vector<fake::Json> lines() const { return records.records("TavrixShopCartItem"); }
  void orderAndSettle() {
    order->order();
    // A fixed number of rounds, not a wait for closing: an order with a bad amount never closes.
    for (int i = 0; i < 8; ++i) deliverAndSettle();
  }

  fake::FakeShop shop{service, records};
  MetadataDefinitionsStore definitions{client, bus, user};
  // Declared after the definitions, so it is destroyed before them.
  std::unique_ptr<ZQShopTrunkOrder> order;
  std::map<std::string, std::int64_t> names;
  // Typed text by file id; it stays for later orders of the same test until overwritten.
  std::map<std::int64_t, std::string> inputs;
  int closed = 0;
};

TEST_F(ShopTrunkOrderTest, TheSetsShowByFolderAndAnOrderStoresOneTrunkLineWithEveryAmount) {
  open({.id = names.at("Store kit.pdf"), .entityClass = "TavrixFile", .empty = false});
  EXPECT_EQ(order->caption(), "Store kit") << "a known extension leaves the caption";
  EXPECT_EQ(shown(), (std::vector<std::string>{
                         "Counter set: Counter display | A display for the counter | 1 1",
                         "Window set: Window poster | A poster for the shop window. | 2 2",
                         "Window set: Window strip | A strip along the top of the window | 1 1"}))
      << "sorted by folder; names lose \".pdf\"; a long description is cut after its first period";

  // Opening a panel closes the other; closing the open one leaves none.
  order->setExpanded(0, true);
  order->setExpanded(1, true);
  EXPECT_FALSE(order->expanded(0));
  EXPECT_TRUE(order->expanded(1));
  order->setExpanded(1, false);
  EXPECT_FALSE(order->expanded(1));

  // The poster goes from its least amount 2 to 5. The other two files have no entry, so they are
  // stored with their 1.
  inputs[names.at("Window poster.pdf")] = "5";
  orderAndSettle();
  ASSERT_EQ(lines().size(), 1u);
  const fake::Json line = lines().front();
  EXPECT_EQ(line.value("belongsToId", 0), names.at("Store kit.pdf"));
  EXPECT_TRUE(line.value("trunk", false));
  const fake::Json amounts = line.at("amounts");
  // JSON object keys are strings, so the amounts are keyed by the file's id written as text.
  EXPECT_EQ(amounts.at(std::to_string(names.at("Window poster.pdf"))), 5);
  EXPECT_EQ(amounts.at(std::to_string(names.at("Window strip.pdf"))), 1) << "an input not drawn keeps its amount";
  EXPECT_EQ(amounts.at(std::to_string(names.at("Counter display.pdf"))), 1);
  EXPECT_EQ(closed, 1) << "the slide-out closes once the line is stored";
}

TEST_F(ShopTrunkOrderTest, AChangedTrunkLineStartsFromItsAmountsAndABadAmountStoresNothing) {
  open({.id = names.at("Store kit.pdf"), .entityClass = "TavrixFile", .empty = false});
  orderAndSettle();
  ASSERT_EQ(lines().size(), 1u);
  const std::int64_t lineId = lines().front()["id"].get<std::int64_t>();
  fake::Json stored = lines().front();
  // 12 differs from the strip's least amount 1, so the reopened order shows which of the two it
  // started from.
  stored["amounts"][std::to_string(names.at("Window strip.pdf"))] = 12;
  // The record keeps its id, so seeding replaces the line; the counts below still find one.
  records.seed("TavrixShopCartItem", stored);
  order->dispose();
  // Back to zero, so that the check after the bad amount sees the second order alone.
  closed = 0;

  // Now the id and class are the cart line's, yet the caption is still that of the shop file it
  // belongs to.
  open({.id = lineId, .entityClass = "TavrixShopCartItem", .empty = false});
  EXPECT_EQ(order->caption(), "Store kit");
  ASSERT_EQ(shown().size(), 3u);
  EXPECT_EQ(shown()[2], "Window set: Window strip | A strip along the top of the window | 1 12")
      << "the line's amount, not the least one";

  inputs[names.at("Window strip.pdf")] = "twelve";
  orderAndSettle();
  EXPECT_EQ(closed, 0) << "the slide-out stays open";
  ASSERT_EQ(lines().size(), 1u);
  EXPECT_EQ(lines().front().at("amounts").at(std::to_string(names.at("Window strip.pdf"))), 12) << "nothing stored";

  // The same open order is tried again: a refused amount does not end it.
  inputs[names.at("Window strip.pdf")] = "3";
  orderAndSettle();
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(lines().front().at("amounts").at(std::to_string(names.at("Window strip.pdf"))), 3);
  // The first order made it 1, the refused one added nothing and this one makes it 2.
  EXPECT_EQ(lines().front().value("amount", 0), 2) << "each stored order of the same file adds one to the line";
}

TEST(ShopTrunkOrderRulesTest, CaptionsParametersAndGroupOrder) {
  struct Case {
    const char* name;
    const char* caption;
  } cases[] = {{"Store kit.pdf", "Store kit"}, {"a.b.PDF", "a.b"}, {"notes.unknown", "notes.unknown"}, {"plain", "plain"}};
  // Just the last extension goes, whatever its case: "a.b.PDF" keeps "a.b". An unknown extension
  // stays.
  for (const auto& c : cases) EXPECT_EQ(ZQShopTrunkOrder::transformCaption(c.name), c.caption) << c.name;

  EXPECT_TRUE(ZQShopOrderTrunkFormParameters::fromPayload("").empty) << "without parameters the body reads TODO";
  const auto parameters = ZQShopOrderTrunkFormParameters::fromPayload(R"({"id":12,"@class":"TavrixShopCartItem"})");
  EXPECT_FALSE(parameters.empty);
  EXPECT_EQ(parameters.id, 12);
  EXPECT_EQ(parameters.entityClass, "TavrixShopCartItem");

  std::vector<ZQShopTrunkGroup> groups{{.id = 1, .label = "b", .sortKey = "2"},
                                       {.id = 2, .label = "a", .sortKey = std::nullopt},
                                       {.id = 3, .label = "z", .sortKey = "1"}};
  // Sorted in place: "1" comes before "2", and the group without a sort key goes last although its
  // label "a" is the smallest.
  ZQShopTrunkOrder::sortGroups(groups);
  EXPECT_EQ(groups[0].id, 3);
  EXPECT_EQ(groups[1].id, 1);
  EXPECT_EQ(groups[2].id, 2) << "sort key then label, code unit by code unit";

  // UTF-16 code units: a character beyond U+FFFF (a surrogate pair, from
  // U+D800) sorts before one from U+E000, unlike in UTF-8's byte order.
  std::vector<ZQShopTrunkGroup> wide{{.id = 1, .label = "\uFF21 set"}, {.id = 2, .label = "\U0001F600 set"}};
  // Without sort keys the labels decide. U+1F600 begins with the unit D83D, below FF21; in UTF-8
  // its first byte F0 would put it after EF.
  ZQShopTrunkOrder::sortGroups(wide);
  EXPECT_EQ(wide[0].id, 2);
}

}  // namespace
}  // namespace tavrix
