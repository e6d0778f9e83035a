#pragma once

// What the upload dialog shows: the log of the current run, the target
// folder, the counter and the flags of a run. Every setter stores and
// notifies only when the value changes; `total` is always written together
// with `current` and has no notification of its own.

#include <cstdint>
#include <memory>
#include <vector>

#include "core/reactive/zq_change_notifier.h"
#include "core/services/upload_service.h"

namespace tavrix {

class TavrixFolder;

class ZQFileUploadDialogModel final : public ZQChangeNotifier {
 public:
  // The maximum used when the service does not tell it: 10 MiB.
  static constexpr std::int64_t kFallbackMaximum = 10485760;

  ZQFileUploadDialogModel();

  const std::vector<UploadResponse>& fileInfo() const { return fileInfo_; }
  // The target folder as the folders store had it; a record without id
  // when it was not cached.
  const std::shared_ptr<TavrixFolder>& target() const { return target_; }
  bool cancel() const { return cancel_; }
  bool isProcessing() const { return isProcessing_; }
  int current() const { return current_; }
  int total() const { return total_; }
  std::int64_t maximumContentLength() const { return maximumContentLength_; }
  bool skipExisting() const { return skipExisting_; }

  void setFileInfo(std::vector<UploadResponse> fileInfo);
  void setTarget(std::shared_ptr<TavrixFolder> target);
  void setCancel(bool cancel);
  void setIsProcessing(bool processing);
  void setCurrent(int current);
  void setTotal(int total) { total_ = total; }
  void setMaximumContentLength(std::int64_t bytes);
  void setSkipExisting(bool skip);

 private:
  std::vector<UploadResponse> fileInfo_;
  std::shared_ptr<TavrixFolder> target_;
  bool cancel_ = false;
  bool isProcessing_ = false;
  int current_ = 0;
  int total_ = 0;
  std::int64_t maximumContentLength_ = 0;
  bool skipExisting_ = false;
};

}  // namespace tavrix
