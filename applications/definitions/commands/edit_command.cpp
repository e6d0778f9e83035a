// Edit: one definition opens its editor, two or more the batch editor, both
// at the full width; the definition named "active" shows no active field.

#include "applications/admin/frame/commands/admin_command.h"
#include "applications/admin/frame/zq_record_admin_config.h"
#include "applications/admin/frame/zq_record_admin_state.h"
#include "applications/definitions/commands/definition_commands.h"
#include "applications/definitions/zq_metadata_definitions_rules.h"
#include "core/json/json_object_v2.h"
#include "protocol/records/i_database_object.h"

namespace tavrix {

using engine::async::Future;

// Rebuilds the described info field by field, because fullWidth is the one value that has to
// differ. A field that is not listed here falls back to its default, so a new field of
// ZQApplicationInfo has to be added to this list too.
ZQApplicationInfoPtr zqWideSlideout(const AdminCommandContext& c, std::string tag, std::string payload) {
  auto info = c.launches.describe(std::move(tag), std::move(payload), true);
  return ZQApplicationInfo::make({.parentId = info->parentId,
                                  .componentId = info->componentId,
                                  .componentTag = info->componentTag,
                                  .componentUnique = info->componentUnique,
                                  .payload = info->payload,
                                  .pushValue = info->pushValue,
                                  .modal = info->modal,
                                  .fullWidth = true});
}

namespace {

class DefinitionEditCommand final : public AdminCommand {
 public:
  const char* name() const override { return "_ON_EditClick"; }
  Future<void> run(AdminCommandContext c) const override {
    // No id and one id both take this branch; two ids are the first case for the batch editor
    // below.
    if (c.ids.size() < 2) {
      auto request = c.request(ZQLockMode::first);
      request.act = [c](ZQRecordLock& lock) {
        // The id comes from the lock, which must hold at least one, and not from the selection.
        // Without a cached copy nothing is launched and the action still completes normally.
        if (auto record = c.copyOfCached(lock.ids().front())) {
          c.launches.transform(*record);
          // Both changes go into the copy before toString, so the payload carries them. Without a
          // definitions store the rule is skipped.
          if (c.services.definitions) ZQMetadataDefinitionsRules::applyActiveRule(*record, *c.services.definitions, c.log);
          c.launchWith(lock, zqWideSlideout(c, c.config.editorTag, record->toString()));
        }
        return Future<void>::value();
      };
      return c.runner.run(std::move(request), c.texts);
    }
    auto request = c.request(ZQLockMode::all);
    request.act = [c](ZQRecordLock& lock) {
      auto payload = JsonObjectV2::create();
      payload->set("@class", Value(c.config.className));
      // The batch editor gets ids and no record contents: locked ids 4 and 7 give "recordIds" [4,
      // 7].
      payload->set("recordIds", Value::intList(lock.ids()));
      payload->set("fields", Value::stringList(c.fields));
      c.launchWith(lock, zqWideSlideout(c, c.config.batchEditorTag, payload->toString()));
      return Future<void>::value();
    };
    return c.runner.run(std::move(request), c.texts);
  }
};

}  // namespace

const AdminCommand& DefinitionCommands::edit() {
  // Made at the first call and shared afterwards; the command holds no state, so callers can use
  // the same one.
  static const DefinitionEditCommand command;
  return command;
}

}  // namespace tavrix
