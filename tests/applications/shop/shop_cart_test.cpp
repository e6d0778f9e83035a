// The cart's line changes and its finalisation against the fake service: a
// change or a removal is announced only when the service confirms it, and a
// refusal is reported; an order is placed (thanks, then closing) only when the
// service confirms the finalized cart, otherwise the finalisation stays open
// with an error and its controls enabled again. A call that fails, of the
// lines or of the finalisation, reaches the user and ends its step.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "applications/shop/zq_shop_cart_app_model.h"
#include "applications/shop/zq_shop_cart_finalization.h"
#include "applications/shop/zq_shop_cart_lines.h"
#include "core/labels/label_translations.h"
#include "core/models/config/zq_customer_configuration.h"
#include "core/reactive/event_bus.h"
#include "core/types/alert_event.h"
#include "engine/async/virtual_scheduler.h"
#include "core/values/entity_class.h"
#include "protocol/client/client.h"
#include "protocol/records/tavrix_file.h"
#include "protocol/records/tavrix_shop_cart.h"
#include "protocol/records/tavrix_shop_cart_item.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/fake_service/loop_runner.h"
#include "tests/support/fake_store/fake_record_store.h"

namespace tavrix {
namespace {

using engine::async::Millis;

// Runs the cart's line changes and its finalisation through a real client against an in-process
// fake service, on virtual time. A test seeds a cart and lines into the record store, calls the
// code under test, and settles the returned future by driving the scheduler. It then compares two
// results: the stored record and the alerts heard on the bus. Refusals and failures are scripted
// by replacing one service method before the call. Delayed toasts and closings need the clock
// advanced as well, because settling a call does not stand for that wait.
class ShopCartTest : public ::testing::Test {
 protected:
  ShopCartTest() {
    service.allowUnscriptedCalls();
    customerId = records.seedCustomer("Example")["id"].get<std::int64_t>();
    // The alert is copied into plain values, so a test can compare the whole list, its order
    // included, in one expectation.
    alerts = bus->on<AlertEvent>().listen([this](const std::shared_ptr<const AlertEvent>& e) {
      seen.push_back({e->message(), e->detail(), e->severity()});
    });
  }
  // Listening stops before the last flush, so an alert still queued at the end is not written into
  // the fixture while it is being taken down.
  ~ShopCartTest() override {
    alerts.cancel();
    scheduler.flushMicrotasks();
  }

  // The record's wire form, as the service keeps it.
  template <class R>
  std::int64_t seedRecord(EntityClass klass, const std::function<void(R&)>& fill) {
    // The record is built as the client's own class and stored through its text, so the stored
    // JSON has the field names and forms the client reads back.
    auto record = IDatabaseObject::forClass<R>(klass);
    record->customerId = customerId;
    record->version = 1;
    fill(*record);
    fake::Json json = fake::Json::parse(record->toString());
    json.erase("id");  // the store gives the next one
    const fake::Json stored = records.seed(entityClassName(klass), json);
    return stored["id"].get<std::int64_t>();
  }
  std::int64_t seedCart() {
    return seedRecord<TavrixShopCart>(EntityClass::TavrixShopCart, [this](TavrixShopCart& cart) {
      cart.name = "cart";
      cart.userId = userId;
    });
  }
  // The tests that use these lines seed no file for the line to point at; they need its name, its
  // amount and its cart.
  std::int64_t seedLine(std::int64_t cartId, std::string name, std::int64_t amount) {
    return seedRecord<TavrixShopCartItem>(EntityClass::TavrixShopCartItem, [&](TavrixShopCartItem& line) {
      line.name = name;
      line.parentId = cartId;
      line.belongsToId = 900;
      line.belongsToClass = "TavrixFile";
      line.amount = amount;
    });
  }
  // Runs timers, service answers and microtasks until the future is done, then hands back its
  // value. Waiting on the future without driving the scheduler would not finish.
  template <class T>
  T settle(const engine::async::Future<T>& future) {
    return fake::settleWithMicrotasks(scheduler, future);
  }
  // A refusal is a normal answer of false, unlike a thrown failure, and the two are reported along
  // different ways. The handler stays in place for the rest of the test, so later calls to the
  // same method are refused too.
  void refuse(const char* endpoint, const char* method) {
    service.handle(endpoint, method, [](const fake::CallRequest&) -> fake::Json { return false; });
  }

