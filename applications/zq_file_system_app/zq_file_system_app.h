#pragma once

// The file system application: the folder tree beside the files of the
// selected folder, the breadcrumb and the search fields in the app bar, the
// drawer of commands, the action button and the slide-out area. Registered
// as "zq-file-system-app"; the state (zq_file_system_app_state.h) decides,
// this view shows it and forwards what the user does.

#include <memory>

#include "appkit/frame/zq_application_view.h"
#include "engine/view/view.h"

namespace tavrix {

class ZQFileSystemApp final : public ZQApplicationView<ZQFileSystemApp> {
 public:
  using ZQApplicationView::ZQApplicationView;

  std::unique_ptr<engine::view::StateBase> createState() const override;
  ZQCaptionFunction caption(engine::view::BuildContext& context) const override;
};

}  // namespace tavrix
