/*
 * Keeps one fixed table with a row per kind and answers two questions about a row: which title a
 * slide-out shows and which store holds its records. Callers start from zqAdminRecordKind, which
 * hands out a reference into the table, and then call caption or store on that row. Both methods
 * branch on the row's own kind and change nothing, so one row can serve many slide-outs.
 */
#include "applications/admin/slideouts/zq_admin_record_kinds.h"

#include "appkit/record_admin/zq_admin_texts.h"
#include "core/models/record_stores/customer_scoped_stores.h"
#include "core/models/record_stores/customers_store.h"
#include "core/reactive/zq_component_tags.h"
#include "core/reactive/zq_provider.h"
#include "protocol/records/i_database_object.h"

namespace tavrix {

const ZQAdminRecordKindInfo& zqAdminRecordKind(ZQAdminRecordKind kind) {
  using K = ZQAdminRecordKind;
  // The kind is the index, so the rows must stand in the order of the enumerators: userSetting is
  // 2 and finds the third row. A new kind needs its row at the matching position and a case in
  // both switches below.
  static const ZQAdminRecordKindInfo kinds[] = {
      {K::user, "TavrixUser", EntityClass::TavrixUser, tags::kUserRecordEditorSlideout,
       tags::kUserRecordViewerSlideout, {"active", "name"}},
      {K::userGroup, "TavrixUserGroup", EntityClass::TavrixUserGroup, tags::kUserGroupRecordEditorSlideout,
       tags::kUserGroupRecordViewerSlideout, {"active", "name"}},
      {K::userSetting, "TavrixUserSetting", EntityClass::TavrixUserSetting, tags::kUserSettingRecordEditorSlideout,
       tags::kUserSettingRecordViewerSlideout, {"active", "name", "setting"}},
      {K::customer, "TavrixCustomer", EntityClass::TavrixCustomer, tags::kCustomerRecordEditorSlideout,
       tags::kCustomerRecordViewerSlideout, {"active", "name", "orderPrefix"}},
  };
  return kinds[static_cast<int>(kind)];
}

std::string ZQAdminRecordKindInfo::caption(const IDatabaseObject* record, TextLanguage language, bool viewer) const {
  const ZQAdminTexts t(language);
  // A missing id counts as 0. With id 0 a viewer names a user but not a customer, and an editor
  // names neither; from id 1 on all are named.
  const bool named = record && ((viewer && kind != ZQAdminRecordKind::customer) || record->id.value_or(0) >= 1);
  const std::string name = record ? record->name : std::string();
  switch (kind) {
    case ZQAdminRecordKind::user: return named ? t.userNamed(name) : std::string(t.user());
    case ZQAdminRecordKind::userGroup: return named ? t.userGroupNamed(name) : std::string(t.userGroup());
    case ZQAdminRecordKind::userSetting: return named ? t.userSettingNamed(name) : std::string(t.userSetting());
    case ZQAdminRecordKind::customer: return named ? t.customerNamed(name) : std::string(t.customer());
  }
  return {};
}

std::shared_ptr<RecordStoreBase> ZQAdminRecordKindInfo::store(engine::view::BuildContext& context) const {
  // The lookup goes by store type, so each kind needs its own case. On null, adminPayload makes a
  // blank record and the viewer does not listen for changes.
  switch (kind) {
    case ZQAdminRecordKind::user: return ZQProvider<UsersStore>::maybeOf(context);
    case ZQAdminRecordKind::userGroup: return ZQProvider<UserGroupsStore>::maybeOf(context);
    case ZQAdminRecordKind::userSetting: return ZQProvider<UserSettingsStore>::maybeOf(context);
    case ZQAdminRecordKind::customer: return ZQProvider<CustomersStore>::maybeOf(context);
  }
  return nullptr;
}

}  // namespace tavrix
