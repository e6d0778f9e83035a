#pragma once

// Steps through the stored versions of one file record. At the start it asks
// the service how many history records the record has and their ids; the
// list is the record's own id (position 0, the current version) followed by
// those ids, newest first. A move to position 0 shows the current record as
// the files store holds it; a move to any other position loads the history
// record there and reads its value as the file record of that version. After
// each load the host is told the version shown and its differences with the
// version shown before (ZQHistoryReport, from the older of the two to the
// newer), so that it shows the version and marks the changed fields.
//
// The moves keep the position within the list; oldest and newest step by
// the service's count. A failed call leaves the navigator as it was.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/values/date_time.h"
#include "engine/async/future.h"
#include "engine/async/lifetime_guard.h"
#include "engine/view/listenable.h"

namespace tavrix {

class Client;
class EventBus;
class FilesStore;
class TavrixFile;
class TavrixText;

using ZQHistoryInfoCallback =
    std::function<void(std::shared_ptr<TavrixFile> record, std::shared_ptr<const nlohmann::ordered_json> report)>;

class ZQHistoryNavigatorModel final : public engine::view::ChangeNotifier {
 public:
  ZQHistoryNavigatorModel(Client& client, EventBus& bus, std::shared_ptr<FilesStore> files,
                          std::shared_ptr<TavrixFile> record, ZQHistoryInfoCallback onHistoryInfo);
  ~ZQHistoryNavigatorModel() override;

  // Loads the count and the ids of the history records.
  engine::async::Future<void> start();

  const std::shared_ptr<TavrixFile>& entity() const { return entity_; }
  const std::vector<std::int64_t>& historyIds() const { return ids_; }
  int historyIndex() const { return index_; }
  std::int64_t historyCount() const { return count_; }
  const DateTime& timestamp() const { return timestamp_; }
  const std::shared_ptr<const nlohmann::ordered_json>& report() const { return report_; }
  // Shown only when the record has history records.
  bool visible() const { return count_ > 0; }
  // The oldest version is shown.
  bool isAtFirstPage() const { return ids_.empty() || index_ == static_cast<int>(ids_.size()) - 1; }
  // The current version is shown.
  bool isAtLastPage() const { return index_ == 0; }
  // ":  v3, " and "Current" or the version's time.
  std::string versionText() const;
  std::string timeText(const TavrixText& texts) const;

  engine::async::Future<void> oldest() { return move(static_cast<int>(count_)); }
  engine::async::Future<void> older() { return move(1); }
  engine::async::Future<void> newer() { return move(-1); }
  engine::async::Future<void> newest() { return move(-static_cast<int>(count_)); }
  engine::async::Future<void> move(int delta);

  // Whether the physical file of the shown version exists; fires
  // SimpleErrorEvent when it does not.
  engine::async::Future<bool> checkContent(const TavrixText& texts);
  // The content viewer's payload: the id, or for an older version (with
  // more than one history record) the id and the version as a record.
  std::string contentPayload() const;

  void dispose() override;

 private:
  engine::async::Future<void> runStart();
  engine::async::Future<void> load(std::int64_t historyId);
  engine::async::Future<bool> runCheck(const TavrixText& texts);
  void show(std::shared_ptr<TavrixFile> version, DateTime at);

  Client& client_;
  EventBus& bus_;
  std::shared_ptr<FilesStore> files_;
  std::shared_ptr<TavrixFile> entity_;
  std::shared_ptr<TavrixFile> previous_;
  std::vector<std::int64_t> ids_;
  int index_ = 0;
  std::int64_t count_ = 0;
  DateTime timestamp_;
  std::shared_ptr<const nlohmann::ordered_json> report_;
  ZQHistoryInfoCallback onHistoryInfo_;
  engine::async::LifetimeGuard guard_;
};

}  // namespace tavrix
