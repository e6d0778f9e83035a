#pragma once

// What the service does when a shop's order is copied to the user's other
// shops and when a week's production fields are copied to the shops'
// orders ("tavrixCampaign"):
//
// - syncItemsToUserOrderFolder copies "campaignItemOrder" and
//   "campaignItemOrderAmount" of each listed item to the file of the same
//   name in the target shop's order folder of the week;
// - syncProductionTypeFromWeekFilesToUserOrderFiles copies the fields that
//   the production-type definition's "fields" setting names from each week
//   item to the files of the same name in every order folder of the week,
//   storing nothing on a dry run.
//
// Both answer at once and report through TavrixWarmupFileCacheTalkback and
// TavrixGenericProgressTalkback messages for the caller's address, the last
// one ready with its report.
//
// seedDemoShopUser links the demo customer's shop user "Winkel Utrecht" to
// four shops (its own first) and gives it a sign-in; seedDemoProductionType
// puts the production-type definition and its fields on the week items;
// seedDemoCampaignFilters the list's filter and reviewer fields.

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/fake_service/fake_service.h"
#include "tests/support/fake_service/fake_talkback_queue.h"

namespace tavrix::fake {

class FakeRecordStore;
class FakeStorage;

class FakeCampaignCopy {
 public:
  FakeCampaignCopy(FakeService& service, FakeRecordStore& records);
  ~FakeCampaignCopy();
  FakeCampaignCopy(const FakeCampaignCopy&) = delete;
  FakeCampaignCopy& operator=(const FakeCampaignCopy&) = delete;

  struct Call {
    std::string method;
    Json arguments;
  };
  std::vector<Call> calls;
  std::vector<Json> arguments(const std::string& method) const;

  // Milliseconds between talkbacks (0: all at once).
  unsigned talkbackStepMillis = 0;
  // The calls fail with a service exception.
  bool failCalls = false;
  // The ready talkback is not sent.
  bool withholdReady = false;

 private:
  void sendTalkbacks(std::vector<Json> steps);

  FakeService& service_;
  FakeRecordStore& records_;
  FakeTalkbackQueue talkbacks_{service_, "tavrixCampaign"};
};

struct DemoShopUser {
  std::int64_t userId = 0;
  std::string email;
  // The active shop first, then the other linked shops.
  std::vector<std::int64_t> shops;
};
DemoShopUser seedDemoShopUser(FakeService& service, FakeRecordStore& records, std::int64_t customerId,
                              const std::string& password);
// The production-type definition ("campaignItemProductionType", and as
// the chain editions name it "campaignProductionType", listing
// "campaignItemMediaSize" and "campaignItemMaterial") and both fields on
// the items of every week.
void seedDemoProductionType(FakeRecordStore& records, std::int64_t customerId);
// The list's filter fields of the chain editions ("sortCampaign",
// "sortItem", "campaignSortItemsOrdered") and the reviewers (two needed)
// with their values on the items of every week and shop order.
void seedDemoCampaignFilters(FakeRecordStore& records, std::int64_t customerId);
// A customer of shops with the demo content, campaign weeks, users and the
// fields above, and its shop user (the maker's own customer makes every
// user a root user, so the shop user belongs to a customer of its own).
DemoShopUser seedDemoShopCustomer(FakeService& service, FakeRecordStore& records, FakeStorage& storage,
                                  const std::string& name, const std::string& password, int year);

}  // namespace tavrix::fake
