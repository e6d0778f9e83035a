#pragma once

// The modal slide-out that copies or moves files into a folder picked in a
// small folder browser: the source and target folders' paths, the folders of
// the browsed folder with its parent's navigator, the progress of a run, and
// Cancel and Copy (or Move). The run is ZQFileCopyToRun's; a name clash asks
// the file overwrite dialog.

#include "appkit/slideouts/zq_launched_slideout.h"

namespace tavrix {

class ZQFileCopyToSlideout final : public ZQLaunchedSlideout<ZQFileCopyToSlideout> {
 public:
  using ZQLaunchedSlideout::ZQLaunchedSlideout;

  std::unique_ptr<engine::view::StateBase> createState() const override;
  // "Copy one file", "Move 3 files", ...
  ZQCaptionFunction caption(engine::view::BuildContext& context) const override;
};

}  // namespace tavrix
