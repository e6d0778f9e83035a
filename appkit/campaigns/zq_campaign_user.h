#pragma once

// What the campaigns read of the signed-in user, as plain facts: the roles,
// the impersonation and the shop (DNA) link. The campaign model and the
// visibility rules take the facts from a function, so that they follow the
// user model without holding it; factsOf reads them from the user model and
// the files store, tests write them down.

#include <cstdint>
#include <string>

namespace tavrix {

class FilesStore;
class ZQUserInfoModel;

struct ZQCampaignUser {
  // Signed in and connected.
  bool signedIn = false;
  std::int64_t customerId = 0;
  bool root = false;
  // Members of the user groups "manager", "uploader", "campaign" and
  // "admin"; a root user is a member of every group.
  bool manager = false;
  bool uploader = false;
  bool campaign = false;
  bool administrator = false;
  // A root user, or a user whose shop link names an active shop record.
  bool validDnaUser = false;
  bool impersonatesCustomer = false;
  // A customer is impersonated without a user.
  bool impersonatesCustomerOnly = false;
  // A manager whose user record carries a shop link.
  bool managerForShops = false;
  // The record id of the user's shop link (0 when none).
  std::int64_t dnaLinkRecordId = 0;
  // The closing date of the user's shop, "--" when none.
  std::string dnaClosedDate = "--";

  static ZQCampaignUser factsOf(const ZQUserInfoModel& user, const FilesStore& files);
};

}  // namespace tavrix