  struct Seen {
    std::string message, detail;
    ErrorSeverity severity;
    bool operator==(const Seen&) const = default;
  };

  // The order of these members matters: the scheduler must exist before the scope that installs
  // it, and the service before the store and the client, which are built from it. Destruction runs
  // the other way round.
  engine::async::VirtualScheduler scheduler;
  engine::async::ScopedScheduler scoped{scheduler};
  fake::FakeService service;
  fake::FakeRecordStore records{service};
  std::shared_ptr<Client> client = std::make_shared<Client>(service.address(), nullptr);
  std::shared_ptr<EventBus> bus = std::make_shared<EventBus>();
  engine::async::StreamSubscription alerts;
  std::vector<Seen> seen;
  std::int64_t customerId = 0;
  std::int64_t userId = 70;
};

// The toast speaks the language of the last change: a language chosen
// while the cart is open is the one it is told in.
TEST_F(ShopCartTest, AmountChangesAreStoredAndAnnouncedOnceASecondAfterTheLastInTheUsersLanguage) {
  const std::int64_t cart = seedCart();
  for (const auto language : {TextLanguage::en, TextLanguage::nl}) {
    seen.clear();
    const std::int64_t line = seedLine(cart, "Poster", 5);
    const TavrixText& texts = TavrixText::in(language);
    const TavrixText& other = TavrixText::in(language == TextLanguage::en ? TextLanguage::nl : TextLanguage::en);
    // Fresh lines for each language keep a toast timer of the first round out of the second.
    ZQShopCartLines lines(client, bus, customerId);
    // A negative amount is taken off the stored one, so 5 with -2 leaves 3. A positive amount
    // replaces it, so the later calls store 4 and then 6, not 7 and 13.
    settle(lines.changeAmount(line, -2, other));
    EXPECT_EQ(records.find("TavrixShopCartItem", line)->at("amount"), 3);
    settle(lines.changeAmount(line, 4, other));
    settle(lines.changeAmount(line, 6, texts));
    EXPECT_EQ(records.find("TavrixShopCartItem", line)->at("amount"), 6);
    // The clock stops at 900 ms, just short of the second, and then goes on to 1100 ms. Three
    // changes give one toast, in the language passed with the third.
    scheduler.advance(Millis(900));
    EXPECT_TRUE(seen.empty()) << "the update toast waits a second";
    scheduler.advance(Millis(200));
    scheduler.flushMicrotasks();
    const std::string text = language == TextLanguage::en ? "Poster updated" : "Poster bijgewerkt";
    EXPECT_EQ(seen, (std::vector<Seen>{{text, "", ErrorSeverity::ok}}));
  }
}

// The cart closed while a change is on its way (the last step of its
// amount, written as the line goes): the service still takes the amount,
// and the toast goes with the cart.
TEST_F(ShopCartTest, AnAmountChangedAsTheCartGoesIsStoredAllTheSame) {
  const std::int64_t cart = seedCart();
  const std::int64_t line = seedLine(cart, "Poster", 5);
  {
    // The inner block destroys the lines while the call is still unanswered, since nothing has
    // driven the scheduler yet. The update must therefore not depend on the lines object being
    // alive.
    ZQShopCartLines lines(client, bus, customerId);
    auto changing = lines.changeAmount(line, 8, appTextEN());
  }
  auto stored = [&] { return records.find("TavrixShopCartItem", line)->at("amount"); };
  // There is no future left to settle, so the loop runs until the store itself shows the new
  // amount.
  EXPECT_TRUE(fake::runLoopWithMicrotasks(scheduler, [&] { return stored() == 8; })) << stored();
  // This goes well past the second a toast would wait, so the empty list means that it was dropped
  // and not merely late.
  scheduler.advance(Millis(1500));
  scheduler.flushMicrotasks();
  EXPECT_TRUE(seen.empty());
}

TEST_F(ShopCartTest, NothingLeftOrARemovalDeletesTheLineAndSaysSoAtOnce) {
  const std::int64_t cart = seedCart();
  // Three ways to the same deletion: counting 5 down by 5, typing 0, and the remove call. A result
  // of zero deletes the line and is not stored as an amount.
  const std::int64_t counted = seedLine(cart, "Flyer", 5), typed = seedLine(cart, "Card", 2),
                     removed = seedLine(cart, "Sign", 1);
  ZQShopCartLines lines(client, bus, customerId);
  settle(lines.changeAmount(counted, -5, appTextEN()));
  settle(lines.changeAmount(typed, 0, appTextEN()));
  settle(lines.remove(removed, appTextEN()));
  // The clock is not advanced here: a deletion is told without the second's wait that an update
  // has.
  scheduler.flushMicrotasks();
  EXPECT_FALSE(records.find("TavrixShopCartItem", counted));
  EXPECT_FALSE(records.find("TavrixShopCartItem", typed));
  EXPECT_FALSE(records.find("TavrixShopCartItem", removed));
  EXPECT_EQ(seen, (std::vector<Seen>{{"Deleted Flyer", "", ErrorSeverity::ok},
                                     {"Deleted Card", "", ErrorSeverity::ok},
                                     {"Deleted Sign", "", ErrorSeverity::ok}}));
  // The line was deleted above, so this second removal finds no record. It must end without a
  // toast and without an error.
  settle(lines.remove(removed, appTextEN()));
  scheduler.flushMicrotasks();
  EXPECT_EQ(seen.size(), 3u) << "a line that is gone is ignored";
}

TEST_F(ShopCartTest, AChangeTheServiceRefusesIsReportedNotAnnounced) {
  const std::int64_t cart = seedCart();
  const std::int64_t line = seedLine(cart, "Poster", 5);
  refuse("tavrixShopCartItemPersister", "update");
  refuse("tavrixShopCartItemPersister", "delete");
  ZQShopCartLines lines(client, bus, customerId);
  settle(lines.changeAmount(line, 3, appTextEN()));
  settle(lines.remove(line, appTextEN()));
  // Waiting past the toast's second proves that no "updated" message follows the error. The errors
  // carry the line's name as their detail, whereas a success has it in the message.
  scheduler.advance(Millis(1500));
  scheduler.flushMicrotasks();
  EXPECT_EQ(seen, (std::vector<Seen>{{"The order line was not updated", "Poster", ErrorSeverity::error},
                                     {"The order line was not deleted", "Poster", ErrorSeverity::error}}));
}

TEST_F(ShopCartTest, AFailingLineCallIsReportedToTheUserAndAnnouncesNothing) {
  // The amount picks the path: 3 leads to an update and 0 to a delete. The flag reaches the same
  // delete through the other handler, so both handlers are shown to report a failure.
  struct Case {
    const char* failing;
    std::int64_t amount;
    bool remove;  // the line's remove button instead of an amount
  };
  const std::int64_t cart = seedCart();
  for (const auto& c : {Case{"findById", 3, false}, Case{"update", 3, false}, Case{"delete", 0, false},
                        Case{"delete", 0, true}}) {
    seen.clear();
    const std::int64_t line = seedLine(cart, "Poster", 5);
    // The line as the service holds it, whoever asks; the failing call throws.
    service.handle("tavrixShopCartItemPersister", "findById", [this](const fake::CallRequest& r) -> fake::Json {
      auto found = records.find("TavrixShopCartItem", r.intArgument("id"));
      return found ? *found : fake::Json(nullptr);
    });
    // Registered after the reading handler, so in the "findById" case it replaces that one. The
    // next round registers the reading handler again, which lets its line be found before the
    // update or delete fails.
    service.handle("tavrixShopCartItemPersister", c.failing, [](const fake::CallRequest&) -> fake::Json {
      throw fake::ServiceFailure::exception(3, "refused");
    });
    int reported = 0;
    engine::async::LifetimeGuard guard;
    // The failure is counted at the command runner: the model's handlers run their calls through
    // it, and an exception from one of them comes out at reportError, not as an alert on the bus.
    ZQCommandRunner runner({.client = client.get(),
                            .bus = bus,
                            .user = nullptr,
                            .reportError = [&reported](std::exception_ptr) { ++reported; }},
                           guard);
    ZQShopCartAppModel model({.applicationId = "cart-1", .client = client, .bus = bus}, runner);
    const TavrixText& texts = appTextEN();
    settle(c.remove ? model.ON_OrderLineRemoveClick(line, texts) : model.ON_OrderLineRefreshClick(line, c.amount, texts));
    scheduler.advance(Millis(1500));
    scheduler.flushMicrotasks();
    EXPECT_EQ(reported, 1) << c.failing;
    EXPECT_TRUE(seen.empty()) << c.failing << ": no toast";
    // The amount is still 5 after a failed delete as well, which also shows that the line is still
    // there.
    EXPECT_EQ(records.find("TavrixShopCartItem", line)->at("amount"), 5) << c.failing;
    model.dispose();
  }
}

// Adds the finalisation to the cart fixture and counts its callbacks, so a test can tell a closing
// from a reported failure without any user interface.
class ShopCartFinalizationTest : public ShopCartTest {
 protected:
  // No cart id is passed: the finalisation has to find the open cart by customer and user, so a
  // test that expects an order must seed a cart for the same two ids first.
  std::unique_ptr<ZQShopCartFinalization> make() {
    return std::make_unique<ZQShopCartFinalization>(ZQShopCartFinalization::Setup{
        .client = client,
        .bus = bus,
        .configuration = std::make_shared<ZQCustomerConfiguration>(),
        .customerId = customerId,
        .userId = userId,
        .customerName = "Example",
        .close = [this] { ++closes; },
        .changed = [this] { ++changes; },
        .reportError = [this](std::exception_ptr) { ++reported; }});
  }
  int closes = 0;
  int changes = 0;
  int reported = 0;
};

TEST_F(ShopCartFinalizationTest, AConfirmedOrderThanksTheUserAndClosesASecondLater) {
  const std::int64_t cart = seedCart();
  auto finalization = make();
  auto placing = finalization->placeOrder("PO-17", "Example Filiaal 12, Centrum\nMarktstraat 1", appTextEN());
  // Read before the future is settled, thus before the service has answered; this is what keeps a
  // second click from placing the order again.
  EXPECT_TRUE(finalization->processing()) << "the controls are disabled at once";
  settle(placing);
  const auto stored = *records.find("TavrixShopCart", cart);
  EXPECT_EQ(stored.at("finalized"), true);
  EXPECT_EQ(stored.at("reference"), "PO-17");
  EXPECT_EQ(stored.at("address").at("value"), "Example Filiaal 12, Centrum\nMarktstraat 1");
  scheduler.flushMicrotasks();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].severity, ErrorSeverity::ok);
  // Searching backwards from position 0 can match at the start alone, so this checks how the
  // message begins and leaves the rest of it free.
  EXPECT_EQ(seen[0].message.rfind("Thank you for your order.", 0), 0u);
  EXPECT_EQ(closes, 0);
  // Settling the order has not closed anything yet; exactly one second on the virtual clock does.
  scheduler.advance(Millis(1000));
  EXPECT_EQ(closes, 1);
}

