#pragma once

// The slide-out in which one file record is edited: the metadata container
// in edit mode with the parent folder's context, the user groups and the
// users beside the record's fields, each validation error beside its field,
// and a footer with Validate, Cancel (Close in a volatile edit), Save
// (Download in a volatile edit) and, when the description asks for it, Next
// until a field changed and "Save >" after. A "blocks" template shows its
// preview pages beside the form at the full width, with Refresh and the
// pager. The e-mail variant (tag "zq-file-record-editor-email-slideout")
// adds the mail's subject and body to the form and has no previews, no
// refresh and no edit-next. What the buttons and the fields start is the
// rounds' (ZQFileRecordEditorRound); this view shows them.
//
// Created by the registry from its tag with the slide-out's description:
//   registry.create("zq-file-record-editor-slideout", key, info->toMap())

#include <memory>

#include "appkit/slideouts/zq_file_record_editor_round.h"
#include "core/values/value.h"
#include "engine/view/view.h"
#include "ui/scaffold/applications/zq_application_component_mixin.h"

namespace tavrix {

struct ZQFileRecordEditorSlideoutParams {
  engine::view::KeyPtr key{};
  // The description as ZQApplicationInfo::toMap writes it; none: a new record.
  ValueMapPtr parameters{};
  ZQFileRecordEditorVariant variant = ZQFileRecordEditorVariant::file;
  bool showCaption = true;
  bool showActiveAndSortKey = true;
  bool showFileType = true;
  bool showContext = true;
  bool showUserGroups = true;
  bool showUsers = true;
  bool showValidateButton = true;
  bool showCancelButton = true;
};

class ZQFileRecordEditorSlideout final : public engine::view::StatefulView, public ZQApplicationComponentMixin {
 public:
  explicit ZQFileRecordEditorSlideout(ZQFileRecordEditorSlideoutParams params)
      : StatefulView(params.key), params(std::move(params)) {}
  static engine::view::ViewPtr create(const engine::view::KeyPtr& key, const ValueMapPtr& parameters);
  static engine::view::ViewPtr createEmail(const engine::view::KeyPtr& key, const ValueMapPtr& parameters);

  std::unique_ptr<engine::view::StateBase> createState() const override;
  // "File '<name>'" for a payload record with an id, else "File".
  ZQCaptionFunction caption(engine::view::BuildContext& context) const override;

  const ZQFileRecordEditorSlideoutParams params;
};

}  // namespace tavrix
