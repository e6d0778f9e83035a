#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/platform/zq_platform_file.h"
#include "engine/async/future.h"

namespace tavrix {

struct ZQFilePickerParams {
  std::vector<std::string> extensions{};  // without the dot; empty accepts every file
  std::optional<std::string> initialDirectory = std::nullopt;
};

// The file chosen in the one-file dialog: none when the user cancelled.
class ZQFilePickerResult {
 public:
  explicit ZQFilePickerResult(std::vector<ZQPlatformFile> files) : files_(std::move(files)) {}

  const std::vector<ZQPlatformFile>& files() const { return files_; }
  bool isEmpty() const { return files_.empty(); }
  bool isNotEmpty() const { return !files_.empty(); }
  // The first file's path; throws std::logic_error when there is no file or
  // it has no path (test isNotEmpty() first; picked files have a path).
  const std::string& path() const;

 private:
  std::vector<ZQPlatformFile> files_;
};

// Lets the user choose one local file in the desktop's file-selection dialog.
class ZQFilePicker {
 public:
  // Opens the dialog for the given extensions, starting in initialDirectory,
  // and completes with the chosen file (its path, name and size, and a stream
  // that reads it on demand; no content is read here). A failure of the
  // dialog, or a chosen file whose size cannot be read, is logged and fails
  // the result.
  static engine::async::Future<ZQFilePickerResult> pick(ZQFilePickerParams params);
};

namespace detail {

// What both pickers do: open the dialog with `method` of the file selector and
// turn the chosen paths into platform files. Logs under loggerName.
engine::async::Future<std::vector<ZQPlatformFile>> pickPlatformFiles(const char* loggerName, const char* method,
                                                                      ZQFilePickerParams params);

// "Upload (" + the extensions as [a, b] + ")".
std::string uploadGroupLabel(const std::vector<std::string>& extensions);

// A platform file for a chosen local path; throws std::filesystem::filesystem_error
// when its size cannot be read.
ZQPlatformFile platformFileForPath(const std::string& path);

}  // namespace detail

}  // namespace tavrix
