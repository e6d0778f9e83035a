#pragma once

// The content viewer slide-outs: one component class for the eleven kinds
// (the table of zq_file_content_viewer_kinds.h), each registered under its
// own tag and logging under its own class name. A viewer reads its
// description from its parameters, resolves its payload to the record it
// was opened for (the caption "File '<name>'", Dutch "Bestand '<name>'"),
// fetches that record, chooses the file to show (zq_file_content_source.h)
// and hands it to its kind's body. Its footer holds the expand/contract
// button (while not opened full width, and never for a video) and Close,
// which fires ZQApplicationStopEvent with its id.
//
//   registry.create("zq-file-content-viewer-pdf-slideout", {}, info->toMap())

#include <memory>

#include "appkit/viewers/zq_file_content_body.h"
#include "appkit/viewers/zq_file_content_viewer_kinds.h"
#include "core/values/value.h"
#include "engine/view/view.h"
#include "ui/scaffold/applications/zq_application_component_mixin.h"
#include "ui/scaffold/applications/zq_application_info.h"

namespace tavrix {

class ZQFileContentViewerSlideout final : public engine::view::StatefulView, public ZQApplicationComponentMixin {
 public:
  ZQFileContentViewerSlideout(ZQFileContentViewerType type, engine::view::KeyPtr key, ValueMapPtr parameters);
  static engine::view::ViewPtr fromMap(ZQFileContentViewerType type, const engine::view::KeyPtr& key,
                                       const ValueMapPtr& parameters);

  std::unique_ptr<engine::view::StateBase> createState() const override;
  ZQCaptionFunction caption(engine::view::BuildContext& context) const override;

  // The record the payload names, with the files store of the context.
  std::shared_ptr<TavrixFile> getPayload(engine::view::BuildContext& context) const;
  std::int64_t getVersion(engine::view::BuildContext& context) const;

  const ZQFileContentViewerKind& kind;
  const ValueMapPtr parameters;
};

}  // namespace tavrix
