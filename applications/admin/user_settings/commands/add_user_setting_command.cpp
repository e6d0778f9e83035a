// Add a user setting: the editor opens with a new setting of the chosen
// user of the effective customer; no selection, no lock.

#include "appkit/record_admin/commands/admin_command.h"
#include "appkit/record_admin/zq_record_admin_config.h"
#include "applications/admin/user_settings/commands/user_settings_commands.h"
#include "protocol/records/tavrix_user_setting.h"

namespace tavrix {

using engine::async::Future;

namespace {

class AddUserSettingCommand final : public AdminCommand {
 public:
  const char* name() const override { return "_ON_AddClick"; }
  Future<void> run(AdminCommandContext c) const override {
    if (c.services.closeDrawer) c.services.closeDrawer();
    auto record = zqNewAdminRecord(c);
    if (auto* setting = dynamic_cast<TavrixUserSetting*>(record.get())) setting->userId = c.listUserId;
    c.launches.launch(c.launches.describe(c.config.editorTag, record->toString(), true));
    return Future<void>::value();
  }
};

}  // namespace

const AdminCommand& UserSettingsCommands::add() {
  static const AddUserSettingCommand command;
  return command;
}

}  // namespace tavrix
