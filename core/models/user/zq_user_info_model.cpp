/*
 * Keeps the signed-in user's state current and answers role and visibility questions from it. Bus
 * events lead either to set, which replaces the effective user and fetches the account and
 * customer records that go with it, or through onRecordNotification to doUpdate, which reads one
 * changed record again. Most paths then rebuild the effective groups with updateGroups, which the
 * group tests compare against, and announce the result at once or debounced. The group names are
 * cached until a change of user, customer or group resets them. The stores have to be set before
 * anything that touches groups or customers runs, as their getters throw until then. Waits that
 * are followed by work on the model go through guard_, so no step goes on with a model that has
 * ended.
 */
#include "core/models/user/zq_user_info_model.h"

#include <algorithm>
#include <cctype>
#include <iostream>
#include <stdexcept>
#include <utility>

#include "core/events/app_events.h"
#include "core/extensions/string_extension.h"
#include "core/mixins/zq_client_call_mixin.h"
#include "core/models/config/zq_configuration_model.h"
#include "core/models/record_stores/customer_scoped_stores.h"
#include "core/models/record_stores/customers_store.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "core/models/record_stores/service_message_event.h"
#include "core/models/user/session_account.h"
#include "core/reactive/event_bus.h"
#include "core/text/text.h"
#include "core/tracing/zq_tracer_mixin.h"
#include "core/values/record_ids.h"
#include "engine/async/debounce_registry.h"
#include "engine/rpc/auth/auth_records.h"
#include "protocol/client/auth_protocol.h"
#include "protocol/client/client.h"
#include "protocol/messages/tavrix_entity_changed.h"
#include "protocol/messages/tavrix_entity_created.h"
#include "protocol/messages/tavrix_entity_deleted.h"
#include "protocol/records/tavrix_customer.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "protocol/records/tavrix_user.h"
#include "protocol/records/tavrix_user_group.h"

namespace tavrix {

using engine::async::Future;

namespace {

const engine::log::Logger& userInfoModelLogger() { return engine::log::Logger::get("ZQUserInfoModel"); }

// The words of a name (between blanks, "_" and "-") capitalised and run
// together: "talvo_media_manager" gives "TalvoMediaManager".
std::string runTogether(std::string_view name) {
  // Only the first letter of a word is changed; the rest keeps its case. A run of separators
  // counts as one, so "a__b" gives "AB", and a name of separators alone gives an empty text.
  std::string out;
  bool start = true;
  for (char c : name) {
    if (c == ' ' || c == '_' || c == '-') {
      start = true;
      continue;
    }
    // std::toupper is undefined for negative values, which a plain char can hold for bytes outside
    // ASCII, hence the cast to unsigned char first.
    out.push_back(start ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c);
    start = false;
  }
  return out;
}

// Together with the model's address this is the debounce key. notifyListeners and the destructor
// must use the same one, or the destructor would cancel nothing.
constexpr std::string_view kNotifyOperation = "ZQUserInfoModel.notifyListeners";

// An insertion-ordered set of texts.
void addOnce(std::vector<std::string>& into, const std::string& text) {
  // The search is linear, which suits the short lists of a group test and keeps the order in which
  // the names were asked for.
  if (std::find(into.begin(), into.end(), text) == into.end()) into.push_back(text);
}

std::string joinedInBraces(const std::vector<std::string>& names) {
  std::string out = "{";
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) out += ", ";
    out += names[i];
  }
  return out + "}";
}

// An unsaved record carries no id, or the id 0.
bool hasId(const std::optional<std::int64_t>& id) { return id.value_or(0) != 0; }

bool sharesName(const std::set<std::string>& a, const std::set<std::string>& b) {
  return std::any_of(a.begin(), a.end(), [&](const std::string& name) { return b.contains(name); });
}

}  // namespace

