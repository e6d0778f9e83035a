// Delete user settings: locks the selection, asks by the setting's name
// (or the number of settings), then deletes them side by side. A failed
// deletion is reported; the locks of all go back once every deletion has
// ended, so a setting that could not be deleted is not left locked.

#include "appkit/record_admin/commands/admin_command.h"
#include "applications/admin/user_settings/commands/user_settings_commands.h"
#include "core/models/record_stores/record_store.h"
#include "core/translations/tavrix_text.h"
#include "engine/async/lifetime_guard.h"
#include "engine/async/outcome.h"
#include "protocol/client/client.h"
#include "protocol/records/tavrix_user_setting.h"

namespace tavrix {

using engine::async::Future;

namespace {

// One deletion; its failure is reported and does not stop the others.
Future<void> deleteOne(const AdminCommandContext& c, std::shared_ptr<TavrixUserSetting> setting) {
  auto deleting = c.services.client->tavrixUserSettingPersister.delete_(setting);
  const auto deleted = co_await engine::async::outcomeOf(c.guard, deleting);
  if (deleted.failed()) c.runner.reportError(deleted.failure());
}

class DeleteUserSettingsCommand final : public AdminCommand {
 public:
  const char* name() const override { return "_ON_DeleteClick"; }
  Future<void> run(AdminCommandContext c) const override {
    if (c.services.closeDrawer) c.services.closeDrawer();
    auto request = c.request(ZQLockMode::all);
    request.act = [c](ZQRecordLock& lock) -> Future<void> {
      const auto ids = lock.ids();
      const auto first = c.cached(ids.front());
      const std::string text = ids.size() == 1
                                   ? c.texts.deleteUserSettingNamed(first ? first->name : std::string())
                                   : c.texts.deleteUserSettings(static_cast<long long>(ids.size()));
      auto asking = c.runner.confirm(
          {.title = std::string(c.texts.deleteLabel()), .text = text, .icon = material::ZQIcons::trash});
      if (!co_await c.guard.bind(asking)) co_return;  // "no": the locks go back
      std::vector<Future<void>> deletions;
      for (const auto id : ids) {
        auto setting = std::dynamic_pointer_cast<TavrixUserSetting>(c.cached(id));
        if (setting) deletions.push_back(deleteOne(c, std::move(setting)));
      }
      auto deleting = engine::async::waitAll(std::move(deletions));
      co_await engine::async::outcomeOf(c.guard, deleting);
      auto releasing = lock.release();
      co_await engine::async::outcomeOf(c.guard, releasing);
    };
    return c.runner.run(std::move(request), c.texts);
  }
};

}  // namespace

const AdminCommand& UserSettingsCommands::deleteSettings() {
  static const DeleteUserSettingsCommand command;
  return command;
}

}  // namespace tavrix