TEST_F(ShopCartFinalizationTest, ARefusedOrNoCartKeepsTheFinalisationOpenWithAnErrorAndItsControlsEnabled) {
  struct Case {
    const char* what;
    bool withCart;
    bool refused;
    const TavrixText& texts;
    const char* told;
  };
  // The order of the cases matters, because the store is shared: "no cart" must come first, before
  // a later round seeds one. The refusal also stays in force once it is set.
  for (const auto& c : {Case{"no cart", false, false, appTextEN(), "Your order could not be placed"},
                        Case{"refused update", true, true, appTextEN(), "Your order could not be placed"},
                        Case{"refused in Dutch", true, true, appTextNL(), "Uw bestelling kon niet worden geplaatst"}}) {
    seen.clear();
    closes = 0;
    if (c.withCart) seedCart();
    if (c.refused) refuse("tavrixShopCartPersister", "update");
    auto finalization = make();
    settle(finalization->placeOrder("PO-18", "address", c.texts));
    // Twice the delay of a successful closing, so zero closes means that none was planned.
    scheduler.advance(Millis(2000));
    scheduler.flushMicrotasks();
    EXPECT_EQ(closes, 0) << c.what;
    EXPECT_FALSE(finalization->processing()) << c.what << ": the user may try again";
    EXPECT_EQ(seen, (std::vector<Seen>{{c.told, "", ErrorSeverity::error}})) << c.what;
  }
}

