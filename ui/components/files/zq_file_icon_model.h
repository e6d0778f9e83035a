#pragma once

// The model behind the file content icon and the file download icon: which
// file the icon stands for (the file itself, the file its item-thumbnail link
// names, or the file it belongs to), whether that file is active, whether
// the service holds its stored content, and the viewer type of its
// extension. The three values are kept in the session's shared cache, so an
// icon built again for the same record starts from what the last one knew.
//
// Belongs-to links are followed with a set of the files visited, so a cycle
// of them ends. Loop-only; created and disposed by the icon's view.

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "core/models/record_stores/record_store.h"
#include "core/reactive/zq_change_notifier.h"
#include "engine/async/future.h"
#include "engine/async/lifetime_guard.h"

namespace tavrix {

class Client;
class FilesStore;
class MetadataDefinitionsStore;
class SimpleCaching;
class TavrixFile;
class ZQUserInfoModel;

enum class ZQFileIconKind { content, download };

class ZQFileIconModel final : public ZQChangeNotifier {
 public:
  struct Params {
    ZQFileIconKind kind = ZQFileIconKind::content;
    std::shared_ptr<Client> client{};
    std::shared_ptr<ZQUserInfoModel> user{};
    std::shared_ptr<FilesStore> files{};
    std::shared_ptr<MetadataDefinitionsStore> definitions{};
    std::shared_ptr<SimpleCaching> cache{};
    std::int64_t recordId = 0;
  };

  // Reads the cached values, listens to the files store and schedules the
  // first update as a micro-task.
  explicit ZQFileIconModel(Params params);
  ~ZQFileIconModel() override;

  bool active() const { return active_; }
  bool exists() const { return exists_; }
  const std::string& fileType() const { return fileType_; }
  // The file the icon stands for, once resolved.
  std::optional<std::int64_t> resolvedFileId() const { return resolvedFileId_; }
  // What a press hands on: the resolved file, else the record.
  std::int64_t pressedId() const { return resolvedFileId_.value_or(p_.recordId); }

  // The cache keys: "_ZQFileContentIcon(<id>, active)" and so on.
  std::string cacheKey(const std::string& what) const;

  // Resolves the icon for the id (default: the record).
  engine::async::Future<void> update(std::optional<std::int64_t> id = std::nullopt);
  // Completes when the last update started has finished (for tests).
  engine::async::Future<void> settled() const { return lastUpdate_; }

  void dispose() override;

 private:
  engine::async::Future<void> resolve(std::int64_t id, std::set<std::int64_t> visited);
  engine::async::Future<void> updateSrc(std::shared_ptr<TavrixFile> file);
  void setActive(bool value);
  void setExists(bool value);
  void setFileType(std::string value);

  Params p_;
  bool active_ = false;
  bool exists_ = false;
  std::string fileType_;
  std::optional<std::int64_t> resolvedFileId_;
  ChangedListenerId listener_ = 0;
  engine::async::Future<void> lastUpdate_ = engine::async::Future<void>::value();
  engine::async::LifetimeGuard guard_;
};

}  // namespace tavrix
