// Add a customer: the editor opens with a new customer named by the record
// label, its e-mail domain made of that label, carrying the add
// definitions; the customer belongs to no customer. No selection, no lock.

#include "applications/admin/customers/commands/customers_commands.h"
#include "appkit/record_admin/commands/admin_command.h"
#include "appkit/record_admin/zq_record_admin_config.h"
#include "appkit/record_admin/zq_record_admin_state.h"
#include "core/text/text.h"
#include "protocol/records/tavrix_customer.h"

namespace tavrix {

using engine::async::Future;

namespace {

class AddCustomerCommand final : public AdminCommand {
 public:
  const char* name() const override { return "_ON_AddClick"; }
  Future<void> run(AdminCommandContext c) const override {
    if (c.services.closeDrawer) c.services.closeDrawer();
    auto record = zqNewAdminRecord(c);
    // A customer is nobody's: the factory's customer id stays.
    record->customerId = IDatabaseObject::forClass(c.config.entityClass)->customerId;
    if (auto* customer = dynamic_cast<TavrixCustomer*>(record.get())) {
      customer->emailDomain = text::toLower(c.config.recordLabel(c.texts.language())) + ".nl";
    }
    c.launches.launch(c.launches.describe(c.config.editorTag, record->toString(), true));
    return Future<void>::value();
  }
};

}  // namespace

const AdminCommand& CustomersCommands::add() {
  static const AddCustomerCommand command;
  return command;
}

}  // namespace tavrix
