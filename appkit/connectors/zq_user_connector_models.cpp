#include "appkit/connectors/zq_user_connector_models.h"

#include <algorithm>

#include "appkit/record_admin/zq_admin_texts.h"
#include "appkit/slideouts/zq_record_editor_round.h"
#include "appkit/slideouts/zq_slideout_records.h"
#include "appkit/slideouts/zq_validation_summary.h"
#include "core/events/app_events.h"
#include "core/mixins/zq_error_handling_mixin.h"
#include "core/models/record_stores/customer_scoped_stores.h"
#include "core/models/record_stores/customers_store.h"
#include "core/models/record_stores/files_store.h"
#include "core/models/record_stores/folders_store.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "core/models/record_stores/shop_record_stores.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/reactive/event_bus.h"
#include "core/translations/tavrix_text.h"
#include "core/types/not_implemented_exception.h"
#include "engine/async/outcome.h"
#include "protocol/client/client.h"
#include "protocol/records/tavrix_card.h"
#include "protocol/records/tavrix_history.h"
#include "protocol/records/tavrix_import_definition.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "protocol/records/tavrix_user.h"
#include "protocol/records/tavrix_user_group.h"
#include "protocol/records/tavrix_user_setting.h"
#include "ui/scaffold/applications/zq_application_events.h"

