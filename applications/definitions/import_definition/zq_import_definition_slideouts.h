#pragma once

// The slide-outs of one import definition. The editor shows the general
// settings (a metadata container over the eleven made-up definitions and
// the record's own "active" and "name") beside the field mapping entries,
// each in its own form with its transformations; Validate, Cancel and Save
// in the footer, the round's (ZQImportDefinitionEditorRound). The viewer
// shows the same read-only with a Close button and follows newer versions
// of the record's settings in the import definitions store.

#include "appkit/slideouts/zq_launched_slideout.h"

namespace tavrix {

class ZQImportDefinitionRecordEditorSlideout final
    : public ZQLaunchedSlideout<ZQImportDefinitionRecordEditorSlideout> {
 public:
  using ZQLaunchedSlideout::ZQLaunchedSlideout;
  std::unique_ptr<engine::view::StateBase> createState() const override;
  // "Import definition" for a record without an id, else "Import definition '<name>'".
  ZQCaptionFunction caption(engine::view::BuildContext& context) const override;
};

class ZQImportDefinitionRecordViewerSlideout final
    : public ZQLaunchedSlideout<ZQImportDefinitionRecordViewerSlideout> {
 public:
  using ZQLaunchedSlideout::ZQLaunchedSlideout;
  std::unique_ptr<engine::view::StateBase> createState() const override;
  ZQCaptionFunction caption(engine::view::BuildContext& context) const override;
};

}  // namespace tavrix