ZQUserInfoModel::ZQUserInfoModel(Client& client, std::shared_ptr<ISessionAccount> sessionManager, EventBus& eventBus,
                                 std::shared_ptr<ZQConfigurationModel> configurationModel,
                                 ThemeCallback onUpdateCustomerTheme)
    : client_(client),
      sessionManager_(std::move(sessionManager)),
      eventBus_(eventBus),
      configurationModel_(std::move(configurationModel)),
      onUpdateCustomerTheme_(std::move(onUpdateCustomerTheme)) {
  // Checked before the first registration: a constructor that throws runs no destructor, so
  // handlers registered earlier would stay on the bus with a pointer to a dead object.
  if (!onUpdateCustomerTheme_) throw std::invalid_argument("ZQUserInfoModel: onUpdateCustomerTheme is required");
  eventBus_.registerHandler(this, &ZQUserInfoModel::EB_SignedOut);
  eventBus_.registerHandler(this, &ZQUserInfoModel::EB_UserInfo);
  eventBus_.registerHandler(this, &ZQUserInfoModel::EB_EntityCreated);
  eventBus_.registerHandler(this, &ZQUserInfoModel::EB_EntityChanged);
  eventBus_.registerHandler(this, &ZQUserInfoModel::EB_EntityDeleted);
  eventBus_.registerHandler(this, &ZQUserInfoModel::EB_NotificationsResumed);
  connected_ = true;
}

// The guard goes first, so that no waiting coroutine resumes into a half-destroyed model. Then the
// bus lets go of the raw pointer, and last the pending debounced notification is dropped, as its
// key and callback refer to this object.
ZQUserInfoModel::~ZQUserInfoModel() {
  guard_.dispose();
  disconnect();
  engine::async::cancelDebounce({this, kNotifyOperation});
}

// Reached from both dispose and the destructor; the flag makes the second call do nothing. Each
// handler registered in the constructor needs its counterpart here.
void ZQUserInfoModel::disconnect() {
  if (!connected_) return;
  connected_ = false;
  eventBus_.unregisterHandler(this, &ZQUserInfoModel::EB_SignedOut);
  eventBus_.unregisterHandler(this, &ZQUserInfoModel::EB_UserInfo);
  eventBus_.unregisterHandler(this, &ZQUserInfoModel::EB_EntityCreated);
  eventBus_.unregisterHandler(this, &ZQUserInfoModel::EB_EntityChanged);
  eventBus_.unregisterHandler(this, &ZQUserInfoModel::EB_EntityDeleted);
  eventBus_.unregisterHandler(this, &ZQUserInfoModel::EB_NotificationsResumed);
}

// A repeated call returns at once. The model leaves the bus before its caches are emptied, so no
// event can fill them again in between, and the base class is disposed last.
void ZQUserInfoModel::dispose() {
  if (disposed()) return;
  disconnect();
  clearMetadataDefinitionCache();
  allGroupNames_.reset();
  ZQChangeNotifier::dispose();
}

// ---- Set once ----

void ZQUserInfoModel::setCustomersStore(const std::shared_ptr<CustomersStore>& store) {
  // The flag is needed beside the weak pointer: an expired or null pointer looks the same as one
  // that was never set, and only the latter is an error when read.
  if (customersStoreSet_) throw std::logic_error("ZQUserInfoModel.customersStore is already set");
  customersStoreSet_ = true;
  customersStore_ = store;
}

void ZQUserInfoModel::setCustomerConfiguration(std::shared_ptr<ZQCustomerConfiguration> configuration) {
  // This one is held strongly and null is refused below, so the pointer itself tells whether it
  // was set and no flag is needed.
  if (customerConfiguration_) throw std::logic_error("ZQUserInfoModel.customerConfiguration is already set");
  if (!configuration) throw std::invalid_argument("ZQUserInfoModel.customerConfiguration: none given");
  customerConfiguration_ = std::move(configuration);
}

void ZQUserInfoModel::setUserGroupsStore(const std::shared_ptr<UserGroupsStore>& store) {
  if (userGroupsStoreSet_) throw std::logic_error("ZQUserInfoModel.userGroupsStore is already set");
  userGroupsStoreSet_ = true;
  userGroupsStore_ = store;
}

void ZQUserInfoModel::setMetadataDefinitionsStore(const std::shared_ptr<MetadataDefinitionsStore>& store) {
  if (metadataDefinitionsStoreSet_) throw std::logic_error("ZQUserInfoModel.metadataDefinitionsStore is already set");
  metadataDefinitionsStoreSet_ = true;
  metadataDefinitionsStore_ = store;
}

const std::shared_ptr<ZQCustomerConfiguration>& ZQUserInfoModel::customerConfiguration() const {
  if (!customerConfiguration_) throw std::logic_error("ZQUserInfoModel.customerConfiguration is not set");
  return customerConfiguration_;
}

// A store that is set but has gone reads as none.
std::shared_ptr<CustomersStore> ZQUserInfoModel::customersStore() const {
  // Two different outcomes: a store never set is a wiring error and throws, while a store already
  // destroyed gives null, which callers have to test for.
  if (!customersStoreSet_) throw std::logic_error("ZQUserInfoModel.customersStore is not set");
  return customersStore_.lock();
}

