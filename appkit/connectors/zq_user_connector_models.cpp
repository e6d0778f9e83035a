/*
 * Connects users or user groups to records through one id list that serves both kinds. The factory
 * checks the record's class, then builds the list with the kind and the batch flag that steer it
 * from there on. Entries come from the session's stores, while the linked ids are read from and
 * written to the record itself through ZQLinkRecords. The remaining functions supply the texts for
 * the entries, captions and modes.
 */
#include "appkit/connectors/zq_user_connector_models.h"

#include "appkit/record_admin/zq_admin_texts.h"
#include "core/mixins/zq_error_handling_mixin.h"
#include "core/models/record_stores/customer_scoped_stores.h"
#include "core/translations/tavrix_text.h"
#include "core/types/not_implemented_exception.h"
#include "protocol/records/tavrix_user.h"
#include "protocol/records/tavrix_user_group.h"

namespace tavrix {

namespace ea = engine::async;

namespace {

bool reachedOne(EntityClass klass) {
  switch (klass) {
    case EntityClass::TavrixFile:
    case EntityClass::TavrixFolder:
    case EntityClass::TavrixMetadataDefinition:
    case EntityClass::TavrixUser: return true;
    default: return false;
  }
}

// A batch reaches the four classes of reachedOne through the default branch, plus the six listed
// here, ten in all. A class added for one record is thus open to batches too.
bool reachedMany(EntityClass klass) {
  switch (klass) {
    case EntityClass::TavrixCard:
    case EntityClass::TavrixCustomer:
    case EntityClass::TavrixHistory:
    case EntityClass::TavrixImportDefinition:
    case EntityClass::TavrixUserGroup:
    case EntityClass::TavrixUserSetting: return true;
    default: return reachedOne(klass);
  }
}

// The kind is fixed at construction and selects the record's field, the store and the source
// together, so the ids and the entries offered belong to the same kind.
class UserIdList final : public ZQIdList {
 public:
  UserIdList(ZQUserLinkKind kind, ZQConnectorServices services, bool batch)
      : ZQIdList(std::move(services)), kind_(kind), batch_(batch) {}

  std::vector<std::int64_t> ids(const IDatabaseObject& record) const override {
    return ZQLinkRecords::linked(record, kind_);
  }
  void setIds(IDatabaseObject& record, std::vector<std::int64_t> ids) const override {
    ZQLinkRecords::setLinked(record, kind_, std::move(ids));
  }
  // A store missing from the services gives no entries rather than an error.
  ZQConnectorEntries entries() const override {
    ZQConnectorEntries out;
    const auto& s = services();
    if (kind_ == ZQUserLinkKind::users && s.users) {
      for (const auto& u : s.users->find()) out.push_back(u);
    } else if (kind_ == ZQUserLinkKind::userGroups && s.userGroups) {
      for (const auto& g : s.userGroups->find()) out.push_back(g);
    }
    return out;
  }
  void start(const IDatabaseObject*, ea::LifetimeGuard& guard, std::function<void()> changed) override {
    const auto& s = services();
    // Fetches users when the store holds none or one; with two or more it is taken as filled. User
    // groups are not fetched here, so that list shows what the session's store holds.
    if (kind_ != ZQUserLinkKind::users || !s.users || s.users->find().size() >= 2) return;
    // The changed callback is bound to the guard and runs after a successful fetch. A failure is
    // reported instead, by a handler that captures nothing and so does not depend on the list
    // still existing.
    s.users->fetch()
        .then(guard.bind(std::move(changed)))
        .catchError([](std::exception_ptr e) { ZQErrorHandlingMixin::doReportErrorResult(e); });
  }
  // May be null when the session has no such store, so the caller checks before listening.
  std::shared_ptr<engine::view::Listenable> source() const override {
    if (kind_ == ZQUserLinkKind::users) return services().users;
    return services().userGroups;
  }
  // The batch user-group connector does not report a failed unlock.
  bool reportsFailedUnlock() const override { return !batch_ || kind_ == ZQUserLinkKind::users; }

