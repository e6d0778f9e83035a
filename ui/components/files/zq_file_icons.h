#pragma once

// The content and download icons of a file row (see ZQFileIconModel), and the
// buttons that download a stored file or a whole folder (optionally
// prepared for the Parcelo bulk-download tool); the button whose download the
// caller supplies is the named ZQVolatileFileDownloadButton.
//
//   ZQFileContentIcon::make({.recordId = id, .onPressed = [](std::int64_t fileId) { open(fileId); }})

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/view/params_view.h"
#include "engine/view/view.h"
#include "ui/components/files/zq_file_icon_model.h"

namespace tavrix {

struct ZQFileIconParams {
  engine::view::KeyPtr key{};
  std::int64_t recordId = 0;
  // With the resolved file's id.
  std::function<void(std::int64_t)> onPressed{};
};

class ZQFileIcon final : public engine::view::StatefulView {
 public:
  ZQFileIcon(ZQFileIconKind kind, ZQFileIconParams params)
      : StatefulView(params.key), kind(kind), params(std::move(params)) {}
  std::unique_ptr<engine::view::StateBase> createState() const override;
  const ZQFileIconKind kind;
  const ZQFileIconParams params;
};

struct ZQFileContentIcon {
  static engine::view::ViewPtr make(ZQFileIconParams params);
};
struct ZQFileDownloadIcon {
  static engine::view::ViewPtr make(ZQFileIconParams params);
};

struct ZQFileDownloadButtonParams {
  engine::view::KeyPtr key{};
  std::int64_t fileId = 0;
  bool disabled = false;
  bool showLabel = false;
  // Replaces the download when given.
  std::function<void()> onPressed{};
  // After the file was written.
  std::function<void()> onDownloaded{};
};
class ZQFileDownloadButton final : public engine::view::ParamsView<ZQFileDownloadButton, ZQFileDownloadButtonParams> {
 public:
  using ParamsView::ParamsView;
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;
};

struct ZQFolderDownloadButtonParams {
  engine::view::KeyPtr key{};
  std::int64_t folderId = 0;
  bool disabled = false;
  bool showLabel = false;
  bool askParcelo = false;
};
class ZQFolderDownloadButton final
    : public engine::view::ParamsView<ZQFolderDownloadButton, ZQFolderDownloadButtonParams> {
 public:
  using ParamsView::ParamsView;
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;
};

}  // namespace tavrix
