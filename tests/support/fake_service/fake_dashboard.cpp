/*
 * Answers the dashboard's calls from the record store, working out each result anew when it is
 * asked for. The constructor registers the handlers; the three campaign streams share one path, in
 * which the week folders are collected, each is turned into a result, and the stream is then
 * closed or kept. Weeks travel as copies of their folder records with two extra keys for root and
 * year, which the result builders rely on. The chat answers come from the logged-in names instead
 * of the store.
 */
#include "tests/support/fake_service/fake_dashboard.h"

#include <algorithm>

#include "tests/support/fake_service/fake_week_mailing.h"
#include "tests/support/fake_store/fake_record_store.h"

namespace tavrix::fake {

namespace {

std::int64_t dashId(const Json& record) { return record.value("id", Json(0)).get<std::int64_t>(); }

// A missing, null or non-integer parent gives 0, so 0 stands for "at the top of the tree" in the
// comparisons below.
std::int64_t dashParent(const Json& record) {
  const Json parent = record.value("parentId", Json(nullptr));
  return parent.is_number_integer() ? parent.get<std::int64_t>() : 0;
}

// Gives a metadata value as text: strings as they are, other values as their JSON text, so a
// stored true becomes "true" and 42 becomes "42". A row with a null value is passed over and a
// later row of the same key can still answer; with none the result is empty.
std::string dashRow(const Json& record, const std::string& key) {
  for (const auto& row : record.value("metadata", Json::array())) {
    if (row.value("key", "") != key) continue;
    const Json value = row.value("value", Json(nullptr));
    if (value.is_string()) return value.get<std::string>();
    if (!value.is_null()) return value.dump();
  }
  return "";
}

// Holds for the boolean true and the string "true" alike; a missing row or other text such as "1"
// counts as not set.
bool dashFlag(const Json& record, const std::string& key) { return dashRow(record, key) == "true"; }

bool dashActive(const Json& record) { return record.value("active", true); }

// What the managers' and the uploaders' results say of their week.
Json dashWeekInfo(const Json& week, std::int64_t dnaFolderId) {
  // Needs a week that came from weeks(): the keys "__root" and "__year" are not part of a stored
  // folder, and reading an absent key of a const Json is undefined.
  return Json{{"campaignRoot", week["__root"]},
              {"dnaFolderId", dnaFolderId},
              {"yearFolder", dashParent(week)},
              {"weekFolder", dashId(week)},
              {"year", week["__year"]},
              {"week", week.value("name", "")},
              {"weekPublished", dashFlag(week, "campaignWeekPublished")},
              {"weekApproved", dashFlag(week, "campaignWeekApproved")}};
}

}  // namespace

// The handlers capture this, so the dashboard has to live as long as the service can still call
// them.
FakeDashboard::FakeDashboard(FakeService& service, FakeRecordStore& records) : service_(service), records_(records) {
  serve("getDashboardManagerInfos", [this](const std::shared_ptr<ServerStream>& s) {
    const auto& a = s->arguments();
    for (const auto& week : weeks(a.value("customerId", 0), a.value("folderCampaignRoot", "Campagnes"))) {
      s->send("TavrixCampaignManagerInfoResult", managerInfo(week, a.value("dnaFolderId", 0)));
    }
  });
  serve("getDashboardUploaderInfos", [this](const std::shared_ptr<ServerStream>& s) {
    const auto& a = s->arguments();
    for (const auto& week : weeks(a.value("customerId", 0), a.value("folderCampaignRoot", "Campagnes"))) {
      s->send("TavrixCampaignUploaderInfoResult", uploaderInfo(week, a.value("dnaFolderId", 0)));
    }
  });
  serve("getDashboardUserOrderInfos", [this](const std::shared_ptr<ServerStream>& s) {
    const auto& a = s->arguments();
    for (const auto& week : weeks(a.value("customerId", 0), a.value("folderCampaignRoot", "Campagnes"))) {
      // Shop users get no result for an unpublished week, whereas the manager and uploader streams
      // report it too.
      if (!dashFlag(week, "campaignWeekPublished")) continue;
      const Json info = userOrderInfo(week, a.value("userId", 0));
      // Null means that the user or the linked shop was not found; the week is then left out and
      // the stream still ends normally.
      if (!info.is_null()) s->send("TavrixCampaignUserOrderInfoResult", info);
    }
  });
  service_.handle("tavrixChat", "getUserCount", [this](const CallRequest& r) -> Json {
    const auto it = loggedIn.find(r.intArgument("customerId"));
    return it == loggedIn.end() ? 0 : static_cast<std::int64_t>(it->second.size());
  });
  service_.handle("tavrixChat", "getUsers", [this](const CallRequest& r) -> Json {
    const std::int64_t customer = r.intArgument("customerId");
    Json users = Json::array();
    std::int64_t n = 0;
    if (const auto it = loggedIn.find(customer); it != loggedIn.end()) {
      for (const auto& name : it->second) {
        // The userId is the name's position in the list, counted from 1, not the id of a stored
        // user.
        users.push_back(Json{{"__className__", "TavrixChatUser"}, {"customerId", customer}, {"userId", ++n},
                             {"userName", name}});
      }
    }
    return Json{{"__className__", "TavrixChatUsers"}, {"users", users}};
  });
  service_.handle("tavrixUserPersister", "countByCustomerId", [this](const CallRequest& r) -> Json {
    const std::int64_t customer = r.intArgument("customerId");
    std::int64_t n = 0;
    // The comparison adds 1 or 0 per user; a user record without a customerId is compared as 0.
    for (const auto& user : records_.records("TavrixUser")) n += user.value("customerId", Json(0)) == customer;
    return n;
  });
}

void FakeDashboard::serve(const std::string& method, std::function<void(const std::shared_ptr<ServerStream>&)> results) {
  // The method and the results function are captured by value because the handler runs long after
  // serve has returned.
  service_.handleStream("tavrixCampaign", method, [this, method, results](const std::shared_ptr<ServerStream>& s) {
    ++streamsOpened[method];
    results(s);
    // Looked at after the results are sent, so a held stream has already delivered everything but
    // its end. Clearing the flag later does not end streams already held; releaseStreams does
    // that.
    if (holdStreams) {
      held_.push_back(s);
    } else {
      s->close();
    }
  });
}

void FakeDashboard::releaseStreams() {
  for (const auto& s : held_) {
    // A held stream may have ended in the meantime, so only those still open are closed.
    if (s->isOpen()) s->close();
  }
  held_.clear();
}

// Walks root, year and week by parent id, in store order. An inactive year hides all its weeks,
// and without a root of that name the list is empty.
std::vector<Json> FakeDashboard::weeks(std::int64_t customerId, const std::string& rootName) const {
  const auto folders = records_.records("TavrixFolder");
  std::int64_t root = 0;
  for (const auto& f : folders) {
    if (f.value("customerId", Json(0)) == customerId && dashParent(f) == 0 && f.value("name", "") == rootName) {
      root = dashId(f);
    }
  }
  std::vector<Json> out;
  if (root == 0) return out;
  for (const auto& year : folders) {
    if (dashParent(year) != root || !dashActive(year)) continue;
    for (const auto& week : folders) {
      if (dashParent(week) != dashId(year) || !dashActive(week)) continue;
      // The extra keys go on a copy, so they never reach the store's records.
      Json w = week;
      w["__root"] = root;
      w["__year"] = year.value("name", "");
      out.push_back(std::move(w));
    }
  }
  return out;
}

Json FakeDashboard::managerInfo(const Json& week, std::int64_t dnaFolderId) const {
  // As the week's mailing list counts them.
  const auto [closed, open, without] = weekOrderCounts(records_, dashId(week), dnaFolderId);
  Json info = dashWeekInfo(week, dnaFolderId);
  // "ordersOpen" carries the shops without an order folder, not the unclosed orders. With 2
  // closed, 1 not closed and 4 without, the result says approved 2, not approved 1, open 4 and
  // unchanged 3.
  info.update(Json{{"ordersApproved", closed},
                   {"ordersNotApproved", open},
                   {"ordersOpen", without},
                   {"ordersChanged", 0},
                   {"ordersUnchanged", closed + open},
                   {"baseAmounts", Json::object()},
                   {"orderedAmounts", Json::object()}});
  return info;
}

Json FakeDashboard::uploaderInfo(const Json& week, std::int64_t dnaFolderId) const {
  std::int64_t available = 0, missing = 0;
  for (const auto& item : records_.records("TavrixFile")) {
    if (dashParent(item) != dashId(week)) continue;
    (item.value("fileType", "").empty() ? missing : available) += 1;
  }
  Json info = dashWeekInfo(week, dnaFolderId);
  info.update(Json{{"filesAvailable", available}, {"filesUnavailable", missing}});
  return info;
}

// Follows the user's link to the shop record, then looks below the week for a folder bearing
// either of the shop's two names; if several match, the last one counts.
Json FakeDashboard::userOrderInfo(const Json& week, std::int64_t userId) const {
  const auto user = records_.find("TavrixUser", userId);
  if (!user) return nullptr;
  const std::string link = dashRow(*user, "userShopDnaLink");
  const auto shop = link.empty() ? std::nullopt : records_.find("TavrixFile", std::atoll(link.c_str()));
  if (!shop) return nullptr;
  const std::string shopName = dashRow(*shop, "filiaalnaam");
  std::optional<Json> order;
  for (const auto& f : records_.records("TavrixFolder")) {
    const std::string name = f.value("name", "");
    if (dashParent(f) == dashId(week) && (name == shopName || name == shop->value("name", ""))) order = f;
  }
  std::int64_t available = 0, ordered = 0;
  if (order) {
    for (const auto& item : records_.records("TavrixFile")) {
      if (dashParent(item) != dashId(*order)) continue;
      ++available;
      // Only an explicit "false" takes an item out of the order. Of 4 items, one "false" and one
      // without the row, 3 count as ordered.
      ordered += dashRow(item, "campaignItemOrder") != "false";
    }
  }
  Json info{{"name", shopName.empty() ? shop->value("name", "") : shopName},
            {"description", ""},
            {"year", week["__year"]},
            {"week", week.value("name", "")},
            {"available", available},
            {"ordered", ordered},
            {"distribution", Json::object()},
            {"weekApproved", dashFlag(week, "campaignWeekApproved")},
            {"orderClosed", order && dashFlag(*order, "campaignOrderClosed")},
            {"campaignRoot", week["__root"]},
            {"yearFolder", dashParent(week)},
            {"weekFolder", dashId(week)}};
  // Without an order folder the result is still sent, with zero counts and this key absent.
  if (order) info["orderFolder"] = dashId(*order);
  return info;
}

}  // namespace tavrix::fake
