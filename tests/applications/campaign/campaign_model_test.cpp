// The campaign model's abroad-stores switch against the fake service: off
// without a week folder, without a field name or without a value; switching
// it on writes true on the folder the service holds and notifies once the
// service answered.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "applications/campaign/zq_campaign_model.h"
#include "core/models/config/zq_customer_configuration.h"
#include "engine/async/virtual_scheduler.h"
#include "protocol/client/client.h"
#include "protocol/records/tavrix_folder.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/fake_service/loop_runner.h"
#include "tests/support/fake_store/fake_record_store.h"

namespace tavrix {
namespace {

constexpr const char* kField = "campaignWeekAbroadToggle";

class CampaignModelTest : public ::testing::Test {
 protected:
  CampaignModelTest() {
    service.allowUnscriptedCalls();
    customerId = records.seedCustomer("Qo")["id"].get<std::int64_t>();
    configuration->set_metaCampaignWeekAbroadToggle(ZQCustomerConfiguration::constant<std::string>(kField));
  }
  ~CampaignModelTest() override {
    model->dispose();
    scheduler.flushMicrotasks();
  }

  // The week folder as the client reads it from the service.
  std::shared_ptr<TavrixFolder> fetchFolder(std::int64_t id) {
    return fake::settleWithMicrotasks(scheduler, client->tavrixFolderPersister.findById(customerId, id));
  }
  std::int64_t seedWeek(const std::string& name) { return records.seedFolder(customerId, name)["id"].get<std::int64_t>(); }

  engine::async::VirtualScheduler scheduler;
  engine::async::ScopedScheduler scoped{scheduler};
  fake::FakeService service;
  fake::FakeRecordStore records{service};
  std::shared_ptr<Client> client = std::make_shared<Client>(service.address(), nullptr);
  std::shared_ptr<ZQCustomerConfiguration> configuration = std::make_shared<ZQCustomerConfiguration>();
  std::shared_ptr<ZQCampaignModel> model = std::make_shared<ZQCampaignModel>(client, configuration);
  std::int64_t customerId = 0;
};

TEST_F(CampaignModelTest, WithoutAWeekFolderAbroadStoresMayNotOrderAndSwitchingWritesNothing) {
  int notified = 0;
  model->addListener([&] { ++notified; });
  EXPECT_FALSE(model->abroadStoresCanOrder());
  fake::settleWithMicrotasks(scheduler, model->setAbroadStoresCanOrder(true));
  EXPECT_FALSE(model->abroadStoresCanOrder());
  EXPECT_EQ(notified, 0);
}

TEST_F(CampaignModelTest, AWeekWithoutAValueIsOffAndSwitchingItOnStoresTrueOnTheFolder) {
  const std::int64_t week = seedWeek("2026-51");
  model->setWeekFolder(fetchFolder(week));
  EXPECT_FALSE(model->abroadStoresCanOrder());

  int notified = 0;
  model->addListener([&] { ++notified; });
  fake::settleWithMicrotasks(scheduler, model->setAbroadStoresCanOrder(true));
  EXPECT_TRUE(model->abroadStoresCanOrder());
  EXPECT_EQ(notified, 1);
  EXPECT_TRUE(fetchFolder(week)->getBoolean(kField));

  fake::settleWithMicrotasks(scheduler, model->setAbroadStoresCanOrder(false));
  EXPECT_FALSE(model->abroadStoresCanOrder());
  EXPECT_FALSE(fetchFolder(week)->getBoolean(kField, true));
}

TEST_F(CampaignModelTest, ACustomerWithoutTheFieldNeverShowsItOnNorWritesIt) {
  configuration->set_metaCampaignWeekAbroadToggle(ZQCustomerConfiguration::constant<std::string>(""));
  const std::int64_t week = seedWeek("2026-52");
  model->setWeekFolder(fetchFolder(week));
  fake::settleWithMicrotasks(scheduler, model->setAbroadStoresCanOrder(true));
  EXPECT_FALSE(model->abroadStoresCanOrder());
  EXPECT_FALSE(fetchFolder(week)->getBoolean(kField));
}

}  // namespace
}  // namespace tavrix
