#pragma once

// The model behind the file thumbnail and the file preview: which file's
// picture to show (the file's own, the file an item-thumbnail file link names,
// or the file it belongs to), the picture's bytes fetched from the link the
// service hands out, one request to render the picture when it cannot be
// fetched, and a refetch on the service's "picture changed" message.
//
// The picture is fetched through the client's HTTP session, which sends the
// session's authorization only to the service's own scheme, host and port,
// whatever address a link names. Belongs-to links are followed with a set of
// the files visited, so a cycle of them ends at the file where it closes.
//
// Loop-only. The view creates one per component (keyed by record) and
// disposes it with the component.

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/reactive/zq_change_notifier.h"
#include "engine/async/future.h"
#include "engine/async/lifetime_guard.h"

namespace tavrix {

class Client;
class EventBus;
class FilesStore;
class MetadataDefinitionsStore;
class TavrixFile;
class TavrixMetadataDefinition;

// What the thumbnail and the preview do differently.
enum class ZQFilePictureKind { thumbnail, preview };

class ZQFilePictureModel final : public ZQChangeNotifier {
 public:
  struct Params {
    ZQFilePictureKind kind = ZQFilePictureKind::thumbnail;
    std::shared_ptr<Client> client{};
    std::shared_ptr<EventBus> bus{};
    std::shared_ptr<FilesStore> files{};
    std::shared_ptr<MetadataDefinitionsStore> definitions{};
    std::int64_t recordId = 0;
  };

  // Listens for the changed message and schedules the first update on a
  // later turn of the loop.
  explicit ZQFilePictureModel(Params params);
  ~ZQFilePictureModel() override;

  // No picture, or one of no bytes.
  bool isEmpty() const { return !picture_ || picture_->empty(); }
  const std::shared_ptr<const std::vector<std::uint8_t>>& picture() const { return picture_; }
  // Milliseconds of the last notification; the cache buster of the downloads.
  std::int64_t stamp() const { return stamp_; }
  bool generationRequested() const { return generationRequested_; }
  // The file whose picture is shown (0 before the first resolution).
  std::int64_t shownFileId() const { return shownFileId_; }

  // Sets the stamp to the current time, then notifies.
  void notifyListeners() override;
  void dispose() override;

  // The next update, for tests: completes when the update running or
  // scheduled has finished.
  engine::async::Future<void> settled() const { return lastUpdate_; }

  // For the event bus.
  engine::async::LifetimeGuard& lifetimeGuard() { return guard_; }

 private:
  engine::async::Future<void> update(std::int64_t id, std::set<std::int64_t> visited);
  engine::async::Future<void> resolve(std::shared_ptr<TavrixFile> file, std::set<std::int64_t> visited);
  engine::async::Future<std::shared_ptr<TavrixFile>> resolveAlternative(std::shared_ptr<TavrixFile> file,
                                                                       std::shared_ptr<TavrixMetadataDefinition> d);
  engine::async::Future<void> updateSrc(std::shared_ptr<TavrixFile> file);
  engine::async::Future<void> regenerate();
  engine::async::Future<void> onChanged(std::int64_t id);

  Params p_;
  std::shared_ptr<const std::vector<std::uint8_t>> picture_;
  bool generationRequested_ = false;
  std::int64_t stamp_ = 0;
  std::int64_t versionSeen_ = 0;
  bool refreshRunning_ = false;
  std::int64_t shownFileId_ = 0;
  engine::async::Future<void> lastUpdate_ = engine::async::Future<void>::value();
  engine::async::LifetimeGuard guard_;
};

}  // namespace tavrix
