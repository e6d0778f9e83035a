#pragma once

// The modal slide-out that copies or moves files into a folder picked in a
// small folder browser: the source and target folders' paths, the folders of
// the browsed folder with its parent's navigator, the progress of a run, and
// Cancel and Copy (or Move). The run is ZQFileCopyToRun's; a name clash asks
// the file overwrite dialog of the registry.

#include <memory>

#include "core/values/value.h"
#include "engine/view/view.h"
#include "ui/scaffold/applications/zq_application_component_mixin.h"

namespace tavrix {

class ZQFileCopyToSlideout final : public engine::view::StatefulView, public ZQApplicationComponentMixin {
 public:
  static constexpr const char* kOverwriteDialogTag = "zq-file-overwrite-dialog";

  ZQFileCopyToSlideout(engine::view::KeyPtr key, ValueMapPtr parameters)
      : StatefulView(std::move(key)), parameters(std::move(parameters)) {}
  static engine::view::ViewPtr create(const engine::view::KeyPtr& key, const ValueMapPtr& parameters);

  std::unique_ptr<engine::view::StateBase> createState() const override;
  // "Copy one file", "Move 3 files", ...
  ZQCaptionFunction caption(engine::view::BuildContext& context) const override;

  const ValueMapPtr parameters;
};

}  // namespace tavrix
