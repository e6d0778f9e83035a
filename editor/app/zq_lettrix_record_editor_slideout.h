#pragma once

// The full-width slide-out that hosts the Lettrix template editor for one
// file record ("zq-file-record-editor-lettrix-slideout"). The template
// editor's events travel on an event bus of the slide-out's own, which the
// slide-out provides to it and which lives exactly as long as the
// slide-out; the slide-out itself closes through the application's bus when
// the editor asks it to. Disposing the slide-out releases the record's lock
// while a user is signed in and connected (a failure is not reported).

#include <memory>

#include "core/values/value.h"
#include "engine/view/view.h"
#include "ui/scaffold/applications/zq_application_component_mixin.h"

namespace tavrix {

class ZQFileRecordEditorLettrixSlideout final : public engine::view::StatefulView, public ZQApplicationComponentMixin {
 public:
  ZQFileRecordEditorLettrixSlideout(engine::view::KeyPtr key, ValueMapPtr parameters)
      : StatefulView(std::move(key)), parameters(std::move(parameters)) {}
  static engine::view::ViewPtr create(const engine::view::KeyPtr& key, const ValueMapPtr& parameters);

  std::unique_ptr<engine::view::StateBase> createState() const override;
  // "Edit Lettrix template '<name>'" for a record with an id, else
  // "Edit Lettrix template".
  ZQCaptionFunction caption(engine::view::BuildContext& context) const override;

  const ValueMapPtr parameters;
};

}  // namespace tavrix
