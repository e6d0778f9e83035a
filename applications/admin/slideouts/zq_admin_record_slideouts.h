#pragma once

// The editor and viewer slide-outs of users, user groups, user settings and
// customers, registered under their tags (zq_admin_record_kinds.h). An
// editor shows the record's fields in edit mode with Validate, Cancel and
// Save (its work is ZQAdminRecordEditorRound's); the user editor adds the
// password and, where allowed, the user groups, the user-group editor the
// description. A viewer shows the record read-only with the definitions its
// kind adds, follows new versions in the store and closes with Close.

#include <functional>
#include <memory>
#include <string>

#include "applications/admin/slideouts/zq_admin_record_kinds.h"
#include "core/values/value.h"
#include "engine/view/view.h"
#include "ui/scaffold/applications/zq_application_component_mixin.h"

namespace tavrix {

class IDatabaseObject;
struct ZQMetadataFieldEntry;

// The password editor of a user's form: "Password" / "Wachtwoord" in
// password mode, with the length rule (6 to 127 characters); it is not
// collected with the form, so the typed text never enters the record, and
// hands each change to `changed`. Kept for the form's life under its key,
// so that it keeps what was typed when the form is made anew.
ZQMetadataFieldEntry zqAdminPasswordRow(const engine::view::KeyPtr& key, const std::shared_ptr<IDatabaseObject>& record,
                                        std::function<void(const std::string&)> changed);

class ZQAdminRecordSlideout final : public engine::view::StatefulView, public ZQApplicationComponentMixin {
 public:
  ZQAdminRecordSlideout(ZQAdminRecordKind kind, bool viewer, engine::view::KeyPtr key, ValueMapPtr parameters)
      : StatefulView(std::move(key)), kind(kind), viewer(viewer), parameters(std::move(parameters)) {}

  std::unique_ptr<engine::view::StateBase> createState() const override;
  ZQCaptionFunction caption(engine::view::BuildContext& context) const override;

  const ZQAdminRecordKind kind;
  const bool viewer;
  const ValueMapPtr parameters;
};

}  // namespace tavrix
