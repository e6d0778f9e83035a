/*
 * Loads a customer's users, user groups, import definitions and one user's settings into caches
 * kept by the record store base class. The first three stream their records through loadStream
 * with shared label texts, wait for the stream, then ask for a debounced notification. The
 * settings store makes a single call for a (customer, user) pair instead, and checks on return
 * that the pair is still the selected one. Name lookups read the cache alone and start no load.
 */
#include "core/models/record_stores/customer_scoped_stores.h"

#include "core/mixins/zq_client_call_mixin.h"
#include "core/tracing/zq_tracer_mixin.h"
#include "protocol/client/client.h"
#include "protocol/records/tavrix_import_definition.h"
#include "protocol/records/tavrix_user.h"
#include "protocol/records/tavrix_user_group.h"
#include "protocol/records/tavrix_user_setting.h"

namespace tavrix {

using engine::async::Future;

namespace {
// "<what> with id <id> for customer <customer>" and the bulk "<whats> for customer <customer>".
RecordStoreSettings scopedSettings(std::string className, EntityClass entityClass, std::string logger,
                                   std::string what, std::string whats) {
  // The label lambda captures what and whats by value, because it lives on in the settings after
  // this function has returned. With "user", id 7 and customer 3, a create event gives "fetching
  // user with id 7 for customer 3 after create event".
  return RecordStoreSettings{
      .className = std::move(className),
      .entityClass = entityClass,
      .loggerName = std::move(logger),
      .findIdsByParent = false,
      .listenersGetParent = false,
      .label =
          [what, whats](StoreCall call, std::int64_t id, std::int64_t customerId) {
            auto base = "fetching " + what + " with id " + std::to_string(id) + " for customer " +
                        std::to_string(customerId);
            switch (call) {
              case StoreCall::afterCreate:
                return base + " after create event";
              case StoreCall::afterChange:
                return base + " after change event";
              // This text leaves the id out, which is why the bulk loads below can pass 0 for it.
              case StoreCall::bulkLoad:
                return "fetching " + whats + " for customer " + std::to_string(customerId);
              case StoreCall::fetchById:
                break;
            }
            return base;
          },
  };
}

// Linear search with an exact, case-sensitive comparison. When two records share a name, the one
// earlier in the list wins. Entries are dereferenced unchecked, so the list must hold no null
// pointers.
template <class R>
std::shared_ptr<R> firstNamed(const std::vector<std::shared_ptr<R>>& records, const std::string& name) {
  for (const auto& r : records) {
    if (r->name == name) return r;
  }
  return nullptr;
}
}  // namespace

// ---- UsersStore ----

UsersStore::UsersStore(Client& client, EventBus& bus, std::shared_ptr<IStoreUserInfo> userInfo)
    : RecordStore(bus, std::move(userInfo),
                  scopedSettings("TavrixUser", EntityClass::TavrixUser, "UsersStore", "user", "users"),
                  findByIdOf<TavrixUser>(client.tavrixUserPersister)),
      client_(client) {}

bool UsersStore::isOrdinaryUser() const {
  return !userInfo_->isRootUser() && !userInfo_->isAdministrator() && !userInfo_->isManager();
}

// The base class's check comes first and can only be narrowed here: an ordinary user gets no
// record but their own. While userId() is empty it equals no id, so such a user then accepts
// nothing.
bool UsersStore::accepts(std::int64_t id, std::int64_t customerId) const {
  if (!RecordStore::accepts(id, customerId)) return false;
  return !isOrdinaryUser() || userInfo_->userId() == id;
}

Future<void> UsersStore::fetch() {
  // Returns before any call to the service, so the cache stays as it is and no notification is
  // sent.
  if (isOrdinaryUser()) co_return;
  // Taken once before the call, so the request keeps the customer it was started for even if the
  // store changes customer meanwhile. The persister is captured by reference, so the client has to
  // outlive the load.
  const auto customerId = effectiveCustomerId();
  auto& persister = client_.tavrixUserPersister;
  auto pending1 = loadStream(
      [&persister, customerId] { return persister.findByCustomerId(customerId); },
      label(StoreCall::bulkLoad, 0));
  co_await guard_.bind(pending1);
  notifyListenersDebounced(30);
}

std::shared_ptr<TavrixUser> UsersStore::findByName(const std::string& name) const { return firstNamed(find(), name); }

// ---- UserGroupsStore ----

UserGroupsStore::UserGroupsStore(Client& client, EventBus& bus, std::shared_ptr<IStoreUserInfo> userInfo)
    : RecordStore(bus, std::move(userInfo),
                  scopedSettings("TavrixUserGroup", EntityClass::TavrixUserGroup, "UserGroupsStore", "user group",
                                 "user groups"),
                  findByIdOf<TavrixUserGroup>(client.tavrixUserGroupPersister)),
      client_(client) {}

Future<void> UserGroupsStore::fetch() {
  const auto customerId = effectiveCustomerId();
  auto& persister = client_.tavrixUserGroupPersister;
  auto pending2 = loadStream(
      [&persister, customerId] { return persister.find(customerId); },
      label(StoreCall::bulkLoad, 0));
  co_await guard_.bind(pending2);
  // Must stay behind the await, since the user's groups are worked out from what the load has
  // brought in, and ahead of the notification, so that listeners are told after the update was
  // requested.
  userInfo_->doUpdateUserGroups();
  notifyListenersDebounced(30);
}

// Emptiness is judged by the cache, not by whether a load has run: a customer without groups is
// asked for again on each call.
Future<void> UserGroupsStore::fetchIfEmpty() {
  if (isEmpty()) co_await fetch();
}

std::shared_ptr<TavrixUserGroup> UserGroupsStore::findByName(const std::string& name) const {
  return firstNamed(find(), name);
}

// ---- ImportDefinitionsStore ----

ImportDefinitionsStore::ImportDefinitionsStore(Client& client, EventBus& bus, std::shared_ptr<IStoreUserInfo> userInfo)
    : RecordStore(bus, std::move(userInfo), [] {
        // A lambda called on the spot, because one field must be changed before the settings reach
        // the base constructor and an initializer list has no place for statements.
        auto s = scopedSettings("TavrixImportDefinition", EntityClass::TavrixImportDefinition,
                                "ImportDefinitionsStore", "import definition", "import definitions");
        s.testRecordId = false;
        return s;
      }(),
                  findByIdOf<TavrixImportDefinition>(client.tavrixImportDefinitionPersister)),
      client_(client) {}

Future<void> ImportDefinitionsStore::fetch() {
  const auto customerId = effectiveCustomerId();
  auto& persister = client_.tavrixImportDefinitionPersister;
  auto pending3 = loadStream(
      [&persister, customerId] { return persister.find(customerId); },
      label(StoreCall::bulkLoad, 0));
  co_await guard_.bind(pending3);
  notifyListenersDebounced(30);
}

std::shared_ptr<TavrixImportDefinition> ImportDefinitionsStore::findByName(const std::string& name) const {
  return firstNamed(find(), name);
}

// ---- UserSettingsStore ----

UserSettingsStore::UserSettingsStore(Client& client, EventBus& bus, std::shared_ptr<IStoreUserInfo> userInfo)
    : RecordStore(bus, std::move(userInfo), [] {
        auto s = scopedSettings("TavrixUserSetting", EntityClass::TavrixUserSetting, "UserSettingsStore", "", "");
        // Replaces the label made by scopedSettings, so the wording passed there is not used.
        // bulkLoad and fetchById both end in the plain text; fetch() below writes its own
        // description, which names the user too.
        s.label = [](StoreCall call, std::int64_t id, std::int64_t customerId) {
          auto base = "Fetch userSetting by id: " + std::to_string(id) + " for customerId: " + std::to_string(customerId);
          if (call == StoreCall::afterCreate) return base + " after create event";
          if (call == StoreCall::afterChange) return base + " after change event";
          return base;
        };
        return s;
      }(),
                  findByIdOf<TavrixUserSetting>(client.tavrixUserSettingPersister)),
      client_(client) {}

// The cast is unchecked and relies on this store holding nothing but TavrixUserSetting records.
// With the pair (3, 7) selected, a setting of customer 3 and user 8 is refused.
bool UserSettingsStore::keeps(const IDatabaseObject& record) const {
  const auto& setting = static_cast<const TavrixUserSetting&>(record);
  return setting.customerId == currentCustomerId() && setting.userId == currentUserId_;
}

void UserSettingsStore::EB_UserInfoModel() {
  ZQTracerMixin::trace(log_, "EB_UserInfoModel");
  if (chosen_ || !userInfo_->isSignedIn() || !userInfo_->hasConnection()) return;
  // A missing id counts as 0, the same value currentUserId_ has at the start and after
  // onCleared().
  selectPair(userInfo_->customerId().value_or(0), userInfo_->userId().value_or(0));
}

void UserSettingsStore::setCustomerUserId(std::int64_t customerId, std::int64_t userId) {
  // Set before the comparison in selectPair, so choosing the pair that is already selected still
  // stops the store from following the user model.
  chosen_ = true;
  selectPair(customerId, userId);
}

void UserSettingsStore::selectPair(std::int64_t customerId, std::int64_t userId) {
  // The user model may report the same pair repeatedly; without this return each report would
  // start another load.
  if (customerId == currentCustomerId() && userId == currentUserId_) return;
  // Both ids must be in place before the removal, because keeps() compares records with them.
  // fetch() reads them as well, so it comes last.
  setCurrentCustomerId(customerId);
  currentUserId_ = userId;
  // Only the selected pair's settings stay visible.
  removeQuietlyIf([this](const IDatabaseObject& record) { return !keeps(record); });
  fetch();
}

Future<void> UserSettingsStore::fetch() {
  // Copies of the pair as requested. If (3, 7) is asked for and (3, 8) is selected before the
  // answer comes, 7 no longer equals 8 and the answer is dropped without a notification.
  const auto customerId = currentCustomerId();
  const auto userId = currentUserId_;
  auto& persister = client_.tavrixUserSettingPersister;
  auto pending4 = ZQClientCallMixin::doClientCall<std::vector<std::shared_ptr<TavrixUserSetting>>>(
      [&persister, customerId, userId] { return persister.findByUserId(customerId, userId); },
      {.description = "Fetch userSettings for customerId: " + std::to_string(customerId) +
                      ", userId: " + std::to_string(userId)});
  auto settings = co_await guard_.bind(pending4);
  // An answer for a pair that is no longer selected is dropped.
  if (customerId != currentCustomerId() || userId != currentUserId_) co_return;
  // A call without a result stores nothing, yet the notification below is still sent. Null entries
  // are skipped, and keeps() tests each setting, so a record of another pair in the answer does
  // not get in.
  if (settings) {
    for (const auto& setting : *settings) {
      if (setting && keeps(*setting)) putQuietly(setting);
    }
  }
  notifyListenersDebounced(30);
}

}  // namespace tavrix
