#include "appkit/connectors/zq_metadata_connector_models.h"

#include <algorithm>
#include <set>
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
#include "core/models/user/zq_user_info_model.h"
#include "core/reactive/event_bus.h"
#include "core/translations/tavrix_text.h"
#include "core/types/not_implemented_exception.h"
#include "engine/async/outcome.h"
#include "protocol/client/client.h"
#include "protocol/records/tavrix_customer.h"
#include "protocol/records/tavrix_file.h"
#include "protocol/records/tavrix_folder.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "protocol/records/tavrix_user.h"
#include "protocol/records/tavrix_user_group.h"
#include "ui/scaffold/applications/zq_application_events.h"

namespace tavrix {

namespace ea = engine::async;

namespace {

EntityClass connectorClassOf(const JsonObjectV2& parameters) {
  const std::string name = parameters.getString("@class", "");
  if (name.empty()) throw std::invalid_argument("The connector has no record class (\"@class\")");
  try {
    return entityClassByName(name);
  } catch (...) {
    throw std::invalid_argument("No record class is named \"" + name + "\"");
  }
}

Value connectorClassName(EntityClass klass) { return Value(std::string(entityClassName(klass))); }

template <class R>
std::shared_ptr<R> asRecord(const std::shared_ptr<IDatabaseObject>& record) {
  return std::static_pointer_cast<R>(record);
}

template <class R>
ea::Future<std::shared_ptr<IDatabaseObject>> widenedRecord(ea::Future<std::shared_ptr<R>> read) {
  return read.then([](const std::shared_ptr<R>& r) { return std::shared_ptr<IDatabaseObject>(r); });
}

}  // namespace

// ---- Parameters ----

std::shared_ptr<ZQMetadataConnectorParameters> ZQMetadataConnectorParameters::fromText(std::string_view text) {
  return fromJsonStringAs<ZQMetadataConnectorParameters>(text);
}
EntityClass ZQMetadataConnectorParameters::entityClass() const { return connectorClassOf(*this); }
void ZQMetadataConnectorParameters::setEntityClass(EntityClass klass) { set("@class", connectorClassName(klass)); }
void ZQMetadataConnectorParameters::setRecordId(std::int64_t id) { set("@rid", Value(id)); }
void ZQMetadataConnectorParameters::setLabel(const std::string& label) { set("label", Value(label)); }

std::shared_ptr<ZQBatchMetadataConnectorParameters> ZQBatchMetadataConnectorParameters::fromText(std::string_view text) {
  return fromJsonStringAs<ZQBatchMetadataConnectorParameters>(text);
}
EntityClass ZQBatchMetadataConnectorParameters::entityClass() const { return connectorClassOf(*this); }
void ZQBatchMetadataConnectorParameters::setEntityClass(EntityClass klass) { set("@class", connectorClassName(klass)); }
void ZQBatchMetadataConnectorParameters::setIds(const std::vector<std::int64_t>& ids) { set("ids", Value::intList(ids)); }

// ---- The record classes ----

std::shared_ptr<IDatabaseObject> ZQConnectorRecords::cached(const ZQConnectorServices& s, EntityClass klass,
                                                            std::int64_t id) {
  switch (klass) {
    case EntityClass::TavrixCustomer: return s.customers ? s.customers->findById(id) : nullptr;
    case EntityClass::TavrixFile: return s.files ? s.files->findById(id) : nullptr;
    case EntityClass::TavrixFolder: return s.folders ? s.folders->findById(id) : nullptr;
    case EntityClass::TavrixUser: return s.users ? s.users->findById(id) : nullptr;
    case EntityClass::TavrixUserGroup: return s.userGroups ? s.userGroups->findById(id) : nullptr;
    default: throw NotImplementedException("Not implemented");
  }
}

std::int64_t ZQConnectorRecords::customerOf(EntityClass klass, const IDatabaseObject& record) {
  switch (klass) {
    case EntityClass::TavrixCustomer: return record.id.value_or(0);
    case EntityClass::TavrixFile:
    case EntityClass::TavrixFolder:
    case EntityClass::TavrixUser:
    case EntityClass::TavrixUserGroup: return record.customerId;
    default: throw NotImplementedException("Not implemented");
  }
}

ea::Future<std::shared_ptr<IDatabaseObject>> ZQConnectorRecords::readAgain(Client& client, EntityClass klass,
                                                                         const IDatabaseObject& record) {
  const std::int64_t id = record.id.value_or(0);
  switch (klass) {
    case EntityClass::TavrixCustomer: return widenedRecord(client.tavrixCustomerPersister.findById(id));
    case EntityClass::TavrixFile: return widenedRecord(client.tavrixFilePersister.findById(record.customerId, id));
    case EntityClass::TavrixFolder: return widenedRecord(client.tavrixFolderPersister.findById(record.customerId, id));
    case EntityClass::TavrixUser: return widenedRecord(client.tavrixUserPersister.findById(record.customerId, id));
    case EntityClass::TavrixUserGroup:
      return widenedRecord(client.tavrixUserGroupPersister.findById(record.customerId, id));
    default: throw NotImplementedException("Not implemented");
  }
}

ea::Future<bool> ZQConnectorRecords::save(Client& client, EntityClass klass, const std::shared_ptr<IDatabaseObject>& r,
                                         bool withThumbnailsAndPreviews) {
  switch (klass) {
    case EntityClass::TavrixCustomer: return client.tavrixCustomerPersister.update(asRecord<TavrixCustomer>(r));
    case EntityClass::TavrixFile: return client.tavrixFilePersister.update(asRecord<TavrixFile>(r), withThumbnailsAndPreviews);
    case EntityClass::TavrixFolder: return client.tavrixFolderPersister.update(asRecord<TavrixFolder>(r));
    case EntityClass::TavrixUser: return client.tavrixUserPersister.update(asRecord<TavrixUser>(r));
    case EntityClass::TavrixUserGroup: return client.tavrixUserGroupPersister.update(asRecord<TavrixUserGroup>(r));
    default: throw NotImplementedException("Not implemented");
  }
}

std::vector<std::int64_t> ZQConnectorRecords::idsOf(const Definitions& definitions) {
  std::vector<std::int64_t> ids;
  for (const auto& d : definitions) {
    if (d && d->id) ids.push_back(*d->id);
  }
  return ids;
}

// ---- One record ----

ZQMetadataConnectorModel::ZQMetadataConnectorModel(ZQConnectorServices services, std::string componentId,
                                                   std::shared_ptr<ZQMetadataConnectorParameters> parameters)
    : services_(std::move(services)),
      componentId_(std::move(componentId)),
      parameters_(std::move(parameters)),
      klass_(parameters_->entityClass()) {
  record_ = ZQConnectorRecords::cached(services_, klass_, parameters_->recordId());
  if (!record_) throw std::invalid_argument("The record is not cached");
  if (!record_->metadataDefinitionIds) record_->metadataDefinitionIds = std::vector<std::int64_t>{};
}

ZQMetadataConnectorModel::~ZQMetadataConnectorModel() { dispose(); }

void ZQMetadataConnectorModel::start() {
  if (store_) return;
  store_ = std::make_shared<MetadataDefinitionsStore>(*services_.client, *services_.bus, services_.user,
                                                      ZQConnectorRecords::customerOf(klass_, *record_));
  storeListener_ = store_->addListener([this] { notifyListeners(); });
  store_->fetch();
  ea::Future<void>::delayed(ea::Millis(kSecondFetchDelay)).then(guard_.bind([this] { store_->fetch(); }));
}

bool ZQMetadataConnectorModel::busy() const { return !store_ || store_->find().empty(); }

ZQMetadataConnectorModel::Definitions ZQMetadataConnectorModel::available() const {
  Definitions out;
  if (!store_) return out;
  for (const auto& d : store_->findAllForClass(std::string(entityClassName(klass_)))) {
    if (d->active && record_->notHasMetadataDefinitionId(*d)) out.push_back(d);
  }
  return out;
}

ZQMetadataConnectorModel::Definitions ZQMetadataConnectorModel::chosen() const {
  Definitions out;
  if (!store_) return out;
  for (const auto& d : store_->find()) {
    if (d->active && record_->hasMetadataDefinitionId(*d)) out.push_back(d);
  }
  return out;
}

std::string ZQMetadataConnectorModel::caption(const ZQMetadataConnectorParameters& parameters,
                                              const TavrixText& texts) {
  const std::string label = parameters.label();
  switch (parameters.entityClass()) {
    case EntityClass::TavrixCustomer: return texts.editCustomerMetadata(label);
    case EntityClass::TavrixFile: return texts.editFileMetadata(label);
    case EntityClass::TavrixFolder: return texts.editFolderMetadata(label);
    case EntityClass::TavrixUser: return texts.editUserMetadata(label);
    case EntityClass::TavrixUserGroup: return texts.editUserGroupMetadata(label);
    default: throw NotImplementedException("Not implemented");
  }
}

ea::Future<void> ZQMetadataConnectorModel::save(Definitions chosen, const TavrixText& texts) {
  if (saving_) co_return;
  saving_ = true;
  auto reading = ZQConnectorRecords::readAgain(*services_.client, klass_, *record_);
  const auto read = co_await ea::outcomeOf(guard_, reading);
  if (read.failed() || !read.value()) {
    // Nothing saved; the slide-out stays open.
    saving_ = false;
    co_return;
  }
  auto answered = read.value();
  // The chosen definitions, then the ids that neither list showed: an
  // inactive definition or one the store does not hold stays linked.
  std::vector<std::int64_t> ids = ZQConnectorRecords::idsOf(chosen);
  for (std::int64_t id : answered->metadataDefinitionIds.value_or(std::vector<std::int64_t>{})) {
    auto d = store_ ? store_->findById(id) : nullptr;
    const bool shown = d && d->active;
    if (!shown && std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
  }
  answered->metadataDefinitionIds = std::move(ids);
  auto saving = ZQConnectorRecords::save(*services_.client, klass_, answered, true);
  const auto saved = co_await ea::outcomeOf(guard_, saving);
  saving_ = false;
  if (saved.failed()) {
    ZQErrorHandlingMixin::doReportErrorResult(saved.failure());
    co_return;
  }
  if (!saved.value()) {
    services_.bus->fire(SimpleErrorEvent(ZQValidationSummary::notSaved(answered->name, texts)));
    co_return;
  }
  close();
}

void ZQMetadataConnectorModel::close() { services_.bus->fire(ZQApplicationStopEvent(componentId_)); }

void ZQMetadataConnectorModel::dispose() {
  guard_.dispose();
  if (!released_) {
    released_ = true;
    ZQSessionServices session{.client = services_.client, .bus = services_.bus, .user = services_.user};
    ZQRecordEditorRound::releaseLock(session, std::string(entityClassName(klass_)), record_->id.value_or(0), false);
  }
  if (store_) {
    store_->removeListener(storeListener_);
    store_->dispose();
    store_.reset();
  }
  ChangeNotifier::dispose();
}

// ---- Many records ----

ZQBatchMetadataConnectorRun::ZQBatchMetadataConnectorRun(ZQConnectorServices services, std::string componentId,
                                                         std::shared_ptr<ZQBatchMetadataConnectorParameters> parameters)
    : services_(std::move(services)),
      componentId_(std::move(componentId)),
      parameters_(std::move(parameters)),
      klass_(parameters_->entityClass()) {}

ZQBatchMetadataConnectorRun::~ZQBatchMetadataConnectorRun() { dispose(); }

void ZQBatchMetadataConnectorRun::setMode(Mode mode) {
  mode_ = mode;
  notifyListeners();
}

std::string ZQBatchMetadataConnectorRun::modeText(Mode mode, const TavrixText& texts) {
  return std::string(mode == Mode::add ? texts.addSelectedFields() : texts.removeSelectedFields());
}

void ZQBatchMetadataConnectorRun::setRebuildThumbnails(bool rebuild) {
  rebuildThumbnails_ = rebuild;
  notifyListeners();
}

void ZQBatchMetadataConnectorRun::setSelected(Definitions selected) {
  selected_ = std::move(selected);
  notifyListeners();
}

ZQBatchMetadataConnectorRun::Definitions ZQBatchMetadataConnectorRun::available() const {
  Definitions out;
  if (!services_.definitions) return out;
  for (const auto& d : services_.definitions->findAllForClass(std::string(entityClassName(klass_)))) {
    if (d->active) out.push_back(d);
  }
  return out;
}

bool ZQBatchMetadataConnectorRun::updateDefinitions(IDatabaseObject& record, Mode mode, const Definitions& selected) {
  auto list = record.metadataDefinitionIds.value_or(std::vector<std::int64_t>{});
  bool changed = false;
  for (const auto& d : selected) {
    if (!d || !d->id || *d->id <= 0) continue;
    auto at = std::find(list.begin(), list.end(), *d->id);
    if (mode == Mode::add && at == list.end()) {
      list.push_back(*d->id);
      changed = true;
    } else if (mode == Mode::remove && at != list.end()) {
      list.erase(at);
      changed = true;
    }
  }
  if (changed) record.metadataDefinitionIds = std::move(list);
  return changed;
}

ea::Future<void> ZQBatchMetadataConnectorRun::save(const TavrixText&) {
  if (running_) return ea::Future<void>::value();
  running_ = true;
  for (std::int64_t id : parameters_->ids()) queue_.push_back(id);
  total_ = queue_.size();
  done_ = 0;
  notifyListeners();
  return run();
}

ea::Future<void> ZQBatchMetadataConnectorRun::run() {
  while (!queue_.empty()) {
    const std::int64_t id = queue_.front();
    queue_.pop_front();
    ++done_;
    notifyListeners();
    // A copy: the store's record changes when the service tells of the write.
    std::shared_ptr<IDatabaseObject> record;
    try {
      auto cached = ZQConnectorRecords::cached(services_, klass_, id);
      if (cached) record = ZQSlideoutRecords::copyOf(*cached);
    } catch (...) {
      ZQErrorHandlingMixin::doReportErrorResult(std::current_exception());
    }
    if (record && updateDefinitions(*record, mode_, selected_)) {
      auto saving = ZQConnectorRecords::save(*services_.client, klass_, record, rebuildThumbnails_);
      const auto saved = co_await ea::outcomeOf(guard_, saving);
      if (saved.failed()) ZQErrorHandlingMixin::doReportErrorResult(saved.failure());
    } else {
      // Unchanged (or not cached): on to the next record on a later turn.
      auto later = ea::Future<void>::delayed(ea::Millis(0));
      co_await guard_.bind(later);
    }
  }
  close();
}

void ZQBatchMetadataConnectorRun::cancel() {
  if (running_ && !queue_.empty()) {
    queue_.clear();
    notifyListeners();
    return;
  }
  close();
}

void ZQBatchMetadataConnectorRun::close() { services_.bus->fire(ZQApplicationStopEvent(componentId_)); }

void ZQBatchMetadataConnectorRun::dispose() {
  guard_.dispose();
  if (!released_) {
    released_ = true;
    ZQRecordEditorRound::releaseLocks(services_.client, services_.user.get(), std::string(entityClassName(klass_)),
                                      parameters_->ids(), true);
  }
  ChangeNotifier::dispose();
}

}  // namespace tavrix