std::shared_ptr<UserGroupsStore> ZQUserInfoModel::userGroupsStore() const {
  if (!userGroupsStoreSet_) throw std::logic_error("ZQUserInfoModel.userGroupsStore is not set");
  return userGroupsStore_.lock();
}

std::shared_ptr<MetadataDefinitionsStore> ZQUserInfoModel::metadataDefinitionsStore() const {
  if (!metadataDefinitionsStoreSet_) throw std::logic_error("ZQUserInfoModel.metadataDefinitionsStore is not set");
  return metadataDefinitionsStore_.lock();
}

// A model built without a session manager counts as holding no account.
bool ZQUserInfoModel::sessionHoldsAccount() const { return sessionManager_ && sessionManager_->isSignedIn(); }

// ---- Setters ----

void ZQUserInfoModel::setDebugUserGroups(std::set<std::string> groups) {
  debugUserGroups_ = std::move(groups);
  // Groups are rebuilt before the notification, so listeners already read the new set. This needs
  // the user groups store to be set, since updateGroups throws otherwise.
  updateGroups();
  notifyListeners();
}

void ZQUserInfoModel::setHasConnection(bool value) {
  // Setting the same value again stays silent, so repeated connection reports cause no
  // notifications.
  if (value == hasConnection_) return;
  hasConnection_ = value;
  notifyListeners();
}

void ZQUserInfoModel::setImpersonateCustomer(std::shared_ptr<TavrixCustomer> customer) {
  // hasId stands first because it also proves that the optional holds a value, which the
  // comparison then dereferences. With a signed-in user of customer 5, passing customer 5 becomes
  // null and so ends the impersonation.
  if (customer && (!hasId(customer->id) || (signedInUser_ && *customer->id == signedInUser_->customerId))) {
    customer.reset();
  }
  impersonateCustomer_ = std::move(customer);
  // Definitions and group names belong to the customer that was effective before, so both caches
  // are emptied before the callback gets the model and may ask it something. The effective groups
  // are rebuilt only after the callback, which therefore still sees the previous ones.
  clearMetadataDefinitionCache();
  allGroupNames_.reset();
  onUpdateCustomerTheme_(*this);
  updateGroups();
  // weak_from_this gives null unless a shared_ptr owns the model; then no event is fired, but the
  // listeners are still notified.
  if (auto self = weak_from_this().lock()) eventBus_.fire(UserIsImpersonatingEvent(self));
  notifyListeners();
}

void ZQUserInfoModel::setImpersonateUser(std::shared_ptr<TavrixUser> user) {
  if (user) {
    const auto effectiveCustomer = customerId();
    // Example with effective customer 5: a user with id 12 and customerId 9 throws, unless 12 is
    // the signed-in user's own id or the user has no id, as both of these only end the
    // impersonation. The check comes before any field is written, so a throw leaves the state as
    // it was.
    const bool otherCustomer = !effectiveCustomer || user->customerId != *effectiveCustomer;
    const bool otherUser = hasId(user->id) && (!signedInUser_ || signedInUser_->id != user->id);
    if (otherCustomer && otherUser) {
      throw std::invalid_argument("User must belong to customer " +
                                  (effectiveCustomer ? std::to_string(*effectiveCustomer) : std::string("null")) +
                                  " but has customerId " + std::to_string(user->customerId));
    }
    if (!hasId(user->id) || (signedInUser_ && signedInUser_->id == user->id)) user.reset();
  }
  impersonateUser_ = std::move(user);
  updateGroups();
  if (auto self = weak_from_this().lock()) eventBus_.fire(UserIsImpersonatingEvent(self));
  notifyListeners();
}

// ---- Derived values ----

bool ZQUserInfoModel::isSignedIn() const { return sessionHoldsAccount() && hasConnection_; }

bool ZQUserInfoModel::isNotSignedIn() const { return !(sessionHoldsAccount() && hasConnection_); }

// For a signed-in user the id is taken from the user record and not from signedInCustomer_, so it
// is known while the customer record is still being fetched. An impersonated customer decides
// alone: there is no fall back to the user's customer.
std::optional<std::int64_t> ZQUserInfoModel::customerId() const {
  if (impersonateCustomer_) return impersonateCustomer_->id;
  if (signedInUser_) return signedInUser_->customerId;
  return std::nullopt;
}

