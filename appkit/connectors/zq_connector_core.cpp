/*
 * Edits the id lists of records through per-class tables that pair a record class with its store
 * and its persister. The single model and the batch run both reach those tables with a ZQIdList,
 * which knows where the ids sit in a record. The model puts its choice onto a fresh read from the
 * service, while the batch works through a queue of ids on copies of cached records. Both wait
 * through a guard that dispose ends first, and both finish by firing a stop event with their
 * component id; locks go back in dispose, not in save.
 */
#include "appkit/connectors/zq_connector_core.h"

#include <algorithm>
#include <stdexcept>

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
#include "protocol/records/tavrix_customer.h"
#include "protocol/records/tavrix_file.h"
#include "protocol/records/tavrix_folder.h"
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

EntityClass connectorClassOf(const JsonObjectV2& parameters) {
  const std::string name = parameters.getString("@class", "");
  if (name.empty()) throw std::invalid_argument("The connector has no record class (\"@class\")");
  // Whatever the lookup throws is replaced, so an unknown name surfaces as the same exception type
  // as an empty one, with the name in its message.
  try {
    return entityClassByName(name);
  } catch (...) {
    throw std::invalid_argument("No record class is named \"" + name + "\"");
  }
}

Value connectorClassName(EntityClass klass) { return Value(std::string(entityClassName(klass))); }

template <class Store>
std::shared_ptr<IDatabaseObject> cachedIn(const std::shared_ptr<Store>& store, std::int64_t id) {
  return store ? std::shared_ptr<IDatabaseObject>(store->findById(id)) : nullptr;
}

// The cast is not checked at run time: R must be the record's real type, which holds only while
// the EntityClass passed along matches the record.
template <class R>
std::shared_ptr<R> as(const std::shared_ptr<IDatabaseObject>& record) {
  return std::static_pointer_cast<R>(record);
}

// The upcast happens when the read completes. A null answer stays null, so the caller still has to
// test for it.
template <class R>
ea::Future<std::shared_ptr<IDatabaseObject>> widened(ea::Future<std::shared_ptr<R>> read) {
  return read.then([](const std::shared_ptr<R>& r) { return std::shared_ptr<IDatabaseObject>(r); });
}

bool isIn(const std::vector<std::int64_t>& ids, std::int64_t id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Null entries are skipped, and an entry without an id matches nothing, because an empty optional
// never equals a number. The first match wins.
std::shared_ptr<IDatabaseObject> entryOf(const ZQConnectorEntries& entries, std::int64_t id) {
  auto at = std::find_if(entries.begin(), entries.end(), [id](const auto& e) { return e && e->id == id; });
  return at == entries.end() ? nullptr : *at;
}

std::string lockClass(EntityClass klass) { return std::string(entityClassName(klass)); }

}  // namespace

// ---- Parameters ----

std::shared_ptr<ZQConnectorParameters> ZQConnectorParameters::fromText(std::string_view text) {
  return fromJsonStringAs<ZQConnectorParameters>(text);
}
EntityClass ZQConnectorParameters::entityClass() const { return connectorClassOf(*this); }
void ZQConnectorParameters::setEntityClass(EntityClass klass) { set("@class", connectorClassName(klass)); }
void ZQConnectorParameters::setRecordId(std::int64_t id) { set("@rid", Value(id)); }
void ZQConnectorParameters::setLabel(const std::string& label) { set("label", Value(label)); }

std::shared_ptr<ZQBatchConnectorParameters> ZQBatchConnectorParameters::fromText(std::string_view text) {
  return fromJsonStringAs<ZQBatchConnectorParameters>(text);
}
EntityClass ZQBatchConnectorParameters::entityClass() const { return connectorClassOf(*this); }
void ZQBatchConnectorParameters::setEntityClass(EntityClass klass) { set("@class", connectorClassName(klass)); }
void ZQBatchConnectorParameters::setIds(const std::vector<std::int64_t>& ids) { set("ids", Value::intList(ids)); }

// ---- The record classes ----

std::shared_ptr<IDatabaseObject> ZQConnectorRecords::cached(const ZQConnectorServices& s, EntityClass klass,
                                                            std::int64_t id) {
  // A class not listed throws instead of answering null. Through the list's default cached(), the
  // batch run catches that for each id, while the single model's constructor lets it out to its
  // caller.
  switch (klass) {
    case EntityClass::TavrixCard: return cachedIn(s.cards, id);
    case EntityClass::TavrixCustomer: return cachedIn(s.customers, id);
    case EntityClass::TavrixFile: return cachedIn(s.files, id);
    case EntityClass::TavrixFolder: return cachedIn(s.folders, id);
    case EntityClass::TavrixHistory: return cachedIn(s.histories, id);
    case EntityClass::TavrixImportDefinition: return cachedIn(s.importDefinitions, id);
    case EntityClass::TavrixMetadataDefinition: return cachedIn(s.definitions, id);
    case EntityClass::TavrixUser: return cachedIn(s.users, id);
    case EntityClass::TavrixUserGroup: return cachedIn(s.userGroups, id);
    case EntityClass::TavrixUserSetting: return cachedIn(s.userSettings, id);
    default: throw NotImplementedException("Not implemented");
  }
}

