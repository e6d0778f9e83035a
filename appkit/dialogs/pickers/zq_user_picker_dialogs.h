#pragma once

// The pickers of a record's users and user groups, and of the signed-in
// user's debug user groups, in a two-list chooser:
//   ZQUsersPickerDialog            the record's userIds (the users fetched first)
//   ZQUserGroupsPickerDialog       the record's userGroupIds
//   ZQDebugUserGroupsPickerDialog  ZQUserInfoModel's debug groups, by name
// The left list offers the active entries not chosen, the right one holds
// the chosen entries, active or not, so an inactive linked group stays
// linked. Every move between the lists changes the target at once, in the
// right list's order, each entry once; there is no cancel. Close disables
// itself and closes half a second later with true.
//
// The users and user-groups fields (ZQRecordField) and the debug groups
// button (ZQDebugUserGroupsPicker) open them.

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/async/future.h"
#include "engine/view/params_view.h"
#include "engine/view/view.h"

namespace tavrix {

class IDatabaseObject;

enum class ZQLinkPickerKind { users, userGroups, debugUserGroups };

using ZQLinkPickerEntries = std::vector<std::shared_ptr<IDatabaseObject>>;

// The lists and the writing of the choice, without a screen.
namespace ZQLinkPickers {
// Users and user groups of a record.
ZQLinkPickerEntries left(ZQLinkPickerKind kind, const ZQLinkPickerEntries& entries, const IDatabaseObject& record);
ZQLinkPickerEntries right(ZQLinkPickerKind kind, const ZQLinkPickerEntries& entries, const IDatabaseObject& record);
void apply(ZQLinkPickerKind kind, IDatabaseObject& record, const ZQLinkPickerEntries& chosen);
// Groups by name, for the debug groups.
ZQLinkPickerEntries leftByName(const ZQLinkPickerEntries& groups, const std::set<std::string>& names);
ZQLinkPickerEntries rightByName(const ZQLinkPickerEntries& groups, const std::set<std::string>& names);
std::set<std::string> namesOf(const ZQLinkPickerEntries& chosen);
}  // namespace ZQLinkPickers

struct ZQLinkPickerDialogParams {
  engine::view::KeyPtr key{};
  ZQLinkPickerKind kind = ZQLinkPickerKind::users;
  // The record whose list is picked (not for the debug groups).
  std::shared_ptr<IDatabaseObject> record{};
};

class ZQLinkPickerDialog final
    : public engine::view::ParamsView<ZQLinkPickerDialog, ZQLinkPickerDialogParams, engine::view::StatefulView> {
 public:
  static constexpr double kHeight = 480;
  static constexpr int kCloseDelay = 500;
  using ParamsView::ParamsView;
  std::unique_ptr<engine::view::StateBase> createState() const override;
  // Over a half-black barrier that a click does not close; true once closed.
  static engine::async::Future<bool> show(engine::view::BuildContext& context, ZQLinkPickerDialogParams params);
};

struct ZQUsersPickerDialog {
  static engine::async::Future<bool> show(engine::view::BuildContext& context, std::shared_ptr<IDatabaseObject> record);
};
struct ZQUserGroupsPickerDialog {
  static engine::async::Future<bool> show(engine::view::BuildContext& context, std::shared_ptr<IDatabaseObject> record);
};
struct ZQDebugUserGroupsPickerDialog {
  static engine::async::Future<bool> show(engine::view::BuildContext& context);
};

}  // namespace tavrix
