// Add: the editor opens with a new record of the effective customer,
// carrying the transform definitions and their fields; no selection, no lock.

#include <algorithm>

#include "appkit/record_admin/commands/admin_command.h"
#include "appkit/record_admin/zq_record_admin_config.h"
#include "appkit/record_admin/zq_record_admin_state.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "protocol/records/i_database_object.h"
#include "protocol/records/tavrix_metadata_definition.h"

namespace tavrix {

using engine::async::Future;

// A new record of the application's class as Add makes it.
std::shared_ptr<IDatabaseObject> zqNewAdminRecord(const AdminCommandContext& c) {
  auto record = IDatabaseObject::forClass(c.config.entityClass);
  record->name = c.config.recordLabel(c.texts.language());
  record->customerId = c.customerId();
  auto ids = record->metadataDefinitionIds.value_or(std::vector<std::int64_t>{});
  for (const auto& name : c.config.addDefinitionNames.value_or(c.config.transformDefinitionNames)) {
    auto definition = c.services.definitions ? c.services.definitions->findByName(name) : nullptr;
    if (!definition || !definition->id) continue;
    if (std::ranges::find(ids, *definition->id) == ids.end()) ids.push_back(*definition->id);
    record->metadataDefinitionIds = ids;
    record->setField(name, record->getField(name));
  }
  record->metadataDefinitionIds = std::move(ids);
  return record;
}

namespace {

class AdminAddCommand final : public AdminCommand {
 public:
  const char* name() const override { return "_ON_AddClick"; }
  Future<void> run(AdminCommandContext c) const override {
    auto record = zqNewAdminRecord(c);
    c.launches.launch(c.launches.describe(c.config.editorTag, record->toString(), true));
    return Future<void>::value();
  }
};

}  // namespace

const AdminCommand& AdminCommands::add() {
  static const AdminAddCommand command;
  return command;
}

}  // namespace tavrix
