// Metadata: one record opens the metadata connector, two or more the batch
// metadata connector; the connector keeps the lock until it closes.

#include "applications/admin/frame/commands/admin_command.h"
#include "applications/admin/frame/zq_record_admin_state.h"
#include "core/json/json_object_v2.h"
#include "protocol/records/i_database_object.h"

namespace tavrix {

using engine::async::Future;

namespace {

class AdminMetadataCommand final : public AdminCommand {
 public:
  const char* name() const override { return "_ON_MetadataClick"; }
  Future<void> run(AdminCommandContext c) const override {
    if (c.ids.size() < 2) {
      auto request = c.request(ZQLockMode::first);
      request.act = [c](ZQRecordLock& lock) {
        if (auto record = c.cached(lock.ids().front())) {
          auto payload = JsonObjectV2::create();
          payload->set("@class", Value(c.config.className));
          payload->set("label", Value(record->name));
          payload->set("@rid", Value(record->id.value_or(0)));
          c.launchWith(lock, c.launches.describe(c.config.connectorTag, payload->toString(), true));
        }
        return Future<void>::value();
      };
      return c.runner.run(std::move(request), c.texts);
    }
    auto request = c.request(ZQLockMode::all);
    request.act = [c](ZQRecordLock& lock) {
      auto payload = JsonObjectV2::create();
      payload->set("@class", Value(c.config.className));
      payload->set("ids", Value::intList(lock.ids()));
      c.launchWith(lock, c.launches.describe(c.config.batchConnectorTag, payload->toString(), true));
      return Future<void>::value();
    };
    return c.runner.run(std::move(request), c.texts);
  }
};

}  // namespace

const AdminCommand& AdminCommands::metadata() {
  static const AdminMetadataCommand command;
  return command;
}

}  // namespace tavrix
