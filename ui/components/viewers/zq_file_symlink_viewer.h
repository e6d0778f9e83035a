#pragma once

// For a DNA link ("#dna:<id>;") to a file, the file's folder path, name and
// shop name ("Campagnes/Week 12/4711, Bakery Centre") as a label of the
// given view type; the link text itself until it is resolved, and when it
// cannot be (ZQFileSymlinkResolver). A new link text resolves again.

#include <memory>
#include <string>

#include "core/types/view_type.h"
#include "engine/view/params_view.h"
#include "engine/view/view.h"

namespace tavrix {

struct ZQFileSymlinkViewerParams {
  engine::view::KeyPtr key{};
  std::string value{};
  ViewType viewType = ViewType::form;
};

class ZQFileSymlinkViewer final
    : public engine::view::ParamsView<ZQFileSymlinkViewer, ZQFileSymlinkViewerParams, engine::view::StatefulView> {
 public:
  using ParamsView::ParamsView;
  std::unique_ptr<engine::view::StateBase> createState() const override;
};

}  // namespace tavrix
