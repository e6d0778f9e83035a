// The data stores: the current shop cart's state machine, the chat lists
// and the metrics histories.

#include <gmock/gmock.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/models/data_stores/chat_stores.h"
#include "core/models/data_stores/metrics_stores.h"
#include "core/models/data_stores/shop_cart_store.h"
#include "core/models/record_stores/shop_record_stores.h"
#include "core/types/not_implemented_exception.h"
#include "protocol/messages/machine_metrics.h"
#include "protocol/messages/queue_metrics.h"
#include "core/values/date_time.h"
#include "protocol/messages/tavrix_chat_are_you_there.h"
#include "protocol/messages/tavrix_chat_message.h"
#include "protocol/messages/tavrix_chat_user_entered.h"
#include "protocol/messages/tavrix_chat_user_left.h"
#include "protocol/records/tavrix_shop_cart.h"
#include "protocol/records/tavrix_shop_cart_item.h"
#include "tests/core/record_stores/store_fixture.h"

namespace tavrix::testing {
namespace {

using engine::async::Millis;
using ::testing::ElementsAre;

// Runs the cart store against a fake service. A run asks the service whether a cart exists, then
// adopts that cart or inserts a new one, and tells the viewers once at its end.
class ShopCartStoreTest : public StoreFixture {
 public:
  // The cart store keeps company with this items store, so the items are built first and disposed
  // last.
  ShopCartItemsStore items{client, bus, user};
  ShopCartStore store{client, bus, user, items};
  // The answer to "exists", read at the moment of the call, so a test can set it after the fixture
  // is built. Empty gives a JSON null, which the store takes as "no cart yet".
  std::optional<fake::Json> existing;
  bool existsFails = false;
  int viewers = 0;

