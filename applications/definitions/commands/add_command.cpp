// Add: the editor opens (at the full width) with a new definition that carries
// the definitions of its own fields and takes over the joker's fields.

#include "appkit/record_admin/commands/admin_command.h"
#include "appkit/record_admin/zq_record_admin_config.h"
#include "appkit/record_admin/zq_record_admin_state.h"
#include "applications/definitions/commands/definition_commands.h"
#include "applications/definitions/zq_metadata_definitions_rules.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "protocol/records/i_database_object.h"

namespace tavrix {

using engine::async::Future;

namespace {

class DefinitionAddCommand final : public AdminCommand {
 public:
  const char* name() const override { return "_ON_AddClick"; }
  Future<void> run(AdminCommandContext c) const override {
    auto record = IDatabaseObject::forClass(c.config.entityClass);
    record->name = c.config.recordLabel(c.texts.language());
    record->customerId = c.customerId();
    if (c.services.definitions) {
      ZQMetadataDefinitionsRules::attachAddDefinitions(*record, *c.services.definitions);
      ZQMetadataDefinitionsRules::mergeJoker(*record, *c.services.definitions);
    }
    c.launches.launch(c.launches.describe(c.config.editorTag, record->toString(), true));
    return Future<void>::value();
  }
};

}  // namespace

const AdminCommand& DefinitionCommands::add() {
  static const DefinitionAddCommand command;
  return command;
}

}  // namespace tavrix