ea::Future<std::shared_ptr<IDatabaseObject>> ZQConnectorRecords::readAgain(Client& client, EntityClass klass,
                                                                         const IDatabaseObject& record) {
  const std::int64_t id = record.id.value_or(0);
  switch (klass) {
    // Customers are found by id alone. The other classes listed here also need the customerId,
    // which comes from the record already held, so that record must carry the right one.
    case EntityClass::TavrixCustomer: return widened(client.tavrixCustomerPersister.findById(id));
    case EntityClass::TavrixFile: return widened(client.tavrixFilePersister.findById(record.customerId, id));
    case EntityClass::TavrixFolder: return widened(client.tavrixFolderPersister.findById(record.customerId, id));
    case EntityClass::TavrixMetadataDefinition:
      return widened(client.tavrixMetadataDefinitionPersister.findById(record.customerId, id));
    case EntityClass::TavrixUser: return widened(client.tavrixUserPersister.findById(record.customerId, id));
    case EntityClass::TavrixUserGroup: return widened(client.tavrixUserGroupPersister.findById(record.customerId, id));
    default: throw NotImplementedException("Not implemented");
  }
}

ea::Future<bool> ZQConnectorRecords::save(Client& client, EntityClass klass, const std::shared_ptr<IDatabaseObject>& r,
                                         bool withThumbnailsAndPreviews) {
  // In each case the cast and the persister must name the same record type, since a mismatch in
  // the cast would go unnoticed. Callers treat a false answer as a refusal and a failed future as
  // a call that went wrong.
  switch (klass) {
    case EntityClass::TavrixCard: return client.tavrixCardPersister.update(as<TavrixCard>(r));
    case EntityClass::TavrixCustomer: return client.tavrixCustomerPersister.update(as<TavrixCustomer>(r));
    case EntityClass::TavrixFile: return client.tavrixFilePersister.update(as<TavrixFile>(r), withThumbnailsAndPreviews);
    case EntityClass::TavrixFolder: return client.tavrixFolderPersister.update(as<TavrixFolder>(r));
    case EntityClass::TavrixHistory: return client.tavrixHistoryPersister.update(as<TavrixHistory>(r));
    case EntityClass::TavrixImportDefinition:
      return client.tavrixImportDefinitionPersister.update(as<TavrixImportDefinition>(r));
    case EntityClass::TavrixMetadataDefinition:
      return client.tavrixMetadataDefinitionPersister.update(as<TavrixMetadataDefinition>(r));
    case EntityClass::TavrixUser: return client.tavrixUserPersister.update(as<TavrixUser>(r));
    case EntityClass::TavrixUserGroup: return client.tavrixUserGroupPersister.update(as<TavrixUserGroup>(r));
    case EntityClass::TavrixUserSetting: return client.tavrixUserSettingPersister.update(as<TavrixUserSetting>(r));
    default: throw NotImplementedException("Not implemented");
  }
}

// ---- One record ----

ZQConnectorModel::ZQConnectorModel(std::unique_ptr<ZQIdList> list, std::string componentId,
                                   std::shared_ptr<ZQConnectorParameters> parameters)
    : list_(std::move(list)), componentId_(std::move(componentId)), klass_(parameters->entityClass()) {
  // The lookup goes through the member list_, as the constructor's own list argument has been
  // moved from by now. klass_ is already set as well, by the initializer list.
  record_ = list_->cached(klass_, parameters->recordId());
  // Refusing a missing record here is what lets start(), available() and chosen() dereference
  // record_ without a test.
  if (!record_) throw std::invalid_argument("The record is not cached");
}

ZQConnectorModel::~ZQConnectorModel() { dispose(); }

void ZQConnectorModel::start() {
  // The callback holds a bare this. The list must therefore not call it after its own dispose(),
  // which runs ahead of the notifier's.
  list_->start(record_.get(), guard_, [this] { notifyListeners(); });
}

