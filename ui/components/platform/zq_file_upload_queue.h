#pragma once

// The queue behind the drop zone and the browse button: local paths go in,
// one file after another goes to the upload service, and every step is
// reported through the owner's callbacks. There is never more than one file
// in flight: a drop or a browse while files are uploading changes the queue
// (a drop replaces it, a browse adds to it; both restart the numbering) and
// the running sequence goes on with it after the file in flight.
//
// A file's size is read from the disk before anything else; a file above the
// maximum is refused by the upload service before a byte is read, and the
// upload streams the content from the disk, so a file of any size is never
// held in memory.
//
//   ZQFileUploadQueue queue({.source = ZQFileUploadSource::drop, .current = [this] { return step(); }});
//   queue.replace(ZQFileUploadQueue::acceptedPaths(paths, allowed));
//   queue.run();

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/services/upload_service.h"
#include "engine/async/future.h"
#include "engine/async/lifetime_guard.h"

namespace tavrix {

class Client;
class TavrixText;

// Which component the queue serves; they differ in what they report, how
// long they pause before each file and what they do with an empty file.
enum class ZQFileUploadSource { browse, drop };

// What one file is uploaded with: the owner's current parameters, read again
// before every file.
struct ZQFileUploadStep {
  std::shared_ptr<Client> client{};
  std::int64_t customerId = 0;
  // The target folder (or, for the temporary storage, the user).
  std::int64_t parentId = 0;
  TavrixFileStorageEnum storage{};
  bool skipExisting = false;
  std::int64_t maximumContentLength = 0;
  // The translations of the size message; read before the upload starts.
  const TavrixText* texts = nullptr;
  // Whether the customer files its PDFs by trim box (absent: never).
  CategorizeByTrimboxCallback categorize{};

  // The file's name (drop) or full path (browse), before its upload.
  std::function<void(const std::string&)> onFilename{};
  // (number of the file from 1, number of files of the batch)
  std::function<void(int, int)> onProgress{};
  // Each file's outcome, waited for before the next file.
  std::function<engine::async::Future<void>(const UploadResponse&)> onUpload{};
  // The percentage of the current file sent (browse only).
  std::function<void(int)> onFileProgress{};
  // When the queue has run empty.
  std::function<void()> onBrowseReady{};
  // Asked before every file; true empties the queue.
  std::function<bool()> isCancelled{};
};

struct ZQFileUploadQueueParams {
  ZQFileUploadSource source = ZQFileUploadSource::browse;
  std::function<ZQFileUploadStep()> current{};
};

class ZQFileUploadQueue {
 public:
  explicit ZQFileUploadQueue(ZQFileUploadQueueParams params);
  ~ZQFileUploadQueue();
  ZQFileUploadQueue(const ZQFileUploadQueue&) = delete;
  ZQFileUploadQueue& operator=(const ZQFileUploadQueue&) = delete;

  // The pause before each file.
  static constexpr int kBrowsePauseMillis = 100;
  static constexpr int kDropPauseMillis = 500;

  // A selector's answer as plain paths: percent-encoded characters decoded,
  // then the first "file:///" and the first "file://" replaced by "/".
  static std::string plainPath(std::string_view path);
  // Whether the path's extension (after the last "."; the whole path without
  // one) is none of the allowed ones, compared in lower case.
  static bool notAllowedExtension(std::string_view path, const std::vector<std::string>& allowed);
  // The paths whose extension is allowed (all when the list is empty).
  // What the user reads of the paths that acceptedPaths leaves out: their
  // file names and the extensions that are taken; empty when none is left
  // out.
  static std::string leftOutNotice(const std::vector<std::string>& paths, const std::vector<std::string>& allowed,
                                   const TavrixText& texts);
  static std::vector<std::string> acceptedPaths(std::vector<std::string> paths,
                                                const std::vector<std::string>& allowed);
  // What the owner hears of a file that was not uploaded: not there, the
  // local path as its name, no id, the given size, no storage description.
  static UploadResponse rejected(const std::string& path, std::int64_t size);

  // A drop: the queue becomes exactly these paths.
  void replace(std::vector<std::string> paths);
  // A browse: the paths go after those still queued.
  void append(std::vector<std::string> paths);

  // Uploads the queued files one after another and then reports the end.
  // While a sequence runs, a second run() adds nothing: the running one takes
  // the changed queue. Completes when the queue has run empty.
  engine::async::Future<void> run();

  const std::vector<std::string>& queue() const { return queue_; }
  int index() const { return index_; }
  int total() const { return total_; }
  bool isRunning() const { return running_; }

  // Stops the sequence: nothing more is reported.
  void dispose() { guard_.dispose(); }

 private:
  engine::async::Future<void> sequence();
  engine::async::Future<void> uploadFile(std::string path, int index);

  ZQFileUploadQueueParams params_;
  std::vector<std::string> queue_;
  int index_ = 0;
  int total_ = 0;
  bool running_ = false;
  std::optional<engine::async::Future<void>> runningFuture_;
  engine::async::LifetimeGuard guard_;
};

}  // namespace tavrix