std::optional<std::int64_t> ZQUserInfoModel::userId() const {
  if (impersonateUser_) return impersonateUser_->id;
  if (signedInUser_) return signedInUser_->id;
  return std::nullopt;
}

std::optional<std::string> ZQUserInfoModel::userName() const {
  if (auto user = effectiveUser()) return user->name;
  if (signedInUserInfo_) return signedInUserInfo_->userName;
  return std::nullopt;
}

std::shared_ptr<TavrixUser> ZQUserInfoModel::user() const {
  auto user = effectiveUser();
  // Callers may change the copy without touching the model. As set compares by identity, handing
  // this copy to set counts as a new user and fetches everything again.
  return user ? user->copyWith() : nullptr;
}

std::shared_ptr<TavrixCustomer> ZQUserInfoModel::customer() const {
  auto customer = effectiveCustomer();
  return customer ? customer->copyWith() : nullptr;
}

std::optional<std::string> ZQUserInfoModel::customerName() const {
  if (auto customer = effectiveCustomer()) return customer->name;
  return std::nullopt;
}

bool ZQUserInfoModel::isActive() const {
  auto customer = effectiveCustomer();
  auto user = effectiveUser();
  // The account record is required too, so a newly signed-in user reads as not active until set
  // has received it.
  return customer && customer->active && user && user->active && signedInUserInfo_ && !signedInUserInfo_->blocked;
}

bool ZQUserInfoModel::isRootUser() const {
  // No customer name compares unequal to the root name. Someone impersonating a customer keeps
  // root rights through the second test; once a user is impersonated as well, only the effective
  // customer's name counts.
  return customerName() == std::string(kRootCustomerName) || isImpersonatingCustomerOnly();
}

bool ZQUserInfoModel::isOnRootScaffold() const {
  // Asks for the signed-in customer, not the effective one, so this turns false during a customer
  // impersonation while isRootUser stays true.
  return !impersonateCustomer_ && signedInCustomer_ && signedInCustomer_->name == kRootCustomerName;
}

// The role questions share one path: a root user has all roles while no debug groups are set, and
// with debug groups only the roles among them. That allows a root user to try out a lesser role.
bool ZQUserInfoModel::isAdministrator() const { return isValidForUserGroups({UserGroup::admin}, false); }
bool ZQUserInfoModel::isManager() const { return isValidForUserGroups({UserGroup::manager}, false); }
bool ZQUserInfoModel::isUploader() const { return isValidForUserGroups({UserGroup::uploader}, false); }
bool ZQUserInfoModel::isCampaign() const { return isValidForUserGroups({UserGroup::campaign}, false); }

// ---- Groups ----

void ZQUserInfoModel::doUpdateUserGroups() { updateGroups(); }

// Rebuilds both group lists from the debug groups and the effective user's group ids, taking
// active groups only. The result is collected in locals and moved in at the end, so a throw leaves
// the old lists whole. If the store has gone, both lists end up empty.
void ZQUserInfoModel::updateGroups() {
  // Insertion-ordered: the first occurrence of a name (description) is kept.
  std::vector<std::string> descriptions;
  std::set<std::string> names;
  // Names and descriptions are made unique separately: two groups "a" and "b" that share a
  // description give two names but one description.
  std::set<std::string> seenDescriptions;
  auto add = [&](const TavrixUserGroup& group) {
    names.insert(group.name);
    if (seenDescriptions.insert(group.description).second) descriptions.push_back(group.description);
  };
  auto store = userGroupsStore();
  if (!debugUserGroups_.empty()) {
    std::vector<std::string> debug(debugUserGroups_.begin(), debugUserGroups_.end());
    ZQTracerMixin::finest(userInfoModelLogger(), joinedInBraces(debug));
    if (store) {
      // Debug groups are added before the user's own, so their descriptions lead
      // prettyUserGroups_. A debug name that no active group bears adds nothing.
      for (const auto& group : store->find()) {
        if (group->active && debugUserGroups_.contains(group->name)) add(*group);
      }
    }
  }
  auto user = effectiveUser();
  if (store && user && user->userGroupIds) {
    for (std::int64_t id : *user->userGroupIds) {
      // An id the store does not hold is passed over, so a stale id in the user record does no
      // harm to the other groups.
      auto group = store->findById(id);
      if (group && group->active) add(*group);
    }
  }
  effectiveUserGroups_ = std::move(names);
  prettyUserGroups_ = std::move(descriptions);
}

