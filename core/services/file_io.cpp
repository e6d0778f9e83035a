/*
 * Puts text, bytes and downloads into files of the downloads folder and reports outcomes as
 * pop-ups. Text and bytes go through writeNewFile, which works on the shared worker queue; a
 * download is streamed into a temporary file and then moved by the coroutine itself. Both routes
 * claim their final name through takeFreePath, so the atomic create or move, not the queue, keeps
 * them from taking the same name. The plain write methods pass failures to the caller, while the
 * notification variants and the download log them and announce an error.
 */
#include "core/services/file_io.h"

#include <fcntl.h>
#include <gio/gio.h>
#include <glib/gstdio.h>
#include <nlohmann/json.hpp>
#include <stdio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>

#include "core/events/app_events.h"
#include "core/extensions/number_extension.h"
#include "core/mixins/root_context.h"
#include "core/mixins/zq_status_message_mixin.h"
#include "core/paths/zq_paths.h"
#include "core/reactive/event_bus.h"
#include "core/tracing/zq_tracer_mixin.h"
#include "core/translations/tavrix_text.h"
#include "engine/async/worker_queue.h"
#include "engine/rpc/http_session.h"
#include "engine/rpc/json_reading.h"
#include "protocol/messages/tavrix_storage_description_result.h"

namespace tavrix {

namespace {

const engine::log::Logger& fileIoLogger() { return engine::log::Logger::get("FileIo"); }

constexpr const char* kStatusName = "download-progress";

void announce(EventBus* bus, const TavrixText& texts, const std::optional<std::string>& path,
              const std::string& fileName) {
  // Without a bus nothing is announced. An empty path stands for a failed save and selects the
  // error text.
  if (!bus) return;
  if (path) {
    bus->fire(PopupNotificationEvent(std::string(texts.fileSaved()), "file:/" + *path,
                                     ErrorSeverity::info, /*fromDownload=*/true));
  } else {
    bus->fire(PopupNotificationEvent(texts.couldNotSaveFileAs(fileName), "", ErrorSeverity::error));
  }
}

// File work leaves the loop: one worker, in call order.
engine::async::WorkerQueue& fileWork() {
  static engine::async::WorkerQueue queue;
  return queue;
}

// Creates a new file at the path, never replacing one: false when the path
// is taken.
bool createNew(const std::string& path, GFileOutputStream** out) {
  // On success *out holds a stream that the caller must release. The private flag keeps the new
  // file accessible to the current user alone.
  GFile* file = g_file_new_for_path(path.c_str());
  GError* error = nullptr;
  *out = g_file_create(file, G_FILE_CREATE_PRIVATE, nullptr, &error);
  g_object_unref(file);
  if (*out != nullptr) return true;
  // The code is tested and the message copied before g_error_free releases both. Only a taken name
  // gives false; any other failure, such as a missing permission, throws, so takeFreePath stops
  // instead of trying further numbers.
  const bool exists = g_error_matches(error, G_IO_ERROR, G_IO_ERROR_EXISTS);
  const std::string text = error->message;
  g_error_free(error);
  if (exists) return false;
  throw std::runtime_error(text);
}

// Moves the file to the path, never replacing one: false when the path is
// taken.
bool moveNoReplace(const std::string& from, const std::string& to) {
  // The flag makes the check and the move one step, so a file that appears at the target in
  // between is not overwritten.
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno == EEXIST) return false;
  // EINVAL and ENOSYS mean that the flag or the call is not supported, which leads to the hard
  // link below. Other errors are final.
  if (errno != EINVAL && errno != ENOSYS) throw std::runtime_error(std::string("cannot move the file: ") + g_strerror(errno));
  // A file system without the flag: a hard link is taken atomically too.
  if (::link(from.c_str(), to.c_str()) != 0) {
    if (errno == EEXIST) return false;
    throw std::runtime_error(std::string("cannot move the file: ") + g_strerror(errno));
  }
  // After the link the file has two names; dropping the old one completes the move.
  g_unlink(from.c_str());
  return true;
}

// Writes the bytes to a new file of a free name in the folder (an existing
// file is never replaced); gives its path.
engine::async::Future<std::string> writeNewFile(const std::string& directory, const std::string& fileName,
                                                std::shared_ptr<const std::vector<std::uint8_t>> bytes) {
  // The job runs on the worker while the caller goes on, so it holds copies of the directory and
  // the name and a share of the bytes instead of references to the caller's objects.
  return fileWork().run([directory, name = FileIo::safeFileName(fileName), bytes] {
    g_mkdir_with_parents(directory.c_str(), 0700);
    GFileOutputStream* out = nullptr;
    // createNew leaves the open stream in out, so the returned path is already claimed by an empty
    // file.
    const std::string path =
        FileIo::takeFreePath(directory, name, [&out](const std::string& candidate) { return createNew(candidate, &out); });
    GError* error = nullptr;
    // Closing counts as part of the write, because a write error may show up only then. After a
    // failed write the && skips the close, so error is not set a second time.
    const bool written = g_output_stream_write_all(G_OUTPUT_STREAM(out), bytes->data(), bytes->size(), nullptr,
                                                   nullptr, &error) &&
                         g_output_stream_close(G_OUTPUT_STREAM(out), nullptr, &error);
    g_object_unref(out);
    // The file was created before the write, so a failed write has to remove it or a partial file
    // would stay under that name.
    if (!written) {
      g_unlink(path.c_str());
      const std::string text = error != nullptr ? error->message : "could not write the file";
      if (error != nullptr) g_error_free(error);
      throw std::runtime_error(text);
    }
    return path;
  });
}

// Announces where the file was saved, or that it could not be.
engine::async::Future<void> announced(engine::async::Future<std::string> written, std::string fileName) {
  // Stays empty when the write throws or gives an empty path; both end in the error pop-up.
  std::optional<std::string> path;
  try {
    std::string saved = co_await written;
    if (!saved.empty()) path = std::move(saved);
  } catch (const std::exception& e) {
    ZQTracerMixin::error(fileIoLogger(), "could not save " + fileName + ": " + e.what());
  }
  announce(rootEventBus().get(), rootTexts(), path, fileName);
}

}  // namespace

