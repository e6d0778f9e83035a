#pragma once

// The signed-in user: who is working, for which customer, with which rights.
//
// One model per run. It holds the signed-in person's user and customer
// records, the authentication module's account record, the customer and the
// user that a root user may impersonate, the connection flag and the user's
// effective groups, and answers the role, visibility and shop-link (DNA)
// questions from cached data only. It keeps itself current from the record
// notifications on the bus and announces every change there
// (UserInfoModelEvent, debounced by 30 ms; UserIsImpersonatingEvent;
// UserInfoEvent) and to its listeners.
//
// The effective user is the impersonated user when there is one, else the
// signed-in user; the effective customer likewise. The effective customer id
// is the impersonated customer's id, else the signed-in user record's
// customerId: every record store scopes its calls by it.
//
// Create it with std::make_shared: the events carry the model itself.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/models/record_stores/store_user_info.h"
#include "core/reactive/zq_change_notifier.h"
#include "core/values/user_group.h"
#include "core/values/value.h"
#include "engine/async/lifetime_guard.h"
#include "engine/async/future.h"

namespace engine::rpc::auth {
struct UserInfo;
}

namespace tavrix {

class Client;
class EventBus;
class ISessionAccount;
class ZQConfigurationModel;
class ZQCustomerConfiguration;
class CustomersStore;
class UserGroupsStore;
class MetadataDefinitionsStore;
class FilesStore;
class FoldersStore;
class IDatabaseObject;
class TavrixUser;
class TavrixCustomer;
class TavrixMetadataDefinition;
class SignedOutEvent;
class NotificationsResumedEvent;
class UserInfoEvent;
class TavrixEntityCreated;
class TavrixEntityChanged;
class TavrixEntityDeleted;
template <class M>
class ServiceMessageEvent;

// What a manager's list of shops is taken from (the campaign application's
// state and the stores of its subtree).
struct ManagerDnaLinksArgs {
  // The campaign model has a selected week folder.
  bool weekFolderSelected = false;
  FoldersStore* folders = nullptr;
  FilesStore* files = nullptr;
};

class ZQUserInfoModel final : public ZQChangeNotifier,
                              public IStoreUserInfo,
                              public std::enable_shared_from_this<ZQUserInfoModel> {
 public:
  using AccountInfo = engine::rpc::auth::UserInfo;
  using ThemeCallback = std::function<void(ZQUserInfoModel&)>;
  // One element of a group test: a built-in group, or a group name or id.
  using GroupRef = std::variant<UserGroup, Value>;

  // The name of the service's own customer, whose users are root users.
  static constexpr std::string_view kRootCustomerName = "TalvoMerisk";

  // onUpdateCustomerTheme is required (std::invalid_argument otherwise).
  ZQUserInfoModel(Client& client, std::shared_ptr<ISessionAccount> sessionManager, EventBus& eventBus,
                  std::shared_ptr<ZQConfigurationModel> configurationModel, ThemeCallback onUpdateCustomerTheme);
  ~ZQUserInfoModel() override;
  ZQUserInfoModel(const ZQUserInfoModel&) = delete;
  ZQUserInfoModel& operator=(const ZQUserInfoModel&) = delete;

  // ---- Set once, right after construction ----
  // The stores hold the model, so the model keeps them weakly and takes them
  // after they exist. Each may be set once (std::logic_error on a second
  // set); reading one before it is set throws std::logic_error.
  void setCustomersStore(const std::shared_ptr<CustomersStore>& store);
  void setCustomerConfiguration(std::shared_ptr<ZQCustomerConfiguration> configuration);
  void setUserGroupsStore(const std::shared_ptr<UserGroupsStore>& store);
  void setMetadataDefinitionsStore(const std::shared_ptr<MetadataDefinitionsStore>& store);
  const std::shared_ptr<ZQCustomerConfiguration>& customerConfiguration() const;

  // ---- State ----
  const std::shared_ptr<const AccountInfo>& signedInUserInfo() const { return signedInUserInfo_; }
  const std::shared_ptr<TavrixUser>& signedInUser() const { return signedInUser_; }
  const std::shared_ptr<TavrixUser>& impersonateUser() const { return impersonateUser_; }
  const std::shared_ptr<TavrixCustomer>& signedInCustomer() const { return signedInCustomer_; }
  const std::shared_ptr<TavrixCustomer>& impersonateCustomer() const { return impersonateCustomer_; }
  const std::set<std::string>& effectiveUserGroups() const { return effectiveUserGroups_; }
  const std::vector<std::string>& prettyUserGroups() const { return prettyUserGroups_; }
  const std::set<std::string>& debugUserGroups() const { return debugUserGroups_; }

  // Stores the set, recomputes the groups and notifies.
  void setDebugUserGroups(std::set<std::string> groups);
  // Stores a changed value and notifies (debounced).
  void setHasConnection(bool value);

  // Ends the customer impersonation for a customer without id or the own
  // customer; fires UserIsImpersonatingEvent and notifies in every case.
  void setImpersonateCustomer(std::shared_ptr<TavrixCustomer> customer);
  // Ends the user impersonation for none, a user without id or the signed-in
  // user. A user of another customer throws std::invalid_argument and
  // changes nothing.
  void setImpersonateUser(std::shared_ptr<TavrixUser> user);

  // ---- IStoreUserInfo ----
  bool isSignedIn() const override;
  bool hasConnection() const override { return hasConnection_; }
  std::optional<std::int64_t> customerId() const override;
  bool impersonatesUser() const override { return impersonateUser_ != nullptr; }
  // The current user id: the impersonated user's id, else the signed-in user's.
  std::optional<std::int64_t> userId() const override;
  // The effective user record's name, else the signed-in account's user name.
  std::optional<std::string> userName() const override;
  bool isRootUser() const override;
  bool isAdministrator() const override;
  bool isManager() const override;
  // Recomputes the effective and pretty groups without notifying.
  void doUpdateUserGroups() override;

  // ---- Derived values (never call the service) ----
  bool hasCustomer() const { return customerId().has_value(); }
  bool isValid() const { return !isInvalid(); }
  bool isNotSignedIn() const;
  // Independent copies of the effective user and customer, or null.
  std::shared_ptr<TavrixUser> user() const;
  std::shared_ptr<TavrixCustomer> customer() const;
  // The effective customer's name, or none.
  std::optional<std::string> customerName() const;
  bool isActive() const;
  bool isNotActive() const { return !isActive(); }
  bool isNotRootUser() const { return !isRootUser(); }
  bool isRootUserWithoutDebugGroups() const { return isRootUser() && debugUserGroups_.empty(); }
  bool isOnRootScaffold() const;
  bool isNotOnRootScaffold() const { return !isOnRootScaffold(); }
  bool isImpersonatingCustomerOnly() const { return impersonateCustomer_ && !impersonateUser_; }
  bool isNotImpersonatingCustomerOnly() const { return !isImpersonatingCustomerOnly(); }
  bool isNotImpersonatingCustomer() const { return !impersonateCustomer_; }
  bool isNotImpersonatingUser() const { return !impersonateUser_; }
  bool isUploader() const;
  bool isCampaign() const;
  bool isNotManager() const { return !isManager(); }
  bool isNotUploader() const { return !isUploader(); }
  bool isNotCampaign() const { return !isCampaign(); }

  // ---- Operations ----
  // Replaces the effective user. The very object that is the effective user
  // only refreshes. None, or a record that is not active, clears account,
  // customers and impersonated user and signs the account out on all
  // devices. A new signed-in user fetches the account record and, while the
  // customers store is empty, the customer (a root user then impersonates
  // the configuration's customer option). Always: caches emptied, theme
  // callback, groups recomputed, announced at once (not debounced).
  engine::async::Future<void> set(std::shared_ptr<TavrixUser> user);

  bool isValidForUserGroups(const std::vector<GroupRef>& groups, bool validWhenNoGroups = true) const;
  // The group names a group test counts the user in: the known ones among
  // the debug groups while those are set, else among the effective groups.
  // A test of names passes when a root user has no debug groups, or when one
  // of the names is among these.
  std::set<std::string> countedUserGroups() const;
  bool isNotValidForUserGroups(const std::vector<GroupRef>& groups) const {
    return !isValidForUserGroups(groups, true);
  }
  // A record named by a user link ("#user:7;") is for that user only.
  bool isValidForUser(const IDatabaseObject& record) const;
  // User names and user ids (texts or integers); other values are ignored.
  bool isValidForUsers(const std::vector<Value>& usersAndIds) const;

  // ---- Shop links (DNA) ----
  bool isDnaUser() const;
  bool isValidDnaUser(const FilesStore& files) const;
  bool isNotValidDnaUser(const FilesStore& files) const { return !isValidDnaUser(files); }
  // The cached look-ups of the three definitions; an empty definition (id 0)
  // when the customer has none.
  std::shared_ptr<TavrixMetadataDefinition> getUserDnaLinkMetadataDefinition() const;
  std::shared_ptr<TavrixMetadataDefinition> getUserDnaLinksMetadataDefinition() const;
  std::shared_ptr<TavrixMetadataDefinition> getDnaFiliaalClosedDateMetadataDefinition() const;
  std::int64_t getUserDnaLinkRecordId() const;
  // The linked shops the files store holds, in field order.
  std::vector<std::int64_t> getUserDnaLinksRecordIds(const FilesStore& files) const;
  // The linked shops that exist, each fetched through the files store, in field order.
  engine::async::Future<std::vector<std::int64_t>> getUserDnaLinksRecordIdsFromFilesStore(FilesStore& files);
  // The active linked shops, ordered by their sort text.
  engine::async::Future<std::vector<std::int64_t>> getUserDnaLinksRecordIdsSorted(FilesStore& files);
  // A manager in a campaign week: every shop of the "DNA" folder whose name
  // is a number above 0, by sort text; also written into the user's links.
  engine::async::Future<std::vector<std::int64_t>> getManagerDnaLinksRecordIdsSorted(ManagerDnaLinksArgs args);
  void doImpersonateManagerForDnaFilialen();
  void doCancelImpersonateManagerForDnaFilialen();
  bool isImpersonatingManagerForDnaFilialen() const;
  void doImpersonateDnaFiliaal(std::int64_t recordId);
  // The closing date of the user's shop, or "--".
  std::string dnaClosedDate(const FilesStore& files) const;

  // Debounced by 30 ms; then fires UserInfoModelEvent and tells the listeners.
  void notifyListeners() override;
  void dispose() override;

 private:
  std::shared_ptr<TavrixUser> effectiveUser() const { return impersonateUser_ ? impersonateUser_ : signedInUser_; }
  std::shared_ptr<TavrixCustomer> effectiveCustomer() const {
    return impersonateCustomer_ ? impersonateCustomer_ : signedInCustomer_;
  }
  std::shared_ptr<CustomersStore> customersStore() const;
  std::shared_ptr<UserGroupsStore> userGroupsStore() const;
  std::shared_ptr<MetadataDefinitionsStore> metadataDefinitionsStore() const;
  bool sessionHoldsAccount() const;
  std::string dnaLinkName() const;
  std::string dnaLinksName() const;
  std::string dnaClosedDateName() const;
  std::string dnaFolderName() const;

  void notifyListenersAndFire();
  void clearMetadataDefinitionCache();
  void updateGroups();
  const std::set<std::string>& allGroupNames() const;
  std::shared_ptr<TavrixMetadataDefinition> lookUpDefinition(std::shared_ptr<TavrixMetadataDefinition>& slot,
                                                             std::string_view inputType,
                                                             const std::string& name) const;
  std::vector<std::int64_t> dnaLinkIds(const TavrixUser& user) const;
  // Puts a changed copy of the effective user back where it came from.
  void putBackEffectiveUser(std::shared_ptr<TavrixUser> copy);
  void clearSession();

  engine::async::Future<std::shared_ptr<TavrixCustomer>> fetchCustomer(std::int64_t id, std::string description);

  engine::async::Future<void> doUpdate(std::string className, std::int64_t id);
  engine::async::Future<void> onRecordNotification(std::string className, std::int64_t id, std::string text);

  void EB_SignedOut(const SignedOutEvent& event);
  void EB_UserInfo(const UserInfoEvent& event);
  void EB_EntityCreated(const ServiceMessageEvent<TavrixEntityCreated>& event);
  void EB_EntityChanged(const ServiceMessageEvent<TavrixEntityChanged>& event);
  void EB_EntityDeleted(const ServiceMessageEvent<TavrixEntityDeleted>& event);
  void EB_NotificationsResumed(const NotificationsResumedEvent& event);
  void disconnect();

  Client& client_;
  std::shared_ptr<ISessionAccount> sessionManager_;
  EventBus& eventBus_;
  std::shared_ptr<ZQConfigurationModel> configurationModel_;
  ThemeCallback onUpdateCustomerTheme_;

  bool customersStoreSet_ = false;
  std::weak_ptr<CustomersStore> customersStore_;
  std::shared_ptr<ZQCustomerConfiguration> customerConfiguration_;
  bool userGroupsStoreSet_ = false;
  std::weak_ptr<UserGroupsStore> userGroupsStore_;
  bool metadataDefinitionsStoreSet_ = false;
  std::weak_ptr<MetadataDefinitionsStore> metadataDefinitionsStore_;

  std::shared_ptr<const AccountInfo> signedInUserInfo_;
  std::shared_ptr<TavrixUser> signedInUser_;
  std::shared_ptr<TavrixUser> impersonateUser_;
  std::shared_ptr<TavrixCustomer> signedInCustomer_;
  std::shared_ptr<TavrixCustomer> impersonateCustomer_;
  std::set<std::string> effectiveUserGroups_;
  std::vector<std::string> prettyUserGroups_;
  std::set<std::string> debugUserGroups_;
  bool hasConnection_ = false;

  mutable std::shared_ptr<TavrixMetadataDefinition> dnaLinkDefinition_;
  mutable std::shared_ptr<TavrixMetadataDefinition> dnaLinksDefinition_;
  mutable std::shared_ptr<TavrixMetadataDefinition> dnaClosedDateDefinition_;
  mutable std::optional<std::set<std::string>> allGroupNames_;

  bool connected_ = false;
  // Coroutines wait through it: none resumes once the model is gone.
  engine::async::LifetimeGuard guard_;
};

}  // namespace tavrix
