// The web-shop orders against the fake service: the flag filters and their
// stored settings, the edit and info launches with their locks (a refused
// lock opens nothing), the viewer's preparation and logs, and the editor's
// save, cancel and the one unlock of every close.

#include <gtest/gtest.h>

#include <map>

#include "applications/shop/zq_shop_order_record.h"
#include "applications/shop/zq_shop_orders_app_state.h"
#include "core/events/app_events.h"
#include "core/json/json_blob.h"
#include "core/models/record_stores/shop_record_stores.h"
#include "core/reactive/i_application.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "protocol/records/tavrix_shop_cart.h"
#include "tests/appkit/slideouts/slideouts_fixture.h"
#include "tests/support/fake_service/fake_shop_orders.h"

namespace tavrix::testing {
namespace {

using Strings = std::vector<std::string>;

// An in-memory settings store whose reads take a moment and whose writes are at once. The delay
// gives a test a stretch of time in which the settings have not loaded yet.
class OrderSettings final : public IApplication {
 public:
  // The value is taken when the read is asked for and delivered 10 ms later, so a write in between
  // does not change what the reader gets. A name that was never stored reads as an empty text.
  engine::async::Future<std::string> getCookie(const std::string& name) override {
    return engine::async::Future<std::string>::delayed(engine::async::Millis(10), [v = cookies[name]] { return v; });
  }
  engine::async::Future<void> setCookie(const std::string& name, const std::string& value) override {
    cookies[name] = value;
    ++writes;
    return engine::async::Future<void>::value();
  }
  std::map<std::string, std::string> cookies;
  // Lets a test check that nothing was written, which the stored text alone would not show.
  int writes = 0;
};

// Must equal the key under which the application stores its settings; with another key the tests
// would read and seed an entry the application does not use.
constexpr const char* kSettingsKey = "zq-shop-orders-app-Bakery-gtk";

// These tests run the order list's state, the viewer's preparation and the editor's round against
// one fake service. Launches and drawer closings are recorded rather than carried out, and locks
// are judged by the calls the service received.
class ShopOrdersTest : public SlideoutsFixture {
 public:
  // The two definitions give "name" the id 1 and "active" the id 2, which the viewer test relies
  // on. The store is made after the session has started, since it needs the signed-in user's
  // model.
  void SetUp() override {
    addDefinition(1, "name", "TextInput", "01");
    addDefinition(2, "active", "CheckBox", "02");
    startSession();
    carts = std::make_shared<ShopCartsStore>(client, bus, model);
    // The store learns the signed-in user as it does at sign-in.
    bus.fire(UserInfoModelEvent(model));
    deliver();
  }
  // Not each test opens the application, so the state may be null. It is disposed before the
  // carts, which it uses.
  void TearDown() override {
    if (state) state->dispose();
    carts->dispose();
  }

