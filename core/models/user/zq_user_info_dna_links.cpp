// The shop links (DNA links) of the signed-in user: which shops the
// effective user stands for, whether they are valid, when the shop closes,
// and how a manager acts for all shops or for one.

#include <algorithm>
#include <utility>

#include "core/extensions/string_extension.h"
#include "core/formatters/date_time_extension.h"
#include "core/models/config/zq_customer_configuration.h"
#include "core/models/record_stores/files_store.h"
#include "core/models/record_stores/folders_store.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/values/date_time.h"
#include "core/values/record_ids.h"
#include "protocol/records/tavrix_file.h"
#include "protocol/records/tavrix_folder.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "protocol/records/tavrix_user.h"

namespace tavrix {

using engine::async::Future;

namespace {

// The integer of a field; 0 for a field of another kind.
std::int64_t integerField(const IDatabaseObject& record, const std::string& name) {
  const Value value = record.getField(name);
  // Callers read 0 as no shop; isValidDnaUser, for one, drops ids that are not above 0.
  return value.isInt() ? value.asInt() : 0;
}

// The record ids in a list field, in field order; other elements are skipped
// (they name no record).
std::vector<std::int64_t> recordIdsField(const IDatabaseObject& record, const std::string& name) {
  std::vector<std::int64_t> ids;
  const Value list = record.getField(name);
  if (!list.isList()) return ids;
  for (const Value& element : *list.asList()) {
    if (isRecordId(element)) ids.push_back(toRecordId(element));
  }
  return ids;
}

// The records' ids ordered by their sort text.
std::vector<std::int64_t> idsBySortText(std::vector<std::shared_ptr<TavrixFile>> files) {
  // Stable, so files with equal sort text keep the order in which they came.
  std::stable_sort(files.begin(), files.end(),
                   [](const auto& a, const auto& b) { return a->sortString() < b->sortString(); });
  std::vector<std::int64_t> ids;
  ids.reserve(files.size());
  for (const auto& file : files) ids.push_back(file->id.value_or(0));
  return ids;
}

}  // namespace

// The names of the shop-link fields and folder, from the customer configuration.
std::string ZQUserInfoModel::dnaLinkName() const { return customerConfiguration()->metaUserDnaLink(); }
std::string ZQUserInfoModel::dnaLinksName() const { return customerConfiguration()->metaUserDnaLinks(); }
std::string ZQUserInfoModel::dnaClosedDateName() const { return customerConfiguration()->metaDnaFiliaalClosedDate(); }
std::string ZQUserInfoModel::dnaFolderName() const { return customerConfiguration()->folderDna(); }

void ZQUserInfoModel::clearMetadataDefinitionCache() {
  dnaLinkDefinition_.reset();
  dnaLinksDefinition_.reset();
  dnaClosedDateDefinition_.reset();
}

// The slot is one of the cached members, filled on first use even though the method is const.
// Callers dereference the result without a test, so every path has to return a definition.
std::shared_ptr<TavrixMetadataDefinition> ZQUserInfoModel::lookUpDefinition(
    std::shared_ptr<TavrixMetadataDefinition>& slot, std::string_view inputType, const std::string& name) const {
  if (slot) return slot;
  if (auto store = metadataDefinitionsStore()) {
    for (const auto& definition : store->find()) {
      // The first active definition with both the input type and the name wins; a match on the
      // name alone is not enough.
      if (definition->active && definition->inputType == inputType && definition->name == name) {
        slot = definition;
        return slot;
      }
    }
  }
  // A customer without the definition: a stand-in of the configured name, so
  // that the one-shop and several-shops fields stay apart on the user record.
  slot = IDatabaseObject::forClass<TavrixMetadataDefinition>(EntityClass::TavrixMetadataDefinition);
  slot->name = name;
  slot->inputType = std::string(inputType);
  return slot;
}

std::shared_ptr<TavrixMetadataDefinition> ZQUserInfoModel::getUserDnaLinkMetadataDefinition() const {
  return lookUpDefinition(dnaLinkDefinition_, "DnaLink", dnaLinkName());
}

std::shared_ptr<TavrixMetadataDefinition> ZQUserInfoModel::getUserDnaLinksMetadataDefinition() const {
  return lookUpDefinition(dnaLinksDefinition_, "DnaLinks", dnaLinksName());
}

std::shared_ptr<TavrixMetadataDefinition> ZQUserInfoModel::getDnaFiliaalClosedDateMetadataDefinition() const {
  return lookUpDefinition(dnaClosedDateDefinition_, "DateInput", dnaClosedDateName());
}

// A root user passes without carrying any link. For others the one-shop definition decides; the
// several-shops one is not looked at here, unlike in isValidDnaUser.
bool ZQUserInfoModel::isDnaUser() const {
  if (isRootUser()) return true;
  auto user = effectiveUser();
  const auto current = userId();
  if (!user || !current || !isRecordId(Value(*current))) return false;
  return user->hasMetadataDefinitionId(*getUserDnaLinkMetadataDefinition());
}

std::int64_t ZQUserInfoModel::getUserDnaLinkRecordId() const {
  if (!isDnaUser()) return 0;
  auto user = effectiveUser();
  auto definition = getUserDnaLinkMetadataDefinition();
  // Not covered by isDnaUser: a root user passes that test without the definition and gets 0 here.
  if (!user || !user->hasMetadataDefinitionId(*definition)) return 0;
  return integerField(*user, definition->name);
}

// The ids of the several-links field, or none when the user is no DNA user
// or does not carry the field.
std::vector<std::int64_t> ZQUserInfoModel::dnaLinkIds(const TavrixUser& user) const {
  // Tests only the definition. Whether the user is a DNA user is tested by the callers before they
  // come here.
  auto definition = getUserDnaLinksMetadataDefinition();
  if (!user.hasMetadataDefinitionId(*definition)) return {};
  return recordIdsField(user, definition->name);
}

// Answers at once from what findById knows, in field order. An inactive shop is kept, since only
// its presence is asked.
std::vector<std::int64_t> ZQUserInfoModel::getUserDnaLinksRecordIds(const FilesStore& files) const {
  auto user = effectiveUser();
  if (!isDnaUser() || !user) return {};
  std::vector<std::int64_t> ids;
  for (std::int64_t id : dnaLinkIds(*user)) {
    if (files.findById(id)) ids.push_back(id);
  }
  return ids;
}

// The store is held by reference across the awaits, so it must outlive the returned future.
Future<std::vector<std::int64_t>> ZQUserInfoModel::getUserDnaLinksRecordIdsFromFilesStore(FilesStore& files) {
  auto user = effectiveUser();
  if (!isDnaUser() || !user) co_return std::vector<std::int64_t>{};
  const auto wanted = dnaLinkIds(*user);
  // All fetches are started before the first is awaited.
  std::vector<Future<std::shared_ptr<TavrixFile>>> pending;
  pending.reserve(wanted.size());
  for (std::int64_t id : wanted) pending.push_back(files.fetchById(Value(id)));
  std::vector<std::int64_t> ids;
  for (std::size_t i = 0; i < pending.size(); ++i) {
    auto file = co_await pending[i];
    // The futures stand in the same order as the wanted ids, so index i pairs them and the result
    // keeps field order, whichever fetch finishes first. A shop that came back null is left out.
    if (file) ids.push_back(wanted[i]);
  }
  co_return ids;
}

// Differs from getUserDnaLinksRecordIdsFromFilesStore in two ways: inactive shops are dropped, and
// the order is that of the sort text instead of the field. Here too the store must outlive the
// future.
Future<std::vector<std::int64_t>> ZQUserInfoModel::getUserDnaLinksRecordIdsSorted(FilesStore& files) {
  auto user = effectiveUser();
  if (!isDnaUser() || !user) co_return std::vector<std::int64_t>{};
  const auto wanted = dnaLinkIds(*user);
  std::vector<Future<std::shared_ptr<TavrixFile>>> pending;
  pending.reserve(wanted.size());
  for (std::int64_t id : wanted) pending.push_back(files.fetchById(Value(id)));
  std::vector<std::shared_ptr<TavrixFile>> shops;
  for (auto& future : pending) {
    auto file = co_await future;
    if (file && file->active) shops.push_back(file);
  }
  co_return idsBySortText(std::move(shops));
}

// Collects all shops of the DNA folder for a manager and also writes them to the effective user's
// several-links field, so the call changes the model. When a condition is not met it gives an
// empty list and leaves the user as is.
Future<std::vector<std::int64_t>> ZQUserInfoModel::getManagerDnaLinksRecordIdsSorted(ManagerDnaLinksArgs args) {
  std::vector<std::int64_t> ids;
  if (!isManager() || !args.weekFolderSelected || !args.folders || !args.files) co_return ids;
  auto folder = args.folders->findByName(dnaFolderName());
  if (!folder || !folder->id) co_return ids;
  const std::int64_t folderId = *folder->id;
  auto shops = args.files->findByParentId(Value(folderId));
  // The store's own content is enough when there is some; a fetch is made only when it has nothing
  // for the folder.
  if (shops.empty()) {
    auto pending = args.files->fetch(Value(folderId));
    // Bound to the guard because the code after it uses members of this model.
    shops = co_await guard_.bind(pending);
  }
  // Only files whose name reads as a number of at least 1 count as shops: "12" stays, "0" goes.
  std::erase_if(shops, [](const auto& shop) { return StringExtension::toInt(shop->name) < 1; });
  ids = idsBySortText(std::move(shops));
  // Read after the await, so the copy is made from the user in effect now and does not bring back
  // an earlier state.
  if (auto user = effectiveUser()) {
    auto copy = user->copyWith();
    copy->setField(getUserDnaLinksMetadataDefinition()->name, Value::intList(ids));
    putBackEffectiveUser(std::move(copy));
    notifyListenersDebounced();
  }
  co_return ids;
}

// While someone is impersonated the copy replaces that user and the signed-in one stays as it was.
// Does not notify; each caller does so afterwards.
void ZQUserInfoModel::putBackEffectiveUser(std::shared_ptr<TavrixUser> copy) {
  if (impersonateUser_) {
    impersonateUser_ = std::move(copy);
  } else {
    signedInUser_ = std::move(copy);
  }
}

void ZQUserInfoModel::doImpersonateManagerForDnaFilialen() {
  auto user = effectiveUser();
  if (!isManager() || !user) return;
  // Changes go to a copy that is then swapped in, so whoever still holds the former user object
  // does not see it change.
  auto copy = user->copyWith();
  // add* adds an id only when it is missing.
  copy->addMetadataDefinitionId(*getUserDnaLinkMetadataDefinition());
  copy->addMetadataDefinitionId(*getUserDnaLinksMetadataDefinition());
  putBackEffectiveUser(std::move(copy));
  notifyListeners();
}

// Takes off both definitions, also when the user carried them before the impersonation began. No
// field value is reset here; the readers in this file ask for the definition before they use a
// value.
void ZQUserInfoModel::doCancelImpersonateManagerForDnaFilialen() {
  auto user = effectiveUser();
  if (!isManager() || !user) return;
  auto copy = user->copyWith();
  copy->removeMetadataDefinitionId(*getUserDnaLinkMetadataDefinition());
  copy->removeMetadataDefinitionId(*getUserDnaLinksMetadataDefinition());
  putBackEffectiveUser(std::move(copy));
  notifyListeners();
}

bool ZQUserInfoModel::isImpersonatingManagerForDnaFilialen() const {
  auto user = effectiveUser();
  if (!isManager() || !user) return false;
  // Either definition is enough, although doImpersonateManagerForDnaFilialen adds both.
  return user->hasMetadataDefinitionId(*getUserDnaLinkMetadataDefinition()) ||
         user->hasMetadataDefinitionId(*getUserDnaLinksMetadataDefinition());
}

// Sets only the value of the one-shop field. The readers also want its definition on the user, so
// doImpersonateManagerForDnaFilialen comes first for a manager who does not carry it.
void ZQUserInfoModel::doImpersonateDnaFiliaal(std::int64_t recordId) {
  auto user = effectiveUser();
  if (!isManager() || !user) return;
  auto copy = user->copyWith();
  copy->setField(getUserDnaLinkMetadataDefinition()->name, Value(recordId));
  putBackEffectiveUser(std::move(copy));
  notifyListeners();
}

// Gathers the ids of both link fields and asks for one active shop among them. With a single link
// of 0 and several links 5 and 8, of which only 8 is active, the answer is true; with no links at
// all it is false.
bool ZQUserInfoModel::isValidDnaUser(const FilesStore& files) const {
  if (isRootUser()) return true;
  auto user = effectiveUser();
  const auto current = userId();
  if (!user || !current || !isRecordId(Value(*current))) return false;
  std::vector<std::int64_t> ids;
  auto single = getUserDnaLinkMetadataDefinition();
  if (user->hasMetadataDefinitionId(*single)) {
    const std::int64_t id = integerField(*user, single->name);
    if (id > 0) ids.push_back(id);
  }
  auto several = getUserDnaLinksMetadataDefinition();
  if (user->hasMetadataDefinitionId(*several)) {
    for (std::int64_t id : recordIdsField(*user, several->name)) ids.push_back(id);
  }
  return std::any_of(ids.begin(), ids.end(), [&](std::int64_t id) {
    auto shop = files.findById(id);
    return shop && shop->active;
  });
}

// Gives "--" when the user has no usable link. A link whose shop is not found, or has no closing
// date, gives the formatted date of 1 January 1970 instead.
std::string ZQUserInfoModel::dnaClosedDate(const FilesStore& files) const {
  auto user = effectiveUser();
  auto single = getUserDnaLinkMetadataDefinition();
  if (!user || !user->hasMetadataDefinitionId(*single)) return "--";
  const Value link = user->getField(single->name);
  if (!isRecordId(link)) return "--";
  auto shop = files.findById(toRecordId(link));
  auto closedDate = getDnaFiliaalClosedDateMetadataDefinition();
  DateTime date = DateTime::local(1970, 1, 1);
  if (shop && shop->hasMetadataDefinitionId(*closedDate)) {
    const Value closed = shop->getField(closedDate->name);
    // A date-time value is shown in local time; any other value is read as milliseconds since the
    // epoch, where a value that is not an integer counts as 0.
    date = closed.isDateTime() ? closed.asDateTime().toLocal()
                               : DateTime::fromMillisecondsSinceEpoch(integerField(*shop, closedDate->name));
  }
  return DateTimeExtension::toFormattedDate(date);
}

}  // namespace tavrix