FileIo& FileIo::instance() {
  static FileIo* singleton = new FileIo();
  return *singleton;
}

std::string FileIo::downloadsDirectory() const {
  return downloads_ ? *downloads_ : ZQPaths::instance().downloads();
}

// For example "a/b\c.txt" gives "c.txt", while "docs/" has nothing after its separator and gives
// "download".
std::string FileIo::safeFileName(std::string_view name) {
  const auto cut = name.find_last_of("/\\");
  if (cut != std::string_view::npos) name = name.substr(cut + 1);
  std::string out;
  for (char c : name) {
    // The cast matters where char is signed: the bytes of non-ASCII UTF-8 characters would be
    // negative there and would be dropped as control characters.
    if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) out.push_back(c);
  }
  // Tested after the filter, because dropping a control character from between two dots can itself
  // produce "..".
  if (out.empty() || out == "." || out == "..") return "download";
  return out;
}

std::string FileIo::fittedName(std::string_view stem, std::string_view numbering, std::string_view extension) {
  // An "extension" too long to be one is part of the name.
  std::string kept(stem);
  // The limit is 255 / 4 = 63 bytes, counting the dot. A longer extension joins the stem, where it
  // can be shortened; otherwise it could use up the room for the whole name.
  if (extension.size() > kNameMax / 4) {
    kept += extension;
    extension = {};
  }
  // With " (1)" and ".pdf" the stem has 255 - 8 = 247 bytes. The min keeps the unsigned
  // subtraction from wrapping when the numbering and extension exceed the limit.
  const std::size_t room = kNameMax - std::min(kNameMax, numbering.size() + extension.size());
  if (kept.size() > room) {
    // kept[cut] is the first byte to be dropped. If a three-byte character covers bytes 246 to 248
    // and room is 247, that byte is a continuation byte, so cut steps back to 246 and the whole
    // character goes.
    std::size_t cut = room;
    // Not inside a character: back to the start of the one cut through.
    while (cut > 0 && (static_cast<unsigned char>(kept[cut]) & 0xC0) == 0x80) --cut;
    kept.resize(cut);
  }
  return kept + std::string(numbering) + std::string(extension);
}

std::string FileIo::takeFreePath(const std::string& directory, const std::string& name,
                                 const std::function<bool(const std::string& path)>& take) {
  // Only the last dot counts: "a.tar.gz" is numbered as "a.tar (1).gz". A leading dot starts no
  // extension, so ".profile" becomes ".profile (1)".
  const auto dot = name.find_last_of('.');
  const bool hasExtension = dot != std::string::npos && dot > 0;
  const std::string stem = hasExtension ? name.substr(0, dot) : name;
  const std::string extension = hasExtension ? name.substr(dot) : "";
  std::string path = directory + "/" + fittedName(stem, "", extension);
  if (take(path)) return path;
  constexpr int kMostCopies = 100000;
  // The bound ends the search with an exception if take answers false for every name.
  for (int i = 1; i <= kMostCopies; ++i) {
    path = directory + "/" + fittedName(stem, " (" + std::to_string(i) + ")", extension);
    if (take(path)) return path;
  }
  throw std::runtime_error("no free name for " + name);
}

std::string FileIo::downloadText(std::int64_t received, int percent) {
  return "Download: " + IntExtension::formatBytes(received) + ", " + std::to_string(percent) + "%";
}

