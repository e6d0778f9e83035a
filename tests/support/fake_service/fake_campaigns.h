#pragma once

// What the service does for the campaign week workflow ("tavrixCampaign"):
// a shop's user-order folder is made (or found) below the week with a copy
// of every week item; createAllUserOrderFolders answers at once and then
// makes the folder of every shop of the DNA folder, reporting each step as a
// TavrixCampaignCreateAllUserOrderFoldersTalkback on the endpoint's
// notifications for the caller's address, the last one ready; the mails are
// recorded, never sent; the deadline job is kept per week; the archive
// look-ups find the week's "production" and "manager-reports" files of its
// data folder; the export to the web shop is recorded. A stored week's
// approval locks it (its flag campaignApprovedLock, whose definition is of the
// locking kind), and its disapproval unlocks it.
//
// seedDemoCampaigns puts a campaign tree into the store: "Campagnes/<year>/
// Week NN" in every state (open, published, approved, archived), each with
// its data folder and items, and the shops' order folders of the published
// week.

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/support/fake_service/fake_service.h"
#include "tests/support/fake_service/fake_talkback_queue.h"

namespace tavrix::fake {

class FakeRecordStore;
class FakeStorage;

class FakeCampaigns {
 public:
  FakeCampaigns(FakeService& service, FakeRecordStore& records);
  ~FakeCampaigns();
  FakeCampaigns(const FakeCampaigns&) = delete;
  FakeCampaigns& operator=(const FakeCampaigns&) = delete;

  struct Call {
    std::string method;
    Json arguments;
  };
  // Every call of the endpoint, in order.
  std::vector<Call> calls;
  // The methods called, in order.
  std::vector<std::string> methods() const;
  // The arguments of the last call of the method (null when none).
  Json last(const std::string& method) const;

  // Shops (DNA record ids) that are not open in any week.
  std::set<std::int64_t> closedShops;
  // The validity question fails.
  bool failValidity = false;
  // Milliseconds between the talkbacks of createAllUserOrderFolders (0:
  // all at once); its talkbacks stop before the ready one when set.
  unsigned talkbackStepMillis = 0;
  bool withholdReady = false;
  // The deadline jobs by week id.
  std::set<std::int64_t> deadlineJobs;

  // The flag of the customer's definition that locks an approved week.
  static constexpr const char* kApprovalLock = "campaignApprovedLock";

 private:
  Json userOrderFolder(std::int64_t customerId, std::int64_t weekId, const std::string& name);
  // Sets the week's lock flag to its approved flag, with the lock's
  // definition, when the customer has that definition.
  void lockByApproval(Json& folder) const;
  void sendTalkbacks(std::string address, std::vector<Json> steps);

  FakeService& service_;
  FakeRecordStore& records_;
  FakeTalkbackQueue talkbacks_{service_, "tavrixCampaign"};
};

struct DemoCampaigns {
  std::int64_t rootId = 0;
  std::int64_t yearId = 0;
  // Week folders by state: "open", "published", "approved", "archived".
  std::map<std::string, std::int64_t> weeks;
};
// The local calendar year of now.
int currentYear();
DemoCampaigns seedDemoCampaigns(FakeRecordStore& records, std::int64_t customerId, int year);
// The campaigns' help: "Help/Campagnes" (the root "Help" made when missing)
// with the document "Handleiding campagnes.md" and its stored text.
void seedDemoCampaignHelp(FakeRecordStore& records, FakeStorage& storage, std::int64_t customerId);

}  // namespace tavrix::fake