// The call that fails, with the service's other calls answered as usual.
struct FailingCall {
  const char* endpoint;
  const char* method;
};
// GoogleTest finds this by argument type when it prints the parameter; without it a failing case
// would be shown as raw bytes.
void PrintTo(const FailingCall& call, std::ostream* out) { *out << call.endpoint << "." << call.method; }

class ShopCartFinalizationFailureTest : public ShopCartFinalizationTest,
                                        public ::testing::WithParamInterface<FailingCall> {};

TEST_P(ShopCartFinalizationFailureTest, IsReportedAndEndsItsStepWithTheControlsEnabled) {
  // Held as a string so that the comparisons below compare text; two C string pointers would
  // compare addresses.
  const std::string endpoint = GetParam().endpoint;
  seedCart();
  service.handle(endpoint, GetParam().method, [](const fake::CallRequest&) -> fake::Json {
    throw fake::ServiceFailure::exception(3, "refused");
  });
  auto finalization = make();
  // The failing endpoint decides which step is run: the cart's calls belong to placing the order,
  // the user's to finding the shop, and the file's to composing the address.
  if (endpoint == "tavrixShopCartPersister") {
    settle(finalization->placeOrder("PO-19", "address", appTextEN()));
    scheduler.advance(Millis(2000));
    scheduler.flushMicrotasks();
    EXPECT_EQ(closes, 0);
    EXPECT_FALSE(finalization->processing()) << "the user may try again";
    EXPECT_TRUE(seen.empty()) << "neither thanks nor a refusal";
  } else if (endpoint == "tavrixUserPersister") {
    EXPECT_EQ(settle(finalization->userShopId("winkel")), std::nullopt) << "no address is proposed";
  } else {
    // No shop is seeded under this id, and none is needed, since the lookup throws. The single
    // report below tells this apart from a shop that is simply absent.
    EXPECT_EQ(settle(finalization->shopAddress(12)), std::nullopt) << "no address is composed";
  }
  EXPECT_EQ(reported, 1) << "the failure reaches the user";
}