const std::set<std::string>& ZQUserInfoModel::allGroupNames() const {
  // Filled on first use and kept until reset; the returned reference is valid only that long.
  // Inactive groups are included, so their names count as known although updateGroups never makes
  // them effective.
  if (!allGroupNames_) {
    std::set<std::string> names;
    if (auto store = userGroupsStore()) {
      for (const auto& group : store->find()) names.insert(group->name);
    }
    allGroupNames_ = std::move(names);
  }
  return *allGroupNames_;
}

bool ZQUserInfoModel::isValidForUserGroups(const std::vector<GroupRef>& groups, bool validWhenNoGroups) const {
  // An empty list passes here whatever validWhenNoGroups says, as long as no debug groups are set.
  // Debug groups switch this shortcut off, for root users as well.
  if ((isRootUser() || groups.empty()) && debugUserGroups_.empty()) return true;
  std::vector<std::string> requested;
  for (const auto& group : groups) {
    std::string text;
    if (const auto* member = std::get_if<UserGroup>(&group)) {
      text = std::string(userGroupName(*member));
    } else {
      text = text::trim(std::get<Value>(group).toString());
      // A text that is a record id is turned into the group's name: 12 becomes "sales" if group 12
      // is active and bears that name. An inactive group becomes an empty text and is dropped
      // below; an id not found stays "12" and is then looked up as a name.
      if (isRecordId(Value(text))) {
        auto store = userGroupsStore();
        if (auto found = store ? store->findById(toRecordId(Value(text))) : nullptr) {
          text = found->active ? found->name : std::string();
        }
      }
    }
    if (StringExtension::isNotBlank(text)) addOnce(requested, text);
  }
  // Reached when each element was blank or named an inactive group, or when debug groups are set
  // and the list was empty.
  if (requested.empty()) return validWhenNoGroups;
  const auto& all = allGroupNames();
  std::set<std::string> known;
  for (const auto& name : requested) {
    if (all.contains(name)) known.insert(name);
  }
  // Debug groups replace the effective groups in this test. Unknown names simply fail here,
  // without the warning below.
  if (!debugUserGroups_.empty()) return sharesName(known, debugUserGroups_);
  if (known.empty()) {
    ZQTracerMixin::warning(userInfoModelLogger(), "Undefined user-groups: " + joinedInBraces(requested));
    return false;
  }
  return sharesName(known, effectiveUserGroups_);
}

std::set<std::string> ZQUserInfoModel::countedUserGroups() const {
  const auto& all = allGroupNames();
  // Both operands are members of the same type, so this binds a reference and copies no set.
  const auto& source = debugUserGroups_.empty() ? effectiveUserGroups_ : debugUserGroups_;
  std::set<std::string> out;
  for (const auto& name : source) {
    if (all.contains(name)) out.insert(name);
  }
  return out;
}

bool ZQUserInfoModel::isValidForUser(const IDatabaseObject& record) const {
  // Most records are no user's link: that is told without the user.
  const std::string& name = record.name;
  if (!isUserLink(name) || isRootUser()) return true;
  const auto current = userId();
  // Without a current user a linked record is refused. "#user:7;" passes for user id 7 only.
  return current && isRecordId(Value(*current)) && *current == recordIdFromUserLink(name);
}

bool ZQUserInfoModel::isValidForUsers(const std::vector<Value>& usersAndIds) const {
  if (isRootUser() || usersAndIds.empty()) return true;
  std::set<std::string> texts;
  for (const auto& value : usersAndIds) {
    // Texts and integers are compared as text against the user name and id. A list holding only
    // other kinds of values leaves the set empty and passes, just as an empty list does.
    if (value.isString() || value.isInt()) texts.insert(value.toString());
  }
  if (texts.empty()) return true;
  // The name comes from the signed-in account, while the id below is that of the effective user
  // and so follows an impersonation.
  if (signedInUserInfo_ && texts.contains(signedInUserInfo_->userName)) return true;
  const auto current = userId();
  return current && texts.contains(std::to_string(*current));
}

// ---- Notification ----

void ZQUserInfoModel::notifyListeners() {
  // Calls that follow each other within 30 ms end in one announcement. The bound callback does not
  // run once the model is gone.
  engine::async::debounce({this, kNotifyOperation}, engine::async::Millis(30),
                          guard_.bind([this] { notifyListenersAndFire(); }));
}

void ZQUserInfoModel::notifyListenersAndFire() {
  // Bus handlers hear of the change before the listeners do. After dispose the event is left out.
  if (!disposed()) {
    if (auto self = weak_from_this().lock()) eventBus_.fire(UserInfoModelEvent(self));
  }
  ZQChangeNotifier::notifyListeners();
}

