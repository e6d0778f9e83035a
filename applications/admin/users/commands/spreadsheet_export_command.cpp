// Export spreadsheet: the users export dialog with the selection (else the
// filtered list), the whole list and the list's fields; its answer is only
// logged.

#include "appkit/record_admin/commands/admin_command.h"
#include "appkit/record_admin/zq_record_admin_services.h"
#include "applications/admin/users/commands/users_commands.h"
#include "engine/async/lifetime_guard.h"
#include "engine/log/logger.h"

namespace tavrix {

using engine::async::Future;

namespace {

class UsersSpreadsheetExportCommand final : public AdminCommand {
 public:
  const char* name() const override { return "_ON_SpreadsheetExportClick"; }
  Future<void> run(AdminCommandContext c) const override {
    if (c.services.closeDrawer) c.services.closeDrawer();
    if (!c.services.dialogs) co_return;
    const AdminIds filtered = c.ids.empty() ? c.filteredIds : c.ids;
    auto exporting = c.services.dialogs->spreadsheetExportUsers(filtered, c.unfilteredIds, c.fields);
    const std::string answer = co_await c.guard.bind(exporting);
    c.log.finest("SPREADSHEETEXPORTUSERS DIALOG RETURNED " + answer);
  }
};

}  // namespace

const AdminCommand& UsersCommands::spreadsheetExport() {
  static const UsersSpreadsheetExportCommand command;
  return command;
}

}  // namespace tavrix
