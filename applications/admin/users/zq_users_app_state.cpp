#include "applications/admin/users/zq_users_app_state.h"

#include <algorithm>

#include "appkit/record_admin/zq_admin_texts.h"
#include "appkit/slideouts/zq_slideout_records.h"
#include "core/models/config/zq_customer_configuration.h"
#include "core/models/record_stores/customer_scoped_stores.h"
#include "core/models/record_stores/files_store.h"
#include "core/models/record_stores/folders_store.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/reactive/event_bus.h"
#include "core/tracing/zq_tracer_mixin.h"
#include "core/types/alert_event.h"
#include "core/values/record_ids.h"
#include "protocol/records/tavrix_folder.h"
#include "protocol/records/tavrix_user.h"
#include "protocol/records/tavrix_user_group.h"
#include "ui/components/users/zq_user_groups_selector.h"

namespace tavrix {

using engine::async::Future;

ZQUsersAppState::ZQUsersAppState(const ZQRecordAdminConfig& config, ZQApplicationInfoPtr applicationInfo,
                                 ZQRecordAdminServices services, ZQCommandRunner& runner)
    : ZQRecordAdminState(config, std::move(applicationInfo), std::move(services), runner) {}

Future<void> ZQUsersAppState::start() {
  // The groups offered are copies: marking one never touches the cache.
  filterGroups_.clear();
  if (services_.userGroups) {
    for (const auto& group : services_.userGroups->findAll()) {
      filterGroups_.push_back(std::static_pointer_cast<TavrixUserGroup>(ZQSlideoutRecords::copyOf(*group)));
    }
  }
  auto starting = ZQRecordAdminState::start();
  preloadDnaFiles().catchError([this](std::exception_ptr) { log_.warning("The shops' files were not preloaded"); });
  return starting;
}

Future<void> ZQUsersAppState::preloadDnaFiles() {
  const auto& s = services_;
  if (!s.files || !s.folders) co_return;
  const std::size_t cached = s.files->length();
  const bool adminOrManager = s.user && (s.user->isAdministrator() || s.user->isManager());
  if (cached > 1 || (cached == 1 && !adminOrManager)) co_return;
  auto folders = s.folders->fetchIfEmpty();
  co_await guard_.bind(folders);
  const std::string name = s.customerConfiguration ? s.customerConfiguration->folderDna() : std::string("DNA");
  auto dna = s.folders->findByName(name);
  if (!dna || !dna->id) co_return;
  if (!s.files->findIds({.parentId = Value(*dna->id)}).empty()) co_return;
  auto fetching = s.files->fetch(Value(*dna->id));
  co_await guard_.bind(fetching);
  rebuild();
}

// ---- User-group filter ----

void ZQUsersAppState::ON_UserGroupsFilterChanged(std::vector<std::shared_ptr<TavrixUserGroup>> groups) {
  ZQTracerMixin::trace(log_, "_ON_UserGroupsFilterChanged");
  filterGroups_ = std::move(groups);
  updateUserGroupsFilter();
  rebuild();
}

void ZQUsersAppState::ON_UserGroupsBooleanOperationFilterChanged(BooleanOperation operation) {
  ZQTracerMixin::trace(log_, "_ON_UserGroupsBooleanOperationFilterChanged");
  combination_ = operation;
  updateUserGroupsFilter();
  rebuild();
}

bool ZQUsersAppState::passes(const std::optional<std::vector<std::int64_t>>& userGroupIds,
                             const std::vector<std::int64_t>& chosen, BooleanOperation operation) {
  if (!userGroupIds) return operation == BooleanOperation::any;
  auto in = [&](std::int64_t id) { return std::ranges::find(*userGroupIds, id) != userGroupIds->end(); };
  switch (operation) {
    case BooleanOperation::any: return std::ranges::any_of(chosen, in);
    case BooleanOperation::all: return std::ranges::all_of(chosen, in);
    case BooleanOperation::not_: return std::ranges::none_of(chosen, in);
    default: return true;
  }
}

void ZQUsersAppState::updateUserGroupsFilter() {
  std::vector<std::int64_t> chosen;
  for (const auto& group : filterGroups_) {
    if (group && group->id && ZQUserGroupsSelector::selected(*group)) chosen.push_back(*group->id);
  }
  if (chosen.empty()) {
    filtering_->setListFilterImpl3(nullptr);
    return;
  }
  filtering_->setListFilterImpl3(
      Filtering::makeFilter([chosen, operation = combination_](const Filtering::Records& records) {
        Filtering::Records kept;
        for (const auto& r : records) {
          if (passes(r->userGroupIds, chosen, operation)) kept.push_back(r);
        }
        return kept;
      }));
}

// ---- Paging ----

void ZQUsersAppState::completeCommandContext(AdminCommandContext& context) const {
  context.filteredIds = filteredIds_;
  context.unfilteredIds = unfilteredIds_;
}

void ZQUsersAppState::ON_UsersPagingChanged(AdminIds unfiltered, AdminIds filtered) {
  unfilteredIds_ = std::move(unfiltered);
  filteredIds_ = std::move(filtered);
}

// ---- Gates ----

bool ZQUsersAppState::inGroups(std::initializer_list<const char*> names) const {
  if (!services_.user) return false;
  std::vector<ZQUserInfoModel::GroupRef> groups;
  for (const char* name : names) groups.emplace_back(Value(name));
  return services_.user->isValidForUserGroups(groups);
}

bool ZQUsersAppState::shouldRenderDeleteUser() const {
  return inGroups({"admin", "dev"}) && selectedRecordIds_.size() == 1;
}

bool ZQUsersAppState::shouldRenderDeleteUsers() const {
  return inGroups({"admin", "dev"}) && selectedRecordIds_.size() > 1;
}

bool ZQUsersAppState::shouldRenderSpreadsheetExport() const { return inGroups({"admin", "dev", "manager"}); }

bool ZQUsersAppState::shouldRenderImpersonateUserIcon() const {
  const auto* user = services_.user.get();
  if (!user) return false;
  if (user->impersonatesUser()) return true;
  return user->isNotOnRootScaffold() && (user->isAdministrator() || user->isManager()) && user->customerId() &&
         user->signedInUser() && user->isActive();
}

bool ZQUsersAppState::mayImpersonate(const TavrixUser& target) const {
  const auto* user = services_.user.get();
  if (!user || !user->signedInUser()) return false;
  // A root user holds every right already.
  if (user->isRootUser()) return true;
  const auto own = user->signedInUser()->userGroupIds.value_or(std::vector<std::int64_t>{});
  for (const auto id : target.userGroupIds.value_or(std::vector<std::int64_t>{})) {
    if (std::ranges::find(own, id) == own.end()) return false;
  }
  return true;
}

bool ZQUsersAppState::mayImpersonate(std::int64_t userId) const {
  auto target = services_.users ? services_.users->findById(userId) : nullptr;
  return target && mayImpersonate(*target);
}

// ---- Impersonation ----

void ZQUsersAppState::ON_ImpersonateUser(std::optional<std::int64_t> id, const TavrixText& texts) {
  ZQTracerMixin::trace(log_, "_ON_ImpersonateUser");
  auto* user = services_.user.get();
  if (!user) return;
  const ZQAdminTexts t(texts);
  auto say = [this](std::string text) {
    if (services_.bus) services_.bus->fire(AlertEvent(std::move(text), "", ErrorSeverity::info));
  };
  if (id) {
    selectedRecordIds_ = {*id};
    rebuild();
  }
  if (!id || !isRecordId(Value(*id))) {
    if (auto own = user->signedInUser()) {
      user->setImpersonateUser(own);
      say(t.switchingToUser(user->userName().value_or("")));
    }
    return;
  }
  const auto effective = user->impersonateUser() ? user->impersonateUser() : user->signedInUser();
  if ((effective && effective->id == *id) || (user->signedInUser() && user->signedInUser()->id == *id)) return;
  auto target = services_.users ? services_.users->findById(*id) : nullptr;
  if (!target || !mayImpersonate(*target)) return;
  auto copy = std::static_pointer_cast<TavrixUser>(ZQSlideoutRecords::copyOf(*target));
  user->setImpersonateUser(copy);
  std::string shown = copy->name;
  if (shown.empty()) {
    const Value email = copy->getField("email");
    shown = email.isNull() ? t.userWithId(std::to_string(*id)) : email.toString();
  }
  say(t.switchingToUser(shown));
}

}  // namespace tavrix
