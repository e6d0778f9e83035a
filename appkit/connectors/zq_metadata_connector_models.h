#pragma once

// What the metadata connectors do, without a screen.
//
// ZQMetadataConnectorParameters and ZQBatchMetadataConnectorParameters are
// the payloads they are launched with: {"@class", "@rid", "label"} for one
// record, {"@class", "ids"} for many; "@class" names the record class.
//
// ZQMetadataConnectorModel chooses the complete set of definitions of one
// record: the record from its store's cache, the definitions of the
// record's customer in a store of the connector's own (fetched at once and
// again half a second later), the definitions that apply to the record's
// class and that it lacks on the left, the active ones it carries on the
// right. Save reads the record again from the service, gives it the chosen
// definitions (and keeps the ids it carries that neither list shows:
// inactive definitions, ones the store does not hold) and writes it; the
// slide-out closes only when the service took the write. Disposing releases
// the record's lock.
//
// ZQBatchMetadataConnectorRun adds chosen definitions to, or removes them
// from, each of many records, one record after the other, from a copy of the
// cached record: an unchanged record is not written. Cancel while it runs
// lets the record in hand finish and then closes; disposing releases the
// locks of every id.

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

class Client;
class CustomersStore;
class EventBus;
class FilesStore;
class FoldersStore;
class IDatabaseObject;
class MetadataDefinitionsStore;
class TavrixMetadataDefinition;
class TavrixText;
class UserGroupsStore;
class UsersStore;
class ZQUserInfoModel;

class ZQMetadataConnectorParameters final : public JsonObjectV2 {
 public:
  using JsonObjectV2::JsonObjectV2;
  ZQMetadataConnectorParameters() = default;
  static std::shared_ptr<ZQMetadataConnectorParameters> fromText(std::string_view text);

  // Throws std::invalid_argument for a missing or unknown class name.
  EntityClass entityClass() const;
  std::int64_t recordId() const { return getInteger("@rid"); }
  std::string label() const { return getString("label", ""); }
  void setEntityClass(EntityClass entityClass);
  void setRecordId(std::int64_t id);
  void setLabel(const std::string& label);
};

class ZQBatchMetadataConnectorParameters final : public JsonObjectV2 {
 public:
  using JsonObjectV2::JsonObjectV2;
  ZQBatchMetadataConnectorParameters() = default;
  static std::shared_ptr<ZQBatchMetadataConnectorParameters> fromText(std::string_view text);

  EntityClass entityClass() const;
  std::vector<std::int64_t> ids() const { return getIntegers("ids"); }
  void setEntityClass(EntityClass entityClass);
  void setIds(const std::vector<std::int64_t>& ids);
};

// What the connectors reach: the client, the bus, the signed-in user and the
// stores of the record classes they link.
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
};

// The record classes' stores, reads and writes. A class outside the tables
// fails with NotImplementedException "Not implemented".
namespace ZQConnectorRecords {
using Definitions = std::vector<std::shared_ptr<TavrixMetadataDefinition>>;
// The cached record of the class, or null.
std::shared_ptr<IDatabaseObject> cached(const ZQConnectorServices& services, EntityClass klass, std::int64_t id);
// The customer whose definitions apply to the record.
std::int64_t customerOf(EntityClass klass, const IDatabaseObject& record);
engine::async::Future<std::shared_ptr<IDatabaseObject>> readAgain(Client& client, EntityClass klass,
                                                                 const IDatabaseObject& record);
engine::async::Future<bool> save(Client& client, EntityClass klass, const std::shared_ptr<IDatabaseObject>& record,
                                 bool withThumbnailsAndPreviews);
// The definitions' ids in order.
std::vector<std::int64_t> idsOf(const Definitions& definitions);
}  // namespace ZQConnectorRecords

class ZQMetadataConnectorModel final : public engine::view::ChangeNotifier {
 public:
  static constexpr int kSecondFetchDelay = 500;
  using Definitions = ZQConnectorRecords::Definitions;

  ZQMetadataConnectorModel(ZQConnectorServices services, std::string componentId,
                           std::shared_ptr<ZQMetadataConnectorParameters> parameters);
  ~ZQMetadataConnectorModel() override;

  // Creates the connector's store and fetches (now and once more later).
  void start();

  const std::shared_ptr<IDatabaseObject>& record() const { return record_; }
  const std::shared_ptr<MetadataDefinitionsStore>& store() const { return store_; }
  // Loading: the store holds no definition yet.
  bool busy() const;
  Definitions available() const;
  Definitions chosen() const;
  // The caption: the class's text around the parameters' label.
  static std::string caption(const ZQMetadataConnectorParameters& parameters, const TavrixText& texts);

  // Writes the chosen definitions into the record read again and saves it.
  engine::async::Future<void> save(Definitions chosen, const TavrixText& texts);
  void close();
  void dispose() override;

 private:
  ZQConnectorServices services_;
  std::string componentId_;
  std::shared_ptr<ZQMetadataConnectorParameters> parameters_;
  EntityClass klass_;
  std::shared_ptr<IDatabaseObject> record_;
  std::shared_ptr<MetadataDefinitionsStore> store_;
  std::size_t storeListener_ = 0;
  bool saving_ = false;
  bool released_ = false;
  engine::async::LifetimeGuard guard_;
};

class ZQBatchMetadataConnectorRun final : public engine::view::ChangeNotifier {
 public:
  using Definitions = ZQConnectorRecords::Definitions;
  enum class Mode { add, remove };

  ZQBatchMetadataConnectorRun(ZQConnectorServices services, std::string componentId,
                              std::shared_ptr<ZQBatchMetadataConnectorParameters> parameters);
  ~ZQBatchMetadataConnectorRun() override;

  EntityClass entityClass() const { return klass_; }
  Mode mode() const { return mode_; }
  void setMode(Mode mode);
  // "Add selected fields" / "Remove selected fields".
  static std::string modeText(Mode mode, const TavrixText& texts);
  bool rebuildThumbnails() const { return rebuildThumbnails_; }
  void setRebuildThumbnails(bool rebuild);
  const Definitions& selected() const { return selected_; }
  void setSelected(Definitions selected);
  // The definitions offered: the active ones that apply to the class.
  Definitions available() const;

  bool running() const { return running_; }
  std::size_t total() const { return total_; }
  std::size_t done() const { return done_; }
  bool canSave() const { return !selected_.empty() && !running_; }

  // Runs every id, one after the other, then closes.
  engine::async::Future<void> save(const TavrixText& texts);
  // While running, empties the queue (the record in hand finishes, then the
  // run closes); otherwise closes at once.
  void cancel();
  void close();
  void dispose() override;

  // Adds or removes the selected definitions in the record's list; whether
  // anything changed.
  static bool updateDefinitions(IDatabaseObject& record, Mode mode, const Definitions& selected);

 private:
  engine::async::Future<void> run();

  ZQConnectorServices services_;
  std::string componentId_;
  std::shared_ptr<ZQBatchMetadataConnectorParameters> parameters_;
  EntityClass klass_;
  Mode mode_ = Mode::add;
  bool rebuildThumbnails_ = true;
  Definitions selected_;
  std::deque<std::int64_t> queue_;
  bool running_ = false;
  std::size_t total_ = 0;
  std::size_t done_ = 0;
  bool released_ = false;
  engine::async::LifetimeGuard guard_;
};

}  // namespace tavrix
