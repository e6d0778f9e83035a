#pragma once

// The editor of the system field "fileType" of a file record: the kit's
// dropdown over the file types, in the form view type only. A choice is
// written into the record at once (ZQFileTypeChoice).

#include <memory>

#include "metadata/input_types/editors/zq_metadata_editor.h"

namespace tavrix {

class ZQMetadataEditorFileType final : public ZQMetadataEditorComponent {
 public:
  // Parameters of the wrong kind count as absent; without a definition it
  // edits "fileType".
  ZQMetadataEditorFileType(engine::view::KeyPtr key, MetadataEditorParameters parameters);
  std::unique_ptr<engine::view::StateBase> createState() const override;
  static bool hasComponentForViewType(ViewType viewType) { return viewType == ViewType::form; }
};

}  // namespace tavrix