// Compares with the cached record, not with choices still pending on screen. If the record carries
// 4 and 7 and the active entries for its class are 4, 5 and 9, this gives 5 and 9.
ZQConnectorEntries ZQConnectorModel::available() const {
  const auto linked = list_->ids(*record_);
  ZQConnectorEntries out;
  for (const auto& e : list_->entriesFor(klass_)) {
    if (e->active && !isIn(linked, e->id.value_or(0))) out.push_back(e);
  }
  return out;
}

// Reads entries() where available() reads entriesFor(): an active entry that is already linked
// stays visible here even when the list would not offer it to this class. A linked id without an
// entry shows on neither side.
ZQConnectorEntries ZQConnectorModel::chosen() const {
  const auto linked = list_->ids(*record_);
  ZQConnectorEntries out;
  for (const auto& e : list_->entries()) {
    if (e->active && isIn(linked, e->id.value_or(0))) out.push_back(e);
  }
  return out;
}

ea::Future<void> ZQConnectorModel::save(ZQConnectorEntries chosen, const TavrixText& texts) {
  // A call made while another save is under way returns at once. texts is a reference used after
  // the waits, so the caller must keep it alive until the future finishes.
  if (saving_) co_return;
  saving_ = true;
  auto reading = ZQConnectorRecords::readAgain(*list_->services().client, klass_, *record_);
  const auto read = co_await ea::outcomeOf(guard_, reading);
  if (read.failed() || !read.value()) {
    // Nothing saved; the slide-out stays open.
    saving_ = false;
    co_return;
  }
  // The choice goes onto the record just read, not onto record_, so the other fields are written
  // back as the service last gave them rather than as the cache had them.
  auto answered = read.value();
  // The chosen entries, then the linked ids that neither side showed: an
  // inactive entry, or one the store does not hold, stays linked.
  std::vector<std::int64_t> ids;
  for (const auto& e : chosen) {
    if (e && e->id && !isIn(ids, *e->id)) ids.push_back(*e->id);
  }
  const auto offered = list_->entries();
  // Say the service's record carries 3, 5 and 8, where 3 and 5 are active and 8 is inactive, and
  // the user chose 5 and 9. ids starts as 5, 9. The 3 was on show and not chosen, so it is left
  // out; 5 is there already; 8 could not be seen, so it is kept. The result is 5, 9, 8.
  for (std::int64_t id : list_->ids(*answered)) {
    const auto entry = entryOf(offered, id);
    const bool shown = entry && entry->active;
    if (!shown && !isIn(ids, id)) ids.push_back(id);
  }
  list_->setIds(*answered, std::move(ids));
  auto saving = ZQConnectorRecords::save(*list_->services().client, klass_, answered, true);
  const auto saved = co_await ea::outcomeOf(guard_, saving);
  // Reset before the outcome is examined, so that after a refusal or a failure the user can save
  // again.
  saving_ = false;
  if (saved.failed()) {
    ZQErrorHandlingMixin::doReportErrorResult(saved.failure());
    co_return;
  }
  // A refusal carries no exception to report, so a message built from the record's name is fired
  // on the bus instead.
  if (!saved.value()) {
    list_->services().bus->fire(SimpleErrorEvent(ZQValidationSummary::notSaved(answered->name, texts)));
    co_return;
  }
  close();
}

// Only announces the stop. The lock and the list are kept until dispose() runs.
void ZQConnectorModel::close() { list_->services().bus->fire(ZQApplicationStopEvent(componentId_)); }

void ZQConnectorModel::dispose() {
  // The guard that save() waits through ends first, before the list and the listeners that the
  // rest of save() would use.
  guard_.dispose();
  // The destructor calls dispose() again after an explicit call, and released_ keeps the unlock
  // from being sent twice.
  if (!released_ && record_) {
    released_ = true;
    // The client, bus and user come from the list, so the unlock is sent before the list is
    // disposed.
    const auto& s = list_->services();
    ZQSessionServices session{.client = s.client, .bus = s.bus, .user = s.user};
    ZQRecordEditorRound::releaseLock(session, lockClass(klass_), record_->id.value_or(0), list_->reportsFailedUnlock());
  }
  list_->dispose();
  ChangeNotifier::dispose();
}

// ---- Many records ----

ZQBatchConnectorRun::ZQBatchConnectorRun(std::unique_ptr<ZQIdList> list, std::string componentId,
                                         std::shared_ptr<ZQBatchConnectorParameters> parameters)
    : list_(std::move(list)),
      componentId_(std::move(componentId)),
      parameters_(std::move(parameters)),
      klass_(parameters_->entityClass()) {}

ZQBatchConnectorRun::~ZQBatchConnectorRun() { dispose(); }

void ZQBatchConnectorRun::start() {
  list_->start(nullptr, guard_, [this] { notifyListeners(); });
}