// ---- Setting the user ----

void ZQUserInfoModel::clearSession() {
  // signedInUser_ and the effective groups are not touched here; set rebuilds the groups at its
  // end.
  signedInUserInfo_.reset();
  signedInCustomer_.reset();
  impersonateCustomer_.reset();
  impersonateUser_.reset();
}

Future<std::shared_ptr<TavrixCustomer>> ZQUserInfoModel::fetchCustomer(std::int64_t id, std::string description) {
  // The arguments are taken by value because a coroutine outlives the caller's expression. No
  // member is used after the wait, so the guard is left to the callers, which bind the returned
  // future.
  auto& persister = client_.tavrixCustomerPersister;
  auto pending = ZQClientCallMixin::doClientCall<std::shared_ptr<TavrixCustomer>>(
      [&persister, id] { return persister.findById(id); }, {.description = std::move(description)});
  auto result = co_await pending;
  // A call without a result and a customer that was not found both give null.
  co_return result ? *result : nullptr;
}

Future<void> ZQUserInfoModel::set(std::shared_ptr<TavrixUser> user) {
  // The same object (identity) only refreshes the derived state below.
  if (user != effectiveUser()) {
    // The new user takes the slot of the one it replaces, so during an impersonation the signed-in
    // user stays as it is.
    if (impersonateUser_) {
      impersonateUser_ = user;
    } else {
      signedInUser_ = user;
    }
    if (!user || !user->active) {
      // A missing or inactive user may not go on working anywhere.
      clearSession();
      if (sessionHoldsAccount()) {
        auto session = sessionManager_;
        // A failed sign-out is only logged: the local state is already cleared, and the groups and
        // the announcement below have to follow in any case.
        try {
          auto pending = session->signOutAllDevices();
          co_await guard_.bind(pending);
        } catch (const std::exception& e) {
          std::cerr << "ZQUserInfoModel.set: signing out on all devices failed: " << e.what() << '\n';
        } catch (...) {
          std::cerr << "ZQUserInfoModel.set: signing out on all devices failed\n";
        }
      }
    } else if (!impersonateUser_) {
      // Only a new signed-in user gets here; an active impersonated user needs no fetches. The old
      // records go before the first wait, so the new user is never seen together with the previous
      // person's account or customer.
      signedInUserInfo_.reset();
      signedInCustomer_.reset();
      // Notes that a step needed a signed-in account and found none, as the session may end during
      // a wait. It takes effect only while the customers store is empty.
      bool skipped = false;
      // The store is not held across the waits below: it holds this model,
      // and a last hold released after a wait would end the model in the
      // middle of this step.
      const auto customersLoaded = [this] {
        // Asked anew at each use, since the store may be filled during a wait.
        auto customers = customersStore();
        return customers && !customers->isEmpty();
      };
      // The customer needs no answer about the account: while the store
      // holds no customer, both are asked at once. What changed during the
      // wait for the account is looked at as before: the answer is only
      // taken when it is still the customer that would be asked for now.
      struct AskedCustomer {
        std::int64_t id;
        engine::async::Future<std::shared_ptr<TavrixCustomer>> answer;
      };
      const auto askCustomer = [this] {
        // Reads signedInUser_ and not the parameter, because another call of set may have replaced
        // the user during the wait.
        const std::int64_t id = signedInUser_ ? signedInUser_->customerId : 0;
        return AskedCustomer{id, fetchCustomer(id, "Fetch customer for customerId " + std::to_string(id))};
      };
      std::optional<AskedCustomer> askedCustomer;
      if (sessionHoldsAccount()) {
        const std::int64_t authId = user->userInfo.value_or(0);
        auto& persister = client_.tavrixUserPersister;
        auto pending = ZQClientCallMixin::doClientCall<Value>(
            [&persister, authId] { return persister.findUserInfoByAuthId(authId); },
            {.description = "Fetch user info for authId " + std::to_string(authId)});
        if (!customersLoaded()) askedCustomer = askCustomer();
        auto info = co_await guard_.bind(pending);
        // No result, a value that is no model, or a model of another type all leave
        // signedInUserInfo_ empty, and isActive then stays false.
        if (info && info->isModel()) {
          if (auto model = std::dynamic_pointer_cast<AuthUserInfoModel>(info->asModel())) {
            signedInUserInfo_ = std::make_shared<const AccountInfo>(model->info());
          }
        }
      } else {
        skipped = true;
      }
      // Before the customers are loaded, the customer is fetched; a step that
      // needs a signed-in account and finds none clears what was fetched.
      if (!customersLoaded()) {
        if (sessionHoldsAccount()) {
          const std::int64_t id = signedInUser_ ? signedInUser_->customerId : 0;
          // Example: customer 5 was asked for, and during the wait the signed-in user changed to
          // one of customer 9. The ids differ, so the first answer is left unused and customer 9
          // is fetched.
          if (!askedCustomer || askedCustomer->id != id) askedCustomer = askCustomer();
          auto customer = co_await guard_.bind(askedCustomer->answer);
          signedInCustomer_ = customer;
        } else {
          skipped = true;
        }
        const std::string option = configurationModel_ ? configurationModel_->customer() : std::string();
        // Must follow the fetch above, as isRootUser judges by the name of the customer just
        // stored.
        if (isRootUser() && !option.empty()) {
          if (sessionHoldsAccount()) {
            auto& persister = client_.tavrixCustomerPersister;
            // As the option names the edition, blanks, "_" and "-" do not
            // matter: "talvo_media_manager" names "TalvoMediaManager".
            std::shared_ptr<TavrixCustomer> named;
            // The option is tried as written first; the joined form follows only if it differs, so
            // "TalvoMediaManager" costs a single call. The first match ends the search, and no
            // match leaves the root user without an impersonation.
            std::vector<std::string> names{option};
            if (std::string joined = runTogether(option); joined != option) names.push_back(std::move(joined));
            for (const std::string& name : names) {
              auto pending = ZQClientCallMixin::doClientCall<std::shared_ptr<TavrixCustomer>>(
                  [&persister, name] { return persister.findByNameIgnoreCase(name); },
                  {.description = "Fetch customer for name " + name});
              auto found = co_await guard_.bind(pending);
              if (found && *found) {
                named = *found;
                break;
              }
            }
            if (named) setImpersonateCustomer(named);
          } else {
            skipped = true;
          }
        } else if (configurationModel_) {
          // Holds for users who are not root and for root users without an option. An unknown
          // customer writes an empty name, which replaces one left by an earlier user.
          configurationModel_->customerOverride = signedInCustomer_ ? signedInCustomer_->name : std::string();
        }
        if (skipped) clearSession();
      }
      auto customers = customersStore();
      // Looked at again after the waits: a store filled in the meantime supplies its own record in
      // place of the fetched one. user cannot be null in this branch.
      if (customers && !customers->isEmpty()) {
        signedInCustomer_ = customers->findById(user->customerId);
      }
    }
  }
  // All paths end here, also the plain refresh with the same object. The caches are emptied before
  // the callback and the groups rebuilt before the announcement, so neither meets values of the
  // previous user.
  clearMetadataDefinitionCache();
  allGroupNames_.reset();
  onUpdateCustomerTheme_(*this);
  updateGroups();
  notifyListenersAndFire();
}