  // Gives back the id the fake records assigned. The reference and production path are built from
  // the name, so orders in one test stay distinct.
  std::int64_t seedOrder(const std::string& name, bool finalized, bool processed, std::int64_t customer = kCustomer,
                         const std::string& orderId = "") {
    fake::Json cart{{"customerId", customer}, {"name", name},          {"active", true},
                    {"version", 1},           {"createdAt", "2026-01-05T10:00:00.000Z"},
                    {"address", {{"value", "Marktstraat 1"}}},       {"reference", "PO-" + name},
                    {"userId", kUser},        {"userName", "anna"},    {"finalized", finalized},
                    {"processed", processed}, {"productionPath", "P/" + name}, {"orderId", orderId}};
    return records.seed("TavrixShopCart", cart)["id"].get<std::int64_t>();
  }
  ZQShopOrdersAppState& open() {
    // The bus pointer is made with an empty owner: it points at the fixture's bus without ever
    // deleting it, because the fixture owns it.
    state = std::make_shared<ZQShopOrdersAppState>(
        ZQApplicationInfo::make({.componentId = "orders", .componentTag = "zq-shop-orders-app"}),
        ZQShopOrdersAppState::Services{.client = &client,
                                       .bus = std::shared_ptr<EventBus>(std::shared_ptr<void>(), &bus),
                                       .user = model,
                                       .carts = carts,
                                       .application = settings,
                                       .newUuid = [this] { return "child-" + std::to_string(++uuids); },
                                       .launch = [this](const ZQApplicationInfoPtr& i) { launched.push_back(i); },
                                       .closeDrawer = [this] { ++drawerClosings; },
                                       .reportError = {}},
        runner());
    // The start is not finished when it returns, as the settings take 10 ms to read. finish() lets
    // them arrive, so the caller gets a state with its settings loaded.
    started = state->start();
    finish();
    return *state;
  }
  // The names the flag filter keeps, of the store's orders.
  Strings listed() {
    Strings out;
    // The filter may be absent, in which case all orders count as listed.
    auto filter = state->filtering()->listFilterImpl1();
    ZQShopOrdersAppState::Filtering::Records all;
    for (const auto& c : carts->find()) all.push_back(c);
    for (const auto& r : filter ? (*filter)(all) : all) out.push_back(r->name);
    // Sorted so that the expectations do not depend on the store's order.
    std::sort(out.begin(), out.end());
    return out;
  }
  // Meant for after a write: until then there is no document to parse.
  fake::Json storedSettings() { return fake::Json::parse(settings->cookies[kSettingsKey]); }

  fake::FakeShopOrders fakeOrders{service, records};
  std::shared_ptr<ShopCartsStore> carts;
  std::shared_ptr<OrderSettings> settings = std::make_shared<OrderSettings>();
  // The runner the application's frame holds.
  ZQCommandRunner& runner() {
    // Made on first use, because the signed-in user's model has to exist by then. Later calls give
    // the same runner.
    if (!runs) {
      runs = std::make_unique<ZQCommandRunner>(
          ZQCommandServices{.client = &client, .bus = std::shared_ptr<EventBus>(std::shared_ptr<void>(), &bus),
                            .user = model},
          runsGuard);
    }
    return *runs;
  }

