#pragma once

// What every connector does, without a screen: it fills a record's list of
// ids (its metadata definitions, users or user groups) from entries of a
// store.
//
// The connectors are launched with ZQConnectorParameters ({"@class", "@rid",
// "label"}: one record) or ZQBatchConnectorParameters ({"@class", "ids"}:
// many); "@class" names the record class. A ZQIdList says which list of the
// record, which entries may fill it, and reads and writes the record.
//
// ZQConnectorModel chooses the complete list of one cached record: the
// active entries it lacks (of those that apply to its class) on the left,
// the active ones it carries on the right. Save reads the record again from
// the service, gives it the chosen entries, keeps the ids it carries that
// neither side shows (inactive entries, ones the store does not hold) and
// writes it; a file is written with its thumbnails and previews rebuilt.
// The slide-out closes only when the service took the write; a refusal or a
// failure is reported and leaves it open. Disposing releases the record's
// lock.
//
// ZQBatchConnectorRun adds chosen entries to, or removes them from, the
// list of each of many records, one after the other, on a copy of the
// cached record (the store learns of the write from the service): an
// unchanged record is not written, an id the cache lacks is passed over.
// Cancel while it runs lets the record in hand finish and then closes;
// disposing releases the locks of every id.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/json/json_object_v2.h"
#include "core/values/entity_class.h"
#include "engine/async/future.h"
#include "engine/async/lifetime_guard.h"
#include "engine/view/listenable.h"

namespace tavrix {

class CardsStore;
class Client;
class CustomersStore;
class EventBus;
class FilesStore;
class FoldersStore;
class HistoriesStore;
class IDatabaseObject;
class ImportDefinitionsStore;
class MetadataDefinitionsStore;
class TavrixText;
class UserGroupsStore;
class UserSettingsStore;
class UsersStore;
class ZQUserInfoModel;

class ZQConnectorParameters final : public JsonObjectV2 {
 public:
  using JsonObjectV2::JsonObjectV2;
  ZQConnectorParameters() = default;
  static std::shared_ptr<ZQConnectorParameters> fromText(std::string_view text);

  // Throws std::invalid_argument for a missing or unknown class name.
  EntityClass entityClass() const;
  std::int64_t recordId() const { return getInteger("@rid"); }
  std::string label() const { return getString("label", ""); }
  void setEntityClass(EntityClass entityClass);
  void setRecordId(std::int64_t id);
  void setLabel(const std::string& label);
};

class ZQBatchConnectorParameters final : public JsonObjectV2 {
 public:
  using JsonObjectV2::JsonObjectV2;
  ZQBatchConnectorParameters() = default;
  static std::shared_ptr<ZQBatchConnectorParameters> fromText(std::string_view text);

  EntityClass entityClass() const;
  std::vector<std::int64_t> ids() const { return getIntegers("ids"); }
  void setEntityClass(EntityClass entityClass);
  void setIds(const std::vector<std::int64_t>& ids);
};

// What the connectors reach: the client, the bus, the signed-in user and the
// stores of the record classes they link (any may be absent).
struct ZQConnectorServices {
  Client* client = nullptr;
  EventBus* bus = nullptr;
  std::shared_ptr<ZQUserInfoModel> user{};
  std::shared_ptr<CustomersStore> customers{};
  std::shared_ptr<FilesStore> files{};
  std::shared_ptr<FoldersStore> folders{};
  std::shared_ptr<UsersStore> users{};
  std::shared_ptr<UserGroupsStore> userGroups{};
  std::shared_ptr<MetadataDefinitionsStore> definitions{};
  std::shared_ptr<CardsStore> cards{};
  std::shared_ptr<HistoriesStore> histories{};
  std::shared_ptr<ImportDefinitionsStore> importDefinitions{};
  std::shared_ptr<UserSettingsStore> userSettings{};
};

using ZQConnectorEntries = std::vector<std::shared_ptr<IDatabaseObject>>;

// The record classes' caches, reads and writes. A class outside the table
// fails with NotImplementedException "Not implemented".
namespace ZQConnectorRecords {
// The cached record of the class, or null when the store lacks it or is
// absent.
std::shared_ptr<IDatabaseObject> cached(const ZQConnectorServices& services, EntityClass klass, std::int64_t id);
engine::async::Future<std::shared_ptr<IDatabaseObject>> readAgain(Client& client, EntityClass klass,
                                                                 const IDatabaseObject& record);
// withThumbnailsAndPreviews counts for a file only.
engine::async::Future<bool> save(Client& client, EntityClass klass, const std::shared_ptr<IDatabaseObject>& record,
                                 bool withThumbnailsAndPreviews);
}  // namespace ZQConnectorRecords

// The list of ids a connector fills, over the connector's services.
class ZQIdList {
 public:
  explicit ZQIdList(ZQConnectorServices services) : services_(std::move(services)) {}
  virtual ~ZQIdList() = default;
  ZQIdList(const ZQIdList&) = delete;
  ZQIdList& operator=(const ZQIdList&) = delete;

