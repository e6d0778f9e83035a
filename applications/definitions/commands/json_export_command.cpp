// Export: the selected definitions (all of them without a selection) as a
// JSON document in the downloads folder, references by name and the
// defaults of link fields as the service's readable paths. A path the
// service cannot give ends the export with a report.

#include <algorithm>

#include "appkit/record_admin/commands/admin_command.h"
#include "appkit/record_admin/zq_record_admin_config.h"
#include "appkit/record_admin/zq_record_admin_state.h"
#include "applications/definitions/commands/definition_commands.h"
#include "applications/definitions/zq_metadata_definitions_rules.h"
#include "appkit/slideouts/zq_slideout_records.h"
#include "core/mixins/zq_error_handling_mixin.h"
#include "core/models/record_stores/customer_scoped_stores.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "engine/async/lifetime_guard.h"
#include "engine/async/outcome.h"
#include "engine/log/logger.h"
#include "protocol/client/client.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "protocol/records/tavrix_user_group.h"

namespace tavrix {

using engine::async::Future;
namespace ea = engine::async;
namespace rules = ZQMetadataDefinitionsRules;

namespace {

// Runs as one coroutine: names, then awaited paths, then copies, then the text. Each early
// co_return comes before saveText, so an export that stops there leaves no file.
class DefinitionJsonExportCommand final : public AdminCommand {
 public:
  const char* name() const override { return "_ON_JsonExportClick"; }
  Future<void> run(AdminCommandContext c) const override {
    const auto& store = c.services.definitions;
    if (!store || !c.services.client) co_return;
    rules::ExportNames names;
    // Names are taken from the whole store, because a selected definition can refer to one outside
    // the selection.
    for (const auto& d : store->find()) {
      if (d->id) names.definitions[*d->id] = d->name;
    }
    // User groups are optional: without their store the table stays empty and the export goes on.
    if (c.services.userGroups) {
      for (const auto& g : c.services.userGroups->find()) {
        if (g->id) names.userGroups[*g->id] = g->name;
      }
    }
    const std::int64_t customerId = c.customerId();
    for (const auto& type : rules::fileLinkInputTypes()) {
      // The defaults are looked up one after another for the whole store, whatever the selection
      // is.
      for (std::int64_t id : rules::linkDefaults(*store, type)) {
        auto looking = c.services.client->tavrixFilePersister.getPathFragment(customerId, id);
        // The failure arrives as an outcome to test, so it can be reported before the coroutine
        // ends.
        const auto path = co_await ea::outcomeOf(c.guard, looking);
        if (path.failed()) {
          report(c, path.failure());
          co_return;
        }
        names.filePaths[id] = path.value();
      }
    }
    for (std::int64_t id : rules::linkDefaults(*store, rules::kFolderLinkInputType)) {
      auto looking = c.services.client->tavrixFolderPersister.getPathFragment(customerId, id);
      const auto path = co_await ea::outcomeOf(c.guard, looking);
      if (path.failed()) {
        report(c, path.failure());
        co_return;
      }
      // Folders have a table of their own, so file 12 and folder 12 do not overwrite each other.
      names.folderPaths[id] = path.value();
    }
    std::vector<std::shared_ptr<IDatabaseObject>> records;
    for (const auto& d : store->find()) {
      // An empty selection lets each definition through. Otherwise a missing id counts as 0, and
      // the result keeps the store's order, not the selection's.
      if (!c.ids.empty() && std::ranges::find(c.ids, d->id.value_or(0)) == c.ids.end()) continue;
      records.push_back(ZQSlideoutRecords::copyOf(*d));
    }
    std::string fileName;
    try {
      fileName = c.launches.exportFileName();
    } catch (const std::exception&) {
      // A file name that cannot be made ends the export with a log line, without an error report.
      c.log.warning("JSON export without a customer name");
      co_return;
    }
    if (!c.services.saveText) co_return;
    auto saving = c.services.saveText(rules::exportDocument(records, names), fileName);
    co_await c.guard.bind(saving);
  }

 private:
  static void report(const AdminCommandContext& c, std::exception_ptr failure) {
    c.log.warning("JSON export ended: a link path could not be read");
    // The service's own reporter goes first; the mixin is the fallback when none is set.
    if (c.services.reportError) {
      c.services.reportError(failure);
    } else {
      ZQErrorHandlingMixin::doReportErrorResult(failure);
    }
  }
};

}  // namespace

const AdminCommand& DefinitionCommands::jsonExport() {
  static const DefinitionJsonExportCommand command;
  return command;
}

}  // namespace tavrix
