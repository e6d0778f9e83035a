// The signed-in user model: setting the user at sign-in, the effective
// customer, impersonation, the role and group tests, the debounced
// announcement and the record notifications.

#include <gmock/gmock.h>

#include "core/mixins/zq_filter_mixin.h"
#include "tests/core/user/user_fixture.h"

namespace tavrix::testing {
namespace {

using ::testing::ElementsAre;

// A user record with this customer id is expected to be a root user; one with kBakery is not.
// ImpersonationSetters also expects the number 2 of kBakery in an error text.
constexpr std::int64_t kRoot = 1;
constexpr std::int64_t kBakery = 2;

// Has no SetUp of its own: each test calls make() itself, because the customer option differs
// between tests.
class UserInfoModel : public UserModelFixture {};

TEST_F(UserInfoModel, SignInFetchesAccountAndCustomerAndAnnouncesAtOnce) {
  seedCustomer(kBakery, "Bakery");
  make();
  const auto authId = signIn("anna", "anna@bakery.test");
  // The account id from signIn links the record to the account, so the sign-in has to come before
  // the record is built.
  auto user = userRecord(70, kBakery, authId);
  model->setHasConnection(true);
  settle(model->set(user));
  deliver();

  // signedInUser gives the very instance that was set, while user() further down gives a new copy
  // on which changes stay local.
  EXPECT_EQ(model->signedInUser(), user);
  ASSERT_TRUE(model->signedInUserInfo());
  EXPECT_EQ(model->signedInUserInfo()->userName, "anna");
  ASSERT_TRUE(model->signedInCustomer());
  EXPECT_EQ(model->signedInCustomer()->name, "Bakery");
  EXPECT_EQ(model->customerId(), kBakery);
  EXPECT_EQ(model->userId(), 70);
  EXPECT_TRUE(model->isSignedIn());
  EXPECT_TRUE(model->isActive());
  EXPECT_TRUE(model->isValid());
  EXPECT_FALSE(model->isRootUser());
  // A non-root user's customer becomes the look of the interface.
  EXPECT_EQ(config->customer(), "Bakery");
  EXPECT_EQ(themeCalls, 1);
  // set is announced at once, before the 30 ms of the connection flag passed.
  EXPECT_THAT(events, ElementsAre("model"));
  // The copies are independent of the model's records.
  auto copy = model->user();
  ASSERT_TRUE(copy);
  EXPECT_NE(copy, user);
  copy->name = "changed";
  EXPECT_EQ(user->name, "user 70");

  // The account becomes blocked: the user is no longer active.
  service.auth().setBlocked(authId, true);
  // A new instance with the same values is needed. Setting the instance the model already holds
  // makes no new account call, so the block would go unnoticed.
  auto again = userRecord(70, kBakery, authId);
  settle(model->set(again));
  EXPECT_FALSE(model->isActive());
}

// The customer is asked for while the account's question is still
// unanswered; each answer is taken on its own, and a failure of one leaves
// the other's.
TEST_F(UserInfoModel, TheAccountAndTheCustomerAreAskedTogetherAndEachFailureLosesOnlyItsOwn) {
  struct Case {
    const char* name;
    bool accountFails;
    bool customerFails;
  } cases[] = {
      {"both answer", false, false},
      {"the account fails", true, false},
      {"the customer fails", false, true},
  };
  seedCustomer(kBakery, "Bakery");
  make();
  const auto authId = signIn("anna", "anna@bakery.test");
  model->setHasConnection(true);
  // The regular handlers are kept for two uses: account later computes the real answer for the
  // held request, and both are put back at the end of each pass so that the next case starts from
  // normal behaviour.
  const auto account = service.handler("tavrixUserPersister", "findUserInfoByAuthId");
  const auto customer = service.handler("tavrixCustomerPersister", "findById");
  for (const auto& c : cases) {
    std::optional<fake::Reply> held;
    std::optional<fake::CallRequest> heldRequest;
    // Stores the reply unanswered, which leaves the account's question open for as long as the
    // test wants. The lambda refers to variables of this pass, so the handler must not stay in
    // place for the next one.
    service.handleAsync("tavrixUserPersister", "findUserInfoByAuthId",
                        [&](const fake::CallRequest& request, fake::Reply reply) {
                          heldRequest = request;
                          held = reply;
                        });
    if (c.customerFails) {
      service.handle("tavrixCustomerPersister", "findById",
                     [](const fake::CallRequest&) -> fake::Json { throw fake::ServiceFailure{500, "boom"}; });
    }
    // The count is cumulative over the three cases, so the pump below needs the value from before
    // this pass.
    const auto customerCalls = calls("tavrixCustomerPersister", "findById");
    // Each pass sets a fresh record; with the same instance the model would ask nothing and the
    // pump would wait in vain.
    auto setting = model->set(userRecord(70, kBakery, authId));
    // Comes true only when both questions are open together. If the model waited for the account
    // before asking for the customer, the second call would never arrive, as the account's reply
    // is still held here.
    pump([&] { return held && calls("tavrixCustomerPersister", "findById") > customerCalls; });
    EXPECT_FALSE(setting.isCompleted()) << c.name;
    if (c.accountFails) {
      held->fail(fake::ServiceFailure{500, "boom"});
    } else {
      held->result(account(*heldRequest));
    }
    settle(setting);

    EXPECT_EQ(model->signedInUserInfo() != nullptr, !c.accountFails) << c.name;
    if (!c.accountFails) {
      EXPECT_EQ(model->signedInUserInfo()->userName, "anna") << c.name;
    }
    EXPECT_EQ(model->signedInCustomer() != nullptr, !c.customerFails) << c.name;
    if (!c.customerFails) {
      EXPECT_EQ(model->signedInCustomer()->name, "Bakery") << c.name;
    }
    // The override is present in all three cases. With a failed customer call it holds an empty
    // text; with a failed account call it is still "Bakery", since the customer's answer is taken
    // on its own.
    ASSERT_TRUE(config->customerOverride) << c.name;
    EXPECT_EQ(*config->customerOverride, c.customerFails ? "" : "Bakery") << c.name;
    service.handle("tavrixUserPersister", "findUserInfoByAuthId", account);
    service.handle("tavrixCustomerPersister", "findById", customer);
  }
}

TEST_F(UserInfoModel, SettingTheSameRecordOnlyRefreshesAndAnnounces) {
  seedCustomer(kBakery, "Bakery");
  make();
  const auto authId = signIn("anna", "anna@bakery.test");
  auto user = userRecord(70, kBakery, authId);
  settle(model->set(user));
  // Delivers the first announcement before events is cleared. Left in the queue, it would turn up
  // after the clear and be counted for the second set.
  deliver();
  const auto accountCalls = calls("tavrixUserPersister", "findUserInfoByAuthId");
  events.clear();
  settle(model->set(user));
  deliver();
  EXPECT_EQ(calls("tavrixUserPersister", "findUserInfoByAuthId"), accountCalls);
  // One theme call for each set: the second set refreshes the look although it asks the service
  // for no account.
  EXPECT_EQ(themeCalls, 2);
  EXPECT_THAT(events, ElementsAre("model"));
}

TEST_F(UserInfoModel, CustomerWithoutRecordLeavesAnEmptyOverride) {
  make(std::string("Other"));
  const auto authId = signIn("anna", "anna@nowhere.test");
  // No customer 55 is seeded, so the lookup finds nothing. The option "Other" is there to show
  // that the override is set all the same.
  settle(model->set(userRecord(70, 55, authId)));
  EXPECT_FALSE(model->signedInCustomer());
  // The customer id still comes from the user record.
  EXPECT_EQ(model->customerId(), 55);
  // Tells an override that holds an empty text from no override at all; the next line then checks
  // the text.
  ASSERT_TRUE(config->customerOverride);
  EXPECT_EQ(*config->customerOverride, "");
}

TEST_F(UserInfoModel, WithoutSignedInAccountTheAccountAndCustomerAreCleared) {
  seedCustomer(kBakery, "Bakery");
  make();
  // signIn is not called, so the session holds no account. The account id 5 in the record and the
  // seeded customer make no difference: the model keeps the user record but asks for neither, as
  // the two zero counts show.
  auto user = userRecord(70, kBakery, 5);
  settle(model->set(user));
  EXPECT_EQ(model->signedInUser(), user);
  EXPECT_FALSE(model->signedInUserInfo());
  EXPECT_FALSE(model->signedInCustomer());
  EXPECT_EQ(calls("tavrixUserPersister", "findUserInfoByAuthId"), 0u);
  EXPECT_EQ(calls("tavrixCustomerPersister", "findById"), 0u);
  EXPECT_FALSE(model->isSignedIn());
  EXPECT_FALSE(model->isActive());
}

TEST_F(UserInfoModel, RootUserWithCustomerOptionImpersonatesThatCustomer) {
  seedCustomer(kRoot, "TalvoMerisk");
  seedCustomer(kBakery, "Bakery");
  // Lower case on purpose, while the seeded name is "Bakery": the match ignores case.
  make(std::string("bakery"));
  const auto authId = signIn("root", "root@talvo.test");
  settle(model->set(userRecord(1, kRoot, authId)));
  deliver();

  ASSERT_TRUE(model->impersonateCustomer());
  EXPECT_EQ(model->impersonateCustomer()->id, kBakery);
  EXPECT_EQ(model->signedInCustomer()->id, kRoot);
  // The effective customer is now 2, although the signed-in customer stays 1. The user id remains
  // 1, because only a customer is impersonated and no user.
  EXPECT_EQ(model->customerId(), kBakery);
  EXPECT_EQ(model->customerName(), "Bakery");
  EXPECT_TRUE(model->isImpersonatingCustomerOnly());
  EXPECT_TRUE(model->isRootUser());
  EXPECT_FALSE(model->isOnRootScaffold());
  EXPECT_EQ(model->userId(), 1);
  // The order matters: listeners hear of the impersonation before the general announcement of the
  // model.
  EXPECT_THAT(events, ElementsAre("impersonating", "model"));
  // The configuration stops applying its option once the impersonation started.
  EXPECT_EQ(config->customer(), "");
  // Two calls for one set, against one call in the sign-in without impersonation.
  EXPECT_EQ(themeCalls, 2);
}

// The option names the customer whatever its case, blanks, "_" and "-", as
// it names the edition.
TEST_F(UserInfoModel, RootUserWithASnakeCaseCustomerOptionImpersonatesThatCustomer) {
  seedCustomer(kRoot, "TalvoMerisk");
  seedCustomer(kBakery, "TalvoMediaManager");
  make(std::string("talvo_media_manager"));
  const auto authId = signIn("root", "root@talvo.test");
  settle(model->set(userRecord(1, kRoot, authId)));
  deliver();
  ASSERT_TRUE(model->impersonateCustomer());
  EXPECT_EQ(model->impersonateCustomer()->id, kBakery);
  // The name comes from the record, so it has the record's spelling and not that of the option.
  EXPECT_EQ(model->customerName(), "TalvoMediaManager");
}

TEST_F(UserInfoModel, RootUserWithoutOptionStaysOnTheRootScaffold) {
  seedCustomer(kRoot, "TalvoMerisk");
  make();
  const auto authId = signIn("root", "root@talvo.test");
  settle(model->set(userRecord(1, kRoot, authId)));
  EXPECT_FALSE(model->impersonateCustomer());
  EXPECT_TRUE(model->isRootUser());
  EXPECT_TRUE(model->isOnRootScaffold());
  // Without an impersonation the configuration shows the root customer's own name; with one, as in
  // the tests above, it gives an empty text.
  EXPECT_EQ(config->customer(), "TalvoMerisk");
}

TEST_F(UserInfoModel, InactiveOrAbsentRecordSignsOutEverywhereAndEndsTheImpersonation) {
  seedCustomer(kRoot, "TalvoMerisk");
  seedCustomer(kBakery, "Bakery");
  make(std::string("Bakery"));
  const auto authId = signIn("root", "root@talvo.test");
  settle(model->set(userRecord(1, kRoot, authId)));
  ASSERT_TRUE(model->impersonateCustomer());

  // Differs from the first record only in being inactive, which is enough to make set sign the
  // account out on all devices.
  auto inactive = userRecord(1, kRoot, authId, std::nullopt, false);
  // The sign-out waits for the calls on their way, a turn of the loop (a
  // timer due at once) after the last answer.
  const auto setting = model->set(inactive);
  // The virtual scheduler runs a timer only when told to, so each check of the condition runs
  // those that are due; otherwise the future would stay open.
  pump([&] {
    scheduler.runUntilIdle();
    return setting.isCompleted();
  });
  setting.get();
  EXPECT_EQ(calls("auth.status", "signOutAllDevices"), 1u);
  EXPECT_FALSE(session->isSignedIn());
  EXPECT_FALSE(model->impersonateCustomer());
  EXPECT_FALSE(model->signedInCustomer());
  EXPECT_FALSE(model->signedInUserInfo());
  // The inactive record itself stays in place. With the impersonation gone, the customer id
  // therefore falls back from 2 to this record's 1.
  EXPECT_EQ(model->signedInUser(), inactive);
  EXPECT_EQ(model->customerId(), kRoot);

  // Signing out (SignedOutEvent) sets none: everything is cleared, and a
  // session that holds no account is not signed out again.
  bus.fireEvent(SignedOutEvent::instance());
  pump([&] { return model->signedInUser() == nullptr; });
  // Gives a second sign-out call the time to reach the service, so that the count of 1 below means
  // something.
  settleCalls();
  EXPECT_EQ(calls("auth.status", "signOutAllDevices"), 1u);
  EXPECT_FALSE(model->customerId());
  EXPECT_TRUE(model->isInvalid());
}

TEST_F(UserInfoModel, ImpersonatedUserIsReplacedWhileTheSignedInUserStays) {
  seedCustomer(kRoot, "TalvoMerisk");
  seedCustomer(kBakery, "Bakery");
  make();
  const auto authId = signIn("root", "root@talvo.test");
  auto root = userRecord(1, kRoot, authId);
  settle(model->set(root));
  // The customer has to come first: a user is accepted only if it belongs to the effective
  // customer, and user 80 belongs to customer 2.
  model->setImpersonateCustomer(customerRecord(kBakery, "Bakery"));
  auto shopUser = userRecord(80, kBakery, std::nullopt);
  model->setImpersonateUser(shopUser);
  EXPECT_EQ(model->impersonateUser(), shopUser);
  EXPECT_EQ(model->userId(), 80);
  EXPECT_FALSE(model->isImpersonatingCustomerOnly());

  // With a user impersonated the event ends only the impersonation, of user and customer both. The
  // root user stays signed in, unlike in the test before, where no user was impersonated.
  bus.fireEvent(SignedOutEvent::instance());
  pump([&] { return model->impersonateUser() == nullptr; });
  settleCalls();
  EXPECT_EQ(model->signedInUser(), root);
  EXPECT_FALSE(model->impersonateCustomer());
}

TEST_F(UserInfoModel, ImpersonationSetters) {
  seedCustomer(kRoot, "TalvoMerisk");
  seedCustomer(kBakery, "Bakery");
  make();
  const auto authId = signIn("root", "root@talvo.test");
  auto root = userRecord(1, kRoot, authId);
  settle(model->set(root));
  deliver();
  events.clear();
  // The sign-in has made theme calls of its own, so the checks below count from here.
  const int themeBefore = themeCalls;

  auto bakery = customerRecord(kBakery, "Bakery");
  model->setImpersonateCustomer(bakery);
  EXPECT_EQ(model->customerId(), kBakery);
  EXPECT_EQ(themeCalls, themeBefore + 1);

  // A user of another customer is refused and nothing changes.
  try {
    // User 90 has customer 9, while the effective customer is the impersonated 2. Both numbers
    // appear in the text of the error.
    model->setImpersonateUser(userRecord(90, 9, std::nullopt));
    ADD_FAILURE() << "no argument error";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "User must belong to customer 2 but has customerId 9");
  }
  EXPECT_FALSE(model->impersonateUser());