// ---- Record notifications ----

void ZQUserInfoModel::EB_SignedOut(const SignedOutEvent&) {
  // The handler does not wait for set, so the bus is not held up by the sign-out call; the fields
  // are already cleared when set reaches that wait.
  ZQTracerMixin::trace(userInfoModelLogger());
  set(nullptr);
}

void ZQUserInfoModel::EB_UserInfo(const UserInfoEvent& event) {
  // The UserInfoEvent that doUpdate fires arrives here as well. It carries the very object that is
  // already effective, so set only refreshes; a copy in the event would start the fetches anew.
  ZQTracerMixin::trace(userInfoModelLogger());
  set(event.user);
}

void ZQUserInfoModel::EB_EntityCreated(const ServiceMessageEvent<TavrixEntityCreated>& event) {
  // Creation, change and deletion are treated alike, as the record is read again in each case. Its
  // values are handed over as copies, because the coroutine may outlive the event.
  onRecordNotification(event.message->className, event.message->id, event.message->toString());
}

void ZQUserInfoModel::EB_EntityChanged(const ServiceMessageEvent<TavrixEntityChanged>& event) {
  onRecordNotification(event.message->className, event.message->id, event.message->toString());
}

void ZQUserInfoModel::EB_EntityDeleted(const ServiceMessageEvent<TavrixEntityDeleted>& event) {
  onRecordNotification(event.message->className, event.message->id, event.message->toString());
}

