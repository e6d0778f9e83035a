#pragma once

// The sequence that follows every session start, one turn after the
// notification streams were subscribed: makes sure that the service has a
// customer and that the signed-in user has a user record, fills the stores
// the desktop needs first, loads the desktop configuration, fires
// UserInfoEvent and SignedInEvent, and asks whether the service is in
// maintenance. An error that escapes fires LostConnectionEvent, unless the
// service gave no answer (a time-out, a cut answer): that leaves the session.

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/controller/session_parts.h"
#include "engine/async/future.h"
#include "engine/async/lifetime_guard.h"
#include "engine/log/logger.h"

namespace tavrix {

class Client;
class EventBus;
class CustomersStore;
class FilesStore;
class FoldersStore;
class MetadataDefinitionsStore;
class ShopCartStore;
class UserGroupsStore;
class ZQMaintenanceModel;
class TavrixCustomer;
class TavrixUser;

// The name of the root customer, created when the service holds no customer.
inline constexpr const char* kDefaultCustomerName = "TalvoMerisk";

struct SignInSequenceParts {
  std::shared_ptr<Client> client{};
  std::shared_ptr<EventBus> bus{};
  std::shared_ptr<ISessionAccounts> accounts{};
  std::shared_ptr<ISessionUser> user{};
  std::shared_ptr<CustomersStore> customers{};
  std::shared_ptr<MetadataDefinitionsStore> definitions{};
  std::shared_ptr<FoldersStore> folders{};
  std::shared_ptr<ShopCartStore> shopCart{};
  std::shared_ptr<UserGroupsStore> userGroups{};
  std::shared_ptr<FilesStore> files{};
  std::shared_ptr<ZQMaintenanceModel> maintenance{};
  // Loads the desktop configuration of the named customer (the default
  // configuration for none).
  std::function<engine::async::Future<void>(std::optional<std::string> customerName)> loadDesktopConfiguration{};
  // The e-mail domain of the default customer (a setting); when empty, the
  // loader (when given) reads it.
  std::string defaultCustomerEmailDomain{};
  std::function<engine::async::Future<std::string>()> loadDefaultCustomerEmailDomain{};
};

class SignInSequence {
 public:
  explicit SignInSequence(SignInSequenceParts parts);

  // The whole sequence; never fails. It ends where it waits when the
  // sequence is cancelled or destroyed (its future then fails with
  // engine::async::DisposedError).
  engine::async::Future<void> run();
  // Ends the sequence where it waits (the controller went away, or a new
  // sign-in replaces this one).
  void cancel() { guard_.dispose(); }

  // Whether the e-mail belongs to the customer's e-mail domain: the part of
  // the e-mail from its first "@" (all of it without one), lower-cased,
  // equals "@" and the domain, lower-cased.
  static bool emailMatchesDomain(const std::string& email, const std::optional<std::string>& domain);
  // The definitions a new user record is linked to, looked up by name in this order.
  static const std::vector<std::string>& userDefinitionNames();

  engine::async::Future<void> doEnsureDefaultCustomer();
  engine::async::Future<void> doEnsureTavrixUserRecord();
  engine::async::Future<void> doEnsureDevelopmentData();

 private:
  // The two questions of the user record's step that need no answer of the
  // step before: asked while the service is asked whether it holds a
  // customer, and taken by the user record's step when it is the account's.
  struct UserRecordQuestions {
    std::int64_t authId = 0;
    // None once a default customer was created: the customers are then read
    // again.
    std::optional<engine::async::Future<std::vector<std::shared_ptr<TavrixCustomer>>>> customers{};
    engine::async::Future<std::optional<std::shared_ptr<TavrixUser>>> user;
  };

  bool signedIn() const;
  std::optional<UserRecordQuestions> askUserRecordQuestions();
  engine::async::Future<void> ensureUserRecord();
  engine::async::Future<void> firstLoads(std::shared_ptr<TavrixUser> user);
  engine::async::Future<void> fireSignedInLater();
  engine::async::Future<std::vector<std::shared_ptr<TavrixCustomer>>> readCustomers();
  std::shared_ptr<TavrixUser> newUserRecord(const SessionAccount& account, std::optional<std::int64_t> customerId,
                                            std::vector<std::int64_t> definitionIds) const;

  // Notes a failed step of the start (what it read, and why it failed).
  std::function<void(std::exception_ptr)> noteFailure(std::string what);

  SignInSequenceParts parts_;
  engine::log::Logger& log_;
  // What the start could not read, for the user, and whether an answer was
  // refused for its size.
  std::shared_ptr<std::vector<std::string>> failures_ = std::make_shared<std::vector<std::string>>();
  std::shared_ptr<bool> oversized_ = std::make_shared<bool>(false);
  std::shared_ptr<bool> cut_ = std::make_shared<bool>(false);
  std::optional<UserRecordQuestions> asked_;
  engine::async::LifetimeGuard guard_;
};

}  // namespace tavrix
