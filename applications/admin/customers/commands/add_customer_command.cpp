// Add a customer: the editor opens with a new customer named by the record
// label, its e-mail domain made of that label (customer.nl; customer2.nl and
// on when a cached customer holds it, since no two customers share a domain
// and the form may show no field for it), carrying the add definitions; the
// customer belongs to no customer. No selection, no lock.

#include "applications/admin/customers/commands/customers_commands.h"

#include <set>
#include <string>

#include "appkit/record_admin/commands/admin_command.h"
#include "appkit/record_admin/zq_record_admin_config.h"
#include "appkit/record_admin/zq_record_admin_state.h"
#include "core/models/record_stores/record_store.h"
#include "core/text/text.h"
#include "protocol/records/tavrix_customer.h"

namespace tavrix {

using engine::async::Future;

namespace {

// The first of label.nl, label2.nl, label3.nl ... that no cached customer
// holds.
std::string freeDomain(const AdminCommandContext& c, const std::string& label) {
  std::set<std::string> held;
  if (c.services.store) {
    for (const auto& record : c.services.store->findAll()) {
      const auto* customer = dynamic_cast<const TavrixCustomer*>(record.get());
      if (customer) held.insert(text::toLower(text::trim(customer->emailDomain.value_or(""))));
    }
  }
  std::string domain = label + ".nl";
  for (int n = 2; held.contains(domain); ++n) domain = label + std::to_string(n) + ".nl";
  return domain;
}

class AddCustomerCommand final : public AdminCommand {
 public:
  const char* name() const override { return "_ON_AddClick"; }
  Future<void> run(AdminCommandContext c) const override {
    if (c.services.closeDrawer) c.services.closeDrawer();
    auto record = zqNewAdminRecord(c);
    // A customer is nobody's: the factory's customer id stays.
    record->customerId = IDatabaseObject::forClass(c.config.entityClass)->customerId;
    if (auto* customer = dynamic_cast<TavrixCustomer*>(record.get())) {
      customer->emailDomain = freeDomain(c, text::toLower(c.config.recordLabel(c.texts.language())));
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
