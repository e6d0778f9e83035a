#pragma once

// The thumbnail and the preview of a file record: the picture the service
// renders for it (see ZQFilePictureModel), centred in a box, the grey image
// icon while there is none. Callers key them by the record.
//
//   ZQFileThumbnail::make({.recordId = file->id.value_or(0), .size = 64, .key = key(file->getKey())})

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/view/view.h"
#include "ui/components/files/zq_file_picture_model.h"

namespace tavrix {

struct ZQFilePictureParams {
  engine::view::KeyPtr key{};
  std::int64_t recordId = 0;
  double size = 64;
  std::function<void()> onTap{};
  // Preview only: the width follows the picture.
  bool freeWidth = false;
};

class ZQFilePicture final : public engine::view::StatefulView {
 public:
  ZQFilePicture(ZQFilePictureKind kind, ZQFilePictureParams params)
      : StatefulView(params.key), kind(kind), params(std::move(params)) {}
  std::unique_ptr<engine::view::StateBase> createState() const override;
  const ZQFilePictureKind kind;
  const ZQFilePictureParams params;
};

struct ZQFileThumbnail {
  static engine::view::ViewPtr make(ZQFilePictureParams params);
};
struct ZQFilePreview {
  static engine::view::ViewPtr make(ZQFilePictureParams params);
};

}  // namespace tavrix
