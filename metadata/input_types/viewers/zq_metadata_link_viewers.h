#pragma once

// The viewers of fields that hold the id of a file, a print template or a
// folder: the linked record's readable path, asked of the service
// (ZQLinkPathModel), and in a form a download button for it when the
// definition allows downloads ("downloadAllowed"). A shop view cannot show
// them.

#include "engine/view/view.h"
#include "metadata/input_types/viewers/zq_link_path_model.h"
#include "metadata/input_types/viewers/zq_metadata_viewer.h"

namespace tavrix {

class ZQMetadataLinkViewer : public engine::view::StatefulView, public ZQMetadataViewer {
 public:
  enum class Linked { file, folder };

  ZQMetadataLinkViewer(engine::view::KeyPtr key, MetadataViewerParameters parameters, Linked linked);
  std::unique_ptr<engine::view::StateBase> createState() const override;
  bool hasComponentForViewType(ViewType viewType) const override { return viewType != ViewType::shop; }

  Linked linked() const { return linked_; }
  // The field's value as text ("--" when it has none).
  std::string value() const { return valueText("--"); }
  // The form shows the download button: the value is a record id and the
  // definition allows downloads.
  bool showDownloadButton() const;

 private:
  Linked linked_;
};

class ZQMetadataViewerFileLink final : public ZQMetadataLinkViewer {
 public:
  ZQMetadataViewerFileLink(engine::view::KeyPtr key, MetadataViewerParameters parameters)
      : ZQMetadataLinkViewer(std::move(key), std::move(parameters), Linked::file) {}
};

class ZQMetadataViewerPdflibBlocksTemplateLink final : public ZQMetadataLinkViewer {
 public:
  ZQMetadataViewerPdflibBlocksTemplateLink(engine::view::KeyPtr key, MetadataViewerParameters parameters)
      : ZQMetadataLinkViewer(std::move(key), std::move(parameters), Linked::file) {}
};

class ZQMetadataViewerFolderLink final : public ZQMetadataLinkViewer {
 public:
  ZQMetadataViewerFolderLink(engine::view::KeyPtr key, MetadataViewerParameters parameters)
      : ZQMetadataLinkViewer(std::move(key), std::move(parameters), Linked::folder) {}
};

}  // namespace tavrix
