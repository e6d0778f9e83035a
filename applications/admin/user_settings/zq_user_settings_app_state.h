#pragma once

// The user settings application's state: the record administration
// frame's, over a settings store of its own that holds one user's settings
// at a time. At start it lists the acting user's settings (none while only
// a customer is impersonated); a root user's list turns to the customer's
// first user once the users are read, when no user is chosen yet. Choosing
// another user points the store at that user and gives a new list, which
// shows only the chosen user's settings.
//
//   auto state = std::make_shared<ZQUserSettingsAppState>(userSettingsAppConfig(), info, services);
//   state->start();
//   state->ON_UserSelect(42);

#include <cstdint>
#include <memory>
#include <string>

#include "appkit/record_admin/zq_record_admin_state.h"

namespace tavrix {

class UserSettingsStore;

class ZQUserSettingsAppState final : public ZQRecordAdminState {
 public:
  ZQUserSettingsAppState(const ZQRecordAdminConfig& config, ZQApplicationInfoPtr applicationInfo,
                         ZQRecordAdminServices services, ZQCommandRunner& runner);

  engine::async::Future<void> start() override;
  // The frame's, and the application's own store goes with it.
  void dispose() override;

  std::int64_t selectedUserId() const { return selectedUserId_; }
  void ON_UserSelect(std::int64_t userId);
  std::string listKey() const override { return "records-" + std::to_string(selectedUserId_); }
  // The user picker shows once a user is chosen.
  bool shouldRenderUserPicker() const { return selectedUserId_ > 0; }
  bool shouldRenderDelete() const { return shouldRenderEdit(); }
  // The commands see the chosen user.
  void completeCommandContext(AdminCommandContext& context) const override;

 private:
  UserSettingsStore* settingsStore() const;
  void installUserFilter();
  engine::async::Future<void> chooseFirstUser();

  std::int64_t selectedUserId_ = -1;
};

}  // namespace tavrix
