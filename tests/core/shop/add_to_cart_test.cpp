/*
 * Drives the add-to-cart state machine against a fake service that remembers one cart and one
 * line. A run disables the owner, finds or creates the cart, then inserts or updates the line,
 * enables the owner again and announces the result on the event bus. The tests read three traces:
 * the owner's callbacks in order, the JSON that reached the service, and the alert messages.
 * Waiting for the order alone is not enough for the alerts, which arrive on a later turn of the
 * loop.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <stdexcept>

#include "core/json/json_blob.h"
#include "core/models/record_stores/store_user_info.h"
#include "core/models/shop/zq_add_item_to_shop_cart_state_machine.h"
#include "core/reactive/event_bus.h"
#include "core/types/alert_event.h"
#include "protocol/client/client.h"
#include "protocol/client/wire_json.h"
#include "protocol/records/tavrix_file.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "protocol/records/tavrix_shop_cart_item.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/fake_service/loop_runner.h"

namespace tavrix {
namespace {

// A signed-in, connected user without special rights. Customer 7 matches the customer of the owner
// records, and the user name is expected to appear in the inserted cart.
class TestUser : public IStoreUserInfo {
 public:
  bool isSignedIn() const override { return true; }
  bool hasConnection() const override { return true; }
  std::optional<std::int64_t> customerId() const override { return 7; }
  bool impersonatesUser() const override { return false; }
  std::optional<std::int64_t> userId() const override { return 70; }
  std::optional<std::string> userName() const override { return "shop@example.org"; }
  bool isRootUser() const override { return false; }
  bool isAdministrator() const override { return false; }
  bool isManager() const override { return false; }
};

// Stands in for the owner of the order button: it notes the callbacks in order and can be told to
// fail in one of them.
class Machine : public ZQAddItemToShopCartStateMachine {
 public:
  int amount = 0;
  std::vector<std::string> calls;
  // The owner's operation that fails ("disable", "amount", "extra").
  std::string failIn;
  void doDisable() override { step("disable"); }
  // Never fails, whatever failIn holds, because it is how a run returns to the ready state after a
  // failure elsewhere.
  void doEnable() override { calls.push_back("enable"); }
  // Leaves no entry in calls, which is why the expected lists below go from "disable" to "extra"
  // without an amount.
  int getAmount() override {
    if (failIn == "amount") throw std::runtime_error("no amount");
    return amount;
  }
  void doAddExtraDataToOrderLine(TavrixShopCartItem&) override { step("extra"); }
  void onAddedToShopCart() override { calls.push_back("added"); }

 private:
  // Notes the name before throwing, so a step that fails still appears in calls.
  void step(const std::string& name) {
    calls.push_back(name);
    if (failIn == name) throw std::runtime_error(name + " failed");
  }
};

class AddToCartTest : public ::testing::Test {
 protected:
  // The handlers act as a tiny database. cartId 0 and an empty line mean "not there", and each
  // insert fills them in, so a second order in the same test finds what the first one made.
  AddToCartTest() {
    service.handle("tavrixShopCartPersister", "exists", [this](const fake::CallRequest&) -> fake::Json {
      if (cartId == 0) return nullptr;
      return fake::Json{{"__className__", "TavrixShopCart"}, {"id", cartId}, {"customerId", 7}, {"name", "cart"},
                        {"active", true}, {"version", 1}, {"createdAt", "2026-01-01T00:00:00.000Z"},
                        {"address", fake::Json::object()}, {"reference", ""}, {"userId", 70}, {"finalized", false},
                        {"processed", false}, {"productionPath", ""}, {"orderId", ""}};
    });
    service.handle("tavrixShopCartPersister", "insert", [this](const fake::CallRequest& r) -> fake::Json {
      insertedCart = r.arguments.at("shopCart");
      cartId = 500;
      return cartId;
    });
    service.handle("tavrixShopCartItemPersister", "exists", [this](const fake::CallRequest&) -> fake::Json {
      return line ? *line : fake::Json(nullptr);
    });
    service.handle("tavrixShopCartItemPersister", "findById", [this](const fake::CallRequest&) -> fake::Json {
      return line ? *line : fake::Json(nullptr);
    });
    service.handle("tavrixShopCartItemPersister", "insert", [this](const fake::CallRequest& r) -> fake::Json {
      // The line is kept before the answer is given, so it is there even when insertAnswer 0
      // reports a refusal. A test that goes on after such a refusal has to set the line itself.
      line = r.arguments.at("shopCartItem");
      (*line)["id"] = 900;
      return insertAnswer;
    });
    service.handle("tavrixShopCartItemPersister", "update", [this](const fake::CallRequest& r) -> fake::Json {
      // A refused update leaves the line as it was, unlike a refused insert.
      if (updateAnswer) line = r.arguments.at("shopCartItem");
      return updateAnswer;
    });
    alerts = bus->on<AlertEvent>().listen([this](const std::shared_ptr<const AlertEvent>& e) {
      messages.push_back(e->message());
    });
  }
  // Cancelled before the members go: messages is declared after alerts and is therefore destroyed
  // first, so a late alert would write into a vector that is gone.
  ~AddToCartTest() override { alerts.cancel(); }

  // The simplest setup: a file as the owner, a definition without settings, no cached definitions
  // and no container. The line's name can then come from the owner's name alone.
  void init(Machine& machine, const std::string& ownerName) {
    auto owner = IDatabaseObject::forClass(EntityClass::TavrixFile);
    owner->id = 42;
    owner->customerId = 7;
    owner->name = ownerName;
    machine.initAdditemToShopCart({.client = client,
                                   .eventBus = bus,
                                   .userInfo = std::make_shared<TestUser>(),
                                   .findDefinition = [](std::int64_t) { return nullptr; },
                                   .owner = owner,
                                   .definition = IDatabaseObject::forClass<TavrixMetadataDefinition>(
                                       EntityClass::TavrixMetadataDefinition)});
  }
  // Runs one order to its end, including the alerts, so that messages can be checked right away.
  void order(Machine& machine) {
    fake::awaitFuture(machine.doOrder());
    // The announcement reaches the bus's listeners on a later turn.
    fake::runUntilLaterTurn();
  }

  fake::FakeService service;
  std::shared_ptr<Client> client = std::make_shared<Client>(service.address(), engine::rpc::FailedCallHook{});
  std::shared_ptr<EventBus> bus = std::make_shared<EventBus>();
  engine::async::StreamSubscription alerts;
  std::vector<std::string> messages;
  std::int64_t cartId = 0;
  fake::Json insertedCart;
  std::optional<fake::Json> line;
  fake::Json insertAnswer = 900;
  bool updateAnswer = true;
};

TEST_F(AddToCartTest, PosterGoesIntoANewCartAsPoster) {
  Machine machine;
  init(machine, "Poster.pdf");
  order(machine);
  EXPECT_EQ(insertedCart["userName"], "shop@example.org");
  EXPECT_EQ(insertedCart["customerId"], 7);
  ASSERT_TRUE(line.has_value());
  // The line takes the owner's name without its .pdf extension.
  EXPECT_EQ((*line)["name"], "Poster");
  EXPECT_EQ((*line)["amount"], 1) << "an amount below 1 becomes 1";
  // 500 is the id the cart insert answered with, so the line hangs below the new cart.
  EXPECT_EQ((*line)["parentId"], 500);
  EXPECT_EQ((*line)["belongsToClass"], "TavrixFile");
  EXPECT_EQ(messages, std::vector<std::string>{"Poster added to shop cart"});
  // The owner is enabled again before it hears that the item was added.
  EXPECT_EQ(machine.calls, (std::vector<std::string>{"disable", "extra", "enable", "added"}));
  EXPECT_FALSE(machine.busy());

  // The next run finds cart and line and raises the amount.
  machine.amount = 3;
  order(machine);
  // The amount is added to what the line holds: 1 + 3 = 4. With -10 the sum would be -6, and the
  // lower bound makes it 1 again.
  EXPECT_EQ((*line)["amount"], 4);
  EXPECT_EQ(messages.back(), "Poster updated");
  machine.amount = -10;
  order(machine);
  EXPECT_EQ((*line)["amount"], 1);
}

TEST_F(AddToCartTest, RefusedWritesAreFailuresAndAnnounceNothing) {
  Machine machine;
  init(machine, "Flyer.pdf");
  insertAnswer = 0;  // no record id
  order(machine);
  EXPECT_TRUE(messages.empty());
  // A refused insert still enables the owner, but "added" is missing and no alert is sent.
  EXPECT_EQ(machine.calls, (std::vector<std::string>{"disable", "extra", "enable"}));

  // Replaces the line that the refused insert left in the fake, so the next order clearly takes
  // the update path, starting from an amount of 2.
  line = fake::Json{{"__className__", "TavrixShopCartItem"}, {"id", 900}, {"customerId", 7}, {"name", "Flyer"},
                    {"active", true}, {"version", 1}, {"createdAt", "2026-01-01T00:00:00.000Z"}, {"parentId", 500},
                    {"belongsToId", 42}, {"belongsToClass", "TavrixFile"}, {"amounts", fake::Json::object()},
                    {"amount", 2}, {"trunk", false}};
  updateAnswer = false;
  machine.calls.clear();
  order(machine);
  EXPECT_TRUE(messages.empty()) << "\"updated\" only after the update succeeded";
  EXPECT_EQ(machine.calls, (std::vector<std::string>{"disable", "extra", "enable"}));
}

// A failure in any step, on the new-line and on the existing-line path,
// ends the run in the ready state, and the next run goes through.
TEST_F(AddToCartTest, AFailureInAnyStepEndsInTheReadyState) {
  // failIn is the owner's step that throws, empty for none; the other two choose between insert
  // and update and whether reading the container throws.
  struct Case {
    const char* failIn;
    bool existingLine;
    bool containerFails;
  };
  const Case cases[] = {
      {"disable", false, false}, {"amount", false, false}, {"extra", false, false},
      {"disable", true, false},  {"amount", true, false},  {"extra", true, false},
      {"", true, true},  // naming the existing line reads a container that fails
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.failIn) + (c.existingLine ? " on an existing line" : " on a new line") +
                 (c.containerFails ? ", the container fails" : ""));
    // The cart exists from the start, so every case goes straight to the line. The line is reset
    // because the case before may have stored one.
    cartId = 500;
    line.reset();
    if (c.existingLine) {
      line = fake::Json{{"__className__", "TavrixShopCartItem"}, {"id", 900}, {"customerId", 7}, {"name", "Flyer"},
                        {"active", true}, {"version", 1}, {"createdAt", "2026-01-01T00:00:00.000Z"},
                        {"parentId", 500}, {"belongsToId", 42}, {"belongsToClass", "TavrixFile"},
                        {"amounts", fake::Json::object()}, {"amount", 2}, {"trunk", false}};
    }
    messages.clear();
    Machine machine;
    auto owner = IDatabaseObject::forClass(EntityClass::TavrixFile);
    owner->id = 42;
    owner->customerId = 7;
    owner->name = "Flyer.pdf";
    // Shared with the callback, which the machine keeps, so the same machine can be repaired
    // between its two runs.
    auto containerFails = std::make_shared<bool>(c.containerFails);
    machine.initAdditemToShopCart(
        {.client = client,
         .eventBus = bus,
         .userInfo = std::make_shared<TestUser>(),
         .findDefinition = [](std::int64_t) { return nullptr; },
         .owner = owner,
         .definition = IDatabaseObject::forClass<TavrixMetadataDefinition>(EntityClass::TavrixMetadataDefinition),
         .containerData = [containerFails]() -> std::shared_ptr<IDatabaseObject> {
           if (*containerFails) throw std::runtime_error("the container is gone");
           return nullptr;
         }});
    machine.failIn = c.failIn;
    order(machine);
    EXPECT_FALSE(machine.busy());
    // Stops here if nothing was noted, since back() on an empty vector is undefined.
    ASSERT_FALSE(machine.calls.empty());
    // The last call is "enable" and not "added". For a failing "disable" this means that a run
    // which never got past its first step still enables the owner.
    EXPECT_EQ(machine.calls.back(), "enable");
    EXPECT_TRUE(messages.empty());

    // The same machine is used again, now without the fault; a run that had stayed busy would
    // never reach "added".
    machine.failIn.clear();
    *containerFails = false;
    machine.calls.clear();
    order(machine);
    EXPECT_EQ(machine.calls.back(), "added") << "the next run goes through";
  }
}

TEST_F(AddToCartTest, OneRunAtATime) {
  Machine machine;
  init(machine, "Poster.pdf");
  auto first = machine.doOrder();
  // Started while the first order is still open. Its future completes as well, but it does no work
  // of its own, so "disable" is noted once.
  auto second = machine.doOrder();
  // Checked before anything is awaited: the machine is busy as soon as doOrder returns.
  EXPECT_TRUE(machine.busy());
  fake::awaitFuture(first);
  fake::awaitFuture(second);
  EXPECT_EQ(std::count(machine.calls.begin(), machine.calls.end(), "disable"), 1);
}

// Makes a cached definition. label and settings are JSON text, and settings left out become an
// empty object.
std::shared_ptr<TavrixMetadataDefinition> definition(std::int64_t id, const std::string& name, const char* label,
                                                     const char* settings = "{}") {
  auto d = IDatabaseObject::forClass<TavrixMetadataDefinition>(EntityClass::TavrixMetadataDefinition);
  d->id = id;
  d->name = name;
  d->label = JsonBlob::fromString(label);
  d->settings = JsonBlob::fromString(settings);
  return d;
}

TEST_F(AddToCartTest, AShownContainerNamesAndFillsTheLine) {
  std::map<std::int64_t, std::shared_ptr<TavrixMetadataDefinition>> cached = {
      {12, definition(12, "large", R"({"en_US":"Large","nl_NL":"Groot"})")},
      {20, definition(20, "maat", R"({"en_US":"Size"})")},
      {21, definition(21, "remark", R"({"en_US":"Remark"})")},
  };
  // Field 20 (maat) takes part in the line's name, while object 21 (remark) is copied onto the
  // line.
  auto button = definition(30, "order", "{}", R"({"fields":[20],"objects":[21]})");
  auto owner = IDatabaseObject::forClass(EntityClass::TavrixFile);
  owner->id = 42;
  owner->customerId = 7;
  owner->name = "Poster.pdf";
  std::string typedSize = "12";
  bool shown = true;
  Machine machine;
  // The callbacks refer to cached, typedSize and shown, so changing those variables later changes
  // what the machine sees without a new init.
  machine.initAdditemToShopCart({.client = client,
                                 .eventBus = bus,
                                 .userInfo = std::make_shared<TestUser>(),
                                 .findDefinition =
                                     [&cached](std::int64_t id) {
                                       auto it = cached.find(id);
                                       return it == cached.end() ? nullptr : it->second;
                                     },
                                 .locale = "nl_NL",
                                 .owner = owner,
                                 .definition = button,
                                 .containerData = [&]() -> std::shared_ptr<IDatabaseObject> {
                                   // A null container means that nothing is shown. Otherwise a new
                                   // record is built on every call, holding the size typed at that
                                   // moment.
                                   if (!shown) return nullptr;
                                   auto data = IDatabaseObject::forClass(EntityClass::TavrixFile);
                                   data->setField("maat", Value(typedSize));
                                   data->setField("remark", Value(std::string("urgent")));
                                   return data;
                                 }});
  // "12" is the id of a cached definition, and the locale nl_NL picks its label Groot over Large.
  EXPECT_EQ(machine.composeLineName(), "Poster, Groot") << "a value that is a definition id adds its label";
  order(machine);
  ASSERT_TRUE(line.has_value());
  EXPECT_EQ((*line)["name"], "Poster, Groot");
  // Just the object's definition is listed; field 20 had its effect in the name.
  EXPECT_EQ((*line)["metadataDefinitionIds"], fake::Json::array({21}));
  EXPECT_NE(line->dump().find("urgent"), std::string::npos) << "the container's value is copied";

  typedSize = "99";  // no such definition cached: adds nothing
  EXPECT_EQ(machine.composeLineName(), "Poster");
  // Text that is not a number is added as typed, whereas the unknown id 99 is left out instead of
  // showing a bare number to the customer.
  typedSize = "A3";
  EXPECT_EQ(machine.composeLineName(), "Poster, A3");
  shown = false;
  EXPECT_EQ(machine.composeLineName(), "Poster");
}

TEST(AddToCartNames, MarkupAndCaptions) {
  EXPECT_EQ(ZQAddItemToShopCartStateMachine::removeMarkup("<b>Poster</b>"), "Poster");
  // A lone > without an opening tag is ordinary text and stays.
  EXPECT_EQ(ZQAddItemToShopCartStateMachine::removeMarkup("A4 > A3"), "A4 > A3");
  EXPECT_EQ(ZQAddItemToShopCartStateMachine::caption("Poster.PDF"), "Poster");
  // The part after the dot, "2 final", is not taken for a file extension, so the name stays whole;
  // .PDF is removed in upper case too.
  EXPECT_EQ(ZQAddItemToShopCartStateMachine::caption("v1.2 final"), "v1.2 final");
}

}  // namespace
}  // namespace tavrix
