/*
 * Keeps the lock state of one record, copies changes to the cache and derives the icon's look from
 * the values. The constructor starts from what the cache holds, update() brings in the service's
 * answer with one to three calls, and recordChanged() takes over a newer copy of the record. After
 * construction the values change through the setters, which compare, store, cache and notify in
 * this order.
 */
#include "ui/components/indicators/zq_resource_lock_icon_model.h"

#include "core/mixins/zq_client_call_mixin.h"
#include "core/models/record_stores/folders_store.h"
#include "core/models/shared/app_helpers.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/translations/tavrix_text.h"
#include "protocol/client/client.h"
#include "protocol/records/i_database_object.h"
#include "protocol/messages/tavrix_entity_locks_is_locked_result.h"
#include "protocol/records/tavrix_user.h"

namespace tavrix {

namespace ea = engine::async;

// The record must not be null. className_ is read from the member record_, because the parameter
// has been moved from by then; this relies on record_ being declared before className_.
ZQResourceLockIconModel::ZQResourceLockIconModel(std::shared_ptr<IDatabaseObject> record, std::shared_ptr<Client> client,
                                                 std::shared_ptr<ZQUserInfoModel> user,
                                                 std::shared_ptr<FoldersStore> folders,
                                                 std::shared_ptr<SimpleCaching> cache)
    : record_(std::move(record)),
      client_(std::move(client)),
      user_(std::move(user)),
      folders_(std::move(folders)),
      cache_(std::move(cache)),
      className_(record_->modelDesc().className) {
  if (!cache_) return;
  // Written to the fields directly, as the setters would store the same value again and notify. An
  // entry that is absent or of another type leaves the default: not locked, not disabled, holder
  // "--".
  if (auto v = cache_->get(key("locked")); v && v->isBool()) locked_ = v->asBool();
  if (auto v = cache_->get(key("lockedByApproval")); v && v->isBool()) lockedByApproval_ = v->asBool();
  if (auto v = cache_->get(key("lockedBy")); v && v->isString()) lockedBy_ = v->asString();
  if (auto v = cache_->get(key("disabled")); v && v->isBool()) disabled_ = v->asBool();
}

// update() waits for its calls through this guard and uses the members after each wait, so the
// guard has to end with the model.
ZQResourceLockIconModel::~ZQResourceLockIconModel() { guard_.dispose(); }

// For a class name "TavrixFile", id 42 and part "locked" the key is
// "_ZQResourceLockIcon(TavrixFile, 42, locked)". A record without an id counts as 0.
std::string ZQResourceLockIconModel::key(const char* part) const {
  return "_ZQResourceLockIcon(" + className_ + ", " + std::to_string(record_->id.value_or(0)) + ", " + part + ")";
}

// The member is set before the notification, so that listeners read the new value. Each setter
// notifies for itself: one update() can notify several times, with states in between that look()
// must be able to show.
#define ZQ_LOCK_SETTER(name, member, type, cacheKey)  \
  void ZQResourceLockIconModel::name(type value) {    \
    if (member == value) return;                      \
    member = value;                                   \
    if (cache_) cache_->set(key(cacheKey), Value(member)); \
    notifyListeners();                                \
  }
// The cache keys must match the ones the constructor reads, or the next icon for the record starts
// from the defaults.
ZQ_LOCK_SETTER(setLocked, locked_, bool, "locked")
ZQ_LOCK_SETTER(setLockedByApproval, lockedByApproval_, bool, "lockedByApproval")
ZQ_LOCK_SETTER(setDisabled, disabled_, bool, "disabled")
ZQ_LOCK_SETTER(setLockedBy, lockedBy_, const std::string&, "lockedBy")
#undef ZQ_LOCK_SETTER

bool ZQResourceLockIconModel::approvalOf(const IDatabaseObject& record) const {
  if (!folders_) return false;
  // A file is locked through the folder it lies in, a folder through its own id. A file without a
  // parent and records of other classes give false.
  if (record.klass() == EntityClass::TavrixFile) return record.parentId && folders_->isLockedByApproval(*record.parentId);
  if (record.klass() == EntityClass::TavrixFolder) return record.id && folders_->isLockedByApproval(*record.id);
  return false;
}

ea::Future<void> ZQResourceLockIconModel::update() {
  // Leaves the values from the cache or the defaults as they are.
  if (!client_ || !user_) co_return;
  const std::string id = std::to_string(record_->id.value_or(0));
  const std::int64_t customerId = user_->customerId().value_or(0);
  auto client = client_;
  auto asking = ZQClientCallMixin::doClientCall<std::shared_ptr<TavrixEntityLocksIsLockedResult>>(
      [client, customerId, cls = className_, rid = record_->id.value_or(0)] {
        return client->tavrixEntityLocks.isLocked(customerId, cls, rid);
      },
      {.description = "Fetch lock info for " + className_ + " with id: " + id});
  auto answer = co_await guard_.bind(asking);
  // Either level can be empty, the optional or the pointer inside it; both end the update before a
  // value is touched.
  if (!answer || !*answer) co_return;
  const auto& result = **answer;
  setDisabled(!record_->active);
  setLocked(result.locked);
  // The name is reset here because the return below skips the search for the holder. The approval
  // lock is set before that return, since it can apply to a record nobody is editing.
  if (!result.locked) setLockedBy("--");
  setLockedByApproval(approvalOf(*record_));
  if (!result.locked) co_return;
  const std::string label = "Fetch user for lock info of " + className_ + " with id: " + id;
  const std::int64_t holder = result.lockedBy;
  auto finding = ZQClientCallMixin::doClientCall<std::shared_ptr<TavrixUser>>(
      [client, customerId, holder] { return client->tavrixUserPersister.findById(customerId, holder); },
      {.description = label});
  auto found = co_await guard_.bind(finding);
  std::shared_ptr<TavrixUser> holderRecord = found ? *found : nullptr;
  // While a customer is impersonated, the holder may be a user of the signed-in user's own
  // customer, whom the first search cannot find. With effective customer 7, own customer 3 and
  // holder 12, the searches are (7, 12) and then (3, 12). A failed first call leads here too.
  if (!holderRecord && user_->isImpersonatingCustomerOnly() && user_->signedInUser()) {
    const std::int64_t ownCustomer = user_->signedInUser()->customerId;
    auto again = ZQClientCallMixin::doClientCall<std::shared_ptr<TavrixUser>>(
        [client, ownCustomer, holder] { return client->tavrixUserPersister.findById(ownCustomer, holder); },
        {.description = label + " while impersonating"});
    auto second = co_await guard_.bind(again);
    holderRecord = second ? *second : nullptr;
  }
  // Also reached when neither search found a user: the lock stays closed, with "--" as its holder.
  setLockedBy(holderRecord ? holderRecord->name : "--");
}

void ZQResourceLockIconModel::recordChanged(std::shared_ptr<IDatabaseObject> record) {
  if (!record) return;
  // Has to be compared before record_ is replaced. With an equal flag only the pointer is
  // exchanged, and neither cache nor listeners hear of it.
  const bool activeChanged = record->active != record_->active;
  record_ = std::move(record);
  if (!activeChanged) return;
  setDisabled(!record_->active);
  setLockedByApproval(approvalOf(*record_));
}

bool ZQResourceLockIconModel::concerns(const std::string& className, std::int64_t id) const {
  // A record without an id matches no message, not even one with id 0.
  return className == className_ && record_->id && *record_->id == id;
}

ZQResourceLockLook ZQResourceLockIconModel::look(const TavrixText& texts) const {
  return lookOf(locked_, lockedByApproval_, disabled_, lockedBy_, texts);
}

ZQResourceLockLook ZQResourceLockIconModel::lookOf(bool locked, bool lockedByApproval, bool disabled,
                                                   const std::string& lockedBy, const TavrixText& texts) {
  // An approval lock alone closes the lock as well. Dimming is independent of this choice, so an
  // inactive record can show a dimmed lock of either kind.
  if (!locked && !lockedByApproval) {
    return {.icon = material::ZQIcons::lockOpen,
            .dimmed = disabled,
            .highlighted = false,
            .tooltip = std::string(texts.lockIconNotLocked())};
  }
  std::string tooltip;
  // Tested first, so with both locks the holder's name is left out.
  if (lockedByApproval) {
    tooltip = std::string(texts.lockIconApproved());
  } else {
    tooltip = texts.lockIconLockedBy(lockedBy);
  }
  return {.icon = material::ZQIcons::lockClose, .dimmed = disabled, .highlighted = true, .tooltip = tooltip};
}

}  // namespace tavrix
