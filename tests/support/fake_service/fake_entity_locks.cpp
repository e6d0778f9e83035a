/*
 * Keeps record locks in one map from (customer, class, record) to the holding user, and answers
 * the lock endpoint's calls from it. The handlers decide who may take or give back a lock; the map
 * itself changes only in lock() and release(), which also push the matching notification, so
 * listeners hear of each change. The handlers capture this object, which must therefore live as
 * long as the service may call them.
 */
#include "tests/support/fake_service/fake_entity_locks.h"

#include <vector>

namespace tavrix::fake {

namespace {

constexpr const char* kEntityLocksEndpoint = "tavrixEntityLocks";

Json message(const char* className, const FakeEntityLocks::Key& key, std::int64_t userId) {
  return Json{{"__className__", className},
              {"id", std::get<2>(key)},
              {"customerId", std::get<0>(key)},
              {"userId", userId},
              {"className", std::get<1>(key)}};
}

// The user a call acts for: an integer "userId" argument wins, and without one it is the signed-in
// user. requireUser() is reached only in the second case.
std::int64_t userOf(const CallRequest& r) {
  const auto& given = r.arguments.value("userId", Json());
  return given.is_number_integer() ? given.get<std::int64_t>() : r.requireUser().userId;
}

}  // namespace

FakeEntityLocks::FakeEntityLocks(FakeService& service) : service_(service) {
  service_.handle(kEntityLocksEndpoint, "isLocked", [this](const CallRequest& r) -> Json {
    r.requireUser();
    const Key key{r.arguments["customerId"].get<std::int64_t>(), r.arguments["className"].get<std::string>(),
                  r.arguments["recordId"].get<std::int64_t>()};
    auto it = locks_.find(key);
    // A free record answers lockedBy 0, so 0 cannot stand for a real holder.
    return Json{{"__className__", "TavrixEntityLocksIsLockedResult"},
                {"locked", it != locks_.end()},
                {"lockedBy", it != locks_.end() ? it->second : 0}};
  });
  service_.handle(kEntityLocksEndpoint, "lock", [this](const CallRequest& r) -> Json {
    const Key key{r.arguments["customerId"].get<std::int64_t>(), r.arguments["className"].get<std::string>(),
                  r.arguments["recordId"].get<std::int64_t>()};
    const std::int64_t user = userOf(r);
    // Asking again for a lock one already holds answers true without a second notification; a lock
    // of someone else answers false and stays as it was.
    if (auto it = locks_.find(key); it != locks_.end()) return it->second == user;
    lock(std::get<0>(key), std::get<1>(key), std::get<2>(key), user);
    return true;
  });
  service_.handle(kEntityLocksEndpoint, "unlock", [this](const CallRequest& r) -> Json {
    r.requireUser();
    const Key key{r.arguments["customerId"].get<std::int64_t>(), r.arguments["className"].get<std::string>(),
                  r.arguments["recordId"].get<std::int64_t>()};
    if (!locks_.contains(key)) return false;
    release(key);
    return true;
  });
  // Locks every record or none: a record held by another user refuses the whole set.
  service_.handle(kEntityLocksEndpoint, "lockMultiple", [this](const CallRequest& r) -> Json {
    const std::int64_t customer = r.arguments["customerId"].get<std::int64_t>();
    const std::string className = r.arguments["className"].get<std::string>();
    const std::int64_t user = userOf(r);
    const auto ids = r.arguments["recordIds"].get<std::vector<std::int64_t>>();
    // The whole set is checked before the first lock is taken, so a refusal leaves nothing to undo
    // and no notification sent.
    for (auto id : ids) {
      if (auto it = locks_.find(Key{customer, className, id}); it != locks_.end() && it->second != user) return false;
    }
    for (auto id : ids) {
      // What the user already holds is passed over, as is an id listed twice, so each newly taken
      // record is notified once.
      if (!locks_.contains(Key{customer, className, id})) lock(customer, className, id, user);
    }
    return true;
  });
  // Gives back the records that the user holds.
  service_.handle(kEntityLocksEndpoint, "unlockMultiple", [this](const CallRequest& r) -> Json {
    const std::int64_t customer = r.arguments["customerId"].get<std::int64_t>();
    const std::string className = r.arguments["className"].get<std::string>();
    const std::int64_t user = userOf(r);
    for (auto id : r.arguments["recordIds"].get<std::vector<std::int64_t>>()) {
      const Key key{customer, className, id};
      // Free records and those of other users are passed over in silence; the answer is true all
      // the same.
      if (auto it = locks_.find(key); it != locks_.end() && it->second == user) release(key);
    }
    return true;
  });
  service_.handle(kEntityLocksEndpoint, "areLocked", [this](const CallRequest& r) -> Json {
    r.requireUser();
    const std::int64_t customer = r.arguments["customerId"].get<std::int64_t>();
    const std::string className = r.arguments["className"].get<std::string>();
    Json locked = Json::array();
    for (auto id : r.arguments["recordIds"].get<std::vector<std::int64_t>>()) {
      auto it = locks_.find(Key{customer, className, id});
      // One pair per asked id, in the order asked, with 0 as the holder of a free record.
      locked.push_back(Json{{"k", id}, {"v", it == locks_.end() ? 0 : it->second}});
    }
    return Json{{"__className__", "TavrixEntityLocksAreLockedResult"}, {"locked", locked}};
  });
  service_.handle(kEntityLocksEndpoint, "unlockAll", [this](const CallRequest& r) -> Json {
    r.requireUser();
    const std::int64_t customer = r.arguments["customerId"].get<std::int64_t>();
    const std::int64_t user = r.arguments["userId"].get<std::int64_t>();
    // The keys are gathered first because release() erases from locks_, which would invalidate the
    // iterator of a loop running over it.
    std::vector<Key> held;
    for (const auto& [key, holder] : locks_) {
      if (std::get<0>(key) == customer && holder == user) held.push_back(key);
    }
    for (const auto& key : held) release(key);
    return true;
  });
}

void FakeEntityLocks::lock(std::int64_t customerId, const std::string& className, std::int64_t recordId,
                           std::int64_t userId) {
  // Sets the holder without looking at a present one, so a direct call can take a lock over; the
  // handlers check before they come here.
  const Key key{customerId, className, recordId};
  locks_[key] = userId;
  service_.pushNotification(kEntityLocksEndpoint, message("TavrixEntityLocked", key, userId));
}

// Does nothing for a free record. The key is read again after the erase, so callers pass their own
// copy and not a reference into locks_.
void FakeEntityLocks::release(const Key& key) {
  auto it = locks_.find(key);
  if (it == locks_.end()) return;
  const std::int64_t user = it->second;
  locks_.erase(it);
  service_.pushNotification(kEntityLocksEndpoint, message("TavrixEntityUnlocked", key, user));
}

}  // namespace tavrix::fake
