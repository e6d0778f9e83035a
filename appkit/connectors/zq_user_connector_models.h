#pragma once

// What the user and user-group connectors do, without a screen.
//
// They are launched with the connectors' parameters ({"@class", "@rid",
// "label"} for one record, {"@class", "ids"} for many; the same keys as the
// metadata connectors'), and change a record's userIds (users) or
// userGroupIds (user groups).
//
// ZQLinkConnectorModel chooses the complete list of one file, folder,
// metadata definition or user: the active entries the record lacks on the
// left, the active ones it carries on the right. Save reads the record again
// from the service, gives it the chosen entries and keeps the ids it carries
// that neither list shows (inactive users or groups, ones the store does not
// hold), and writes it; a file is written with its thumbnails and previews
// rebuilt. The slide-out closes only when the service took the write; a
// refusal or failure is reported and leaves it open. Disposing releases the
// record's lock.
//
// ZQBatchLinkConnectorRun adds chosen entries to, or removes them from, the
// list of each of many records, one after the other, on a copy of the
// cached record (the store learns of the write from the service): an
// unchanged record is not written, an id the cache lacks is passed over.
// Cancel while it runs lets the record in hand finish and then closes;
// disposing releases the locks of every id.
//
// The users connectors fetch the customer's users first when the users
// store holds at most one (right after sign-in it holds the user's own).

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "appkit/connectors/zq_metadata_connector_models.h"

namespace tavrix {

class CardsStore;
class HistoriesStore;
class ImportDefinitionsStore;
class UserSettingsStore;

using ZQUserConnectorParameters = ZQMetadataConnectorParameters;
using ZQUserGroupConnectorParameters = ZQMetadataConnectorParameters;
using ZQBatchUserConnectorParameters = ZQBatchMetadataConnectorParameters;
using ZQBatchUserGroupConnectorParameters = ZQBatchMetadataConnectorParameters;

// Which list a connector changes.
enum class ZQUserLinkKind { users, userGroups };

struct ZQLinkConnectorServices {
  ZQConnectorServices common{};
  std::shared_ptr<CardsStore> cards{};
  std::shared_ptr<HistoriesStore> histories{};
  std::shared_ptr<ImportDefinitionsStore> importDefinitions{};
  std::shared_ptr<UserSettingsStore> userSettings{};
};

using ZQLinkEntries = std::vector<std::shared_ptr<IDatabaseObject>>;

// The record classes the connectors reach; a class outside their tables
// fails with NotImplementedException "Not implemented".
namespace ZQLinkRecords {
// One record: files, folders, metadata definitions and users.
void checkSingleClass(EntityClass klass);
// Many records: also cards, customers, histories, import definitions, user
// groups and user settings.
void checkBatchClass(EntityClass klass);
std::shared_ptr<IDatabaseObject> cached(const ZQLinkConnectorServices& services, EntityClass klass, std::int64_t id);
engine::async::Future<std::shared_ptr<IDatabaseObject>> readAgain(Client& client, EntityClass klass,
                                                                 const IDatabaseObject& record);
// A file is written with withThumbnailsAndPreviews true.
engine::async::Future<bool> save(Client& client, EntityClass klass, const std::shared_ptr<IDatabaseObject>& record);
// The record's list of the kind (empty when it has none), and setting it.
std::vector<std::int64_t> linked(const IDatabaseObject& record, ZQUserLinkKind kind);
void setLinked(IDatabaseObject& record, ZQUserLinkKind kind, std::vector<std::int64_t> ids);
// The users or the user groups offered, in the store's order.
ZQLinkEntries entries(const ZQConnectorServices& services, ZQUserLinkKind kind);
// An entry's text: the user's "email" field, the group's description; the
// batch user connector shows the user's name.
std::string entryText(ZQUserLinkKind kind, const IDatabaseObject& entry, bool batch);
}  // namespace ZQLinkRecords

class ZQLinkConnectorModel final : public engine::view::ChangeNotifier {
 public:
  ZQLinkConnectorModel(ZQUserLinkKind kind, ZQLinkConnectorServices services, std::string componentId,
                       std::shared_ptr<ZQMetadataConnectorParameters> parameters);
  ~ZQLinkConnectorModel() override;

  // The users connector fetches the users when the store holds at most one.
  void start();
  ZQUserLinkKind kind() const { return kind_; }
  const std::shared_ptr<IDatabaseObject>& record() const { return record_; }
  ZQLinkEntries available() const;
  ZQLinkEntries chosen() const;
  // "Edit folder '<label>' users" and so on, by kind and class.
  static std::string caption(ZQUserLinkKind kind, const ZQMetadataConnectorParameters& parameters, const TavrixText& texts);

  // Writes the chosen entries into the record read again and saves it.
  engine::async::Future<void> save(ZQLinkEntries chosen, const TavrixText& texts);
  void close();
  void dispose() override;

 private:
  ZQUserLinkKind kind_;
  ZQLinkConnectorServices services_;
  std::string componentId_;
  std::shared_ptr<ZQMetadataConnectorParameters> parameters_;
  EntityClass klass_;
  std::shared_ptr<IDatabaseObject> record_;
  bool saving_ = false;
  bool released_ = false;
  engine::async::LifetimeGuard guard_;
};

class ZQBatchLinkConnectorRun final : public engine::view::ChangeNotifier {
 public:
  enum class Mode { add, remove };

  ZQBatchLinkConnectorRun(ZQUserLinkKind kind, ZQLinkConnectorServices services, std::string componentId,
                          std::shared_ptr<ZQBatchMetadataConnectorParameters> parameters);
  ~ZQBatchLinkConnectorRun() override;

  void start();
  ZQUserLinkKind kind() const { return kind_; }
  Mode mode() const { return mode_; }
  void setMode(Mode mode);
  // "Add selected users" / "Remove selected usergroups" and so on.
  static std::string modeText(ZQUserLinkKind kind, Mode mode, const TavrixText& texts);
  // "User" / "User-group".
  static std::string caption(ZQUserLinkKind kind, const TavrixText& texts);
  const ZQLinkEntries& selected() const { return selected_; }
  void setSelected(ZQLinkEntries selected);
  // All active entries of the store; busy while the store holds none.
  ZQLinkEntries available() const;
  bool busy() const;

  bool running() const { return running_; }
  std::size_t total() const { return total_; }
  std::size_t done() const { return done_; }
  bool canSave() const { return !selected_.empty() && !running_; }

  // Runs every id, one after the other, then closes (at once without ids).
  engine::async::Future<void> save();
  void cancel();
  void close();
  void dispose() override;

  // Adds or removes the selected entries in the record's list; whether
  // anything changed. Entries without a record id are passed over.
  static bool updateLinks(IDatabaseObject& record, ZQUserLinkKind kind, Mode mode, const ZQLinkEntries& selected);

 private:
  engine::async::Future<void> run();

  ZQUserLinkKind kind_;
  ZQLinkConnectorServices services_;
  std::string componentId_;
  std::shared_ptr<ZQBatchMetadataConnectorParameters> parameters_;
  EntityClass klass_;
  Mode mode_ = Mode::add;
  ZQLinkEntries selected_;
  std::deque<std::int64_t> queue_;
  bool running_ = false;
  std::size_t total_ = 0;
  std::size_t done_ = 0;
  bool released_ = false;
  engine::async::LifetimeGuard guard_;
};

}  // namespace tavrix
