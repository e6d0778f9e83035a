#pragma once

// The slide-outs that link metadata definitions to records: the metadata
// connector chooses the complete set of one record's definitions in a
// two-list chooser; the batch metadata connector adds chosen definitions to,
// or removes them from, many records of one class, with progress. Their
// behaviour is ZQMetadataConnectorModel's and ZQBatchMetadataConnectorRun's
// (zq_metadata_connector_models.h).

#include <memory>

#include "appkit/slideouts/zq_launched_slideout.h"

namespace tavrix {

class ZQMetadataConnectorSlideout final : public ZQLaunchedSlideout<ZQMetadataConnectorSlideout> {
 public:
  using ZQLaunchedSlideout::ZQLaunchedSlideout;
  std::unique_ptr<engine::view::StateBase> createState() const override;
  // By the record class: "Edit file '<label>' metadata" and so on.
  ZQCaptionFunction caption(engine::view::BuildContext& context) const override;
};

class ZQBatchMetadataConnectorSlideout final : public ZQLaunchedSlideout<ZQBatchMetadataConnectorSlideout> {
 public:
  using ZQLaunchedSlideout::ZQLaunchedSlideout;
  std::unique_ptr<engine::view::StateBase> createState() const override;
  // "Metadata".
  ZQCaptionFunction caption(engine::view::BuildContext& context) const override;
};

}  // namespace tavrix
