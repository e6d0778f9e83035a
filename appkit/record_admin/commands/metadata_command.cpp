// Metadata: one record opens the metadata connector, two or more the batch
// metadata connector; the connector keeps the lock until it closes.

#include "appkit/record_admin/commands/admin_command.h"
#include "appkit/record_admin/zq_record_admin_config.h"
#include "appkit/record_admin/zq_record_admin_state.h"
#include "core/json/json_object_v2.h"
#include "protocol/records/i_database_object.h"

namespace tavrix {

using engine::async::Future;

// The payload of a connector of one record: {"@class", "label", "@rid"}.
std::string zqConnectorPayload(const std::string& className, const IDatabaseObject& record) {
  auto payload = JsonObjectV2::create();
  payload->set("@class", Value(className));
  payload->set("label", Value(record.name));
  payload->set("@rid", Value(record.id.value_or(0)));
  return payload->toString();
}

// The payload of a batch connector: {"@class", "ids"}.
std::string zqBatchConnectorPayload(const std::string& className, const AdminIds& ids) {
  auto payload = JsonObjectV2::create();
  payload->set("@class", Value(className));
  payload->set("ids", Value::intList(ids));
  return payload->toString();
}

namespace {

class AdminMetadataCommand final : public AdminCommand {
 public:
  const char* name() const override { return "_ON_MetadataClick"; }
  Future<void> run(AdminCommandContext c) const override {
    return zqLockAndLaunch(
        c,
        [c](IDatabaseObject& record) {
          return c.launches.describe(c.config.connectorTag, zqConnectorPayload(c.config.className, record), true);
        },
        [c](const AdminIds& ids) {
          return c.launches.describe(c.config.batchConnectorTag, zqBatchConnectorPayload(c.config.className, ids), true);
        });
  }
};

}  // namespace

const AdminCommand& AdminCommands::metadata() {
  static const AdminMetadataCommand command;
  return command;
}

}  // namespace tavrix
