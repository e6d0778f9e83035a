// Users and User-groups: one definition opens the user (user-group)
// connector, two or more the batch connector; the connector keeps the lock
// until it closes.

#include "appkit/record_admin/commands/admin_command.h"
#include "appkit/record_admin/zq_record_admin_config.h"
#include "appkit/record_admin/zq_record_admin_state.h"
#include "applications/definitions/commands/definition_commands.h"
#include "core/json/json_object_v2.h"
#include "core/reactive/zq_component_tags.h"
#include "protocol/records/i_database_object.h"

namespace tavrix {

using engine::async::Future;

namespace {

// One class serves both commands, which differ only in their name and their two launch tags. The
// number of selected ids picks the lock mode and the tag; the work itself sits in act, which
// receives the lock from the runner.
class DefinitionConnectorCommand final : public AdminCommand {
 public:
  // The pointers are stored and not copied, so the texts must live as long as the command, which
  // is a function static below.
  DefinitionConnectorCommand(const char* name, const char* single, const char* batch)
      : name_(name), single_(single), batch_(batch) {}
  const char* name() const override { return name_; }
  Future<void> run(AdminCommandContext c) const override {
    // An empty selection takes this path too, and is left to the runner.
    if (c.ids.size() < 2) {
      auto request = c.request(ZQLockMode::first);
      // c and the tag are captured by value, because act moves into the runner with the request
      // and must not refer to this call's locals.
      request.act = [c, tag = std::string(single_)](ZQRecordLock& lock) {
        // Without a cached record nothing is launched, and the future still completes.
        if (auto record = c.cached(lock.ids().front())) {
          auto payload = JsonObjectV2::create();
          payload->set("@class", Value(c.config.className));
          payload->set("label", Value(record->name));
          payload->set("@rid", Value(record->id.value_or(0)));
          c.launchWith(lock, c.launches.describe(tag, payload->toString(), true));
        }
        return Future<void>::value();
      };
      return c.runner.run(std::move(request), c.texts);
    }
    auto request = c.request(ZQLockMode::all);
    request.act = [c, tag = std::string(batch_)](ZQRecordLock& lock) {
      auto payload = JsonObjectV2::create();
      payload->set("@class", Value(c.config.className));
      // The ids come from the lock, not from the selection in c, so the connector works on what
      // the lock holds.
      payload->set("ids", Value::intList(lock.ids()));
      c.launchWith(lock, c.launches.describe(tag, payload->toString(), true));
      return Future<void>::value();
    };
    return c.runner.run(std::move(request), c.texts);
  }

 private:
  const char* name_;
  const char* single_;
  const char* batch_;
};

}  // namespace

const AdminCommand& DefinitionCommands::users() {
  static const DefinitionConnectorCommand command("_ON_UsersClick", tags::kUserConnectorSlideout,
                                                  tags::kBatchUserConnectorSlideout);
  return command;
}

const AdminCommand& DefinitionCommands::userGroups() {
  static const DefinitionConnectorCommand command("_ON_UserGroupsClick", tags::kUserGroupConnectorSlideout,
                                                  tags::kBatchUserGroupConnectorSlideout);
  return command;
}

}  // namespace tavrix