  const ZQConnectorServices& services() const { return services_; }

  // The record's list (empty when it has none), and setting it.
  virtual std::vector<std::int64_t> ids(const IDatabaseObject& record) const = 0;
  virtual void setIds(IDatabaseObject& record, std::vector<std::int64_t> ids) const = 0;
  // Every entry the list may hold, active or not, in the store's order.
  virtual ZQConnectorEntries entries() const = 0;
  // The entries a record of the class may be given: all of them unless the
  // list narrows them.
  virtual ZQConnectorEntries entriesFor(EntityClass) const { return entries(); }
  // Loading: the entries have not come yet.
  virtual bool loading() const { return entries().empty(); }
  // The cached record of the class (throws for a class the list does not
  // reach).
  virtual std::shared_ptr<IDatabaseObject> cached(EntityClass klass, std::int64_t id) const {
    return ZQConnectorRecords::cached(services_, klass, id);
  }
  // Fetches what the entries need for the record (null for a batch);
  // changed is called when they arrive.
  virtual void start(const IDatabaseObject* record, engine::async::LifetimeGuard& guard,
                     std::function<void()> changed) {}
  virtual void dispose() {}
  // The store whose changes change the entries, where the list does not tell
  // of them through start's callback (null: none).
  virtual std::shared_ptr<engine::view::Listenable> source() const { return nullptr; }
  // Whether a lock the connector could not give back is reported.
  virtual bool reportsFailedUnlock() const { return true; }

 private:
  ZQConnectorServices services_;
};

class ZQConnectorModel final : public engine::view::ChangeNotifier {
 public:
  // Throws when the class is not one the list reaches or the record is not
  // cached.
  ZQConnectorModel(std::unique_ptr<ZQIdList> list, std::string componentId,
                   std::shared_ptr<ZQConnectorParameters> parameters);
  ~ZQConnectorModel() override;

  void start();
  const ZQIdList& list() const { return *list_; }
  const std::shared_ptr<IDatabaseObject>& record() const { return record_; }
  bool busy() const { return list_->loading(); }
  ZQConnectorEntries available() const;
  ZQConnectorEntries chosen() const;

  // Writes the chosen entries into the record read again and saves it.
  engine::async::Future<void> save(ZQConnectorEntries chosen, const TavrixText& texts);
  void close();
  void dispose() override;

 private:
  std::unique_ptr<ZQIdList> list_;
  std::string componentId_;
  EntityClass klass_;
  std::shared_ptr<IDatabaseObject> record_;
  bool saving_ = false;
  bool released_ = false;
  engine::async::LifetimeGuard guard_;
};

class ZQBatchConnectorRun final : public engine::view::ChangeNotifier {
 public:
  enum class Mode { add, remove };

  ZQBatchConnectorRun(std::unique_ptr<ZQIdList> list, std::string componentId,
                      std::shared_ptr<ZQBatchConnectorParameters> parameters);
  ~ZQBatchConnectorRun() override;

  void start();
  const ZQIdList& list() const { return *list_; }
  EntityClass entityClass() const { return klass_; }
  Mode mode() const { return mode_; }
  void setMode(Mode mode);
  // Whether a file is written with its thumbnails and previews rebuilt.
  bool rebuildThumbnails() const { return rebuildThumbnails_; }
  void setRebuildThumbnails(bool rebuild);
  const ZQConnectorEntries& selected() const { return selected_; }
  void setSelected(ZQConnectorEntries selected);
  // The active entries that apply to the class.
  ZQConnectorEntries available() const;
  bool busy() const { return list_->loading(); }

  bool running() const { return running_; }
  std::size_t total() const { return total_; }
  std::size_t done() const { return done_; }
  bool canSave() const { return !selected_.empty() && !running_; }

  // Runs every id, one after the other, then closes (at once without ids).
  engine::async::Future<void> save();
  // While running, empties the queue (the record in hand finishes, then the
  // run closes); otherwise closes at once.
  void cancel();
  void close();
  void dispose() override;

  // Adds (once) or removes (the first occurrence of) the selected entries'
  // ids in the record's list; entries without a positive id are passed over.
  // Whether anything changed.
  static bool update(const ZQIdList& list, IDatabaseObject& record, Mode mode, const ZQConnectorEntries& selected);

 private:
  engine::async::Future<void> run();

  std::unique_ptr<ZQIdList> list_;
  std::string componentId_;
  std::shared_ptr<ZQBatchConnectorParameters> parameters_;
  EntityClass klass_;
  Mode mode_ = Mode::add;
  bool rebuildThumbnails_ = true;
  ZQConnectorEntries selected_;
  std::deque<std::int64_t> queue_;
  bool running_ = false;
  std::size_t total_ = 0;
  std::size_t done_ = 0;
  bool released_ = false;
  engine::async::LifetimeGuard guard_;
};

}  // namespace tavrix
