/*
 * Signs users in on the fake service, runs the sign-in sequence and checks what the service
 * stored, what the user model took and what the bus carried. A test seeds its customers,
 * definitions and users, makes the account with signIn() and then calls run(), which builds a new
 * sequence over the fixture's shared stores. Seeding comes before the run, because the sequence
 * decides from what it finds whether a customer or a user record has to be created. Events,
 * counters and replaced handlers outlast a run, so tests that run several times compare with
 * values taken just before. The domain match is tested alone, without a service.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/values/value.h"
#include "protocol/records/i_database_object.h"
#include "protocol/records/tavrix_customer.h"
#include "tests/app/controller/session_parts_fixture.h"
#include "tests/core/reactive/reactive_test_support.h"

namespace tavrix::testing {
namespace {

// Gives the sequence real stores on the client that talks to the fake service, while accounts and
// user are the recording doubles of the base. The members are built in the order they stand here,
// so a store that takes another one must be declared after it.
class SignInSequenceTest : public SessionPartsFixture {
 public:
  std::shared_ptr<CustomersStore> customers = std::make_shared<CustomersStore>(*client, *bus, user);
  std::shared_ptr<MetadataDefinitionsStore> definitions =
      std::make_shared<MetadataDefinitionsStore>(*client, *bus, user);
  // Takes the definitions store by reference, so definitions has to be built before it and
  // disposed after it.
  std::shared_ptr<FoldersStore> folders = std::make_shared<FoldersStore>(
      *client, *bus, [](const std::string&, const std::string&) {}, user, *definitions);
  std::shared_ptr<ShopCartItemsStore> cartItems = std::make_shared<ShopCartItemsStore>(*client, *bus, user);
  // Built on cartItems in the same way, which fixes the order of these two.
  std::shared_ptr<ShopCartStore> cart = std::make_shared<ShopCartStore>(*client, *bus, user, *cartItems);
  std::shared_ptr<UserGroupsStore> groups = std::make_shared<UserGroupsStore>(*client, *bus, user);
  std::shared_ptr<FilesStore> files = std::make_shared<FilesStore>(*client, *bus, user);
  std::shared_ptr<ZQMaintenanceModel> maintenance = std::make_shared<ZQMaintenanceModel>(*bus);
  // One entry for each time the sequence asks for the desktop configuration, with the name it
  // passed; the load itself completes at once.
  std::vector<std::optional<std::string>> desktopLoads;

  // Disposes in the reverse order of construction, so a store goes before the one it was built on.
  // This body runs before the base is destroyed, so the client, the bus and the user are still
  // there for it.
  ~SignInSequenceTest() override {
    maintenance->dispose();
    files->dispose();
    groups->dispose();
    cart->dispose();
    cartItems->dispose();
    folders->dispose();
    definitions->dispose();
    customers->dispose();
  }

  // Makes a new sequence on each call, but over the same stores, user and maintenance model. What
  // a former run left in them, such as a raised maintenance flag, is therefore what the next run
  // starts with.
  std::shared_ptr<SignInSequence> sequence() {
    return std::make_shared<SignInSequence>(SignInSequenceParts{
        .client = client,
        .bus = bus,
        .accounts = accounts,
        .user = user,
        .customers = customers,
        .definitions = definitions,
        .folders = folders,
        .shopCart = cart,
        .userGroups = groups,
        .files = files,
        .maintenance = maintenance,
        .loadDesktopConfiguration =
            [this](std::optional<std::string> name) {
              desktopLoads.push_back(std::move(name));
              return engine::async::Future<void>::value();
            },
        .defaultCustomerEmailDomain = "talvo.example",
    });
  }
  // Runs one sequence to its end and lets the bus deliver.
  void run() {
    auto s = sequence();
    settle(s->run());
    // The future completing does not show that every call has come back; the tests look at events
    // and records only after the service has come to rest.
    roundTrips();
  }

  // Gives no id, so the store numbers the record and the caller gets that number back. The
  // customer's own customerId is 0, the same value the sequence writes for the default customer it
  // creates.
  std::int64_t seedCustomer(const std::string& name, const std::string& domain) {
    fake::Json customer = {{"name", name},           {"active", true},       {"version", 1},
                           {"createdAt", "2026-01-01T00:00:00.000Z"},       {"emailDomain", domain},
                           {"customerId", 0}};
    return records.seed("TavrixCustomer", customer)["id"].get<std::int64_t>();
  }
  // Definitions bring their own ids, counted up from here so that no two in a test collide.
  std::int64_t nextDefinitionId = 5001;
  // Goes through the record class and its text form instead of JSON written by hand, so the stored
  // definition has the fields the client's own records have.
  std::int64_t seedDefinition(std::int64_t customerId, const std::string& name) {
    auto definition = IDatabaseObject::forClass(EntityClass::TavrixMetadataDefinition);
    definition->id = nextDefinitionId++;
    definition->customerId = customerId;
    definition->name = name;
    definition->active = true;
    definition->version = 1;
    return records.seed("TavrixMetadataDefinition", fake::Json::parse(definition->toString()))["id"].get<std::int64_t>();
  }
  // The account's id goes into userInfo, which ties the record to the account: with it the
  // sequence finds this user instead of creating one.
  std::int64_t seedUser(std::int64_t customerId, std::int64_t authId, const std::string& name) {
    fake::Json record = {{"active", true},      {"createdAt", "2026-01-01T00:00:00.000Z"},
                         {"customerId", customerId}, {"name", name},
                         {"userInfo", authId},  {"version", 1}};
    return records.seed("TavrixUser", record)["id"].get<std::int64_t>();
  }
  // Reads the store anew on each call and returns copies, so a result taken before a run does not
  // show what the run changed.
  std::vector<fake::Json> users() const { return stored("TavrixUser"); }
  // The value of a metadata row of a stored record.
  static std::optional<std::string> row(const fake::Json& record, const std::string& key) {
    // A record without metadata, or with metadata that is no array, counts as having no such row,
    // just like an array in which the key is missing.
    if (!record.contains("metadata") || !record["metadata"].is_array()) return std::nullopt;
    for (const auto& r : record["metadata"]) {
      // The first row with the key wins. Text comes back without quotes, anything else as its JSON
      // text: a value 5 gives "5", and a row without a value gives "null", which differs from the
      // nullopt for no row.
      if (r.value("key", "") == key) {
        const auto& v = r.contains("value") ? r["value"] : fake::Json();
        return v.is_string() ? v.get<std::string>() : v.dump();
      }
    }
    return std::nullopt;
  }
};

// An absent domain and an empty one are different cases: nullopt matches no address here, while ""
// matches "anna@", whose part after the "@" is empty too.
TEST(SignInDomainMatch, ComparesTheWholePartFromTheFirstAtIgnoringCase) {
  struct Case {
    const char* email;
    std::optional<std::string> domain;
    bool matches;
  } cases[] = {
      {"anna@Shop.Example", "SHOP.EXAMPLE", true},
      {"anna@shop.example", "shop.example", true},
      {"anna@north.shop.example", "shop.example", false},  // a subdomain is another domain
      {"anna@shop.example", "north.shop.example", false},
      {"anna@b@shop.example", "shop.example", false},      // from the first "@"
      {"shop.example", "shop.example", false},             // no "@": the whole text
      {"anna@shop.example", std::nullopt, false},
      {"anna@", "", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SignInSequence::emailMatchesDomain(c.email, c.domain), c.matches)
        << c.email << " / " << c.domain.value_or("(none)");
  }
}

// With nothing seeded, the sequence has to create the customer first and then match the user to
// it: "Talvo.Example" from the address equals the given "talvo.example" when case is ignored.
TEST_F(SignInSequenceTest, AFirstSignInOnAnEmptyServiceCreatesTheDefaultCustomerAndTheUserRecord) {
  const auto account = signIn("Anna Berg", "anna@Talvo.Example");
  run();

  const auto customerRecords = stored("TavrixCustomer");
  ASSERT_EQ(customerRecords.size(), 1u);
  EXPECT_EQ(customerRecords[0]["name"], "TalvoMerisk");
  EXPECT_EQ(customerRecords[0]["emailDomain"], "talvo.example");
  EXPECT_EQ(customerRecords[0]["active"], true);
  EXPECT_EQ(customerRecords[0]["customerId"], 0);

  ASSERT_EQ(users().size(), 1u);
  // A copy, because users() returns a temporary vector that is gone after this statement.
  const auto record = users()[0];
  EXPECT_EQ(record["customerId"], customerRecords[0]["id"]) << "the domain matches in any case";
  EXPECT_EQ(record["userInfo"], account.authId);
  EXPECT_EQ(record["name"], "Anna Berg");
  // The address is kept as it was typed; ignoring case is for the match only.
  EXPECT_EQ(row(record, "email"), "anna@Talvo.Example");
  EXPECT_EQ(record["active"], true);

  ASSERT_TRUE(user->record);
  EXPECT_EQ(user->record->name, "Anna Berg");
  // The user first, then the sign-in; the maintenance question comes after.
  auto userInfo = std::find(events.begin(), events.end(), "UserInfoEvent");
  auto signedIn = std::find(events.begin(), events.end(), "SignedInEvent");
  // Both must be found before their places are compared: if SignedInEvent were missing, its
  // iterator would be the end, and the comparison below would hold all the same.
  ASSERT_NE(userInfo, events.end());
  ASSERT_NE(signedIn, events.end());
  EXPECT_LT(userInfo, signedIn);
  EXPECT_EQ(count("SignedInEvent"), 1u);
  EXPECT_EQ(desktopLoads.size(), 1u);
  EXPECT_EQ(count("LostConnectionEvent"), 0u);
}

TEST_F(SignInSequenceTest, WithoutAGivenDomainTheDefaultCustomersDomainIsReadFromTheSettings) {
  // This address fits the domain that the loader below returns, apart from its case.
  signIn("Ida", "ida@from.settings");
  int reads = 0;
  // Built by hand because sequence() always gives a domain. Here it is empty, which makes the
  // sequence ask loadDefaultCustomerEmailDomain instead.
  auto parts = SignInSequenceParts{
      .client = client,
      .bus = bus,
      .accounts = accounts,
      .user = user,
      .customers = customers,
      .definitions = definitions,
      .folders = folders,
      .shopCart = cart,
      .userGroups = groups,
      .files = files,
      .maintenance = maintenance,
      .loadDesktopConfiguration = [](std::optional<std::string>) { return engine::async::Future<void>::value(); },
      .defaultCustomerEmailDomain = "",
      .loadDefaultCustomerEmailDomain =
          [&reads] {
            ++reads;
            return engine::async::Future<std::string>::value("FROM.settings");
          },
  };
  settle(std::make_shared<SignInSequence>(parts)->run());
  const auto customerRecords = stored("TavrixCustomer");
  ASSERT_EQ(customerRecords.size(), 1u);
  // Stored in the spelling the settings gave, not in lower case.
  EXPECT_EQ(customerRecords[0]["emailDomain"], "FROM.settings");
  // One question to the settings serves both the new customer and the match of the user.
  EXPECT_EQ(reads, 1);
  ASSERT_EQ(stored("TavrixUser").size(), 1u);
  EXPECT_EQ(stored("TavrixUser")[0]["customerId"], customerRecords[0]["id"]);
}

TEST_F(SignInSequenceTest, ANewUserGetsTheMatchingCustomerAndTheDefinitionsThatExist) {
  seedCustomer("Other", "other.example");
  const auto shop = seedCustomer("Shop", "SHOP.EXAMPLE");
  const auto emailDefinition = seedDefinition(shop, "email");
  // Has to stay out of the new user's metadataDefinitionIds, which list only definitions of the
  // matched customer.
  seedDefinition(shop + 1000, "name");  // another customer's
  signIn("Bo", "bo@shop.example");
  run();

  ASSERT_EQ(users().size(), 1u);
  EXPECT_EQ(users()[0]["customerId"], shop);
  EXPECT_EQ(users()[0]["metadataDefinitionIds"], fake::Json::array({emailDefinition}));
  EXPECT_EQ(records.count("TavrixCustomer"), 2u) << "no default customer while one exists";
}

TEST_F(SignInSequenceTest, ANewUserWithoutAMatchingCustomerGetsCustomerZero) {
  seedCustomer("Shop", "shop.example");
  // "north.shop.example" is not "shop.example", so no customer matches; the user record is created
  // all the same, with customerId 0.
  signIn("Cas", "cas@north.shop.example");
  run();
  ASSERT_EQ(users().size(), 1u);
  EXPECT_EQ(users()[0]["customerId"], 0);
}

TEST_F(SignInSequenceTest, AnExistingUserIsTakenAsStored) {
  const auto shop = seedCustomer("Shop", "shop.example");
  const auto account = signIn("Dee", "dee@shop.example");
  const auto id = seedUser(shop, account.authId, "Dee");
  run();
  EXPECT_EQ(users().size(), 1u);
  ASSERT_TRUE(user->record);
  EXPECT_EQ(user->record->id, id);
  EXPECT_EQ(count("UserInfoEvent"), 1u);
  EXPECT_EQ(count("SignedInEvent"), 1u);
  // No run mode is set in this test, and no development data is asked for.
  EXPECT_TRUE(publicApi.developmentDataRequests().empty()) << "production";
}

// A look-up that fails is not the answer "there is no such user". Creating a record on a failure
// could give an existing user a second one, so the step ends without a record and without setting
// the user, for a service exception as for a failed transport.
TEST_F(SignInSequenceTest, AFailedLookUpOfTheUserCreatesNoSecondRecord) {
  struct Case {
    const char* name;
    std::function<fake::Json(const fake::CallRequest&)> answer;
  } cases[] = {
      {"service exception", [](const fake::CallRequest&) -> fake::Json { throw fake::ServiceFailure::exception(3); }},
      {"transport", [](const fake::CallRequest&) -> fake::Json { throw fake::ServiceFailure{502, "Bad gateway"}; }},
  };
  seedCustomer("Shop", "shop.example");
  signIn("Eve", "eve@shop.example");
  for (const auto& c : cases) {
    service.handle("tavrixUserPersister", "findByAuthId", c.answer);
    // Events add up over the cases, so the sign-in is counted as a difference; UserInfoEvent and
    // sets must stay at zero throughout.
    const auto before = count("SignedInEvent");
    run();
    EXPECT_TRUE(users().empty()) << c.name;
    EXPECT_EQ(user->sets, 0) << c.name;
    EXPECT_EQ(count("SignedInEvent"), before + 1) << c.name << ": the sign-in still completes";
    EXPECT_EQ(count("UserInfoEvent"), 0u) << c.name;
  }
}

// The customers and the user record are asked for while the question whether
// the service holds a customer is still unanswered; a failure of either ends
// the user record's step as it did when they were asked one after the other.
TEST_F(SignInSequenceTest, TheUserRecordsQuestionsGoOutWithTheCustomerCheckAndEachFailureEndsOnlyThatStep) {
  struct Case {
    const char* name;
    std::string failing;  // the method that fails, or none
    bool taken;
  } cases[] = {
      {"all answer", "", true},
      {"the record cannot be looked up", "findByAuthId", false},
      {"the customers cannot be read", "find", false},  // last: the stream's own handler is not put back
  };
  const auto shop = seedCustomer("Shop", "shop.example");
  const auto account = signIn("Ivo", "ivo@shop.example");
  const auto id = seedUser(shop, account.authId, "Ivo");
  // The handlers in place are kept, both to give the held question its true answer later and to
  // put them back after each case.
  const auto checkCustomers = service.handler("tavrixPublicApi", "isEmpty");
  const auto lookUp = service.handler("tavrixUserPersister", "findByAuthId");
  // The customers are asked for over a stream and the user record by a call, so the two are
  // counted in different lists of the service.
  const auto customersAsked = [this] {
    return std::count_if(service.streamMessages().begin(), service.streamMessages().end(), [](const std::string& m) {
      return m.find("tavrixCustomerPersister") != std::string::npos && m.find("\"find\"") != std::string::npos;
    });
  };
  const auto lookUps = [this] {
    return std::count_if(service.calls().begin(), service.calls().end(), [](const fake::RecordedCall& c) {
      return c.body.find("\"findByAuthId\"") != std::string::npos;
    });
  };
  for (const auto& c : cases) {
    std::optional<fake::Reply> held;
    std::optional<fake::CallRequest> heldRequest;
    // Keeps the request and its reply instead of answering, so the customer check stays open until
    // the test releases it. The handler refers to variables of this round and is replaced at the
    // end of the round, before they go.
    service.handleAsync("tavrixPublicApi", "isEmpty", [&](const fake::CallRequest& request, fake::Reply reply) {
      heldRequest = request;
      held = reply;
    });
    if (c.failing == "findByAuthId") {
      service.handle("tavrixUserPersister", "findByAuthId",
                     [](const fake::CallRequest&) -> fake::Json { throw fake::ServiceFailure::exception(3); });
    } else if (c.failing == "find") {
      service.handleStream("tavrixCustomerPersister", "find", [](const std::shared_ptr<fake::ServerStream>&) {
        throw fake::ServiceFailure::exception(3);
      });
    }
    // Clears what the former case left, so that a record found afterwards was set by this run.
    user->record.reset();
    const auto sets = user->sets;
    const auto signedIn = count("SignedInEvent");
    const auto infos = count("UserInfoEvent");
    const auto customersBefore = customersAsked();
    const auto lookUpsBefore = lookUps();

    auto s = sequence();
    auto running = s->run();
    // Holds only if both questions reach the service while the check is unanswered. Were they
    // asked after it, the condition would never come true and pump() would fail.
    pump([&] { return held && customersAsked() > customersBefore && lookUps() > lookUpsBefore; });
    EXPECT_FALSE(running.isCompleted()) << c.name;
    held->result(checkCustomers(*heldRequest));
    settle(running);
    roundTrips();

    EXPECT_EQ(users().size(), 1u) << c.name << ": no record is created for a question without an answer";
    EXPECT_EQ(records.count("TavrixCustomer"), 1u) << c.name;
    EXPECT_EQ(user->sets - sets, c.taken ? 1 : 0) << c.name;
    if (c.taken) {
      ASSERT_TRUE(user->record) << c.name;
      EXPECT_EQ(user->record->id, id) << c.name;
    }
    EXPECT_EQ(count("UserInfoEvent") - infos, c.taken ? 1u : 0u) << c.name;
    EXPECT_EQ(count("SignedInEvent") - signedIn, 1u) << c.name << ": the sign-in still completes";
    EXPECT_EQ(count("LostConnectionEvent"), 0u) << c.name;
    service.handle("tavrixPublicApi", "isEmpty", checkCustomers);
    service.handle("tavrixUserPersister", "findByAuthId", lookUp);
  }
}

TEST_F(SignInSequenceTest, DevelopmentDataNeedsAnExplicitDevelopmentRunModeAndTheUsersOwnRootCustomer) {
  struct Case {
    const char* name;
    std::optional<std::string> runMode;  // none: the question fails
    bool created;
  } cases[] = {
      {"development", "development", true},
      {"staging", "eu-staging", true},
      {"production", "production", false},
      {"an unknown mode", "test", false},
      {"no answer", std::nullopt, false},
  };
  const auto root = seedCustomer("TalvoMerisk", "talvo.example");
  const auto account = signIn("Root", "root@talvo.example");
  seedUser(root, account.authId, "Root");
  // The model knows no record yet (the first sign-in of this run): the
  // checks must look at the record of this sign-in.
  user->rootCustomerId = root;
  for (const auto& c : cases) {
    // Without a record the user double has no customer and isRootUser() is false, so each case
    // starts as a first sign-in does.
    user->record.reset();
    if (c.runMode) {
      publicApi.setRunMode(*c.runMode);
      // The mode is captured by value, since the service keeps the handler beyond this round.
      service.handle("tavrixApplication", "runMode", [mode = *c.runMode](const fake::CallRequest&) -> fake::Json { return mode; });
    } else {
      service.handle("tavrixApplication", "runMode",
                     [](const fake::CallRequest&) -> fake::Json { throw fake::ServiceFailure{503, "Unavailable"}; });
    }
    const auto before = publicApi.developmentDataRequests().size();
    run();
    EXPECT_EQ(publicApi.developmentDataRequests().size() - before, c.created ? 1u : 0u) << c.name;
    if (c.created) {
      // The request names the root customer, which is also the customer of the signed-in user.
      EXPECT_EQ(publicApi.developmentDataRequests().back(), root) << c.name;
    }
  }
}

TEST_F(SignInSequenceTest, TheMaintenanceFlagIsRaisedAgainAtEverySignInWhileTheServiceIsInMaintenance) {
  const auto shop = seedCustomer("Shop", "shop.example");
  const auto account = signIn("Fay", "fay@shop.example");
  seedUser(shop, account.authId, "Fay");
  int raised = 0;
  // Counts only notices that find the flag up, so lowering it in the third run leaves the count at
  // 2.
  maintenance->addListener([&] {
    if (maintenance->maintenance()) ++raised;
  });
  publicApi.setMaintenance(true);
  run();
  EXPECT_EQ(raised, 1);
  // The flag is still up from the last sign-in: it is cleared silently
  // first, so the warning comes again.
  run();
  EXPECT_EQ(raised, 2);
  EXPECT_TRUE(maintenance->maintenance());
  publicApi.setMaintenance(false);
  run();
  EXPECT_EQ(raised, 2);
  EXPECT_FALSE(maintenance->maintenance());
}

TEST_F(SignInSequenceTest, AFailedMaintenanceQuestionEndsTheSessionThroughLostConnection) {
  LogCapture logs;
  const auto shop = seedCustomer("Shop", "shop.example");
  const auto account = signIn("Gus", "gus@shop.example");
  seedUser(shop, account.authId, "Gus");
  service.handle("tavrixPublicApi", "getMaintenanceMode",
                 [](const fake::CallRequest&) -> fake::Json { throw fake::ServiceFailure{500, "boom"}; });
  run();
  // The maintenance question comes after the sign-in is announced, so its failure does not take
  // SignedInEvent back; LostConnectionEvent follows it. No lifecycle listens in this fixture, so
  // the event is only recorded.
  EXPECT_EQ(count("SignedInEvent"), 1u);
  EXPECT_EQ(count("LostConnectionEvent"), 1u);
  EXPECT_TRUE(logs.contains("SessionControllerState", engine::log::Level::SEVERE, "Error during session initialization"));
}

TEST_F(SignInSequenceTest, ASignOutMeanwhileStopsTheSequenceAtItsNextStep) {
  signIn("Hal", "hal@shop.example");
  auto s = sequence();
  auto running = s->run();
  // Nothing has pumped the loop since run() was called, so no answer has come in yet. The account
  // is cleared directly, without an announcement, and the sequence has to notice by asking the
  // accounts itself.
  accounts->current.reset();
  // A stopped sequence still completes its future; otherwise this would wait in vain.
  settle(running);
  roundTrips();
  EXPECT_EQ(count("SignedInEvent"), 0u);
  EXPECT_TRUE(users().empty());
}

}  // namespace
}  // namespace tavrix::testing