engine::async::Future<std::optional<std::string>> FileIo::writeUploadToDownloadFolder(
    engine::rpc::HttpSession& http, const std::string& applicationId, const TavrixText& texts,
    const TavrixStorageDescriptionResult& description, std::optional<std::string> name) {
  ZQTracerMixin::trace(fileIoLogger());
  std::string url;
  try {
    auto data = engine::rpc::parseJson(description.uploadDescriptionData);
    if (data.is_object() && data.contains("url") && data["url"].is_string()) url = data["url"].get<std::string>();
  } catch (const std::exception&) {
  }
  const std::string fileName = safeFileName(name.value_or(description.name));
  const std::string directory = downloadsDirectory();
  g_mkdir_with_parents(directory.c_str(), 0700);
  // Of a short name of its own: the file's name may take all the room.
  const std::string tempPath = directory + "/.download-" + std::to_string(g_random_int()) + ".part";
  auto bus = rootEventBus();
  const TavrixText& shown = TavrixText::lasting(texts);
  const std::int64_t fileSize = description.fileSize;
  // Starting at -1 lets 0% through as the first update, and makes the closing call do nothing if
  // no progress was shown. It is shared because the callback holds copies of the lambda.
  auto lastPercent = std::make_shared<int>(-1);
  // received -1: the transfer is over and the line is cleared.
  auto progress = [bus, applicationId, fileSize, lastPercent](std::int64_t received, std::int64_t total) {
    // A response without a total falls back on the size from the description; if that is not
    // positive either, no percentage can be formed.
    if (total == -1) total = fileSize;
    if (total <= 0) return;
    // Integer division rounds down, so 1999 of 2000 bytes is still 99%. Repeats of the same
    // percentage are dropped below, which keeps frequent callbacks from flooding the bus.
    const int percent = received == -1 ? -1 : static_cast<int>(received * 100 / total);
    if (percent == *lastPercent) return;
    *lastPercent = percent;
    if (!bus) return;
    if (received == -1 || percent == -1) {
      ZQStatusMessageMixin::statusMessageClear(*bus, applicationId, kStatusName);
    } else {
      ZQStatusMessageMixin::statusMessageUpdate(*bus, applicationId, downloadText(received, percent), kStatusName);
    }
  };
  bool transferred = false;
  try {
    auto transfer = http.download(url, tempPath, engine::rpc::DownloadKind::download,
                                  [progress](std::uint64_t received, std::optional<std::uint64_t> total) {
                                    progress(static_cast<std::int64_t>(received),
                                             total ? static_cast<std::int64_t>(*total) : -1);
                                  });
    co_await transfer;
    transferred = true;
  } catch (const std::exception& e) {
    ZQTracerMixin::error(fileIoLogger(), e.what());
  }
  progress(-1, -1);
  std::optional<std::string> saved;
  if (transferred) {
    try {
      // The temporary file lies in the target folder, so the move stays within one file system,
      // which both a rename and a hard link need.
      saved = takeFreePath(directory, fileName,
                           [&tempPath](const std::string& target) { return moveNoReplace(tempPath, target); });
    } catch (const std::exception& e) {
      g_unlink(tempPath.c_str());
      ZQTracerMixin::error(fileIoLogger(), std::string("could not move the download: ") + e.what());
    }
  }
  announce(bus.get(), shown, saved, fileName);
  co_return saved;
}

engine::async::Future<std::string> FileIo::writeStringToDownloadFolder(const std::string& content,
                                                                       const std::string& fileName) {
  ZQTracerMixin::trace(fileIoLogger());
  return writeNewFile(downloadsDirectory(), fileName,
                      std::make_shared<const std::vector<std::uint8_t>>(content.begin(), content.end()));
}

engine::async::Future<std::string> FileIo::writeBinaryToDownloadFolder(std::vector<std::uint8_t> bytes,
                                                                       const std::string& fileName) {
  ZQTracerMixin::trace(fileIoLogger());
  return writeNewFile(downloadsDirectory(), fileName,
                      std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes)));
}

engine::async::Future<void> FileIo::writeStringToDownloadFolderWithNotification(const std::string& content,
                                                                               const std::string& fileName) {
  ZQTracerMixin::trace(fileIoLogger());
  // The content is copied into the job's buffer before this coroutine first suspends, so the
  // caller's string need not outlive the write.
  engine::async::Future<std::string> written = writeStringToDownloadFolder(content, fileName);
  co_await announced(std::move(written), fileName);
}

engine::async::Future<void> FileIo::writeBinaryToDownloadFolderWithNotification(std::vector<std::uint8_t> bytes,
                                                                               const std::string& fileName) {
  ZQTracerMixin::trace(fileIoLogger());
  engine::async::Future<std::string> written = writeBinaryToDownloadFolder(std::move(bytes), fileName);
  co_await announced(std::move(written), fileName);
}

}  // namespace tavrix
