#pragma once

// The content viewer application ("zq-file-content-viewer-app"): the content
// of one file as an application of its own, in a tab of the desktop. Once
// the service has answered whether the file exists, it picks the viewer of
// the record's extension (the part after the last ".", lower case) and shows
// it full width as its only content beside an empty body; the viewer's
// Close closes the application. A name without a viewer (no ".", "a.",
// "a.tar.gz") shows the empty body alone; so does a failed answer.
//
// Its payload is a record id or the record's wire JSON, as for the viewers.

#include <memory>
#include <optional>
#include <string>

#include "core/values/value.h"
#include "engine/view/view.h"
#include "ui/scaffold/applications/zq_application_component_mixin.h"

namespace tavrix {

class FilesStore;
class TavrixFile;

class ZQFileContentViewerApp final : public engine::view::StatefulView, public ZQApplicationComponentMixin {
 public:
  ZQFileContentViewerApp(engine::view::KeyPtr key, ValueMapPtr parameters);
  static engine::view::ViewPtr fromMap(const engine::view::KeyPtr& key, const ValueMapPtr& parameters);

  std::unique_ptr<engine::view::StateBase> createState() const override;
  ZQCaptionFunction caption(engine::view::BuildContext& context) const override;
  std::shared_ptr<TavrixFile> payload(const FilesStore* store) const;

  // The viewer type of a record's name; empty when it has none.
  static std::string viewerTypeOf(const std::string& name);

  const ValueMapPtr parameters;
};

}  // namespace tavrix
