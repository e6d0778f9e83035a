/*
 * Drives the picker's logic, without its view, through listing, switching and remembering a
 * setting. The fixture signs in a root user, waits until the customers are in the store and
 * records two side effects: the lock releases that reach the service and the alerts that reach the
 * bus. A test calls the logic, then compares those records with the user model's impersonated
 * customer. Alerts travel over the bus, so deliver() has to run before they are checked.
 */
#include <gtest/gtest.h>

#include "core/json/json_object_v2.h"
#include "core/labels/label_translations.h"
#include "core/reactive/i_application.h"
#include "core/types/alert_event.h"
#include "protocol/records/tavrix_customer.h"
#include "tests/core/user/user_fixture.h"
#include "tests/ui/kit/shell/kit_test_support.h"
#include "ui/components/pickers/zq_customer_picker_logic.h"

namespace tavrix {
namespace {

// The ids are not in name order (Alpha is 3, bakery is 2), so a list sorted by id would fail the
// tests.
constexpr std::int64_t kRoot = 1;
constexpr std::int64_t kBakery = 2;
constexpr std::int64_t kAlpha = 3;
constexpr std::int64_t kClosed = 4;

// The customer picker against the fake service: a root user sees every
// customer; switching releases the locks before the impersonation.
class CustomerPickerTest : public testing::UserModelFixture {
 protected:
  // The store must hold all four customers, the inactive one included, before a test starts; a
  // switch to a customer that is not cached is refused.
  void SetUp() override {
    seedCustomer(kRoot, "TalvoMerisk");
    seedCustomer(kBakery, "bakery");
    seedCustomer(kAlpha, "Alpha");
    seedCustomer(kClosed, "Closed", false);
    service.handle("tavrixEntityLocks", "unlockAll", [this](const fake::CallRequest& r) -> fake::Json {
      // The call is noted as "customer/user" before it may fail, so a refused release leaves an
      // entry too.
      unlocked.push_back(std::to_string(r.arguments["customerId"].get<std::int64_t>()) + "/" +
                         std::to_string(r.arguments["userId"].get<std::int64_t>()));
      if (failUnlock) throw fake::ServiceFailure::exception(1, "locks are not reachable");
      return true;
    });
    make();
    const auto authId = signIn("root", "root@talvo.test");
    settle(model->set(userRecord(11, kRoot, authId)));
    bus.fire(SignedInEvent());
    deliver();
    pump([&] { return customers->length() == 4; });
    // Listening starts after the sign-in has settled, so alertTexts is about what the test itself
    // does.
    alerts = bus.on<AlertEvent>().listen([this](const std::shared_ptr<const AlertEvent>& e) {
      alertTexts.push_back(e->message());
    });
  }
  // The subscription and the picker go first, while the bus, the client and the stores they use
  // are still there.
  void TearDown() override {
    alerts.cancel();
    logic.reset();
    UserModelFixture::TearDown();
  }
  // Made on first use, with the stores as they are at that moment. A test that replaces the
  // customers store has to do so before its first call; after logic.reset() the next call makes a
  // new picker.
  ZQCustomerPickerLogic& picker() {
    if (!logic) {
      logic = std::make_unique<ZQCustomerPickerLogic>(ZQCustomerPickerLogic::Params{
          .client = std::shared_ptr<Client>(&client, [](Client*) {}),
          .bus = std::shared_ptr<EventBus>(&bus, [](EventBus*) {}),
          .customers = customers,
          .user = model,
          .application = application});
    }
    return *logic;
  }
  std::vector<std::string> names() {
    std::vector<std::string> out;
    for (const auto& c : picker().listedCustomers()) out.push_back(c->name);
    return out;
  }

