// JSON export of customers: every listed customer's definitions are read
// from the service side by side, so that a customer that carries another
// customer's definition still names it; then the selected customers (all
// without a selection) are written as the frame writes its records, their
// user groups left as ids. A failed read writes nothing.

#include <algorithm>

#include "applications/admin/customers/commands/customers_commands.h"
#include "appkit/record_admin/commands/admin_command.h"
#include "appkit/record_admin/zq_record_admin_state.h"
#include "appkit/slideouts/zq_slideout_records.h"
#include "core/models/record_stores/record_store.h"
#include "core/services/checked_call.h"
#include "engine/async/lifetime_guard.h"
#include "engine/async/outcome.h"
#include "engine/log/logger.h"
#include "protocol/client/client.h"
#include "protocol/records/tavrix_metadata_definition.h"

namespace tavrix {

using engine::async::Future;

namespace {

using Definitions = std::vector<std::shared_ptr<TavrixMetadataDefinition>>;

class ExportCustomersCommand final : public AdminCommand {
 public:
  const char* name() const override { return "_ON_JsonExportClick"; }
  Future<void> run(AdminCommandContext c) const override {
    if (c.services.closeDrawer) c.services.closeDrawer();
    if (!c.services.store || !c.services.client || !c.services.saveText) co_return;
    const auto customers = c.services.store->findAll();
    std::vector<Future<Definitions>> reads;
    for (const auto& customer : customers) {
      if (customer && customer->id) {
        reads.push_back(collectStream(c.services.client->tavrixMetadataDefinitionPersister.find(*customer->id)));
      }
    }
    auto reading = engine::async::waitAll(std::move(reads));
    auto read = co_await engine::async::outcomeOf(c.guard, reading);
    if (read.failed()) {
      c.log.warning("customers export: the definitions could not be read");
      co_return;
    }
    AdminNames names;
    for (const auto& list : read.value()) {
      for (const auto& d : list) {
        if (d && d->id) names.emplace(*d->id, d->name);
      }
    }
    std::vector<std::shared_ptr<IDatabaseObject>> records;
    for (const auto& customer : customers) {
      if (!customer || (!c.ids.empty() && std::ranges::find(c.ids, customer->id.value_or(0)) == c.ids.end())) continue;
      records.push_back(ZQSlideoutRecords::copyOf(*customer));
    }
    auto saving = c.services.saveText(zqAdminJsonExport(c, records, &names), c.launches.exportFileName());
    co_await c.guard.bind(saving);
  }
};

}  // namespace

const AdminCommand& CustomersCommands::jsonExport() {
  static const ExportCustomersCommand command;
  return command;
}

}  // namespace tavrix
