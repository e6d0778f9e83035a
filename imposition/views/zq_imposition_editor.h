#pragma once

// The imposition template editor: the preview on the left, the nine panels
// (one open at a time) with Validate, Cancel and Save on the right, the
// drawer that switches what the preview draws, and the application that
// opens a template record ("zq-file-record-editor-imposition-app"): it reads
// the record's definition and composer into their models, keeps the
// composer's sheet size, page size and sides in step with the parameters,
// and provides both with the record and its id to the editor.

#include <memory>

#include "core/values/value.h"
#include "engine/view/view.h"
#include "ui/scaffold/applications/zq_application_component_mixin.h"

typedef struct _cairo cairo_t;

namespace tavrix {

class FilesStore;
class SvgPicture;
class TavrixFile;
class ZQFilenameComposerModel;
class ZQImpositionParametersModel;

class ZQImpositionPanels final : public engine::view::StatefulView {
 public:
  std::unique_ptr<engine::view::StateBase> createState() const override;
};

class ZQImpositionDrawerHeader final : public engine::view::StatelessView {
 public:
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;
};

class ZQImpositionDrawer final : public engine::view::StatelessView {
 public:
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;
};

class ZQImpositionPagePreview final : public engine::view::StatefulView {
 public:
  std::unique_ptr<engine::view::StateBase> createState() const override;
};

// The zoom and pan of the preview: the picture fits the area at zoom 1,
// the wheel zooms about the pointer, a drag pans.
struct ZQImpositionPreviewViewport {
  double zoom = 1;
  double dx = 0;
  double dy = 0;
  void zoomAbout(double factor, double x, double y);
  void panBy(double x, double y);
};
// Paints the picture into the area as the viewport shows it, clipped.
void zqPaintImpositionPreview(cairo_t* cr, const SvgPicture& picture, const ZQImpositionPreviewViewport& viewport,
                              double width, double height);

class ZQImpositionScaffold final : public engine::view::StatefulView {
 public:
  std::unique_ptr<engine::view::StateBase> createState() const override;
};

class ZQFileRecordEditorImpositionApp final : public engine::view::StatefulView, public ZQApplicationComponentMixin {
 public:
  ZQFileRecordEditorImpositionApp(engine::view::KeyPtr key, ValueMapPtr parameters);
  static engine::view::ViewPtr fromMap(const engine::view::KeyPtr& key, const ValueMapPtr& parameters);
  std::unique_ptr<engine::view::StateBase> createState() const override;
  ZQCaptionFunction caption(engine::view::BuildContext& context) const override;
  std::shared_ptr<TavrixFile> payload(const FilesStore* store) const;

  // Puts the parameters' sheet size, page size and sides into the composer.
  static void updateFilenameComposerDimensions(const ZQImpositionParametersModel& parameters,
                                               ZQFilenameComposerModel& composer);
  const ValueMapPtr parameters;
};

}  // namespace tavrix
