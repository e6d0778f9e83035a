/*
 * Uploads queued local paths one at a time, with a pause before each, and reports progress and
 * outcomes through callbacks. replace and append only change the list; run starts the loop in
 * sequence, or joins the one at work, and the loop passes each path to uploadFile. The step is
 * fetched anew for each file and again after its upload, so the owner's latest parameters count.
 * The waits go through guard_, which ties them to the life of the queue.
 */
#include "ui/components/platform/zq_file_upload_queue.h"

#include <filesystem>
#include <system_error>

#include "core/platform/zq_platform_file.h"
#include "core/text/text.h"
#include "core/translations/tavrix_text.h"
#include "core/tracing/zq_tracer_mixin.h"
#include "protocol/records/tavrix_file_storage_enum.h"

namespace tavrix {

namespace {

using engine::async::Future;
using engine::async::Millis;

const engine::log::Logger& fileUploadQueueLogger() { return engine::log::Logger::get("ZQFileUploadQueue"); }

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "%20" and the like become their bytes; a "%" without two hex digits stays.
std::string percentDecoded(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Both digits must lie inside the text, so "%4" at the very end is copied as it is. "%41"
    // gives 4 * 16 + 1 = 65, the letter A.
    if (text[i] == '%' && i + 2 < text.size()) {
      const int high = hexDigit(text[i + 1]);
      const int low = hexDigit(text[i + 2]);
      if (high >= 0 && low >= 0) {
        out.push_back(static_cast<char>(high * 16 + low));
        i += 2;
        continue;
      }
    }
    out.push_back(text[i]);
  }
  return out;
}

void replaceFirst(std::string& text, std::string_view what, std::string_view with) {
  const auto at = text.find(what);
  if (at != std::string::npos) text = text.substr(0, at) + std::string(with) + text.substr(at + what.size());
}

// The size of a regular file, or none when it is not one or cannot be read.
std::optional<std::int64_t> regularFileSize(const std::string& path) {
  // With an error_code neither call throws, and the second check covers a file that vanishes
  // between the two.
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error) || error) return std::nullopt;
  const auto size = std::filesystem::file_size(path, error);
  if (error) return std::nullopt;
  return static_cast<std::int64_t>(size);
}

}  // namespace

ZQFileUploadQueue::ZQFileUploadQueue(ZQFileUploadQueueParams params) : params_(std::move(params)) {}

ZQFileUploadQueue::~ZQFileUploadQueue() { guard_.dispose(); }

std::string ZQFileUploadQueue::plainPath(std::string_view path) {
  std::string out = percentDecoded(path);
  replaceFirst(out, "file:///", "/");
  replaceFirst(out, "file://", "/");
  return out;
}

// Compares the text after the last dot without regard to case, so allowed entries carry no dot. A
// path with no dot is compared whole. An empty list refuses everything here, which is why the
// callers test for it first.
bool ZQFileUploadQueue::notAllowedExtension(std::string_view path, const std::vector<std::string>& allowed) {
  const auto dot = path.rfind('.');
  const std::string extension = text::toLower(dot == std::string_view::npos ? path : path.substr(dot + 1));
  for (const auto& a : allowed) {
    if (text::toLower(a) == extension) return false;
  }
  return true;
}

std::vector<std::string> ZQFileUploadQueue::acceptedPaths(std::vector<std::string> paths,
                                                          const std::vector<std::string>& allowed) {
  if (allowed.empty()) return paths;
  std::erase_if(paths, [&allowed](const std::string& path) { return notAllowedExtension(path, allowed); });
  return paths;
}

// With pdf and png allowed, /a/x.exe and /a/y.pdf give the name "x.exe" and the types "pdf, png".
// An empty result means there is nothing to tell.
std::string ZQFileUploadQueue::leftOutNotice(const std::vector<std::string>& paths,
                                             const std::vector<std::string>& allowed, const TavrixText& texts) {
  if (allowed.empty()) return {};
  std::string names;
  for (const auto& path : paths) {
    if (!notAllowedExtension(path, allowed)) continue;
    if (!names.empty()) names += ", ";
    names += std::filesystem::path(path).filename().string();
  }
  if (names.empty()) return {};
  std::string taken;
  for (const auto& a : allowed) taken += (taken.empty() ? "" : ", ") + a;
  return texts.filesLeftOutByType(names, taken);
}

UploadResponse ZQFileUploadQueue::rejected(const std::string& path, std::int64_t size) {
  return UploadResponse{
      .success = false, .name = path, .id = 0, .size = size, .description = nullptr, .failure = UploadFailure::failed};
}

void ZQFileUploadQueue::replace(std::vector<std::string> paths) {
  queue_ = std::move(paths);
  index_ = 0;
  total_ = static_cast<int>(queue_.size());
}

