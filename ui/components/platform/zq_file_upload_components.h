#pragma once

// The two ways to put local files into a folder of the service: the drop
// zone, which takes files dragged onto it from the desktop, and the browse
// button, which opens the desktop's file selector. Both upload the files one
// after another through ZQFileUploadQueue and report every step through the
// caller's callbacks; they show no result themselves.
//
// Callers build the generic components (ZQDragDropFileUpload,
// ZQBrowseFileAndUploadButton); on this system they build the desktop ones
// with the same parameters.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/services/upload_service.h"
#include "engine/async/future.h"
#include "engine/view/params_view.h"
#include "engine/view/view.h"
#include "protocol/records/tavrix_file_storage_enum.h"

namespace tavrix {

struct ZQFileUploadCallbacks {
  // The file's name (drop zone) or full path (browse button), before its upload.
  std::function<void(const std::string&)> onFilename{};
  // Each file's outcome, waited for before the next one.
  std::function<engine::async::Future<void>(const UploadResponse&)> onUpload{};
  // At the start of a drop or press.
  std::function<void()> onBrowseStart{};
  // When the queue has run empty.
  std::function<void()> onBrowseReady{};
  // (number of the file from 1, number of files of the batch)
  std::function<void(int, int)> onProgress{};
  // Asked before every file; true empties the queue.
  std::function<bool()> isCancelled{};
};

struct ZQDragDropFileUploadParams {
  engine::view::KeyPtr key{};
  ZQFileUploadCallbacks callbacks{};
  // Shows nothing and takes no drops.
  bool hidden = false;
  bool skipExisting = false;
  std::vector<std::string> allowedExtensions{};
  std::int64_t maximumContentLength = 0;
  std::int64_t folderId = 0;
  double iconSize = 36;
};

class ZQDragDropFileUploadDesktop final
    : public engine::view::ParamsView<ZQDragDropFileUploadDesktop, ZQDragDropFileUploadParams,
                                      engine::view::StatefulView> {
 public:
  using ParamsView::ParamsView;
  std::unique_ptr<engine::view::StateBase> createState() const override;
  // The zone's height.
  static constexpr double kHeight = 56;
};

class ZQDragDropFileUpload final : public engine::view::ParamsView<ZQDragDropFileUpload, ZQDragDropFileUploadParams> {
 public:
  using ParamsView::ParamsView;
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;
};

struct ZQBrowseFileAndUploadButtonParams {
  engine::view::KeyPtr key{};
  ZQFileUploadCallbacks callbacks{};
  // When the selector returns nothing.
  std::function<void()> onBrowseCancel{};
  // The percentage of the current file sent.
  std::function<void(int)> onFileProgress{};
  bool disabled = false;
  bool multiple = false;
  bool showLabel = false;
  bool skipExisting = false;
  std::vector<std::string> allowedExtensions{};
  std::int64_t maximumContentLength = 0;
  TavrixFileStorageEnum storage = TavrixFileStorageEnum::persistent;
  // The target folder; none: the effective user's own (temporary) area.
  std::optional<std::int64_t> folderId{};
};

class ZQBrowseFileAndUploadButtonDesktop final
    : public engine::view::ParamsView<ZQBrowseFileAndUploadButtonDesktop, ZQBrowseFileAndUploadButtonParams,
                                      engine::view::StatefulView> {
 public:
  using ParamsView::ParamsView;
  std::unique_ptr<engine::view::StateBase> createState() const override;
};

class ZQBrowseFileAndUploadButton final
    : public engine::view::ParamsView<ZQBrowseFileAndUploadButton, ZQBrowseFileAndUploadButtonParams> {
 public:
  using ParamsView::ParamsView;
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;
};

}  // namespace tavrix
