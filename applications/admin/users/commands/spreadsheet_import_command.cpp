// Import spreadsheet: the import slide-out of the users, unless the first
// selected user is locked; nothing is locked for it.

#include "appkit/record_admin/commands/admin_command.h"
#include "appkit/record_admin/zq_record_admin_config.h"
#include "appkit/record_admin/zq_record_admin_state.h"
#include "applications/admin/users/commands/users_commands.h"
#include "core/json/json_object_v2.h"
#include "core/reactive/zq_component_tags.h"
#include "engine/async/lifetime_guard.h"

namespace tavrix {

using engine::async::Future;

namespace {

class UsersSpreadsheetImportCommand final : public AdminCommand {
 public:
  const char* name() const override { return "_ON_SpreadsheetImportClick"; }
  // A coroutine with c taken by value, so the context stays in its frame across the await below.
  Future<void> run(AdminCommandContext c) const override {
    if (c.services.closeDrawer) c.services.closeDrawer();
    // With nothing selected there is no record to check, and the import opens at once. Otherwise
    // the first id decides alone: for a selection of 4 and 9, a lock on 9 does not matter here.
    if (!c.ids.empty()) {
      auto checking = c.runner.checkNotLocked(c.config.className, c.ids.front(), c.texts);
      // A false answer ends the command before anything is launched.
      if (!co_await c.guard.bind(checking)) co_return;
    }
    auto payload = JsonObjectV2::create();
    payload->set("targetId", Value(0));
    payload->set("applicationId", Value(c.launches.applicationId()));
    c.launches.launch(c.launches.describe(tags::kSpreadsheetImportSlideout, payload->toString(), true));
  }
};

}  // namespace

const AdminCommand& UsersCommands::spreadsheetImport() {
  static const UsersSpreadsheetImportCommand command;
  return command;
}

}  // namespace tavrix