INSTANTIATE_TEST_SUITE_P(EveryCall, ShopCartFinalizationFailureTest,
                         ::testing::Values(FailingCall{"tavrixShopCartPersister", "exists"},
                                           FailingCall{"tavrixShopCartPersister", "findById"},
                                           FailingCall{"tavrixShopCartPersister", "update"},
                                           FailingCall{"tavrixUserPersister", "findById"},
                                           FailingCall{"tavrixFilePersister", "findById"}),
                         [](const ::testing::TestParamInfo<FailingCall>& info) {
                           // Test names may hold letters, digits and underscores, so the dot that
                           // PrintTo writes cannot be used here.
                           return std::string(info.param.endpoint) + "_" + info.param.method;
                         });

TEST_F(ShopCartFinalizationTest, TheShopAddressComesFromTheShopRecord) {
  // A shop is kept as a file record: its name, "12", becomes the number after "Filiaal", and the
  // rest of the address comes from its metadata fields.
  const std::int64_t shop = seedRecord<TavrixFile>(EntityClass::TavrixFile, [](TavrixFile& file) {
    file.name = "12";
    const std::pair<const char*, const char*> fields[] = {
        {"filiaalnaam", "Centrum"},          {"dna_n_a_w_adres", "Marktstraat"}, {"dna_n_a_w_huisnummer", "1"},
        {"dna_n_a_w_postcode", "1234 AB"}, {"dna_n_a_w_plaats", "Utrecht"},
        {"dna_n_a_w_telefoonnummer", "030-1234567"}};
    for (const auto& [name, value] : fields) file.setField(name, Value(value));
  });
  auto finalization = make();
  // The first line joins the customer's name, the shop's number and "Centrum"; then come street
  // with house number, postcode with town, and the telephone number, each pair joined by a space.
  EXPECT_EQ(settle(finalization->shopAddress(shop)),
            "Example Filiaal 12, Centrum\nMarktstraat 1\n1234 AB Utrecht\n030-1234567");
  // Zero and an id without a record both give no address, so the caller gets an empty optional and
  // not a half-filled text.
  EXPECT_EQ(settle(finalization->shopAddress(0)), std::nullopt);
  EXPECT_EQ(settle(finalization->shopAddress(shop + 1000)), std::nullopt);
}

}  // namespace
}  // namespace tavrix
