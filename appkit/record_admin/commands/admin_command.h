#pragma once

// The commands of the administration applications: one class per drawer,
// action button or row command, each in its own file beside this one (the
// standard ones) or in the application's own commands/ folder. A command
// sees what its context gives: the selection and the fields when it starts,
// the configuration, the services, the launches and what every command's
// context holds (appkit/commands/zq_command.h), never the application's
// state.
//
//   const AdminCommand& edit = AdminCommands::edit();
//   return edit.run(context);   // context by value: it lives in the command's frame

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "appkit/commands/zq_command.h"
#include "appkit/record_admin/zq_record_admin_services.h"
#include "engine/async/future.h"

namespace tavrix {

class IDatabaseObject;
struct ZQRecordAdminConfig;

// What the commands open their slide-outs through, and the names the
// application gives what they save.
class AdminLaunches {
 public:
  virtual ~AdminLaunches() = default;
  // A slide-out of this application: a new id, the application as parent.
  virtual ZQApplicationInfoPtr describe(std::string tag, std::string payload, bool modal) const = 0;
  virtual void launch(const ZQApplicationInfoPtr& info) const = 0;
  // Completes the record's definitions with the transform names, in place.
  virtual IDatabaseObject& transform(IDatabaseObject& record) const = 0;
  // "Acme_user_groups_2024-03-05_14-07-09-123456.json", safe as a file name.
  virtual std::string exportFileName() const = 0;
  virtual const std::string& applicationId() const = 0;
};

// What the administration commands see besides every command's context.
struct AdminCommandScope {
  // The selection and the shown fields as the command starts.
  AdminIds ids;
  std::vector<std::string> fields;
  // The record of a row's icon, when the command came from one.
  std::optional<std::int64_t> rowId;
  const ZQRecordAdminConfig& config;
  const ZQRecordAdminServices& services;
  // Describes, launches and prepares what the commands open.
  const AdminLaunches& launches;
  // The list around the selection, where the application pages it itself
  // (the users): the filtered ids and all of them.
  AdminIds filteredIds{};
  AdminIds unfilteredIds{};
  // The user whose records the list shows (the user settings); -1: none.
  std::int64_t listUserId = -1;
};

struct AdminCommandContext : ZQCommandContext, AdminCommandScope {
  // The cached record of the application's store, or none.
  std::shared_ptr<IDatabaseObject> cached(std::int64_t id) const;
  // A copy of the cached record (the store's stays as the service sent it).
  std::shared_ptr<IDatabaseObject> copyOfCached(std::int64_t id) const;
  // The request that a locking command opens with.
  ZQCommandRequest request(ZQLockMode lock) const;
};

class AdminCommand : public ZQCommand<AdminCommandContext> {
 public:
  // The handler's name for the trace ("ON_EditClick").
  virtual const char* name() const = 0;
};

// Locks the first selected record when one is selected and launches what
// `one` describes for a copy of it (a record no longer cached opens nothing and its
// lock goes back), or locks all and launches what `many` describes for the
// ids; the launched slide-out keeps the lock until it closes.
using AdminLaunchOne = std::function<ZQApplicationInfoPtr(IDatabaseObject& record)>;
using AdminLaunchMany = std::function<ZQApplicationInfoPtr(const AdminIds& ids)>;
engine::async::Future<void> zqLockAndLaunch(const AdminCommandContext& context, AdminLaunchOne one,
                                            AdminLaunchMany many);

// The payloads of the connectors: {"@class", "label", "@rid"} of one record
// and {"@class", "ids"} of several.
std::string zqConnectorPayload(const std::string& className, const IDatabaseObject& record);
std::string zqBatchConnectorPayload(const std::string& className, const AdminIds& ids);

// A new record of the application's class as Add makes it: named by the
// record label, of the effective customer, carrying the transform
// definitions with their fields.
std::shared_ptr<IDatabaseObject> zqNewAdminRecord(const AdminCommandContext& context);

// The JSON export document of the records: their wire maps without ids,
// versions, stamps and the application's own removed keys, with "@class",
// and with definitions and user groups by name; two-blank indentation.
// The definitions' names come from the definitions store unless given.
using AdminNames = std::map<std::int64_t, std::string>;
std::string zqAdminJsonExport(const AdminCommandContext& context,
                              const std::vector<std::shared_ptr<IDatabaseObject>>& records,
                              const AdminNames* definitionNames = nullptr);

// The frame's standard commands; each lives as long as the program.
namespace AdminCommands {
const AdminCommand& edit();
const AdminCommand& metadata();
const AdminCommand& duplicate();
const AdminCommand& add();
const AdminCommand& jsonExport();
const AdminCommand& itemInfo();
}  // namespace AdminCommands

}  // namespace tavrix