void ZQBatchConnectorRun::setMode(Mode mode) {
  mode_ = mode;
  notifyListeners();
}

void ZQBatchConnectorRun::setRebuildThumbnails(bool rebuild) {
  rebuildThumbnails_ = rebuild;
  notifyListeners();
}

void ZQBatchConnectorRun::setSelected(ZQConnectorEntries selected) {
  selected_ = std::move(selected);
  notifyListeners();
}

// Entries are not left out for being linked already, because that can differ from record to
// record; update() passes over those that need no change.
ZQConnectorEntries ZQBatchConnectorRun::available() const {
  ZQConnectorEntries out;
  for (const auto& e : list_->entriesFor(klass_)) {
    if (e->active) out.push_back(e);
  }
  return out;
}

bool ZQBatchConnectorRun::update(const ZQIdList& list, IDatabaseObject& record, Mode mode,
                                 const ZQConnectorEntries& selected) {
  // Works on its own list of ids and leaves the record alone until the end. With ids 2 and 6 and
  // entries 6 and 7 selected, add gives 2, 6, 7 and remove gives 2. Adding only 6 changes nothing
  // and returns false, which makes run() skip the write.
  auto ids = list.ids(record);
  bool changed = false;
  for (const auto& e : selected) {
    if (!e || !e->id || *e->id <= 0) continue;
    auto at = std::find(ids.begin(), ids.end(), *e->id);
    if (mode == Mode::add && at == ids.end()) {
      ids.push_back(*e->id);
      changed = true;
    } else if (mode == Mode::remove && at != ids.end()) {
      ids.erase(at);
      changed = true;
    }
  }
  if (changed) list.setIds(record, std::move(ids));
  return changed;
}

ea::Future<void> ZQBatchConnectorRun::save() {
  // A run object saves once: running_ stays set after the queue is empty, so later calls return a
  // finished future.
  if (running_) return ea::Future<void>::value();
  running_ = true;
  // The queue and the counters are filled before listeners are told, so they see the full total
  // from the first notification. An id listed twice is queued and counted twice.
  for (std::int64_t id : parameters_->ids()) queue_.push_back(id);
  total_ = queue_.size();
  done_ = 0;
  notifyListeners();
  return run();
}

ea::Future<void> ZQBatchConnectorRun::run() {
  while (!queue_.empty()) {
    const std::int64_t id = queue_.front();
    // Taken off the queue before any wait, so cancel() can clear the rest while this record is
    // being written.
    queue_.pop_front();
    // Counts records taken up, not records written. With three ids it reads 1 while the first is
    // in hand and reaches 3 before the last is finished; ids passed over count too.
    ++done_;
    notifyListeners();
    // A copy: the store's record changes when the service tells of the write.
    std::shared_ptr<IDatabaseObject> record;
    // A lookup or copy that throws costs only this id: it is reported, record stays null and the
    // loop goes on.
    try {
      if (auto cached = list_->cached(klass_, id)) record = ZQSlideoutRecords::copyOf(*cached);
    } catch (...) {
      ZQErrorHandlingMixin::doReportErrorResult(std::current_exception());
    }
    // mode_ and selected_ are read afresh for each id, so a setter called during the run affects
    // the records still queued.
    if (record && update(*list_, *record, mode_, selected_)) {
      auto saving = ZQConnectorRecords::save(*list_->services().client, klass_, record, rebuildThumbnails_);
      const auto saved = co_await ea::outcomeOf(guard_, saving);
      // A failed write is reported and the loop carries on with the next id; records written
      // earlier stay changed.
      if (saved.failed()) ZQErrorHandlingMixin::doReportErrorResult(saved.failure());
    } else {
      // Unchanged (or not cached): on to the next record on a later turn.
      auto later = ea::Future<void>::delayed(ea::Millis(0));
      co_await guard_.bind(later);
    }
  }
  close();
}

void ZQBatchConnectorRun::cancel() {
  if (running_ && !queue_.empty()) {
    queue_.clear();
    notifyListeners();
    return;
  }
  close();
}

void ZQBatchConnectorRun::close() { list_->services().bus->fire(ZQApplicationStopEvent(componentId_)); }

void ZQBatchConnectorRun::dispose() {
  guard_.dispose();
  if (!released_) {
    released_ = true;
    const auto& s = list_->services();
    // The ids come from parameters_ and not from queue_, which the run drains and cancel() clears;
    // records that were never reached are locked as well and must be given back.
    ZQRecordEditorRound::releaseLocks(s.client, s.user.get(), lockClass(klass_), parameters_->ids(),
                                      list_->reportsFailedUnlock());
  }
  list_->dispose();
  ChangeNotifier::dispose();
}

}  // namespace tavrix
