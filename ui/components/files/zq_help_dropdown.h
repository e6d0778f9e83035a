#pragma once

// The toolbar's help icon: a menu of the help documents of one area (see
// ZQHelpDocuments); choosing one opens it in its content viewer slide-out
// beside the active application, or says that its stored file is gone.
// Disabled as asked, and closed while there are no documents.
//
//   ZQHelpDropdown::make({.rootFolder = "Campagnes", .viewerTag = "zq-file-content-viewer"})

#include <string>

#include "engine/view/params_view.h"
#include "engine/view/view.h"

namespace tavrix {

struct ZQHelpDropdownParams {
  engine::view::KeyPtr key{};
  bool disabled = false;
  std::string rootFolder{};
  std::string viewerTag = "zq-file-content-viewer";
};

class ZQHelpDropdown final
    : public engine::view::ParamsView<ZQHelpDropdown, ZQHelpDropdownParams, engine::view::StatefulView> {
 public:
  using ParamsView::ParamsView;
  std::unique_ptr<engine::view::StateBase> createState() const override;
};

}  // namespace tavrix