  // Holds the cookies outside the picker, so they outlive a logic.reset().
  std::shared_ptr<testing::FakeApplication> application = std::make_shared<testing::FakeApplication>();
  std::unique_ptr<ZQCustomerPickerLogic> logic;
  std::vector<std::string> unlocked;
  bool failUnlock = false;
  engine::async::StreamSubscription alerts;
  std::vector<std::string> alertTexts;
};

TEST_F(CustomerPickerTest, ListsActiveCustomersByNameAndRemembersShowInactive) {
  EXPECT_EQ(picker().customerId(), kRoot);
  EXPECT_EQ(picker().cookieSettingsName, "zq-customer-picker-settings-TalvoMerisk");
  // In byte order a capital "T" (84) would come before the small "b" (98) of "bakery".
  EXPECT_EQ(names(), (std::vector<std::string>{"Alpha", "bakery", "TalvoMerisk"})) << "case is ignored";
  EXPECT_FALSE(picker().showsProgress());

  settle(picker().setShowInactive(true));
  EXPECT_EQ(names(), (std::vector<std::string>{"Alpha", "bakery", "Closed", "TalvoMerisk"}));
  // The stored cookie has "-gtk" after the picker's settings name.
  EXPECT_EQ(application->cookies["zq-customer-picker-settings-TalvoMerisk-gtk"], R"({"showInactive":true})");
  settle(picker().setShowInactive(std::nullopt));
  EXPECT_TRUE(picker().showInactive()) << "a missing value keeps the old one";

  // Drops the picker but not the cookie, so the value read next can come from nowhere but the
  // stored setting.
  logic.reset();
  settle(picker().loadSettings());
  EXPECT_TRUE(picker().showInactive()) << "a new picker reads the stored setting";
}

TEST_F(CustomerPickerTest, ASwitchReleasesTheLocksFirstAndThenMovesTheSelection) {
  EXPECT_FALSE(settle(picker().ON_CustomerClick(kRoot, ZQComponentTexts(TextLanguage::en)))) << "the current customer";
  EXPECT_FALSE(settle(picker().ON_CustomerClick(0, ZQComponentTexts(TextLanguage::en))));
  EXPECT_FALSE(settle(picker().ON_CustomerClick(99, ZQComponentTexts(TextLanguage::en)))) << "not cached";
  // The three refused clicks end before the service is asked to release anything.
  EXPECT_TRUE(unlocked.empty());

  EXPECT_TRUE(settle(picker().ON_CustomerClick(kBakery, ZQComponentTexts(TextLanguage::nl))));
  // Customer 1 and user 11: the release names the customer being left, not bakery with id 2.
  EXPECT_EQ(unlocked, (std::vector<std::string>{"1/11"})) << "the old customer's locks";
  ASSERT_TRUE(model->impersonateCustomer());
  EXPECT_EQ(model->impersonateCustomer()->id, kBakery);
  EXPECT_EQ(picker().customerId(), kBakery);
  deliver();
  EXPECT_EQ(alertTexts, (std::vector<std::string>{"Omschakelen naar klant 'bakery'"}));
}

TEST_F(CustomerPickerTest, AFailedReleaseKeepsThePickerOnTheOldCustomer) {
  failUnlock = true;
  // Makes the picker while the root customer is still selected.
  picker();
  EXPECT_FALSE(settle(picker().ON_CustomerClick(kAlpha, ZQComponentTexts(TextLanguage::en))));
  // One entry shows that the release was tried and failed, rather than skipped.
  EXPECT_EQ(unlocked.size(), 1u);
  EXPECT_FALSE(model->impersonateCustomer()) << "nothing is impersonated";
  EXPECT_EQ(picker().customerId(), kRoot) << "the picker stays";
  // The flag has to fall after a failure as well, so that the picker does not look busy for good.
  EXPECT_FALSE(picker().switching());
  deliver();
  EXPECT_TRUE(alertTexts.empty());

  failUnlock = false;
  EXPECT_TRUE(settle(picker().ON_CustomerClick(kAlpha, ZQComponentTexts(TextLanguage::en)))) << "a later try may succeed";
  EXPECT_EQ(picker().customerId(), kAlpha);
}

TEST_F(CustomerPickerTest, OneCachedCustomerShowsTheProgressIndicator) {
  // Confirms that the others were cached before, so the single customer below is the result of the
  // new store.
  for (auto id : {kBakery, kAlpha, kClosed}) {
    auto c = customers->findById(id);
    ASSERT_TRUE(c);
  }
  // The old store is disposed of before the pointer moves to a new one, which then fetches the
  // root customer alone. The picker is made after this and so receives the new store.
  customers->dispose();
  customers = std::make_shared<CustomersStore>(client, bus, model);
  settle(customers->fetchById(Value(kRoot)));
  EXPECT_EQ(customers->length(), 1u);
  EXPECT_TRUE(picker().showsProgress());
}

}  // namespace
}  // namespace tavrix