void ZQFileUploadQueue::append(std::vector<std::string> paths) {
  queue_.insert(queue_.end(), std::make_move_iterator(paths.begin()), std::make_move_iterator(paths.end()));
  // Numbering restarts with the files still waiting, without the one being uploaded: with 2
  // waiting, adding 2 makes the next file 1 of 4.
  index_ = 0;
  total_ = static_cast<int>(queue_.size());
}

Future<void> ZQFileUploadQueue::run() {
  // Keeps the queue to one loop: a second call gets the future of the loop at work, which also
  // takes the files added meanwhile.
  if (running_ && runningFuture_) return *runningFuture_;
  running_ = true;
  runningFuture_ = sequence();
  return *runningFuture_;
}

Future<void> ZQFileUploadQueue::sequence() {
  const Millis pause(params_.source == ZQFileUploadSource::drop ? kDropPauseMillis : kBrowsePauseMillis);
  for (;;) {
    ZQFileUploadStep step = params_.current();
    // Cancelling empties the queue and so leads into the branch below, where onBrowseReady is
    // still called.
    if (step.isCancelled && step.isCancelled()) queue_.clear();
    if (queue_.empty()) {
      // Cleared before the callback, so that a run() made from it starts a new loop.
      running_ = false;
      if (step.onBrowseReady) step.onBrowseReady();
      co_return;
    }
    auto waiting = Future<void>::delayed(pause);
    co_await guard_.bind(waiting);
    // replace may have emptied the queue during the pause, and front() needs an element.
    if (queue_.empty()) continue;
    std::string path = queue_.front();
    // Taken out before the upload, so that a replace or append during it does not affect this
    // file.
    queue_.erase(queue_.begin());
    ++index_;
    auto uploading = uploadFile(std::move(path), index_);
    co_await guard_.bind(uploading);
  }
}

Future<void> ZQFileUploadQueue::uploadFile(std::string path, int index) {
  const bool drop = params_.source == ZQFileUploadSource::drop;
  ZQFileUploadStep step = params_.current();
  ZQTracerMixin::trace(fileUploadQueueLogger(), path);
  if (step.onFilename) step.onFilename(drop ? fileNameFromPath(path) : path);
  if (step.onProgress) step.onProgress(index, total_);

  // Only the size is read here: the content goes from the disk to the
  // service while it is sent, after the service's size check.
  const std::optional<std::int64_t> size = regularFileSize(path);
  std::optional<UploadResponse> outcome;
  if (!size) {
    // A missing or unreadable file still gets an outcome and so reaches onUpload.
    outcome = rejected(path, 0);
  } else if (*size == 0 && !drop) {
    // The browse button passes an empty file over without a response.
    co_return;
  } else {
    std::optional<std::string> failed;
    try {
      auto asking = UploadService::shouldCategorizeByTrimbox(step.client, step.categorize, step.customerId,
                                                            step.storage, step.parentId);
      const bool categorize = co_await guard_.bind(asking);
      auto uploading = UploadService::doUpload({.path = path,
                                                .client = step.client,
                                                .byteCount = *size,
                                                .customerId = step.customerId,
                                                .texts = step.texts,
                                                .maximumSize = step.maximumContentLength,
                                                .name = fileNameFromPath(path),
                                                .onProgress = drop ? std::function<void(int)>{} : step.onFileProgress,
                                                .skipExisting = step.skipExisting,
                                                .storage = step.storage,
                                                .parentId = step.parentId,
                                                .withThumbnailsAndPreviews = !categorize});
      UploadResponse response = co_await guard_.bind(uploading);
      // Sorting needs the id that the upload returns, so it comes second. An exception from it
      // makes the file count as failed, since outcome is set only afterwards.
      if (categorize) {
        auto sorting = UploadService::doCategorizeByTrimbox(step.client, step.categorize, step.customerId,
                                                            response.id, step.storage);
        co_await guard_.bind(sorting);
      }
      outcome = std::move(response);
    } catch (const engine::async::DisposedError&) {
      // Disposal is not an upload failure: it leaves this method without a call to onUpload.
      throw;
    } catch (const std::exception& e) {
      ZQTracerMixin::warning(fileUploadQueueLogger(), path + ": " + e.what());
      failed = e.what();
    }
    if (failed) {
      outcome = rejected(path, drop ? regularFileSize(path).value_or(0) : *size);
      outcome->failureDetail = *failed;
    }
  }
  // Fetched again because the owner's callbacks may have changed during the upload.
  step = params_.current();
  if (step.onUpload) {
    auto reporting = step.onUpload(*outcome);
    co_await guard_.bind(reporting);
  }
}

}  // namespace tavrix
