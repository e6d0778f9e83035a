/*
 * Lets a connector edit a record's metadata definition ids, offering the definitions of a store
 * chosen at construction. For one record the list creates that store in start, listens to it,
 * fetches it twice and tears it down in dispose. For a batch it borrows the session's store and
 * leaves its life and its fetching to others. The ownStore_ flag separates the two paths
 * throughout.
 */
#include "appkit/connectors/zq_metadata_connector_models.h"

#include "core/models/record_stores/metadata_definitions_store.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/translations/tavrix_text.h"
#include "core/types/not_implemented_exception.h"
#include "protocol/records/tavrix_metadata_definition.h"

namespace tavrix {

namespace ea = engine::async;

namespace {

// Checked by cached; caption lists the same classes in its own switch, so a new class has to be
// added to both.
bool reached(EntityClass klass) {
  switch (klass) {
    case EntityClass::TavrixCustomer:
    case EntityClass::TavrixFile:
    case EntityClass::TavrixFolder:
    case EntityClass::TavrixUser:
    case EntityClass::TavrixUserGroup: return true;
    default: return false;
  }
}

// The customer whose definitions apply to the record.
std::int64_t customerOf(const IDatabaseObject& record) {
  // A customer counts as its own customer: the customer with id 7 and a file with customerId 7
  // both give 7. A customer without an id gives 0.
  return record.klass() == EntityClass::TavrixCustomer ? record.id.value_or(0) : record.customerId;
}

ZQConnectorEntries widened(const std::vector<std::shared_ptr<TavrixMetadataDefinition>>& definitions) {
  return {definitions.begin(), definitions.end()};
}

}  // namespace

ZQMetadataIdList::ZQMetadataIdList(ZQConnectorServices services, bool ownStore)
    : ZQIdList(std::move(services)), ownStore_(ownStore) {
  // Read through this->services(), because the parameter of the same name has been moved from. For
  // one record the store stays null until start.
  if (!ownStore_) store_ = this->services().definitions;
}

// Harmless after an earlier dispose, which has already reset the store.
ZQMetadataIdList::~ZQMetadataIdList() { dispose(); }

// Uses new because the constructor is private, out of reach for std::make_unique.
std::unique_ptr<ZQMetadataIdList> ZQMetadataIdList::forRecord(ZQConnectorServices services) {
  return std::unique_ptr<ZQMetadataIdList>(new ZQMetadataIdList(std::move(services), true));
}

std::unique_ptr<ZQMetadataIdList> ZQMetadataIdList::forBatch(ZQConnectorServices services) {
  return std::unique_ptr<ZQMetadataIdList>(new ZQMetadataIdList(std::move(services), false));
}

// Absent ids read as an empty list, whereas setIds leaves a present list even when it is empty.
std::vector<std::int64_t> ZQMetadataIdList::ids(const IDatabaseObject& record) const {
  return record.metadataDefinitionIds.value_or(std::vector<std::int64_t>{});
}

void ZQMetadataIdList::setIds(IDatabaseObject& record, std::vector<std::int64_t> ids) const {
  record.metadataDefinitionIds = std::move(ids);
}

ZQConnectorEntries ZQMetadataIdList::entries() const { return store_ ? widened(store_->find()) : ZQConnectorEntries{}; }

ZQConnectorEntries ZQMetadataIdList::entriesFor(EntityClass klass) const {
  return store_ ? widened(store_->findAllForClass(std::string(entityClassName(klass)))) : ZQConnectorEntries{};
}

// A missing or empty store counts as loading, since nothing here tells an empty store from one not
// yet filled.
bool ZQMetadataIdList::loading() const {
  if (!store_) return true;
  return ownStore_ ? store_->find().empty() : store_->findIds().empty();
}

std::shared_ptr<IDatabaseObject> ZQMetadataIdList::cached(EntityClass klass, std::int64_t id) const {
  if (!reached(klass)) throw NotImplementedException("Not implemented");
  return ZQIdList::cached(klass, id);
}

void ZQMetadataIdList::start(const IDatabaseObject* record, ea::LifetimeGuard& guard, std::function<void()> changed) {
  // Does nothing for a batch, on a second start or without a record, whose customer the store
  // needs.
  if (!ownStore_ || store_ || !record) return;
  const auto& s = services();
  store_ = std::make_shared<MetadataDefinitionsStore>(*s.client, *s.bus, s.user, customerOf(*record));
  // The listener is added before the first fetch, so its outcome is announced.
  storeListener_ = store_->addListener(std::move(changed));
  store_->fetch();
  ea::Future<void>::delayed(ea::Millis(kSecondFetchDelay)).then(guard.bind([this] {
    // dispose may have run during the delay and reset the store.
    if (store_) store_->fetch();
  }));
}

// Leaves a borrowed store alone. An own store loses its listener before it is disposed, so its end
// triggers no callback, and the reset turns a second call into a no-op.
void ZQMetadataIdList::dispose() {
  if (!ownStore_ || !store_) return;
  store_->removeListener(storeListener_);
  store_->dispose();
  store_.reset();
}

std::shared_ptr<engine::view::Listenable> ZQMetadataIdList::source() const {
  if (ownStore_) return nullptr;
  return store_;
}

std::string ZQMetadataIdList::caption(const ZQConnectorParameters& parameters, const TavrixText& texts) {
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

std::string ZQMetadataIdList::modeText(ZQBatchConnectorRun::Mode mode, const TavrixText& texts) {
  return std::string(mode == ZQBatchConnectorRun::Mode::add ? texts.addSelectedFields() : texts.removeSelectedFields());
}

}  // namespace tavrix
