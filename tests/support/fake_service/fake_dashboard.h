#pragma once

// What the service tells the dashboard ("tavrixCampaign" dashboard streams,
// "tavrixChat" counts, "tavrixUserPersister.countByCustomerId"): per campaign
// week of the customer's campaign tree (its root, then year and week
// folders) the managers' counts of the shops' order folders below the week
// (closed, not closed, shops without one), the uploaders' files of the week,
// and a shop user's own order (the order folder of the user's shop); one
// result per week in tree order, then the stream ends. The logged-in users
// are those the test or the development service names.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tests/support/fake_service/fake_service.h"

namespace tavrix::fake {

class FakeRecordStore;

class FakeDashboard {
 public:
  FakeDashboard(FakeService& service, FakeRecordStore& records);
  FakeDashboard(const FakeDashboard&) = delete;
  FakeDashboard& operator=(const FakeDashboard&) = delete;

  // The user names logged in per customer.
  std::map<std::int64_t, std::vector<std::string>> loggedIn;
  // Streams opened, by method.
  std::map<std::string, int> streamsOpened;
  // While set, the dashboard streams stay open after their results until
  // released (a refresh that takes its time).
  bool holdStreams = false;
  // Ends every held stream.
  void releaseStreams();

 private:
  std::vector<Json> weeks(std::int64_t customerId, const std::string& root) const;
  Json managerInfo(const Json& week, std::int64_t dnaFolderId) const;
  Json uploaderInfo(const Json& week, std::int64_t dnaFolderId) const;
  Json userOrderInfo(const Json& week, std::int64_t userId) const;
  void serve(const std::string& method, std::function<void(const std::shared_ptr<ServerStream>&)> results);

  FakeService& service_;
  FakeRecordStore& records_;
  std::vector<std::shared_ptr<ServerStream>> held_;
};

}  // namespace tavrix::fake
