// Add: a new user from a template user ("*" names), chosen in the template
// dialog; the editor opens with the template's definitions, covered field
// values and user groups, without a name. No selection, no lock.

#include <algorithm>

#include "appkit/record_admin/commands/admin_command.h"
#include "appkit/record_admin/zq_record_admin_config.h"
#include "appkit/record_admin/zq_record_admin_state.h"
#include "applications/admin/users/commands/users_commands.h"
#include "applications/admin/users/zq_user_templates.h"
#include "core/models/record_stores/customer_scoped_stores.h"
#include "engine/async/lifetime_guard.h"
#include "protocol/records/tavrix_user.h"

namespace tavrix {

using engine::async::Future;

namespace {

class UsersAddFromTemplateCommand final : public AdminCommand {
 public:
  const char* name() const override { return "_ON_AddClick"; }
  Future<void> run(AdminCommandContext c) const override {
    if (!c.services.users || !c.services.dialogs) co_return;
    const auto templates = ZQUserTemplates::templateNames(*c.services.users);
    if (templates.empty()) co_return;
    auto choosing = c.services.dialogs->userTemplate(templates);
    const auto chosen = co_await c.guard.bind(choosing);
    if (!chosen) co_return;
    auto user = zqNewAdminRecord(c);
    if (c.services.definitions) {
      ZQUserTemplates::mergeTemplate(*user, *chosen, *c.services.users, *c.services.definitions);
    }
    user->active = true;
    c.launches.launch(c.launches.describe(c.config.editorTag, user->toString(), true));
  }
};

}  // namespace

const AdminCommand& UsersCommands::addFromTemplate() {
  static const UsersAddFromTemplateCommand command;
  return command;
}

}  // namespace tavrix