void ZQUserInfoModel::EB_NotificationsResumed(const NotificationsResumedEvent&) {
  ZQTracerMixin::trace(userInfoModelLogger());
  // A change of the user, or of the impersonated customer, in the gap was
  // never notified: both are read again.
  if (auto user = effectiveUser(); user && user->id) doUpdate("TavrixUser", *user->id);
  // Neither read waits for the other. The signed-in customer needs no call of its own, since the
  // user branch of doUpdate renews it too.
  if (impersonateCustomer_ && impersonateCustomer_->id) doUpdate("TavrixCustomer", *impersonateCustomer_->id);
}

Future<void> ZQUserInfoModel::onRecordNotification(std::string className, std::int64_t id, std::string text) {
  // Other class names fall through without effect. Whether the id concerns this model is decided
  // in doUpdate.
  if (className == "TavrixUser" || className == "TavrixCustomer") {
    ZQTracerMixin::trace(userInfoModelLogger(), text);
    auto pending = doUpdate(std::move(className), id);
    co_await pending;
  } else if (className == "TavrixUserGroup") {
    if (auto store = userGroupsStore()) {
      // The store has to be fresh first, because updateGroups reads the groups from it and makes
      // no call itself.
      auto pending = store->fetch();
      co_await guard_.bind(pending);
    }
    // Emptied after the fetch and not before: a group test during the wait would fill the cache
    // with the old names again.
    allGroupNames_.reset();
    auto pending = doUpdate(std::move(className), id);
    co_await pending;
  } else if (className == "TavrixMetadataDefinition") {
    auto pending = doUpdate(std::move(className), id);
    co_await pending;
  }
}

Future<void> ZQUserInfoModel::doUpdate(std::string className, std::int64_t id) {
  std::shared_ptr<TavrixUser> eventUser;
  if (className == "TavrixUser") {
    auto current = effectiveUser();
    // Notifications about other users end here, before any call is made.
    if (!current || current->id != id) co_return;
    // Copied before the wait, as the effective user may be another one by the time the answer
    // comes.
    const std::int64_t customer = current->customerId;
    auto& persister = client_.tavrixUserPersister;
    auto pendingUser = ZQClientCallMixin::doClientCall<std::shared_ptr<TavrixUser>>(
        [&persister, customer, id] { return persister.findById(customer, id); },
        {.description = "Fetch user for id " + std::to_string(id)});
    auto result = co_await guard_.bind(pendingUser);
    std::shared_ptr<TavrixUser> fetched = result ? *result : nullptr;
    // Waited for before the customer is chosen. If the read gives no user, set receives null,
    // clears the session and signs the account out.
    auto pendingSet = set(fetched);
    co_await guard_.bind(pendingSet);
    // The store is not held across the wait (see set).
    auto customers = customersStore();
    if (!customers || customers->isEmpty()) {
      customers.reset();
      const std::int64_t customerId = signedInUser_ ? signedInUser_->customerId : 0;
      auto pendingCustomer = fetchCustomer(customerId, "Fetch customer for customerId " + std::to_string(customerId));
      auto found = co_await guard_.bind(pendingCustomer);
      signedInCustomer_ = found;
    } else {
      signedInCustomer_ = fetched ? customers->findById(fetched->customerId) : nullptr;
    }
    updateGroups();
    eventUser = fetched;
  } else if (className == "TavrixCustomer") {
    // Only the impersonated customer is renewed here; without an impersonation the notification is
    // ignored.
    if (!impersonateCustomer_ || impersonateCustomer_->id != id) co_return;
    auto pending = fetchCustomer(id, "Fetch customer for id " + std::to_string(id));
    auto found = co_await guard_.bind(pending);
    // Written to the field directly, so neither the theme callback nor UserIsImpersonatingEvent
    // follows. If nothing was found, the null ends the impersonation.
    impersonateCustomer_ = found;
    updateGroups();
    eventUser = effectiveUser();
  } else if (className == "TavrixUserGroup") {
    updateGroups();
    eventUser = effectiveUser();
  } else if (className == "TavrixMetadataDefinition") {
    // The definitions are looked up again on next use. Returning here leaves out the event and the
    // notification below.
    clearMetadataDefinitionCache();
    co_return;
  } else {
    co_return;
  }
  // Fired at once, while the notification after it is debounced and so comes later.
  if (auto self = weak_from_this().lock()) eventBus_.fire(UserInfoEvent(self, eventUser));
  notifyListeners();
}

}  // namespace tavrix
