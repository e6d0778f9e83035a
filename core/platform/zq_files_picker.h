#pragma once

#include <string>
#include <vector>

#include "core/platform/zq_file_picker.h"

namespace tavrix {

// The files chosen in the several-files dialog, in the dialog's order; none
// when the user cancelled.
class ZQFilesPickerResult {
 public:
  explicit ZQFilesPickerResult(std::vector<ZQPlatformFile> files) : files_(std::move(files)) {}

  const std::vector<ZQPlatformFile>& files() const { return files_; }
  bool isEmpty() const { return files_.empty(); }
  bool isNotEmpty() const { return !files_.empty(); }
  // Every file's path in order; throws std::logic_error for a file without one.
  std::vector<std::string> paths() const;

 private:
  std::vector<ZQPlatformFile> files_;
};

// Lets the user choose several local files in the desktop's file-selection dialog.
class ZQFilesPicker {
 public:
  // As ZQFilePicker::pick, for zero or more files.
  static engine::async::Future<ZQFilesPickerResult> pick(ZQFilePickerParams params);
};

}  // namespace tavrix
