#pragma once

// The viewers of links to DNA records (shop file records): one link as its
// path, name and branch name ("DNA/0412.json, Utrecht Centrum"), and a list
// of links one below the other, or side by side with ", " between their
// file names in a table. Each link resolves itself (ZQDnaLinkModel): from the
// file and folder stores when they hold the file and its folders, else from
// the service.

#include "engine/view/view.h"
#include "metadata/input_types/viewers/zq_metadata_viewer.h"

namespace tavrix {

class ZQMetadataViewerDnaLink final : public engine::view::StatefulView, public ZQMetadataViewer {
 public:
  // nameOnly: in a table, the linked file's name alone (the list viewer's
  // table view).
  ZQMetadataViewerDnaLink(engine::view::KeyPtr key, MetadataViewerParameters parameters, bool nameOnly = false);
  std::unique_ptr<engine::view::StateBase> createState() const override;
  bool nameOnly() const { return nameOnly_; }

 private:
  bool nameOnly_;
};

class ZQMetadataViewerDnaLinks final : public engine::view::StatelessView, public ZQMetadataViewer {
 public:
  ZQMetadataViewerDnaLinks(engine::view::KeyPtr key, MetadataViewerParameters parameters);
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;
};

}  // namespace tavrix