  ShopCartStoreTest() {
    service.handle("tavrixShopCartPersister", "exists", [this](const fake::CallRequest&) -> fake::Json {
      if (existsFails) throw fake::ServiceFailure{503, "unavailable"};
      return existing ? *existing : fake::Json(nullptr);
    });
    store.addListener([this] { ++viewers; });
    signIn();
    deliver();
  }
  // A test may have disposed the store itself, so dispose() has to bear a second call.
  ~ShopCartStoreTest() override {
    store.dispose();
    items.dispose();
  }
  // Seeds a cart of user 70 and customer 7 and returns its JSON. Assigning that to existing makes
  // the "exists" answer and the stored record agree, which matters because the run reads the
  // record from the service afterwards.
  fake::Json cart(std::int64_t id) {
    auto json = recordJson(EntityClass::TavrixShopCart, id, 7, std::nullopt, "cart");
    json["userId"] = 70;
    return records.seed("TavrixShopCart", json);
  }
};

TEST_F(ShopCartStoreTest, AUserWithoutCartGetsANewOneNamedWithTheLocalTime) {
  settle(store.fetch());
  ASSERT_EQ(calls("tavrixShopCartPersister", "insert"), 1u);
  ASSERT_TRUE(store.currentShopCartId());
  auto stored = records.find("TavrixShopCart", *store.currentShopCartId());
  ASSERT_TRUE(stored);
  // Depends on the fixture's clock and local time zone; the name has whole seconds and no zone.
  EXPECT_EQ((*stored)["name"], "2026-01-01 01:00:00");
  EXPECT_EQ((*stored)["userId"], 70);
  EXPECT_EQ((*stored)["userName"], "Anna");
  EXPECT_EQ((*stored)["customerId"], 7);
  EXPECT_FALSE(store.fetching());
  EXPECT_EQ(viewers, 1);
}

TEST_F(ShopCartStoreTest, AnExistingCartBecomesCurrentWithItsItems) {
  existing = cart(40);
  auto item = recordJson(EntityClass::TavrixShopCartItem, 41, 7, 40, "poster");
  records.seed("TavrixShopCartItem", item);
  settle(store.fetch());
  EXPECT_EQ(store.currentShopCartId(), 40);
  EXPECT_EQ(calls("tavrixShopCartPersister", "insert"), 0u);
  // The run also fetches the cart's items into the separate items store; the test itself never
  // asks for them.
  EXPECT_THAT(items.findIds({.parentId = Value(40)}), ElementsAre(41));
}

// A failed check must not be read as "no cart", or a user who has one would get a second. The run
// still ends properly: fetching() is false again, without which later fetches would return at
// once, and the viewers are told.
TEST_F(ShopCartStoreTest, AFailedExistenceCheckStopsTheRunWithoutCreatingACart) {
  existsFails = true;
  settle(store.fetch());
  EXPECT_EQ(calls("tavrixShopCartPersister", "insert"), 0u);
  EXPECT_FALSE(store.currentShopCartId());
  EXPECT_FALSE(store.fetching());
  EXPECT_EQ(viewers, 1);
}

TEST_F(ShopCartStoreTest, AFetchDuringARunReturnsAtOnce) {
  existing = cart(40);
  auto first = store.fetch();
  auto second = store.fetch();
  // The second future is complete while the first run is still going, so it says nothing about
  // whether the cart is there yet.
  EXPECT_TRUE(second.isCompleted());
  settle(first);
  EXPECT_EQ(calls("tavrixShopCartPersister", "exists"), 1u);
}

TEST_F(ShopCartStoreTest, ANotificationAboutAnItemOfTheCurrentCartStartsANewRun) {
  existing = cart(40);
  settle(store.fetch());
  changed("TavrixShopCartItem", 99, 1234, 3, 41);  // another cart: ignored
  deliverAndSettle();
  EXPECT_EQ(calls("tavrixShopCartPersister", "exists"), 1u);
  // What counts is the parent, cart 40, not the customer: 1234 is not the signed-in customer 7,
  // and a new run starts all the same.
  deleted("TavrixShopCartItem", 98, 1234, 40);  // any customer
  deliver();
  // This run was started by the bus, so there is no future to settle; the test polls until the
  // second check was made and the run is over.
  pump([&] { return calls("tavrixShopCartPersister", "exists") == 2u && !store.fetching(); });
}

// Disposes between the "exists" request and its answer. The waiting run has to end with
// DisposedError and must not touch the store afterwards: no cart, no findById, no notification.
TEST_F(ShopCartStoreTest, DisposingStopsARunThatWaitsForTheService) {
  existing = cart(40);
  auto run = store.fetch();
  store.dispose();
  deliverAndSettle();
  ASSERT_TRUE(run.isCompleted());
  EXPECT_THROW(run.get(), engine::async::DisposedError) << "the run ended where it waited";
  EXPECT_FALSE(store.currentShopCartId());
  EXPECT_EQ(calls("tavrixShopCartPersister", "findById"), 0u) << "the run went no further";
  EXPECT_EQ(viewers, 0);
  changed("TavrixShopCartItem", 41, 7, 2, 40);
  deliverAndSettle();
  EXPECT_EQ(calls("tavrixShopCartPersister", "exists"), 1u) << "nobody listens to the bus for the cart";
}

TEST_F(ShopCartStoreTest, SignOutDropsTheCurrentCartAndTheListsAreNotServedHere) {
  existing = cart(40);
  settle(store.fetch());
  bus.fire(SignedOutEvent());
  deliver();
  EXPECT_FALSE(store.currentShopCartId());
  // This store knows just one current cart, so the list queries throw instead of giving an empty
  // list that could be taken for an answer; length() alone stays callable.
  EXPECT_THROW(store.findIds(), NotImplementedException);
  EXPECT_THROW(store.findVersions({1}), NotImplementedException);
  EXPECT_THROW(store.findModelById(1), NotImplementedException);
  EXPECT_EQ(store.length(), 0u);
}

class MetricsTest : public StoreFixture {
 public:
  MachineMetricsStore machines{bus};
  QueueMetricsStore queues{bus};
  ~MetricsTest() override {
    machines.dispose();
    queues.dispose();
  }
  // Used and free memory add up to 1000, so one argument fixes both series: used 101 means free
  // 899.
  void machine(std::int64_t id, std::int64_t used) {
    auto m = std::make_shared<MachineMetrics>(BlankTag{});
    m->id = id;
    m->usedPhysicalMemory = used;
    m->freePhysicalMemory = 1000 - used;
    push(m);
  }
  void queue(std::int64_t id, std::int64_t jobs) {
    auto q = std::make_shared<QueueMetrics>(BlankTag{});
    q->id = id;
    q->jobs = jobs;
    push(q);
  }
};

// Machine 3 sends 101 values and the series keeps 100, so 1 falls out and 2 to 101 remain. Queue 5
// sends 351 and keeps 350, again starting at 2. The previous message is the one before the last,
// with 100 used; after a single message it is that message itself.
TEST_F(MetricsTest, SeriesKeepTheLatestValuesAndThePreviousMessage) {
  machine(3, 1);
  deliver();
  EXPECT_EQ(machines.findPreviousById(3), machines.findById(3));
  EXPECT_THAT(machines.findValuesById(3, MachineMetricsStore::Graphs::usedPhysicalMemory), ElementsAre(1.0));
  for (int i = 2; i <= 101; ++i) machine(3, i);
  for (int i = 1; i <= 351; ++i) queue(5, i);
  machine(1, 7);
  deliver();
  const auto& used = machines.findValuesById(3, MachineMetricsStore::Graphs::usedPhysicalMemory);
  ASSERT_EQ(used.size(), 100u);
  EXPECT_EQ(used.front(), 2.0);
  EXPECT_EQ(used.back(), 101.0);
  EXPECT_EQ(machines.findValuesById(3, MachineMetricsStore::Graphs::freePhysicalMemory).back(), 899.0);
  const auto& jobs = queues.findValuesById(5);
  ASSERT_EQ(jobs.size(), 350u);
  EXPECT_EQ(jobs.front(), 2.0);
  EXPECT_EQ(machines.findPreviousById(3)->usedPhysicalMemory, 100);
  // Ids come in the order first heard, 3 before 1, also with this sorter given.
  EXPECT_THAT(machines.findIds({.sorter = [](const ModelPtr&, const ModelPtr&) { return 1; }}), ElementsAre(3, 1));
  EXPECT_TRUE(machines.findValuesById(99, MachineMetricsStore::Graphs::usedVirtualMemory).empty());
  // Versions are 0 for queue 5, which has reported, and for 6, which never did, so they can't tell
  // the two apart.
  EXPECT_THAT(queues.findVersions({5, 6}), ElementsAre(0, 0));
}

TEST_F(MetricsTest, SignOutEmptiesBothStoresAndANewMessageStartsAfresh) {
  machine(3, 10);
  queue(5, 1);
  deliver();
  // The sign-out and the next message wait for the same delivery. They are handled in order, so 10
  // is cleared first and 20 begins a new series.
  bus.fire(SignedOutEvent());
  machine(3, 20);
  deliver();
  EXPECT_THAT(machines.findValuesById(3, MachineMetricsStore::Graphs::usedPhysicalMemory), ElementsAre(20.0));
  EXPECT_FALSE(queues.findById(5));
  scheduler.advance(Millis(30));
  EXPECT_THAT(usedStorage, ::testing::Contains(std::pair{EntityClass::QueueMetrics, std::int64_t{0}}));
}

// A storm of machines stays bounded: once a thousand machines are kept a
// new one is not taken, so the machines that report all along stay, and a
// machine that goes silent for five minutes is dropped, with its messages'
// share of the used storage, which makes room again.
TEST_F(MetricsTest, TheStoreKeepsABoundedNumberOfMachinesThatStillSpeak) {
  int viewers = 0;
  machines.addListener([&] { ++viewers; });
  machine(1, 10);
  // Offers ten thousand further machines. Machine 1 took the first place, so 999 of them fit, ids
  // 1000 to 1998, and 1999 is the first one refused.
  for (std::int64_t id = 1000; id < 11'000; ++id) machine(id, id % 1000);
  // Sent when the store is full: a machine that is already kept goes on being recorded, and only
  // new ids are turned away.
  machine(1, 20);
  deliver();
  const auto ids = machines.findIds();
  ASSERT_EQ(ids.size(), MachineMetricsStore::Table::kIdsKept);
  EXPECT_EQ(ids.front(), 1);
  EXPECT_EQ(ids.back(), 1998) << "the first heard, until full";
  EXPECT_FALSE(machines.findById(1999));
  EXPECT_THAT(machines.findValuesById(1, MachineMetricsStore::Graphs::usedPhysicalMemory), ElementsAre(10.0, 20.0));
  const std::int64_t kept = machines.usedStorage();
  EXPECT_GT(kept, 0);
  // Machine 1 speaks again a minute later; the others fall silent.
  scheduler.advance(Millis(60'000));
  machine(1, 30);
  deliver();
  const int before = viewers;
  // Now the others have been silent for five and a half minutes and machine 1 for four and a half,
  // so the limit of five minutes lies between them. No message is delivered in this step, so the
  // rise in viewers comes from the dropping alone.
  scheduler.advance(Millis(4 * 60'000 + 30'000));
  EXPECT_THAT(machines.findIds(), ElementsAre(1)) << "the silent ones are dropped";
  EXPECT_GT(viewers, before) << "and the viewers told";
  // One machine of a thousand is left, with three messages, so well under a hundredth of the
  // storage remains.
  EXPECT_LT(machines.usedStorage(), kept / 100);
  machine(5000, 1);
  deliver();
  EXPECT_THAT(machines.findIds(), ElementsAre(1, 5000)) << "a new machine has room again";
  scheduler.advance(Millis(6 * 60'000));
  EXPECT_TRUE(machines.findIds().empty());
  // Must come back to exactly zero: a remainder would mean that a dropped machine's messages were
  // not fully subtracted.
  EXPECT_EQ(machines.usedStorage(), 0);
}

class ChatTest : public StoreFixture {
 public:
  ChatUsersStore users{client, bus, user};
  ChatMessagesStore messages{client, bus, user};
  int userViewers = 0;
  ChatTest() { users.addListener([this] { ++userViewers; }); }
  ~ChatTest() override {
    users.dispose();
    messages.dispose();
  }
  void entered(std::int64_t userId, std::string name) {
    push(TavrixChatUserEntered::create({.customerId = 7, .userId = userId, .userName = std::move(name)}));
  }
};

// User 1 enters as "a" and again as "a2": the entry is replaced where it stands, so the list is
// a2, b and not b, a2.
TEST_F(ChatTest, AUserWhoEntersTwiceKeepsTheFirstPlaceWithTheNewName) {
  entered(1, "a");
  entered(2, "b");
  entered(1, "a2");
  push(TavrixChatUserLeft::create({.customerId = 7, .userId = 9, .userName = "x"}));
  deliver();
  auto list = users.find();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0]->userName, "a2");
  EXPECT_EQ(userViewers, 4);  // the left message of an absent user notifies too
  entered(3, "c");
  deliver();
  EXPECT_EQ(list.size(), 2u);  // an earlier copy does not change
}

// A reader's copy, brought up to date after each change, is the list itself:
// appended to while users only come in, taken anew after a user entered again
// in place, left, or all were cleared.
TEST_F(ChatTest, ACopyBroughtUpToDateIsTheListAfterEveryKindOfChange) {
  std::vector<std::shared_ptr<const TavrixChatUserEntered>> copy;
  // Belongs to the reader together with the copy: refresh() gets both and brings them up to date,
  // starting here from an empty copy and 0. The two must be kept as a pair.
  std::uint64_t seen = 0;
  auto names = [](const auto& list) {
    std::vector<std::string> out;
    for (const auto& u : list) out.push_back(u->userName);
    return out;
  };
  auto check = [&](const char* after) {
    users.refresh(copy, seen);
    EXPECT_EQ(names(copy), names(users.find())) << after;
  };
  check("nobody in");
  entered(1, "a");
  entered(2, "b");
  deliver();
  check("two came in");
  const auto first = copy.front();
  for (std::int64_t id = 3; id <= 50; ++id) entered(id, "u" + std::to_string(id));
  deliver();
  check("many came in");
  // Compares pointers, not names: the entry in the copy is still the same object after 48 more
  // users were appended.
  EXPECT_EQ(copy.front(), first) << "the users copied before stay as they were";
  // The number of users stays 50, so a reader that looked at the size alone would miss the new
  // name.
  entered(2, "b2");
  deliver();
  check("one entered again");
  // One user leaves and one comes within a single delivery. The size is 50 before and after, and
  // each remaining user moves up a place, so appending would give a wrong list.
  push(TavrixChatUserLeft::create({.customerId = 7, .userId = 1, .userName = "a"}));
  entered(51, "z");
  deliver();
  check("one left and one came");
  // Disposing clears the list, and refresh() still has to work afterwards and empty the copy.
  users.dispose();
  check("all cleared");
  EXPECT_TRUE(copy.empty());
}

TEST_F(ChatTest, AFailedEnterEmptiesTheMessagesAndImpersonationEmptiesBothLists) {
  push(TavrixChatMessage::create({.customerId = 7, .userId = 1, .userName = "a", .message = "hi", .timestamp = DateTime::utc(2026, 1, 1)}));
  deliver();
  EXPECT_EQ(messages.find().size(), 1u);
  service.handle("tavrixChat", "enter", [](const fake::CallRequest&) -> fake::Json {
    throw fake::ServiceFailure{500, "down"};
  });
  // Being asked whether user 70 is there makes the store call "enter" again, which now fails. The
  // answer comes back through the service, so the test polls until the messages are gone.
  push(TavrixChatAreYouThere::create({.customerId = 7, .userId = 70}));
  deliver();
  pump([&] { return messages.find().empty(); });
  // Puts a user in the list first, so that the impersonation has something to clear.
  entered(1, "a");
  deliver();
  bus.fire(UserIsImpersonatingEvent(nullptr));
  deliver();
  EXPECT_TRUE(users.find().empty());
}

TEST_F(ChatTest, SignInAsksWhoIsHereOnlyWithAUserRecord) {
  bool asked = false;
  service.handle("tavrixChat", "whoIsHere", [&](const fake::CallRequest&) -> fake::Json {
    asked = true;
    return true;
  });
  // Signed in, but without a user record: the event alone must not lead to a call. Delivering and
  // settling gives a wrong call the chance to show before the check.
  user->user.reset();
  bus.fire(SignedInEvent());
  deliverAndSettle();
  EXPECT_FALSE(asked);
  user->user = 70;
  bus.fire(SignedInEvent());
  deliver();
  pump([&] { return asked; });
}

}  // namespace
}  // namespace tavrix::testing