namespace tavrix {

namespace ea = engine::async;

namespace {

template <class Store>
std::shared_ptr<IDatabaseObject> cachedIn(const std::shared_ptr<Store>& store, std::int64_t id) {
  return store ? std::shared_ptr<IDatabaseObject>(store->findById(id)) : nullptr;
}

template <class R>
std::shared_ptr<R> as(const std::shared_ptr<IDatabaseObject>& record) {
  return std::static_pointer_cast<R>(record);
}

bool isIn(const std::vector<std::int64_t>& ids, std::int64_t id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

bool isShown(const IDatabaseObject& entry) { return entry.active; }

std::string lockClass(EntityClass klass) { return std::string(entityClassName(klass)); }

// Fetches the customer's users when the store holds at most one; rebuilds
// the connector afterwards and reports a failure.
void fetchUsersIfFew(const ZQConnectorServices& s, ea::LifetimeGuard& guard, engine::view::ChangeNotifier& notifier) {
  if (!s.users || s.users->find().size() >= 2) return;
  s.users->fetch()
      .then(guard.bind([&notifier] { notifier.notifyListeners(); }))
      .catchError([](std::exception_ptr e) { ZQErrorHandlingMixin::doReportErrorResult(e); });
}

}  // namespace

// ---- The record classes ----

void ZQLinkRecords::checkSingleClass(EntityClass klass) {
  switch (klass) {
    case EntityClass::TavrixFile:
    case EntityClass::TavrixFolder:
    case EntityClass::TavrixMetadataDefinition:
    case EntityClass::TavrixUser: return;
    default: throw NotImplementedException("Not implemented");
  }
}

void ZQLinkRecords::checkBatchClass(EntityClass klass) {
  switch (klass) {
    case EntityClass::TavrixCard:
    case EntityClass::TavrixCustomer:
    case EntityClass::TavrixHistory:
    case EntityClass::TavrixImportDefinition:
    case EntityClass::TavrixUserGroup:
    case EntityClass::TavrixUserSetting: return;
    default: checkSingleClass(klass);
  }
}

std::shared_ptr<IDatabaseObject> ZQLinkRecords::cached(const ZQLinkConnectorServices& s, EntityClass klass,
                                                       std::int64_t id) {
  switch (klass) {
    case EntityClass::TavrixCard: return cachedIn(s.cards, id);
    case EntityClass::TavrixHistory: return cachedIn(s.histories, id);
    case EntityClass::TavrixImportDefinition: return cachedIn(s.importDefinitions, id);
    case EntityClass::TavrixMetadataDefinition: return cachedIn(s.common.definitions, id);
    case EntityClass::TavrixUserSetting: return cachedIn(s.userSettings, id);
    default: return ZQConnectorRecords::cached(s.common, klass, id);
  }
}

ea::Future<std::shared_ptr<IDatabaseObject>> ZQLinkRecords::readAgain(Client& client, EntityClass klass,
                                                                    const IDatabaseObject& record) {
  checkSingleClass(klass);
  if (klass != EntityClass::TavrixMetadataDefinition) return ZQConnectorRecords::readAgain(client, klass, record);
  return client.tavrixMetadataDefinitionPersister.findById(record.customerId, record.id.value_or(0))
      .then([](const std::shared_ptr<TavrixMetadataDefinition>& d) { return std::shared_ptr<IDatabaseObject>(d); });
}

ea::Future<bool> ZQLinkRecords::save(Client& client, EntityClass klass, const std::shared_ptr<IDatabaseObject>& r) {
  switch (klass) {
    case EntityClass::TavrixCard: return client.tavrixCardPersister.update(as<TavrixCard>(r));
    case EntityClass::TavrixHistory: return client.tavrixHistoryPersister.update(as<TavrixHistory>(r));
    case EntityClass::TavrixImportDefinition:
      return client.tavrixImportDefinitionPersister.update(as<TavrixImportDefinition>(r));
    case EntityClass::TavrixMetadataDefinition:
      return client.tavrixMetadataDefinitionPersister.update(as<TavrixMetadataDefinition>(r));
    case EntityClass::TavrixUserSetting: return client.tavrixUserSettingPersister.update(as<TavrixUserSetting>(r));
    default: return ZQConnectorRecords::save(client, klass, r, true);
  }
}

std::vector<std::int64_t> ZQLinkRecords::linked(const IDatabaseObject& record, ZQUserLinkKind kind) {
  const auto& list = kind == ZQUserLinkKind::users ? record.userIds : record.userGroupIds;
  return list.value_or(std::vector<std::int64_t>{});
}

void ZQLinkRecords::setLinked(IDatabaseObject& record, ZQUserLinkKind kind, std::vector<std::int64_t> ids) {
  (kind == ZQUserLinkKind::users ? record.userIds : record.userGroupIds) = std::move(ids);
}

ZQLinkEntries ZQLinkRecords::entries(const ZQConnectorServices& s, ZQUserLinkKind kind) {
  ZQLinkEntries out;
  if (kind == ZQUserLinkKind::users && s.users) {
    for (const auto& u : s.users->find()) out.push_back(u);
  } else if (kind == ZQUserLinkKind::userGroups && s.userGroups) {
    for (const auto& g : s.userGroups->find()) out.push_back(g);
  }
  return out;
}

std::string ZQLinkRecords::entryText(ZQUserLinkKind kind, const IDatabaseObject& entry, bool batch) {
  if (kind == ZQUserLinkKind::userGroups) {
    const auto* group = dynamic_cast<const TavrixUserGroup*>(&entry);
    return group ? group->description : entry.name;
  }
  if (batch) return entry.name;
  const Value email = entry.getField("email");
  return email.isString() ? email.asString() : std::string();
}

// ---- One record ----

ZQLinkConnectorModel::ZQLinkConnectorModel(ZQUserLinkKind kind, ZQLinkConnectorServices services, std::string componentId,
                                           std::shared_ptr<ZQMetadataConnectorParameters> parameters)
    : kind_(kind),
      services_(std::move(services)),
      componentId_(std::move(componentId)),
      parameters_(std::move(parameters)),
      klass_(parameters_->entityClass()) {
  ZQLinkRecords::checkSingleClass(klass_);
  record_ = ZQLinkRecords::cached(services_, klass_, parameters_->recordId());
  if (!record_) throw std::invalid_argument("The record is not cached");
}

ZQLinkConnectorModel::~ZQLinkConnectorModel() { dispose(); }

void ZQLinkConnectorModel::start() {
  if (kind_ == ZQUserLinkKind::users) fetchUsersIfFew(services_.common, guard_, *this);
}

ZQLinkEntries ZQLinkConnectorModel::available() const {
  const auto linked = ZQLinkRecords::linked(*record_, kind_);
  ZQLinkEntries out;
  for (const auto& e : ZQLinkRecords::entries(services_.common, kind_)) {
    if (isShown(*e) && !isIn(linked, e->id.value_or(0))) out.push_back(e);
  }
  return out;
}

ZQLinkEntries ZQLinkConnectorModel::chosen() const {
  const auto linked = ZQLinkRecords::linked(*record_, kind_);
  ZQLinkEntries out;
  for (const auto& e : ZQLinkRecords::entries(services_.common, kind_)) {
    if (isShown(*e) && isIn(linked, e->id.value_or(0))) out.push_back(e);
  }
  return out;
}

std::string ZQLinkConnectorModel::caption(ZQUserLinkKind kind, const ZQMetadataConnectorParameters& parameters,
                                          const TavrixText& texts) {
  const std::string label = parameters.label();
  const bool users = kind == ZQUserLinkKind::users;
  switch (parameters.entityClass()) {
    case EntityClass::TavrixMetadataDefinition:
      return users ? texts.editMetadataDefinitionUsers(label) : texts.editMetadataDefinitionUserGroups(label);
    case EntityClass::TavrixFolder: return users ? texts.editFolderUsers(label) : texts.editFolderUserGroups(label);
    case EntityClass::TavrixFile: return users ? texts.editFileUsers(label) : texts.editFileUserGroups(label);
    case EntityClass::TavrixUser:
      if (!users) return texts.editUserGroupsOfUser(label);
      [[fallthrough]];
    default: throw NotImplementedException("Not implemented");
  }
}

ea::Future<void> ZQLinkConnectorModel::save(ZQLinkEntries chosen, const TavrixText& texts) {
  if (saving_) co_return;
  saving_ = true;
  auto reading = ZQLinkRecords::readAgain(*services_.common.client, klass_, *record_);
  const auto read = co_await ea::outcomeOf(guard_, reading);
  if (read.failed() || !read.value()) {
    // Nothing saved; the slide-out stays open.
    saving_ = false;
    co_return;
  }
  auto answered = read.value();
  // The chosen entries, then the linked ids that neither list showed: an
  // inactive user or group, or one the store does not hold, stays linked.
  std::vector<std::int64_t> ids;
  for (const auto& e : chosen) {
    if (e && e->id && !isIn(ids, *e->id)) ids.push_back(*e->id);
  }
  const auto offered = ZQLinkRecords::entries(services_.common, kind_);
  for (std::int64_t id : ZQLinkRecords::linked(*answered, kind_)) {
    auto at = std::find_if(offered.begin(), offered.end(), [id](const auto& e) { return e->id == id; });
    const bool shown = at != offered.end() && isShown(**at);
    if (!shown && !isIn(ids, id)) ids.push_back(id);
  }
  ZQLinkRecords::setLinked(*answered, kind_, std::move(ids));
  auto saving = ZQLinkRecords::save(*services_.common.client, klass_, answered);
  const auto saved = co_await ea::outcomeOf(guard_, saving);
  saving_ = false;
  if (saved.failed()) {
    ZQErrorHandlingMixin::doReportErrorResult(saved.failure());
    co_return;
  }
  if (!saved.value()) {
    services_.common.bus->fire(SimpleErrorEvent(ZQValidationSummary::notSaved(answered->name, texts)));
    co_return;
  }
  close();
}

void ZQLinkConnectorModel::close() { services_.common.bus->fire(ZQApplicationStopEvent(componentId_)); }

void ZQLinkConnectorModel::dispose() {
  guard_.dispose();
  if (!released_ && record_) {
    released_ = true;
    const auto& c = services_.common;
    ZQSessionServices session{.client = c.client, .bus = c.bus, .user = c.user};
    ZQRecordEditorRound::releaseLock(session, lockClass(klass_), record_->id.value_or(0), true);
  }
  ChangeNotifier::dispose();
}

// ---- Many records ----

ZQBatchLinkConnectorRun::ZQBatchLinkConnectorRun(ZQUserLinkKind kind, ZQLinkConnectorServices services,
                                                 std::string componentId,
                                                 std::shared_ptr<ZQBatchMetadataConnectorParameters> parameters)
    : kind_(kind),
      services_(std::move(services)),
      componentId_(std::move(componentId)),
      parameters_(std::move(parameters)),
      klass_(parameters_->entityClass()) {
  ZQLinkRecords::checkBatchClass(klass_);
}

ZQBatchLinkConnectorRun::~ZQBatchLinkConnectorRun() { dispose(); }

void ZQBatchLinkConnectorRun::start() {
  if (kind_ == ZQUserLinkKind::users) fetchUsersIfFew(services_.common, guard_, *this);
}

void ZQBatchLinkConnectorRun::setMode(Mode mode) {
  mode_ = mode;
  notifyListeners();
}

std::string ZQBatchLinkConnectorRun::modeText(ZQUserLinkKind kind, Mode mode, const TavrixText& texts) {
  if (kind == ZQUserLinkKind::users) {
    return std::string(mode == Mode::add ? texts.addSelectedUsers() : texts.removeSelectedUsers());
  }
  return std::string(mode == Mode::add ? texts.addSelectedUsergroups() : texts.removeSelectedUsergroups());
}

std::string ZQBatchLinkConnectorRun::caption(ZQUserLinkKind kind, const TavrixText& texts) {
  const ZQAdminTexts admin(texts);
  return std::string(kind == ZQUserLinkKind::users ? admin.user() : admin.userGroup());
}

void ZQBatchLinkConnectorRun::setSelected(ZQLinkEntries selected) {
  selected_ = std::move(selected);
  notifyListeners();
}

ZQLinkEntries ZQBatchLinkConnectorRun::available() const {
  ZQLinkEntries out;
  for (const auto& e : ZQLinkRecords::entries(services_.common, kind_)) {
    if (isShown(*e)) out.push_back(e);
  }
  return out;
}

bool ZQBatchLinkConnectorRun::busy() const { return ZQLinkRecords::entries(services_.common, kind_).empty(); }

bool ZQBatchLinkConnectorRun::updateLinks(IDatabaseObject& record, ZQUserLinkKind kind, Mode mode,
                                          const ZQLinkEntries& selected) {
  auto list = ZQLinkRecords::linked(record, kind);
  bool changed = false;
  for (const auto& e : selected) {
    if (!e || !e->id) continue;
    const std::int64_t id = *e->id;
    auto at = std::find(list.begin(), list.end(), id);
    if (mode == Mode::add && id > 0 && at == list.end()) {
      list.push_back(id);
      changed = true;
    } else if (mode == Mode::remove && at != list.end()) {
      list.erase(at);
      changed = true;
    }
  }
  if (changed) ZQLinkRecords::setLinked(record, kind, std::move(list));
  return changed;
}

ea::Future<void> ZQBatchLinkConnectorRun::save() {
  if (running_) return ea::Future<void>::value();
  running_ = true;
  for (std::int64_t id : parameters_->ids()) queue_.push_back(id);
  total_ = queue_.size();
  done_ = 0;
  notifyListeners();
  return run();
}

ea::Future<void> ZQBatchLinkConnectorRun::run() {
  while (!queue_.empty()) {
    const std::int64_t id = queue_.front();
    queue_.pop_front();
    ++done_;
    notifyListeners();
    std::shared_ptr<IDatabaseObject> record;
    if (auto cached = ZQLinkRecords::cached(services_, klass_, id)) record = ZQSlideoutRecords::copyOf(*cached);
    if (record && updateLinks(*record, kind_, mode_, selected_)) {
      auto saving = ZQLinkRecords::save(*services_.common.client, klass_, record);
      const auto saved = co_await ea::outcomeOf(guard_, saving);
      if (saved.failed()) ZQErrorHandlingMixin::doReportErrorResult(saved.failure());
    } else {
      auto later = ea::Future<void>::delayed(ea::Millis(0));
      co_await guard_.bind(later);
    }
  }
  close();
}

void ZQBatchLinkConnectorRun::cancel() {
  if (running_ && !queue_.empty()) {
    queue_.clear();
    notifyListeners();
    return;
  }
  close();
}

void ZQBatchLinkConnectorRun::close() { services_.common.bus->fire(ZQApplicationStopEvent(componentId_)); }

void ZQBatchLinkConnectorRun::dispose() {
  guard_.dispose();
  if (!released_) {
    released_ = true;
    // The batch user-group connector does not report a failed unlock.
    ZQRecordEditorRound::releaseLocks(services_.common.client, services_.common.user.get(), lockClass(klass_),
                                      parameters_->ids(), kind_ == ZQUserLinkKind::users);
  }
  ChangeNotifier::dispose();
}

}  // namespace tavrix
