// The customers application against the fake service: the drawer on and
// off the root scaffold, Add in Dutch, Duplicate without the e-mail
// domain, the lock check and the export over every customer's definitions.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "applications/admin/customers/zq_customers_app.h"
#include "core/models/record_stores/customers_store.h"
#include "core/models/user/zq_user_info_model.h"
#include "protocol/records/tavrix_customer.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "tests/applications/admin/admin_fixture.h"

namespace tavrix::testing {
namespace {

using ::testing::ElementsAre;

// Tests of the customers application. openCustomers seeds the service, signs in, caches the
// customers and starts the state; a test then selects records, runs a drawer command and reads the
// launched payloads, saved files or lock calls.
class CustomersAppTest : public AdminFixture {
 public:
  static constexpr std::int64_t kOther = 77, kThird = 78;

  // The signed-in customer (named as given) and two others; "Beta" carries
  // the signed-in customer's definition 905, one of the other customer's
  // (915), one that nobody has (999), and two ids of one name.
  ZQRecordAdminState& openCustomers(const std::string& customer = "TalvoMerisk") {
    // These belong to the signed-in customer. An Add uses the first four, while "colour" serves
    // the export.
    seedDefinitionNamed(901, "active", "BooleanInput");
    seedDefinitionNamed(902, "name");
    seedDefinitionNamed(903, "orderPrefix");
    seedDefinitionNamed(904, "orderNumber");
    seedDefinitionNamed(905, "colour");
    seedDefinition(915, kOther, "region", "TextInput");
    // The same name as definition 905 under another id and customer, so an export by name meets
    // "colour" twice.
    seedDefinition(916, kOther, "colour", "TextInput");
    auto beta = customerRecord(kOther, "Beta");
    beta->emailDomain = "beta.nl";
    beta->sortKey = "B";
    // A value unlike Beta's own id, 77, so the duplicate test can tell a kept copyOfId from one
    // pointing at the source.
    beta->copyOfId = 12;
    beta->metadataDefinitionIds = std::vector<std::int64_t>{905, 915, 999, 916};
    // 500 is the id that startAs gives to its first group, here "admin".
    beta->userGroupIds = std::vector<std::int64_t>{500};
    records.seed("TavrixCustomer", json(*beta));
    seedCustomer(kThird, "Gamma");
    startAs({"admin"}, customer);
    // Seeding fills the service only; each customer is fetched so that the store has it before the
    // application opens.
    for (const std::int64_t id : {kCustomer, kOther, kThird}) settle(customers->fetchById(Value(id)));
    return open(customersAppConfig(), customers);
  }
  std::vector<std::string> drawerIds() const {
    std::vector<std::string> ids;
    for (const auto* e : state->drawerEntries()) ids.push_back(e->id);
    return ids;
  }
  // at throws when fewer applications were launched, so a missing launch fails the test instead of
  // reading past the end.
  nlohmann::json payloadOf(std::size_t i) const { return nlohmann::json::parse(launched.at(i)->payload); }
  // The customer ids of the lock calls of this method, in order.
  std::vector<std::int64_t> lockCustomers(const std::string& method) const {
    std::vector<std::int64_t> out;
    for (const auto& c : service.calls()) {
      if (c.path.find("tavrixEntityLocks") == std::string::npos) continue;
      auto body = nlohmann::json::parse(c.body);
      if (body.value("method", "") == method) out.push_back(body["customerId"].get<std::int64_t>());
    }
    return out;
  }
};

TEST_F(CustomersAppTest, AddAndDuplicateShowOnTheRootScaffoldOnly) {
  auto& s = openCustomers();
  EXPECT_THAT(drawerIds(), ElementsAre("add"));
  s.ON_SelectionChanged({kOther});
  // Duplicate and metadata work on one record, so they show for a single selection and are gone
  // again with two.
  EXPECT_THAT(drawerIds(), ElementsAre("edit", "add", "duplicate", "metadata", "export"));
  s.ON_SelectionChanged({kOther, kThird});
  EXPECT_THAT(drawerIds(), ElementsAre("edit", "add", "export"));
}

TEST_F(CustomersAppTest, OffTheRootScaffoldCustomersAreEditedButNotAdded) {
  // The customer's name is the only difference from the test above, and it takes away both add and
  // duplicate.
  auto& s = openCustomers("Acme");
  EXPECT_TRUE(drawerIds().empty());
  s.ON_SelectionChanged({kOther});
  EXPECT_THAT(drawerIds(), ElementsAre("edit", "metadata", "export"));
}

TEST_F(CustomersAppTest, ADutchAddGivesKlantOfNoCustomerWithTheOrderRows) {
  auto& s = openCustomers();
  run(s.run("add", nl()));
  ASSERT_EQ(launched.size(), 1u);
  EXPECT_EQ(launched[0]->componentTag, "zq-customer-record-editor-slideout");
  const auto added = payloadOf(0);
  EXPECT_EQ(added["name"], "Klant");
  EXPECT_EQ(added["emailDomain"], "klant.nl");
  // Passes for an absent customerId as well as for 0: both mean no customer.
  EXPECT_EQ(added.value("customerId", 0), 0);
  // The number's definition, 904, comes before the prefix's, 903, so the order is not by id; the
  // metadata rows follow it. "colour", 905, is left out.
  EXPECT_EQ(added["metadataDefinitionIds"], nlohmann::json::parse("[901,902,904,903]"));
  std::vector<std::string> keys;
  for (const auto& row : added["metadata"]) keys.push_back(row["key"]);
  EXPECT_THAT(keys, ElementsAre("orderNumber", "orderPrefix"));
  // An Add opens the editor without taking a lock.
  EXPECT_EQ(calls("tavrixEntityLocks", "lock"), 0u);
}

// The editor refuses a domain another customer holds and may show no field
// for it: each Add offers a domain no cached customer holds.
TEST_F(CustomersAppTest, AnAddAfterAnAddOffersAFreeEmailDomain) {
  std::int64_t id = kThird;
  // With customer.nl and customer2.nl held, the next offer is customer3.nl. The spelling in
  // capitals must not disturb the numbering.
  for (const std::string held : {"customer.nl", "Customer.NL", "customer2.nl"}) {
    auto taken = customerRecord(++id, "Taken");
    taken->emailDomain = held;
    records.seed("TavrixCustomer", json(*taken));
  }
  auto& s = openCustomers();
  // Only cached customers are compared, so these have to be fetched; seeding them would not be
  // enough.
  for (const std::int64_t taken : {kThird + 1, kThird + 2, kThird + 3}) settle(customers->fetchById(Value(taken)));
  run(s.run("add", en()));
  ASSERT_EQ(launched.size(), 1u);
  EXPECT_EQ(payloadOf(0)["emailDomain"], "customer3.nl");
  run(s.run("add", nl()));
  // The Dutch name has its own domain, still free, so it gets no number although an Add came
  // before.
  EXPECT_EQ(payloadOf(1)["emailDomain"], "klant.nl");
}

TEST_F(CustomersAppTest, ADuplicateKeepsTheSourceButNotItsEmailDomain) {
  auto& s = openCustomers();
  s.ON_SelectionChanged({kOther});
  run(s.run("duplicate", en()));
  ASSERT_EQ(launched.size(), 1u);
  const auto copy = payloadOf(0);
  EXPECT_EQ(copy["name"], "Customer");
  // An id and version of 0 make the copy a new record instead of an edit of Beta.
  EXPECT_EQ(copy["id"], 0);
  EXPECT_EQ(copy["version"], 0);
  EXPECT_EQ(copy.value("emailDomain", ""), "");
  EXPECT_EQ(copy["sortKey"], "B");
  // This is Beta's own copyOfId carried over, not Beta's id.
  EXPECT_EQ(copy["copyOfId"], 12);
  EXPECT_EQ(locksHeld(), 0u);
}

// isLocked and lock name the effective customer, as the lock's return does.
TEST_F(CustomersAppTest, TheLockCheckAndTheLockNameOneCustomer) {
  auto& s = openCustomers();
  // The lock stands under the signed-in customer's id, not Gamma's. A check made under Gamma's own
  // id would miss it and open the editor.
  locks.lock(kCustomer, "TavrixCustomer", kThird, 4711);
  s.ON_SelectionChanged({kThird});
  run(s.ON_EditClick(en()));
  EXPECT_TRUE(launched.empty());
  EXPECT_THAT(errors, ElementsAre("Item is locked"));
  s.ON_SelectionChanged({kOther});
  run(s.ON_EditClick(en()));
  ASSERT_EQ(launched.size(), 1u);
  // Both edits ask whether the record is locked, but only the second goes on to lock it, hence two
  // checks and one lock.
  EXPECT_THAT(lockCustomers("isLocked"), ElementsAre(kCustomer, kCustomer));
  EXPECT_THAT(lockCustomers("lock"), ElementsAre(kCustomer));
  EXPECT_EQ(locks.locks().count({kCustomer, "TavrixCustomer", kOther}), 1u);
}

TEST_F(CustomersAppTest, TheExportNamesEveryCustomersDefinitionsOnceAndKeepsGroupIds) {
  auto& s = openCustomers();
  s.ON_SelectionChanged({kOther});
  run(s.run("export", en()));
  ASSERT_EQ(saved.size(), 1u);
  // The time in the name comes from the fixed timestamp of the fixture's services, so the whole
  // name can be compared.
  EXPECT_EQ(saved[0].first, "Customers_2024-03-05_14-07-09-123456.json");
  const auto document = nlohmann::json::parse(saved[0].second);
  ASSERT_EQ(document.size(), 1u);
  const auto& beta = document[0];
  EXPECT_EQ(beta["__className__"], "TavrixCustomer");
  EXPECT_EQ(beta["@class"], "TavrixCustomer");
  // Fields tied to the stored record are left out of the export, copyOfId among them, although a
  // duplicate keeps that one.
  for (const char* key : {"id", "version", "customerId", "createdAt", "updatedAt", "createdBy", "updatedBy", "copyOfId"}) {
    EXPECT_FALSE(beta.contains(key)) << key;
  }
  // Ids 905, 915, 999 and 916 become names: 905 gives "colour", 915 "region", 999 has no
  // definition and drops out, and 916 is "colour" again and is not repeated.
  EXPECT_EQ(beta["metadataDefinitionIds"], nlohmann::json::parse(R"(["colour","region"])"));
  // Unlike definitions, groups are not turned into names: the number stays.
  EXPECT_EQ(beta["userGroupIds"], nlohmann::json::parse("[500]"));
}

}  // namespace
}  // namespace tavrix::testing