  // Impersonating oneself ends the impersonation.
  model->setImpersonateUser(userRecord(80, kBakery, std::nullopt));
  EXPECT_TRUE(model->impersonateUser());
  // The root user belongs to customer 1 and not to the impersonated 2, yet is not refused: naming
  // the signed-in user means ending the impersonation.
  model->setImpersonateUser(root);
  EXPECT_FALSE(model->impersonateUser());
  // Still the one call from the customer's impersonation: starting and ending a user's
  // impersonation leaves the theme alone.
  EXPECT_EQ(themeCalls, themeBefore + 1);

  // The own customer, or one without id, ends the customer impersonation, with the event.
  model->setImpersonateCustomer(model->signedInCustomer());
  EXPECT_FALSE(model->impersonateCustomer());
  model->setImpersonateCustomer(bakery);
  model->setImpersonateCustomer(IDatabaseObject::forClass<TavrixCustomer>(EntityClass::TavrixCustomer));
  EXPECT_FALSE(model->impersonateCustomer());
  deliver();
  // Six setter calls took effect: the bakery, user 80, the root user, the own customer, the bakery
  // again and the customer without id. The refused user 90 fired none.
  EXPECT_EQ(std::count(events.begin(), events.end(), "impersonating"), 6);
  // The notifications of the setters collapse into one, 30 ms after the last.
  EXPECT_EQ(std::count(events.begin(), events.end(), "model"), 0);
  advance(30);
  EXPECT_EQ(std::count(events.begin(), events.end(), "model"), 1);
}

TEST_F(UserInfoModel, NotifiedChangeOfTheImpersonatedCustomerRefetchesIt) {
  seedCustomer(kRoot, "TalvoMerisk");
  seedCustomer(kBakery, "Bakery");
  make(std::string("Bakery"));
  const auto authId = signIn("root", "root@talvo.test");
  settle(model->set(userRecord(1, kRoot, authId)));
  // Holding the old record keeps its address from being reused, so the later pointer comparison
  // reliably tells a new record from the old one.
  auto first = model->impersonateCustomer();
  ASSERT_TRUE(first);

  auto renamed = *records.find("TavrixCustomer", kBakery);
  renamed["name"] = "Bakery & Co";
  renamed["version"] = 2;
  records.seed("TavrixCustomer", renamed);
  deliver();
  events.clear();
  // The message carries ids and a version but no name, so the new name can only come from a fetch;
  // that is why the record was seeded first.
  push(TavrixEntityChanged::create(
      {.id = kBakery, .customerId = kBakery, .version = 2, .parentId = std::nullopt, .className = "TavrixCustomer"}));
  pump([&] { return model->impersonateCustomer() != first; });
  EXPECT_EQ(model->customerName(), "Bakery & Co");
  deliver();
  EXPECT_THAT(events, ::testing::Contains("info"));

  // Gone on the service: the impersonation ends, without UserIsImpersonatingEvent.
  service.handle("tavrixCustomerPersister", "findById", [](const fake::CallRequest&) { return fake::Json(); });
  push(TavrixEntityChanged::create(
      {.id = kBakery, .customerId = kBakery, .version = 3, .parentId = std::nullopt, .className = "TavrixCustomer"}));
  pump([&] { return model->impersonateCustomer() == nullptr; });
  settleCalls();
  // Runs out a pending debounce, so that the missing "impersonating" event is checked after
  // everything had its chance to arrive.
  advance(30);
  EXPECT_EQ(model->customerId(), kRoot);
  // One "info" for each of the two notifications: the rename and the disappearance.
  EXPECT_EQ(std::count(events.begin(), events.end(), "info"), 2);
  EXPECT_THAT(events, ::testing::Not(::testing::Contains("impersonating")));
}

// A gap in the push streams: a rename of the user in the gap was never
// notified, so the model reads its user again once the streams are back,
// and announces the name.
TEST_F(UserInfoModel, AfterAPushGapTheUsersOwnRecordIsReadAgain) {
  seedCustomer(kBakery, "Bakery");
  make();
  const auto authId = signIn("anna", "anna@bakery.test");
  auto user = userRecord(70, kBakery, authId);
  // The model reads its user again from the service, so the record has to be stored there too; set
  // alone only hands it to the model.
  records.seed("TavrixUser", fake::Json::parse(user->toString()));
  settle(model->set(user));
  deliver();
  records.change("TavrixUser", 70, [](fake::Json& record) {
    record["name"] = "Anna Berg";
    record["version"] = 2;
  });
  events.clear();
  bus.fireEvent(NotificationsResumedEvent::instance());
  // No change message is pushed, so only the resumed event can lead to the new name. The pump is
  // the check itself: it fails if the name or the "info" event does not come.
  pump([&] {
    return model->signedInUser() && model->signedInUser()->name == "Anna Berg" &&
           std::count(events.begin(), events.end(), "info") > 0;
  });
}

TEST_F(UserInfoModel, NotificationsAreDebouncedByThirtyMilliseconds) {
  make();
  int listened = 0;
  model->addListener([&] { ++listened; });
  // Traced on the clock: this call at 0 ms makes the announcement due at 30, and the debug groups
  // at 20 ms move it to 50. The unchanged flag at 40 ms must not move it to 70. Hence nothing has
  // come at 49 ms and exactly one event at 50.
  model->setHasConnection(true);
  advance(20);
  model->setDebugUserGroups({});
  advance(20);
  model->setHasConnection(true);  // unchanged: no notification
  advance(9);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(listened, 0);
  advance(1);
  EXPECT_THAT(events, ElementsAre("model"));
  EXPECT_EQ(listened, 1);

  // A notification still pending when the model is disposed does nothing.
  model->setHasConnection(false);
  // The fixture's destructor disposes the model once more, so dispose has to bear a second call.
  model->dispose();
  advance(30);
  EXPECT_THAT(events, ElementsAre("model"));
  EXPECT_EQ(listened, 1);
}

// ---- Groups ----

class UserGroups : public UserModelFixture {
 public:
  static constexpr std::int64_t kCustomer = 7;
  // Everything is seeded before make() and the sign-in, so the stores find it at their first load.
  // Group 3 is the only inactive one. No user is set yet; each test calls start with the group ids
  // it needs.
  void SetUp() override {
    seedCustomer(kCustomer, "Shops");
    seedCustomer(kRoot, "TalvoMerisk");
    seedGroup(1, kCustomer, "admin", "Administrators");
    seedGroup(2, kCustomer, "manager", "Managers");
    seedGroup(3, kCustomer, "uploader", "Uploaders", false);
    seedGroup(4, kCustomer, "shop", "Shops");
    seedGroup(5, kCustomer, "campaign", "Campaigners");
    make();
    authId = signIn("anna", "anna@shops.test");
  }
  std::int64_t authId = 0;
};

TEST_F(UserGroups, EffectiveAndPrettyGroupsFollowTheUsersOrder) {
  // Of the ids 4, 99, 3, 2, 4 the first gives "Shops", 99 has no group, 3 is inactive, 2 gives
  // "Managers" and the second 4 is dropped as a duplicate.
  start(userRecord(70, kCustomer, authId, std::vector<std::int64_t>{4, 99, 3, 2, 4}), 5);
  EXPECT_THAT(model->prettyUserGroups(), ElementsAre("Shops", "Managers"));
  EXPECT_THAT(model->effectiveUserGroups(), ::testing::UnorderedElementsAre("shop", "manager"));

  // Debug groups come first, in the store's order, active ones only.
  model->setDebugUserGroups({"uploader", "campaign", "admin"});
  // The debug list names uploader, campaign and admin. The inactive uploader drops out and the
  // others appear by store order, group 1 before group 5. The user's own groups still follow in
  // this list.
  EXPECT_THAT(model->prettyUserGroups(), ElementsAre("Administrators", "Campaigners", "Shops", "Managers"));
}

TEST_F(UserGroups, RoleTests) {
  start(userRecord(70, kCustomer, authId, std::vector<std::int64_t>{2, 3}), 5);
  EXPECT_TRUE(model->isManager());
  EXPECT_FALSE(model->isAdministrator());
  // The uploader group is inactive: no member.
  EXPECT_FALSE(model->isUploader());
  EXPECT_FALSE(model->isCampaign());

  using G = ZQUserInfoModel::GroupRef;
  // validWhenNoGroups counts only when the list has entries but none of them yields a group name.
  // A name that no group has is still a name, so it gives false even with a default of true.
  struct Case {
    std::vector<G> groups;
    bool validWhenNoGroups;
    bool expected;
  };
  // One match is enough: admin with manager is true for this user, while admin with shop is false,
  // because the user is in neither.
  const Case cases[] = {
      {{}, false, true},                                     // empty list: true whatever the default
      {{G(Value("  ")), G(Value(""))}, false, false},        // blank texts: the default
      {{G(Value("  ")), G(Value(""))}, true, true},
      {{G(Value(" manager "))}, false, true},                // trimmed
      {{G(Value("2"))}, false, true},                        // a group's id as text gives its name
      {{G(Value(std::int64_t{2}))}, false, true},            // and so does the integer
      {{G(Value("3"))}, true, true},                         // an inactive group's id: no name, so the default
      {{G(Value("nobody-defines-this"))}, true, false},      // undefined groups
      {{G(UserGroup::admin), G(Value("shop"))}, true, false},
      {{G(UserGroup::admin), G(UserGroup::manager)}, true, true},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(model->isValidForUserGroups(cases[i].groups, cases[i].validWhenNoGroups), cases[i].expected)
        << "case " << i;
  }
  EXPECT_TRUE(model->isNotValidForUserGroups({G(Value("shop"))}));

  // With debug groups only they count.
  model->setDebugUserGroups({"shop"});
  EXPECT_FALSE(model->isManager());
  EXPECT_TRUE(model->isValidForUserGroups({G(Value("shop"))}, false));
}

TEST_F(UserGroups, UserWithoutGroupsIsNoMember) {
  // All five groups are loaded here, so the negative answers come from the user's absent list and
  // not from an empty store.
  start(userRecord(70, kCustomer, authId), 5);
  EXPECT_FALSE(model->isManager());
  EXPECT_FALSE(model->isAdministrator());
  EXPECT_TRUE(model->prettyUserGroups().empty());
}

TEST_F(UserGroups, RootUserIsMemberOfEveryGroupUntilDebugGroupsAreSet) {
  // The root customer defines no groups of its own.
  auto rootAuth = signIn("root", "root@talvo.test");
  // The five seeded groups belong to customer 7, so the store for customer 1 is expected to hold
  // none.
  start(userRecord(1, kRoot, rootAuth), 0);
  EXPECT_TRUE(model->isRootUserWithoutDebugGroups());
  EXPECT_TRUE(model->isAdministrator());
  EXPECT_TRUE(model->isManager());
  EXPECT_TRUE(model->isValidForUserGroups({ZQUserInfoModel::GroupRef(Value("anything"))}, false));
  model->setDebugUserGroups({"admin"});
  // Setting debug groups ends the blanket membership, and this customer has no group named admin
  // that the debug entry could match.
  EXPECT_FALSE(model->isAdministrator());
}

TEST_F(UserGroups, AGroupNotificationRefetchesTheGroups) {
  // Id 6 is in the user's list from the start but has no group yet, so it is skipped until the
  // group is seeded and notified.
  start(userRecord(70, kCustomer, authId, std::vector<std::int64_t>{4, 6}), 5);
  EXPECT_THAT(model->prettyUserGroups(), ElementsAre("Shops"));
  seedGroup(6, kCustomer, "printer", "Printers");
  events.clear();
  push(TavrixEntityChanged::create(
      {.id = 6, .customerId = kCustomer, .version = 1, .parentId = std::nullopt, .className = "TavrixUserGroup"}));
  pump([&] { return model->prettyUserGroups().size() == 2; });
  EXPECT_THAT(model->prettyUserGroups(), ElementsAre("Shops", "Printers"));
  deliver();
  EXPECT_THAT(events, ::testing::Contains("info"));
}

// ---- Visibility of records and users ----

TEST_F(UserGroups, RecordsAndUserListsLimitedToUsers) {
  // The account's name is "anna", while the record's is "user 7". The lists below match the
  // account's name or the user id, the id as integer or as text.
  start(userRecord(7, kCustomer, authId), 5);
  auto record = IDatabaseObject::forClass(EntityClass::TavrixFile);
  record->name = "#user:7;";
  EXPECT_TRUE(model->isValidForUser(*record));
  record->name = "#user:8;";
  EXPECT_FALSE(model->isValidForUser(*record));
  record->name = "plain";
  EXPECT_TRUE(model->isValidForUser(*record));

  // An empty list limits nothing. Otherwise one match is enough: "bert" fails but 7 matches.
  // Entries that are neither text nor number, such as true, leave nothing to compare and so limit
  // nothing either.
  EXPECT_TRUE(model->isValidForUsers({}));
  EXPECT_TRUE(model->isValidForUsers({Value("anna")}));
  EXPECT_TRUE(model->isValidForUsers({Value("bert"), Value(std::int64_t{7})}));
  EXPECT_TRUE(model->isValidForUsers({Value("7")}));
  EXPECT_FALSE(model->isValidForUsers({Value("bert"), Value(std::int64_t{8})}));
  EXPECT_TRUE(model->isValidForUsers({Value(true)}));  // nothing to compare

  // The account's name still counts while another user is impersonated.
  model->setImpersonateUser(userRecord(8, kCustomer, std::nullopt));
  EXPECT_TRUE(model->isValidForUsers({Value("anna")}));
  // The tag in the name follows the effective user: the same text was refused above, when user 7
  // was not impersonating anyone.
  record->name = "#user:8;";
  EXPECT_TRUE(model->isValidForUser(*record));
}

TEST_F(UserGroups, TheFilterMixinKeepsTheRecordsMeantForTheSignedInUserLazily) {
  start(userRecord(7, kCustomer, authId, std::vector<std::int64_t>{2}), 5);  // anna, a manager
  using G = ZQUserInfoModel::GroupRef;
  struct Row {
    const char* name;
    bool active;
    std::vector<G> groups;
    std::vector<Value> users;
  };
  const Row rows[] = {
      {"plain", true, {}, {}},
      {"#user:8;", true, {}, {}},                             // another user's record
      {"for shops", true, {G(Value("shop"))}, {}},            // a group anna is not in
      {"for bert", true, {G(Value("manager"))}, {Value("bert")}},
      {"old", false, {}, {Value("anna")}},
  };
  // Hides the fixture's member of the same name within this test.
  std::vector<std::shared_ptr<IDatabaseObject>> records;
  for (const auto& row : rows) {
    auto record = IDatabaseObject::forClass(EntityClass::TavrixFile);
    record->name = row.name;
    record->active = row.active;
    records.push_back(record);
  }
  // Finds a record's row by its position, so rows and records must keep the same order, and only
  // records from this list may be asked for.
  auto rowOf = [&](const std::shared_ptr<IDatabaseObject>& record) -> const Row& {
    return rows[std::find(records.begin(), records.end(), record) - records.begin()];
  };
  // Walks the view anew on each call, so the second use of forUser evaluates the filter again.
  auto names = [](auto&& view) {
    std::vector<std::string> out;
    for (const auto& record : view) out.push_back(record->name);
    return out;
  };

  auto active = ZQFilterMixin::filterInactive(records, [](const auto& record) { return record->active; });
  auto forGroups = ZQFilterMixin::filterIsValidForUserGroups(*model, records,
                                                             [&](const auto& record) { return rowOf(record).groups; });
  auto forUser = ZQFilterMixin::filterIsValidForUserId(*model, records,
                                                       [&](const auto& record) { return rowOf(record).users; });
  EXPECT_THAT(names(active), ElementsAre("plain", "#user:8;", "for shops", "for bert"));
  // The group filter looks at neither the name's tag nor the active flag, so the record for user 8
  // and the old one stay. Only the record for shops goes.
  EXPECT_THAT(names(forGroups), ElementsAre("plain", "#user:8;", "for bert", "old"));
  // This filter applies both the tag and the user list: the record for user 8 falls by its name,
  // the one for bert by its list. The old one names anna and stays, though inactive.
  EXPECT_THAT(names(forUser), ElementsAre("plain", "for shops", "old"));

  records[1]->name = "#user:7;";  // the views read the records as they are now
  EXPECT_THAT(names(forUser), ElementsAre("plain", "#user:7;", "for shops", "old"));
}

// ---- Record notifications ----

TEST_F(UserGroups, ANotifiedChangeOfTheUserRefetchesIt) {
  auto stored = records.seed("TavrixUser", json(*userRecord(70, kCustomer, authId, std::vector<std::int64_t>{4})));
  start(userRecord(70, kCustomer, authId, std::vector<std::int64_t>{4}), 5);
  auto before = model->signedInUser();

  stored["userGroupIds"] = fake::Json::array({4, 2});
  stored["version"] = 2;
  records.seed("TavrixUser", stored);
  events.clear();
  infoUsers.clear();
  push(TavrixEntityChanged::create(
      {.id = 70, .customerId = kCustomer, .version = 2, .parentId = std::nullopt, .className = "TavrixUser"}));
  // Waits for the event as well as the new record, because the event is delivered through the bus
  // and may come later.
  pump([&] { return model->signedInUser() != before && infoUsers.size() == 1; });
  settleCalls();
  // The event carries the model's own instance, not a copy.
  EXPECT_EQ(infoUsers.front(), model->signedInUser());
  EXPECT_EQ(model->signedInUser()->version, 2);
  // The fetched list is 4 and 2, so the manager group has been added to the shop group.
  EXPECT_TRUE(model->isManager());
  EXPECT_EQ(model->signedInCustomer()->id, kCustomer);

  // A notification about another user does nothing.
  const auto userCalls = calls("tavrixUserPersister", "findById");
  push(TavrixEntityChanged::create(
      {.id = 71, .customerId = kCustomer, .version = 2, .parentId = std::nullopt, .className = "TavrixUser"}));
  // Gives a mistaken fetch time to reach the service before the calls are counted.
  settleCalls();
  EXPECT_EQ(calls("tavrixUserPersister", "findById"), userCalls);
}

TEST_F(UserInfoModel, WriteOnceValues) {
  make();
  // make() has already set each of these, so a second set throws even with the same object.
  EXPECT_THROW(model->setCustomersStore(customers), std::logic_error);
  EXPECT_THROW(model->setUserGroupsStore(groups), std::logic_error);
  EXPECT_THROW(model->setMetadataDefinitionsStore(definitions), std::logic_error);
  EXPECT_THROW(model->setCustomerConfiguration(customerConfiguration), std::logic_error);
  // The last argument is the theme callback: the constructor refuses an empty one.
  EXPECT_THROW(ZQUserInfoModel(client, session, bus, config, nullptr), std::invalid_argument);
}

}  // namespace
}  // namespace tavrix::testing