  // Declared before the runner that is given it, so it is destroyed after it. The state, declared
  // later still, goes before the runner it uses.
  engine::async::LifetimeGuard runsGuard;
  std::unique_ptr<ZQCommandRunner> runs;
  std::shared_ptr<ZQShopOrdersAppState> state;
  engine::async::Future<void> started = engine::async::Future<void>::value();
  // Takes the place of opening windows: a refused launch shows as an empty list.
  std::vector<ZQApplicationInfoPtr> launched;
  int uuids = 0, drawerClosings = 0;
};

// ---- The flag filters ----

TEST_F(ShopOrdersTest, TheFlagsNarrowTheOrdersAndAreStoredOnceTheSettingsHaveLoaded) {
  // The four orders cover the four combinations of the two flags, so each setting of the filter
  // should leave exactly one.
  seedOrder("new", false, false);
  seedOrder("finalized", true, false);
  seedOrder("processed", true, true);
  seedOrder("reprint", false, true);
  auto& s = open();
  // Without stored settings both flags are set.
  EXPECT_TRUE(s.finalized());
  EXPECT_TRUE(s.processed());
  // The flags are matched for equality. Both set keeps the order with both; both cleared, further
  // down, keeps "new" and not all four.
  EXPECT_EQ(listed(), Strings{"processed"});
  // Unticking "Finalized" unticks "Processed" too, and stores both.
  s.ON_FilterFinalized(false);
  EXPECT_FALSE(s.processed());
  EXPECT_EQ(listed(), Strings{"new"});
  // Both values are read from the one stored document, so the flag that was changed along with the
  // other has been written as well.
  EXPECT_EQ(storedSettings().at("finalized"), false);
  EXPECT_EQ(storedSettings().at("processed"), false);
  EXPECT_EQ(storedSettings().at("fields").size(), 9u);
  // Ticking it again leaves "Processed" as it is.
  s.ON_FilterFinalized(true);
  // The link between the flags works one way: clearing Finalized clears Processed, but setting it
  // does not bring Processed back.
  EXPECT_FALSE(s.processed());
  EXPECT_EQ(listed(), Strings{"finalized"});
  // Processed but not finalized can be asked for.
  s.ON_FilterFinalized(false);
  // Finalized must be cleared first, because clearing it takes Processed along. In the other order
  // Processed would end up cleared and the list would show "new".
  s.ON_FilterProcessed(true);
  EXPECT_EQ(listed(), Strings{"reprint"});
  EXPECT_EQ(storedSettings().at("processed"), true);
}

TEST_F(ShopOrdersTest, AStoredDocumentWithoutAFlagReadsItFalseAndEarlyChangesAreNotStored) {
  seedOrder("finalized", true, false);
  // The document has one flag. The missing one must read as false and not take the value true it
  // has when nothing is stored.
  settings->cookies[kSettingsKey] = R"({"finalized": true})";
  state = std::make_shared<ZQShopOrdersAppState>(
      ZQApplicationInfo::make({.componentId = "orders"}),
      ZQShopOrdersAppState::Services{.client = &client, .user = model, .carts = carts, .application = settings},
      runner());
  // There is no finish() here on purpose: the read takes 10 ms, so the next lines run before the
  // settings are in.
  started = state->start();
  // Before the settings have loaded: applied, not stored.
  state->ON_FilterProcessed(true);
  EXPECT_TRUE(state->processed());
  // A write at this point would replace the stored document before it had been read.
  EXPECT_EQ(settings->writes, 0);
  finish();
  EXPECT_TRUE(state->settingsLoaded());
  EXPECT_TRUE(state->finalized());
  // The loaded document wins over the early change: Processed was set to true above and goes back
  // to false, since the document lacks it.
  EXPECT_FALSE(state->processed());
  EXPECT_EQ(listed(), Strings{"finalized"});
}

// ---- Edit and info ----

TEST_F(ShopOrdersTest, EditOpensTheEditorModallyOnlyWhenTheLockIsGranted) {
  const auto order = seedOrder("one", true, true);
  auto& s = open();
  struct Case {
    const char* what;
    std::function<void()> arrange;
    Strings errors;
    bool opens;
  };
  // The order of the cases matters: the selection made in the second is still there in the third,
  // which just adds a lock held by user 99.
  const std::vector<Case> cases{
      {"no selection", [&] { s.ON_SelectionChanged({}); }, {"error Select something first"}, false},
      {"the lock refused",
       [&] {
         s.ON_SelectionChanged({order});
         service.handle("tavrixEntityLocks", "lock", [](const fake::CallRequest&) -> fake::Json { return false; });
       },
       {"error Not all records could be locked"}, false},
      {"locked by another", [&] { locks.lock(kCustomer, "TavrixShopCart", order, 99); },
       {"error Item is locked"}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.arrange();
    // Discards what arranging the case put on the bus, so the events compared below come from the
    // edit alone.
    takeEvents();
    // The count is taken after the case is arranged, so the comparison below covers just this
    // attempt to edit.
    const auto before = callsOf("tavrixEntityLocks", "lock").size();
    launched.clear();
    auto editing = s.ON_EditClick(en);
    finish();
    EXPECT_EQ(takeEvents(), c.errors);
    EXPECT_TRUE(launched.empty());
    // A lock already known to be another user's ends the attempt before the service is asked. This
    // differs from the case where the service itself refuses.
    if (std::string(c.what) == "locked by another") {
      EXPECT_EQ(callsOf("tavrixEntityLocks", "lock").size(), before) << "no lock is asked for";
    }
  }
  EXPECT_GT(drawerClosings, 0);
}

TEST_F(ShopOrdersTest, AGrantedLockOpensTheEditorAndTheInfoActionTheViewerWithoutALock) {
  const auto order = seedOrder("one", true, true);
  auto& s = open();
  // Info works on the id handed in, without a selection, and opens beside the list rather than
  // modally. It asks for no lock, since viewing changes nothing.
  s.ON_ItemInfo(order, appTextNL());
  s.ON_ItemInfo(4711, appTextNL());  // not in the store: nothing
  finish();
  ASSERT_EQ(launched.size(), 1u);
  EXPECT_EQ(launched[0]->componentTag, ZQShopOrdersAppState::kViewerTag);
  EXPECT_FALSE(launched[0]->modal);
  // The launched viewer names the list as its parent, by the component id given in open().
  EXPECT_EQ(launched[0]->parentId.value_or(""), "orders");
  EXPECT_TRUE(callsOf("tavrixEntityLocks", "lock").empty());

  s.ON_SelectionChanged({order});
  EXPECT_TRUE(s.shouldRenderEdit());
  auto editing = s.ON_EditClick(en);
  finish();
  ASSERT_EQ(launched.size(), 2u);
  EXPECT_EQ(launched[1]->componentTag, ZQShopOrdersAppState::kEditorTag);
  EXPECT_TRUE(launched[1]->modal);
  // The editor gets the order itself as JSON in its payload, not just the id.
  auto payload = fake::Json::parse(launched[1]->payload);
  EXPECT_EQ(payload.at("id"), order);
  EXPECT_EQ(payload.at("name"), "one");
  // The lock outlives the launch. The list does not release it; the editor's round does so when it
  // is disposed.
  EXPECT_EQ(locks.locks().size(), 1u) << "the editor holds the lock";
  EXPECT_TRUE(callsOf("tavrixEntityLocks", "unlock").empty());
}

// ---- The viewer ----

TEST_F(ShopOrdersTest, TheViewerShowsTheOrderIdByTheCustomerAndAddsActiveAndNameOnce) {
  struct Case {
    const char* what;
    std::int64_t customer;
    std::string orderId;
    std::string shown;
  };
  // Brings the customer into the store, which is how the preparation tells a known customer from
  // an unknown one such as 4242.
  settle(customers->fetchById(Value(kCustomer)));
  // A known customer shows the order id, or "n.v.t." when it is empty. An unknown customer shows
  // "--" even though the order has the id "W-2".
  for (const auto& c : std::vector<Case>{{"known, no order id", kCustomer, "", "n.v.t."},
                                         {"known, with order id", kCustomer, "W-1", "W-1"},
                                         {"unknown customer", 4242, "W-2", "--"}}) {
    SCOPED_TRACE(c.what);
    auto order = IDatabaseObject::forClass<TavrixShopCart>(EntityClass::TavrixShopCart);
    order->customerId = c.customer;
    order->orderId = c.orderId;
    // The order starts with "active" (2) alone. The preparation adds "name" (1) and does not
    // repeat 2, hence {2, 1}.
    order->metadataDefinitionIds = std::vector<std::int64_t>{2};
    // The preparation acts on an order marked as unprepared; the mark is set here as the callers
    // of the preparation must do.
    zqMarkShopOrderUnprepared(*order);
    zqPrepareShopOrderForViewer(*order, customers.get(), definitions.get());
    EXPECT_EQ(order->orderId, c.shown);
    EXPECT_EQ(order->metadataDefinitionIds.value(), (std::vector<std::int64_t>{2, 1}));
    // Prepared once: a second run changes nothing.
    order->orderId = "kept";
    // The unknown customer is the telling case: a second preparation would put "--" over "kept".
    zqPrepareShopOrderForViewer(*order, customers.get(), definitions.get());
    EXPECT_EQ(order->orderId, "kept");
  }
}

// The fields of the list, the viewer and the editor, each in its order
// from "Z01": the viewer shows the address as a text area, the editor as a
// text input.
TEST(ShopOrderDefinitionsTest, TheListViewerAndEditorShowTheirFieldsInOrder) {
  // Checks the sort keys while it collects the names and input types, so one comparison covers
  // order, names and types.
  const auto shown = [](const ZQDefinitions& definitions) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < definitions.size(); ++i) {
      const auto& d = *definitions[i];
      // Keys keep two digits so that they sort as texts: index 0 gives "Z01", index 8 gives "Z09"
      // and index 9 would give "Z10".
      EXPECT_EQ(d.sortKey, (i < 9 ? "Z0" : "Z") + std::to_string(i + 1)) << d.name;
      out.push_back(d.name + ":" + d.inputType);
    }
    return out;
  };
  using Names = std::vector<std::string>;
  EXPECT_EQ(shown(zqShopOrderListDefinitions()),
            (Names{"orderId:TextInput", "userName:TextInput", "productionPath:TextInput", "createdAt:PersistTime",
                   "reference:TextInput", "finalized:CheckBox", "processed:CheckBox"}));
  EXPECT_EQ(shown(zqShopOrderViewerDefinitions()),
            (Names{"orderId:TextInput", "userName:TextInput", "productionPath:TextInput", "createdAt:PersistTime",
                   "reference:TextInput", "address:TextArea", "finalized:CheckBox", "processed:CheckBox"}));
  // The editor leaves out the order id and the creation time, adds the choice to send a mail, and
  // has the user name last.
  EXPECT_EQ(shown(zqShopOrderEditorDefinitions()),
            (Names{"productionPath:TextInput", "reference:TextInput", "address:TextInput", "finalized:CheckBox",
                   "processed:CheckBox", "sendProcessedMail:CheckBox", "userName:TextInput"}));
  // Gives an empty text for a name that is not in the list.
  const auto label = [](const ZQDefinitions& definitions, const std::string& name) {
    for (const auto& d : definitions) {
      if (d->name == name) return d->label->toString();
    }
    return std::string();
  };
  // The same field has a different label in the viewer and in the editor, so the two cannot share
  // one definition unchanged.
  EXPECT_NE(label(zqShopOrderViewerDefinitions(), "userName"), label(zqShopOrderEditorDefinitions(), "userName"));
  EXPECT_NE(label(zqShopOrderListDefinitions(), "createdAt").find("Laatste bewerking"), std::string::npos);
}

TEST_F(ShopOrdersTest, TheLogsAreClosedSectionsInOrderOfWhichOneAtATimeOpens) {
  const auto order = seedOrder("logged", true, true);
  // The third log is a number on purpose, to show what becomes of a value that is not text.
  fakeOrders.logs[order] = fake::Json{{"Received", "**ok**"}, {"Production", "- a"}, {"Mail", 3}};
  auto answer = settle(client.tavrixShopCartPersister.findShopCartLogsById(kCustomer, order));
  int next = 0;
  ZQShopOrderLogs logs;
  // The id maker runs once per entry in order, so "Production", the second, gets "u2". A counter
  // in place of random ids makes that checkable.
  logs.replace(ZQShopOrderLogs::fromAnswer(*answer, [&] { return "u" + std::to_string(++next); }));
  ASSERT_EQ(logs.entries().size(), 3u);
  const auto names = [&] {
    Strings out;
    for (const auto& e : logs.entries()) out.push_back(e.name + (e.expanded ? "+" : "-"));
    return out;
  };
  EXPECT_EQ(names(), (Strings{"Received-", "Production-", "Mail-"}));
  EXPECT_EQ(logs.entries()[2].text, "3") << "a value that is no text shows in its text form";
  EXPECT_EQ(logs.entries()[1].id, "u2");
  // The second argument is whether the section was open when tapped. False opens it and closes the
  // others; true closes it, which leaves all of them closed.
  logs.tapped(0, false);
  EXPECT_EQ(names(), (Strings{"Received+", "Production-", "Mail-"}));
  logs.tapped(1, false);
  EXPECT_EQ(names(), (Strings{"Received-", "Production+", "Mail-"}));
  logs.tapped(1, true);
  EXPECT_EQ(names(), (Strings{"Received-", "Production-", "Mail-"}));
  auto none = settle(client.tavrixShopCartPersister.findShopCartLogsById(kCustomer, 4711));
  // An order without logs still gives an answer, with no entries in it. The id maker can be left
  // empty here because there is no entry to call it for.
  EXPECT_TRUE(ZQShopOrderLogs::fromAnswer(*none, {}).empty());
}

// ---- The editor ----

TEST_F(ShopOrdersTest, TheEditorSavesTheWholeOrderClosesOnTrueAndEveryCloseSendsOneUnlock) {
  const auto id = seedOrder("edited", true, false);
  // The editor's order is copied from the store below, so the store must hold it first.
  settle(carts->fetch());
  // The handler reads this by reference, so one handler can first refuse the update and later
  // accept it.
  bool refuse = true;
  service.handle("tavrixShopCartPersister", "update", [&](const fake::CallRequest& r) -> fake::Json {
    if (refuse) return false;
    // Puts the record that was sent into the fake records, so the test can check what really
    // reached the service.
    records.seed("TavrixShopCart", r.arguments.at("shopCart"));
    return true;
  });
  auto editorOf = [&] {
    // A copy, so that preparing and editing it leaves the store's record as it was.
    auto order = std::static_pointer_cast<TavrixShopCart>(ZQSlideoutRecords::copyOf(*carts->findById(id)));
    zqMarkShopOrderUnprepared(*order);
    zqPrepareShopOrderForEditor(*order, definitions.get(), engine::log::Logger::get("test"));
    auto round = std::make_shared<ZQShopOrderEditorRound>(services(), info(), order);
    round->setForm(form());
    // A second copy takes the edits, as the form would give them back. The round's own order stays
    // at the values it was opened with.
    auto changed = std::static_pointer_cast<TavrixShopCart>(ZQSlideoutRecords::copyOf(*order));
    changed->processed = true;
    // Not a member of the cart but an extra field, so this also checks that such fields are part
    // of what is saved.
    changed->setField("sendProcessedMail", Value(true));
    data = changed;
    return round;
  };
  const auto unlocks = [&] { return callsOf("tavrixEntityLocks", "unlock"); };

  // A refused update keeps the editor open with the edits; a later Save closes it.
  auto round = editorOf();
  takeEvents();
  auto saving = round->store(en);
  finish();
  EXPECT_EQ(takeEvents(), Strings{"error 'edited' was not saved"});
  // After a refusal the round is free for another Save and has sent no unlock: the lock must stay
  // for as long as the editor is open.
  EXPECT_FALSE(round->busy());
  EXPECT_TRUE(unlocks().empty());
  refuse = false;
  saving = round->store(en);
  finish();
  EXPECT_EQ(takeEvents(), Strings{"stop editor"});
  const auto stored = *records.find("TavrixShopCart", id);
  EXPECT_EQ(stored.at("processed"), true);
  // The extra field is looked for anywhere in the stored text, so the check does not depend on
  // where in the record it is kept.
  EXPECT_NE(stored.dump().find("sendProcessedMail"), std::string::npos) << stored.dump();
  // Saving does not have the lock validated first; the update is sent directly.
  EXPECT_TRUE(callsOf("tavrixEntityLocks", "validate").empty());
  round->dispose();
  // Disposed twice on purpose: a close may reach the round by more than one way, and a second
  // unlock could release a lock that someone has taken since.
  round->dispose();
  finish();
  ASSERT_EQ(unlocks().size(), 1u);
  EXPECT_EQ(unlocks()[0].value("className", ""), "TavrixShopCart");
  EXPECT_EQ(unlocks()[0].value("recordId", 0), id);

  // Cancel closes without a call but the unlock.
  const auto before = service.calls().size();
  // A new round on the same order, because the first one has been disposed and has already sent
  // its unlock.
  round = editorOf();
  auto cancelling = round->cancel();
  // Disposed before the cancel has been given time to finish, so closing and unlocking must get
  // along with each other.
  round->dispose();
  finish();
  EXPECT_EQ(takeEvents(), Strings{"stop editor"});
  // One unlock for each of the two rounds, whether it ended by saving or by cancelling.
  EXPECT_EQ(unlocks().size(), 2u);
  // The two updates are the refused and the accepted Save of the first round; cancelling added
  // none.
  EXPECT_TRUE(callsOf("tavrixShopCartPersister", "update").size() == 2u);
  (void)before;
}

}  // namespace
}  // namespace tavrix::testing
