#pragma once

// Edits the Lettrix definition of a template file: loads the stored document
// of the file record (the nearest ZQDatabaseObjectModel) into a canvas on
// the editor bus above it, supplies the canvas with the application's image,
// interpolation and scripting providers, and offers the editing commands
// (pages, texts, shapes, removal, zoom, fill colour) and storing the edited
// document back. The Lettrix slide-out of the file record editors hosts it.

#include <functional>

#include "core/values/value.h"
#include "engine/view/view.h"

namespace tavrix::lettrix {

struct ZQLettrixRecordEditorParams {
  engine::view::KeyPtr key{};
  std::function<void()> onClose{};
};

class ZQLettrixRecordEditor final : public engine::view::StatefulView {
 public:
  explicit ZQLettrixRecordEditor(ZQLettrixRecordEditorParams p) : StatefulView(p.key), params(std::move(p)) {}
  std::unique_ptr<engine::view::StateBase> createState() const override;
  const ZQLettrixRecordEditorParams params;
};

}  // namespace tavrix::lettrix
