#pragma once

// The users application's state: the record administration frame's, with
// the user-group filter (the groups offered, those chosen and how they
// combine: any, all, not), the ids the list last reported, the gates of
// the drawer's role-bound entries and the impersonation of a listed user.
//
//   auto state = std::make_shared<ZQUsersAppState>(usersAppConfig(), info, services);
//   state->ON_UserGroupsFilterChanged(groups);   // the groups with "__selected" set
//   state->ON_ImpersonateUser(7, texts);

#include <cstdint>
#include <memory>
#include <vector>

#include "appkit/record_admin/zq_record_admin_state.h"
#include "core/types/boolean_operation.h"

namespace tavrix {

class TavrixUser;
class TavrixUserGroup;

class ZQUsersAppState final : public ZQRecordAdminState {
 public:
  ZQUsersAppState(const ZQRecordAdminConfig& config, ZQApplicationInfoPtr applicationInfo,
                  ZQRecordAdminServices services, ZQCommandRunner& runner);

  // The frame's start; the filter's groups are the cached groups then. The
  // shops' (DNA) files are preloaded when the files store holds none (or
  // one, for an administrator or manager) and the DNA folder's files are
  // not cached yet; the list rebuilds when they are in.
  engine::async::Future<void> start() override;

  // ---- User-group filter ----
  const std::vector<std::shared_ptr<TavrixUserGroup>>& filterGroups() const { return filterGroups_; }
  BooleanOperation combination() const { return combination_; }
  void ON_UserGroupsFilterChanged(std::vector<std::shared_ptr<TavrixUserGroup>> groups);
  void ON_UserGroupsBooleanOperationFilterChanged(BooleanOperation operation);
  // Whether a user with these groups passes the chosen groups.
  static bool passes(const std::optional<std::vector<std::int64_t>>& userGroupIds,
                     const std::vector<std::int64_t>& chosen, BooleanOperation operation);

  // ---- Paging ----
  void ON_UsersPagingChanged(AdminIds unfiltered, AdminIds filtered);
  const AdminIds& unfilteredIds() const { return unfilteredIds_; }
  const AdminIds& filteredIds() const { return filteredIds_; }
  // The commands see the paged list's ids.
  void completeCommandContext(AdminCommandContext& context) const override;

  // ---- Gates ----
  bool shouldRenderDeleteUser() const;
  bool shouldRenderDeleteUsers() const;
  bool shouldRenderDelete() const { return shouldRenderDeleteUser() || shouldRenderDeleteUsers(); }
  bool shouldRenderSpreadsheetExport() const;
  bool shouldRenderImportExport() const { return shouldRenderSpreadsheetExport() || shouldRenderEdit(); }
  // The impersonation icon is offered at all.
  bool shouldRenderImpersonateUserIcon() const;
  // The signed-in user may take this user's place: its groups all lie
  // within the signed-in user's own (a root user may take any user's).
  bool mayImpersonate(const TavrixUser& user) const;
  bool mayImpersonate(std::int64_t userId) const;

  // ---- Impersonation ----
  // Makes the row the selection and switches to its user (or back to the
  // signed-in user for an id that is no record id).
  void ON_ImpersonateUser(std::optional<std::int64_t> id, const TavrixText& texts);

 private:
  engine::async::Future<void> preloadDnaFiles();
  void updateUserGroupsFilter();
  bool inGroups(std::initializer_list<const char*> names) const;

  std::vector<std::shared_ptr<TavrixUserGroup>> filterGroups_;
  BooleanOperation combination_ = BooleanOperation::any;
  AdminIds unfilteredIds_;
  AdminIds filteredIds_;
};

}  // namespace tavrix
