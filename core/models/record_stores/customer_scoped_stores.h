#pragma once

// The stores of records that belong to a customer as a whole: its users,
// user groups and import definitions, and the named settings of one user.
// Every created or changed notification fetches the record again.

#include "core/models/record_stores/record_store.h"

namespace tavrix {

class Client;
class TavrixUser;
class TavrixUserGroup;
class TavrixImportDefinition;
class TavrixUserSetting;

class UsersStore : public RecordStore<TavrixUser> {
 public:
  UsersStore(Client& client, EventBus& bus, std::shared_ptr<IStoreUserInfo> userInfo);
  // All users of the customer; nothing for an ordinary user.
  engine::async::Future<void> fetch();
  std::shared_ptr<TavrixUser> findByName(const std::string& name) const;

 protected:
  bool accepts(std::int64_t id, std::int64_t customerId) const override;

 private:
  bool isOrdinaryUser() const;
  Client& client_;
};

class UserGroupsStore : public RecordStore<TavrixUserGroup> {
 public:
  UserGroupsStore(Client& client, EventBus& bus, std::shared_ptr<IStoreUserInfo> userInfo);
  // All groups of the customer; then the user's groups are recomputed.
  engine::async::Future<void> fetch();
  engine::async::Future<void> fetchIfEmpty();
  std::shared_ptr<TavrixUserGroup> findByName(const std::string& name) const;

 protected:
  void onCustomerChanged() override { fetch(); }

 private:
  Client& client_;
};

class ImportDefinitionsStore : public RecordStore<TavrixImportDefinition> {
 public:
  ImportDefinitionsStore(Client& client, EventBus& bus, std::shared_ptr<IStoreUserInfo> userInfo);
  engine::async::Future<void> fetch();
  std::shared_ptr<TavrixImportDefinition> findByName(const std::string& name) const;

 protected:
  void onCustomerChanged() override { fetch(); }

 private:
  Client& client_;
};

// The settings of one (customer, user) pair. The cache shows only that
// pair's settings: a change of the pair empties it before the new load. The
// pair follows the signed-in user's model until setCustomerUserId chooses
// one; from then on the store stays on the chosen user (a view that shows a
// chosen user's settings opens its own store).
class UserSettingsStore : public RecordStore<TavrixUserSetting> {
 public:
  UserSettingsStore(Client& client, EventBus& bus, std::shared_ptr<IStoreUserInfo> userInfo);
  engine::async::Future<void> fetch();
  // Chooses the pair, which the user model no longer changes; a different
  // pair loads its settings.
  void setCustomerUserId(std::int64_t customerId, std::int64_t userId);
  std::int64_t currentUserId() const { return currentUserId_; }

 protected:
  void EB_UserInfoModel() override;
  void onCleared() override { currentUserId_ = 0; }
  bool keeps(const IDatabaseObject& record) const override;

 private:
  void selectPair(std::int64_t customerId, std::int64_t userId);
  Client& client_;
  std::int64_t currentUserId_ = 0;
  bool chosen_ = false;
};

}  // namespace tavrix