 private:
  ZQUserLinkKind kind_;
  bool batch_;
};

}  // namespace

// Returns a copy, so changing the result leaves the record untouched until setLinked writes it
// back. Absent ids read as an empty list.
std::vector<std::int64_t> ZQLinkRecords::linked(const IDatabaseObject& record, ZQUserLinkKind kind) {
  const auto& list = kind == ZQUserLinkKind::users ? record.userIds : record.userGroupIds;
  return list.value_or(std::vector<std::int64_t>{});
}

// The conditional yields the member itself, not a copy, so the assignment changes the record. It
// must pair kinds with fields exactly as linked does.
void ZQLinkRecords::setLinked(IDatabaseObject& record, ZQUserLinkKind kind, std::vector<std::int64_t> ids) {
  (kind == ZQUserLinkKind::users ? record.userIds : record.userGroupIds) = std::move(ids);
}

// Groups show their description whatever the batch flag says, and fall back to the name if the
// entry is not a TavrixUserGroup. Users show their name in a batch and their email for one record;
// an email that is not a string gives an empty text.
std::string ZQLinkRecords::entryText(ZQUserLinkKind kind, const IDatabaseObject& entry, bool batch) {
  if (kind == ZQUserLinkKind::userGroups) {
    const auto* group = dynamic_cast<const TavrixUserGroup*>(&entry);
    return group ? group->description : entry.name;
  }
  if (batch) return entry.name;
  const Value email = entry.getField("email");
  return email.isString() ? email.asString() : std::string();
}

std::unique_ptr<ZQIdList> ZQUserConnectors::list(ZQUserLinkKind kind, ZQConnectorServices services, EntityClass klass,
                                                bool batch) {
  // The class is checked here and not kept, so the list itself never tests it. For example, a
  // TavrixCard passes with batch set and throws without it.
  if (!(batch ? reachedMany(klass) : reachedOne(klass))) throw NotImplementedException("Not implemented");
  return std::make_unique<UserIdList>(kind, std::move(services), batch);
}

std::string ZQUserConnectors::caption(ZQUserLinkKind kind, const ZQConnectorParameters& parameters,
                                      const TavrixText& texts) {
  const std::string label = parameters.label();
  const bool users = kind == ZQUserLinkKind::users;
  switch (parameters.entityClass()) {
    case EntityClass::TavrixMetadataDefinition:
      return users ? texts.editMetadataDefinitionUsers(label) : texts.editMetadataDefinitionUserGroups(label);
    case EntityClass::TavrixFolder: return users ? texts.editFolderUsers(label) : texts.editFolderUserGroups(label);
    case EntityClass::TavrixFile: return users ? texts.editFileUsers(label) : texts.editFileUserGroups(label);
    case EntityClass::TavrixUser:
      // A user record has a caption for its groups alone; with the users kind it falls through and
      // throws like an unlisted class.
      if (!users) return texts.editUserGroupsOfUser(label);
      [[fallthrough]];
    default: throw NotImplementedException("Not implemented");
  }
}

// The result is a string of its own, so it does not depend on the local admin texts, which end
// with the call.
std::string ZQUserConnectors::batchCaption(ZQUserLinkKind kind, const TavrixText& texts) {
  const ZQAdminTexts admin(texts);
  return std::string(kind == ZQUserLinkKind::users ? admin.user() : admin.userGroup());
}

std::string ZQUserConnectors::modeText(ZQUserLinkKind kind, ZQBatchConnectorRun::Mode mode, const TavrixText& texts) {
  const bool add = mode == ZQBatchConnectorRun::Mode::add;
  if (kind == ZQUserLinkKind::users) return std::string(add ? texts.addSelectedUsers() : texts.removeSelectedUsers());
  return std::string(add ? texts.addSelectedUsergroups() : texts.removeSelectedUsergroups());
}

}  // namespace tavrix
