#pragma once

// The form rows that list which users, user groups or metadata definitions a
// record is tied to ("•" + en space + name per line, "--" for none) and,
// where editing is allowed, open the picker dialog that changes the record's
// id list in place; the caller hears of the record after the dialog closed.
//
// The picker dialogs belong to the users and definitions administration,
// which registers them here; without one the button opens nothing.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/async/future.h"
#include "engine/view/params_view.h"
#include "engine/view/view.h"

namespace tavrix {

class IDatabaseObject;

enum class ZQRecordFieldKind { users, userGroups, metadataDefinitions };

// The dialog that edits the record's list of one kind; completes with the
// dialog's result text when it closes.
using ZQRecordPickerDialog =
    std::function<engine::async::Future<std::string>(engine::view::BuildContext&, std::shared_ptr<IDatabaseObject>)>;

struct ZQRecordFieldParams {
  engine::view::KeyPtr key{};
  ZQRecordFieldKind kind = ZQRecordFieldKind::users;
  std::shared_ptr<IDatabaseObject> record{};
  bool disabled = false;
  bool editable = false;
  // The definitions field's own label.
  std::function<std::string()> label{};
  std::function<void(const std::shared_ptr<IDatabaseObject>&)> onChanged{};
};

class ZQRecordField final
    : public engine::view::ParamsView<ZQRecordField, ZQRecordFieldParams, engine::view::StatefulView> {
 public:
  using ParamsView::ParamsView;
  std::unique_ptr<engine::view::StateBase> createState() const override;

  // Registers the picker dialog of a kind (the administration does).
  static void setPickerDialog(ZQRecordFieldKind kind, ZQRecordPickerDialog dialog);
  // The record's id list of the kind, made empty first when it has none.
  static std::vector<std::int64_t>& ids(IDatabaseObject& record, ZQRecordFieldKind kind);
  // The lines for names in store order: each once; "--" alone for none.
  static std::vector<std::string> lines(const std::vector<std::string>& names);
};

// ZQUsersField, ZQUserGroupsField and ZQMetadataDefinitionsField.
struct ZQUsersField {
  static engine::view::ViewPtr make(ZQRecordFieldParams params);
};
struct ZQUserGroupsField {
  static engine::view::ViewPtr make(ZQRecordFieldParams params);
};
struct ZQMetadataDefinitionsField {
  static engine::view::ViewPtr make(ZQRecordFieldParams params);
};

}  // namespace tavrix
