#pragma once

// ZQDnaUsersSelectDialog: which users work for one shop. A shop is described
// by a DNA record (a file of the customer's DNA folder); a user's main shop
// is its "userShopDnaLink" field, all its shops "userShopDnaLinks" (the
// names come from the customer configuration).
//
// ZQDnaUsersSelectModel holds what the dialog does without a screen. Its
// start fetches the users and user groups, takes "manager", "admin" and
// "uploader" as excluded groups and "campaign" as the required one, streams
// the ids of the linked users and asks for the shop's description (the
// title). The left list offers the active users that are not chosen, in no
// excluded group and in a required one, by name; the right list holds the
// chosen users, whatever their state, in the store's order.
//
// Apply writes the users whose link changed, one after the other: a newly
// linked user gets this shop as main shop when it has none, and the shop in
// its list; an unlinked one loses the shop from its list, and when it was
// its main shop, the main shop becomes the first shop left (0 for none).
// Each user is changed on a copy (the store learns of the write from the
// service). A write that fails or is refused stops Apply there with a report
// and leaves the dialog open. Without the two link definitions nothing is
// written. A shop the files store does not hold cannot be applied to.
//
// The file system application opens it from a shop's linked-users icon.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/future.h"
#include "engine/async/lifetime_guard.h"
#include "engine/view/listenable.h"
#include "engine/view/view.h"

namespace tavrix {

class Client;
class EventBus;
class FilesStore;
class IDatabaseObject;
class MetadataDefinitionsStore;
class TavrixText;
class TavrixUser;
class UserGroupsStore;
class UsersStore;
class ZQCustomerConfiguration;

struct ZQDnaUsersServices {
  Client* client = nullptr;
  EventBus* bus = nullptr;
  std::shared_ptr<UsersStore> users{};
  std::shared_ptr<UserGroupsStore> userGroups{};
  std::shared_ptr<MetadataDefinitionsStore> definitions{};
  std::shared_ptr<FilesStore> files{};
  std::shared_ptr<ZQCustomerConfiguration> configuration{};
};

class ZQDnaUsersSelectModel final : public engine::view::ChangeNotifier {
 public:
  using Users = std::vector<std::shared_ptr<TavrixUser>>;

  ZQDnaUsersSelectModel(ZQDnaUsersServices services, std::int64_t customerId, std::int64_t dnaFileId);
  ~ZQDnaUsersSelectModel() override;

  // The loading sequence; a failure ends it quietly with what it has.
  engine::async::Future<void> start();

  const std::string& title() const { return title_; }
  const std::vector<std::int64_t>& linkedIds() const { return linked_; }
  const std::vector<std::int64_t>& chosenIds() const { return chosen_; }
  void setChosen(const std::vector<std::shared_ptr<IDatabaseObject>>& right);
  Users left() const;
  Users right() const;
  // The shop is a cached record.
  bool canApply() const;

  // Writes the changed users; true when the dialog may close.
  engine::async::Future<bool> apply(const TavrixText& texts);

  // The two link fields of a user after linking or unlinking the shop;
  // whether anything changed.
  struct Links {
    std::int64_t main = 0;
    std::vector<std::int64_t> all;
  };
  static bool link(Links& links, std::int64_t shop);
  static bool unlink(Links& links, std::int64_t shop);

  void dispose() override;

 private:
  engine::async::Future<void> load();
  engine::async::Future<bool> write(const TavrixText& texts);

  ZQDnaUsersServices services_;
  std::int64_t customerId_;
  std::int64_t dnaFileId_;
  std::shared_ptr<IDatabaseObject> record_;
  std::vector<std::int64_t> linked_;
  std::vector<std::int64_t> chosen_;
  std::vector<std::int64_t> excluded_;
  std::vector<std::int64_t> required_;
  std::string title_;
  bool applying_ = false;
  engine::async::LifetimeGuard guard_;
};

class ZQDnaUsersSelectDialog final : public engine::view::StatefulView {
 public:
  ZQDnaUsersSelectDialog(engine::view::KeyPtr key, std::int64_t customerId, std::int64_t dnaFileId)
      : StatefulView(std::move(key)), customerId(customerId), dnaFileId(dnaFileId) {}
  // Over a half-black barrier that a click does not close; true after Apply,
  // false after Cancel.
  static engine::async::Future<bool> show(engine::view::BuildContext& context, std::int64_t customerId,
                                          std::int64_t dnaFileId);
  std::unique_ptr<engine::view::StateBase> createState() const override;

  const std::int64_t customerId;
  const std::int64_t dnaFileId;
};

}  // namespace tavrix
