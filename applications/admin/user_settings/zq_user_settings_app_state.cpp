/*
 * Keeps the chosen user, the settings store and the list filter in step; selectedUserId_ names the
 * user whose settings are listed, and -1 stands for nobody. start takes that id from the acting
 * user, installs the filter and points an empty store at the acting user before the frame itself
 * starts. ON_UserSelect later moves filter and store on to another user and rebuilds.
 * chooseFirstUser ends in the same method when nobody is chosen by then.
 */
#include "applications/admin/user_settings/zq_user_settings_app_state.h"

#include "core/models/record_stores/customer_scoped_stores.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/tracing/zq_tracer_mixin.h"
#include "engine/async/lifetime_guard.h"
#include "protocol/records/tavrix_user.h"
#include "protocol/records/tavrix_user_setting.h"

namespace tavrix {

using engine::async::Future;

ZQUserSettingsAppState::ZQUserSettingsAppState(const ZQRecordAdminConfig& config, ZQApplicationInfoPtr applicationInfo,
                                               ZQRecordAdminServices services, ZQCommandRunner& runner)
    : ZQRecordAdminState(config, std::move(applicationInfo), std::move(services), runner) {}

UserSettingsStore* ZQUserSettingsAppState::settingsStore() const {
  // Null when there is no store or it is of another type, so callers test the result.
  return dynamic_cast<UserSettingsStore*>(services_.store.get());
}

Future<void> ZQUserSettingsAppState::start() {
  const auto* user = services_.user.get();
  const std::int64_t acting = user && user->userId() ? *user->userId() : -1;
  selectedUserId_ = user && user->isImpersonatingCustomerOnly() ? -1 : acting;
  installUserFilter();
  // The future is not awaited, so the frame's start does not wait for the users to be read.
  if (user && user->isRootUser()) chooseFirstUser();
  auto* store = settingsStore();
  if (store && store->length() == 0 && user) store->setCustomerUserId(user->customerId().value_or(0), acting);
  auto starting = ZQRecordAdminState::start();
  co_await guard_.bind(starting);
}

Future<void> ZQUserSettingsAppState::chooseFirstUser() {
  if (!services_.users) co_return;
  auto fetching = services_.users->fetch();
  co_await guard_.bind(fetching);
  // Tested after the fetch, because a user can be picked while it runs: with 42 chosen it ends
  // here, with -1 it goes on to the first user.
  if (selectedUserId_ > 0) co_return;
  const auto users = services_.users->findAll();
  if (users.empty() || !users.front()->id) co_return;
  ON_UserSelect(*users.front()->id);
}

void ZQUserSettingsAppState::completeCommandContext(AdminCommandContext& context) const {
  context.listUserId = selectedUserId_;
}

void ZQUserSettingsAppState::ON_UserSelect(std::int64_t userId) {
  ZQTracerMixin::trace(log_, "_ON_UserSelect");
  if (userId == selectedUserId_) return;
  selectedUserId_ = userId;
  if (auto* store = settingsStore()) {
    store->setCustomerUserId(services_.user ? services_.user->customerId().value_or(0) : 0, userId);
  }
  // Needs the new id in place, as does rebuild, whose listKey goes from "records-7" to
  // "records-42".
  installUserFilter();
  rebuild();
}

// Slot 3 hides the settings of users chosen earlier, which the store keeps.
void ZQUserSettingsAppState::installUserFilter() {
  // The filter holds a copy, so a change of selectedUserId_ shows in the list only once the filter
  // is installed again.
  const std::int64_t userId = selectedUserId_;
  filtering_->setListFilterImpl3(Filtering::makeFilter([userId](const Filtering::Records& records) {
    Filtering::Records out;
    for (const auto& r : records) {
      const auto* setting = dynamic_cast<const TavrixUserSetting*>(r.get());
      if (setting && setting->userId == userId) out.push_back(r);
    }
    return out;
  }));
}

void ZQUserSettingsAppState::dispose() {
  ZQRecordAdminState::dispose();
  if (services_.store) services_.store->dispose();
}

}  // namespace tavrix
