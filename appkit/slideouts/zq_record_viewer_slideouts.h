#pragma once

// The slide-outs that show one record read-only and follow its changes in
// the record store: the file record viewer ("zq-file-record-viewer-slideout",
// with the history navigator and its legend for a record kept with history,
// the changed fields of the version shown coloured) and the folder record
// viewer ("zq-folder-record-viewer-slideout", with a "Description" row).
// Both show the parent folder's context, the user groups and the users, and
// close with their Close button. What they show is ZQRecordViewerModel's.

#include <memory>

#include "core/values/value.h"
#include "engine/view/view.h"
#include "ui/scaffold/applications/zq_application_component_mixin.h"

namespace tavrix {

class ZQRecordViewerSlideout final : public engine::view::StatefulView, public ZQApplicationComponentMixin {
 public:
  enum class Kind { file, folder };
  ZQRecordViewerSlideout(Kind kind, engine::view::KeyPtr key, ValueMapPtr parameters)
      : StatefulView(std::move(key)), kind(kind), parameters(std::move(parameters)) {}
  static engine::view::ViewPtr createFileViewer(const engine::view::KeyPtr& key, const ValueMapPtr& parameters);
  static engine::view::ViewPtr createFolderViewer(const engine::view::KeyPtr& key, const ValueMapPtr& parameters);

  std::unique_ptr<engine::view::StateBase> createState() const override;
  // "File '<name>'" / "Folder '<name>'", also for a record without id.
  ZQCaptionFunction caption(engine::view::BuildContext& context) const override;

  const Kind kind;
  const ValueMapPtr parameters;
};

}  // namespace tavrix
