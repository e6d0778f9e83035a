#pragma once

// What the service tells a campaign week's manager and shop users beyond
// the dashboard's status: the week's details (the standard amount of each
// kind against those the shops ordered, in two steps of progress), the shops
// of the week with their order state for the mailing, the ad-hoc mail
// template, its variables and the mails sent, the shop user's packing slip
// and the download of a stored production report.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/fake_service/fake_service.h"

namespace tavrix::fake {

class FakeRecordStore;

// The shops of a DNA folder (its records that carry a shop name; label
// documents beside them do not), each with its order of the week: the
// mailing list, the week's details and the dashboard's card count them
// alike.
struct WeekShop {
  Json item;  // as the mailing list sends it, without its order state
  std::string recordName;
  std::optional<Json> order;
  bool orderClosed() const;
};
std::vector<WeekShop> weekShops(const FakeRecordStore& records, std::int64_t weekId, std::int64_t dnaFolderId);
// Of those shops: orders closed, orders open, shops without an order.
struct WeekOrderCounts {
  std::int64_t closed = 0, open = 0, without = 0;
};
WeekOrderCounts weekOrderCounts(const FakeRecordStore& records, std::int64_t weekId, std::int64_t dnaFolderId);

class FakeWeekMailing {
 public:
  FakeWeekMailing(FakeService& service, FakeRecordStore& records);
  FakeWeekMailing(const FakeWeekMailing&) = delete;
  FakeWeekMailing& operator=(const FakeWeekMailing&) = delete;

  // The week details' amounts per kind, the same for every week.
  std::map<std::string, std::int64_t> baseAmounts{{"Affiche A1", 2}, {"Flyer", 1}, {"Raamsticker", 1}};
  std::map<std::string, std::int64_t> orderedAmounts{{"Affiche A1", 3}, {"Flyer", 0}, {"Raamsticker", 1}};
  // The file id "Email/campaign_adhoc" finds.
  std::optional<std::int64_t> templateId = 9001;
  std::vector<std::string> mailVariables{"filiaalnaam", "week", "deadline"};
  // The mails that reached the service, in order, one JSON object each.
  std::vector<Json> mails;
  // The calls of the mailing, by method.
  std::map<std::string, int> calls;
  bool failPackingSlip = false;
  bool emptyPackingSlip = false;
  // While set, the details stream stays open after its first step.
  bool holdDetails = false;
  // While set, the details stream fails after its first step.
  bool failDetails = false;
  void releaseDetails();

 private:
  Json weekDetails(std::int64_t weekId, std::int64_t dnaFolderId, bool processed) const;

  FakeService& service_;
  FakeRecordStore& records_;
  std::vector<std::pair<std::shared_ptr<ServerStream>, Json>> held_;
};

// A stored production report archive in the data folder of every approved
// campaign week of the customer ("manager-reports <week>.zip").
void seedWeekReportArchives(FakeRecordStore& records, std::int64_t customerId);

}  // namespace tavrix::fake
