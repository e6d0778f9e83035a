// The role and group tests of the signed-in user model as views read them
// while they build: a customer of 2,000 user groups, a user in 200 of them.
// The tests read cached data only; recomputing the user's groups (after a
// change of user, impersonation or groups) walks the user's group ids once.

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "core/models/config/zq_configuration_model.h"
#include "core/models/config/zq_customer_configuration.h"
#include "core/models/record_stores/customer_scoped_stores.h"
#include "core/models/record_stores/customers_store.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/reactive/event_bus.h"
#include "protocol/client/client.h"
#include "protocol/records/tavrix_user.h"
#include "protocol/records/tavrix_user_group.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/fake_service/loop_runner.h"
#include "tests/support/fake_store/fake_record_store.h"

namespace tavrix {
namespace {

constexpr int kGroups = 2000;
constexpr int kUserGroups = 200;
// Without a session the stores work for customer 0.
constexpr std::int64_t kCustomer = 0;

// Members are built top down and destroyed bottom up. The service comes first because the records
// and the client are built from it.
struct Setup {
  fake::FakeService service;
  fake::FakeRecordStore records{service};
  Client client{service.address(), [](auto&&...) {}};
  EventBus bus;
  std::shared_ptr<ZQUserInfoModel> model;
  std::shared_ptr<CustomersStore> customers;
  std::shared_ptr<UserGroupsStore> groups;
  std::shared_ptr<MetadataDefinitionsStore> definitions;

  Setup() {
    service.setRecording(false);
    for (int i = 1; i <= kGroups; ++i) {
      auto group = IDatabaseObject::forClass<TavrixUserGroup>(EntityClass::TavrixUserGroup);
      group->id = i;
      group->customerId = kCustomer;
      // Only ids 7 and 8 get role names; id 9, for example, becomes group-9.
      group->name = i == 7 ? std::string("manager") : i == 8 ? std::string("admin") : "group-" + std::to_string(i);
      group->description = "Group " + std::to_string(i);
      group->active = i % 10 != 0;
      group->version = 1;
      records.seed("TavrixUserGroup", nlohmann::ordered_json::parse(group->toString()));
    }
    model = std::make_shared<ZQUserInfoModel>(client, nullptr, bus,
                                              std::make_shared<ZQConfigurationModel>(bus, ConfigurationArguments{}),
                                              [](ZQUserInfoModel&) {});
    // The stores take the model in their constructors and the model takes the stores through
    // setters, so the model has to exist first.
    customers = std::make_shared<CustomersStore>(client, bus, model);
    groups = std::make_shared<UserGroupsStore>(client, bus, model);
    definitions = std::make_shared<MetadataDefinitionsStore>(client, bus, model);
    model->setCustomersStore(customers);
    model->setUserGroupsStore(groups);
    model->setMetadataDefinitionsStore(definitions);
    model->setCustomerConfiguration(std::make_shared<ZQCustomerConfiguration>());
    // The groups are fetched before the user is set, so that they are already cached when the
    // user's group ids arrive.
    fake::awaitFuture(groups->fetch(), std::chrono::milliseconds(60000));

    auto user = IDatabaseObject::forClass<TavrixUser>(EntityClass::TavrixUser);
    user->id = 70;
    user->customerId = 3;
    user->active = true;
    std::vector<std::int64_t> ids;
    // The ids run down in steps of 9 from 2000 to 209 (2000 - 199 * 9). Those divisible by 10,
    // such as 2000 and 1910, belong to inactive groups: 20 of the 200.
    for (int i = 0; i < kUserGroups; ++i) ids.push_back(kGroups - i * 9);
    // 7 lies below that run, so it is no duplicate and brings the ids to 201. The user is thus in
    // the group named manager, but not in group 8, named admin.
    ids.push_back(7);
    user->userGroupIds = ids;
    fake::awaitFuture(model->set(user), std::chrono::milliseconds(60000));
  }
  ~Setup() {
    // What was fired is delivered before the bus goes.
    fake::runLoopUntil([] { return false; }, std::chrono::milliseconds(1));
    // The stores go before the model they were built with.
    groups->dispose();
    definitions->dispose();
    customers->dispose();
    model->dispose();
  }
};

void BM_RoleTest(benchmark::State& state) {
  Setup s;
  // Inactive groups count here too, since all 2,000 were seeded. After SkipWithError the loop runs
  // no iteration, so a partly filled cache yields an error and not a misleading time.
  if (s.groups->length() != static_cast<std::size_t>(kGroups)) state.SkipWithError("the groups did not load");
  for (auto _ : state) {
    benchmark::DoNotOptimize(s.model->isManager());
    benchmark::DoNotOptimize(s.model->isAdministrator());
  }
}
BENCHMARK(BM_RoleTest);

void BM_GroupTestOfThreeNames(benchmark::State& state) {
  Setup s;
  // Built once, outside the timed loop. The user is in neither group 1999 nor group 42: 1999 is
  // not on the steps of 9, and 42 lies below 209.
  const std::vector<ZQUserInfoModel::GroupRef> wanted = {Value("group-1999"), Value("42"), UserGroup::campaign};
  for (auto _ : state) benchmark::DoNotOptimize(s.model->isValidForUserGroups(wanted, false));
}
BENCHMARK(BM_GroupTestOfThreeNames);

void BM_RecomputeTheUsersGroups(benchmark::State& state) {
  Setup s;
  for (auto _ : state) {
    s.model->doUpdateUserGroups();
    benchmark::DoNotOptimize(s.model->prettyUserGroups().size());
  }
  // Read after the loop, so it reports the list left by the last recomputation.
  state.counters["groups"] = static_cast<double>(s.model->prettyUserGroups().size());
}
BENCHMARK(BM_RecomputeTheUsersGroups);

}  // namespace
}  // namespace tavrix
