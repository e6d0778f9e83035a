// Duplicate a customer: the editor opens with a copy of the first selected
// customer, named by the record label, without id and version. The copy
// keeps the source's sort key, rows and definitions, but not its e-mail
// domain: users sign in to the customer their address's domain names, so
// two customers with one domain would put new users into either.

#include "applications/admin/customers/commands/customers_commands.h"
#include "appkit/record_admin/commands/admin_command.h"
#include "appkit/record_admin/zq_record_admin_config.h"
#include "appkit/record_admin/zq_record_admin_state.h"
#include "engine/async/lifetime_guard.h"
#include "protocol/records/tavrix_customer.h"

namespace tavrix {

using engine::async::Future;

namespace {

class DuplicateCustomerCommand final : public AdminCommand {
 public:
  const char* name() const override { return "_ON_DuplicateClick"; }
  Future<void> run(AdminCommandContext c) const override {
    if (c.services.closeDrawer) c.services.closeDrawer();
    if (!c.runner.checkNotEmpty(c.ids, c.texts)) co_return;
    auto checking = c.runner.checkNotLocked(c.config.className, c.ids.front(), c.texts);
    if (!co_await c.guard.bind(checking)) co_return;
    auto copy = c.copyOfCached(c.ids.front());
    if (!copy) co_return;
    copy->name = c.config.recordLabel(c.texts.language());
    copy->id = 0;
    copy->version = 0;
    if (auto* customer = dynamic_cast<TavrixCustomer*>(copy.get())) customer->emailDomain = std::string();
    c.launches.launch(c.launches.describe(c.config.editorTag, c.launches.transform(*copy).toString(), true));
  }
};

}  // namespace

const AdminCommand& CustomersCommands::duplicate() {
  static const DuplicateCustomerCommand command;
  return command;
}

}  // namespace tavrix
