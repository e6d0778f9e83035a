#pragma once

// Who is present in a chat: the users in order of entry, found by user id at
// once however many there are (a storm of "user entered" messages costs one
// look-up each). A user who enters again replaces the earlier entry in its
// place; one who leaves is taken out. The printed length of each entry is
// kept for the used-storage report.

#include <cstdint>
#include <list>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tavrix {

template <class User>
class ChatPresence {
 public:
  using UserPtr = std::shared_ptr<const User>;

  void enter(UserPtr user, std::int64_t length) {
    const std::int64_t id = user->userId;
    if (auto found = byUser_.find(id); found != byUser_.end()) {
      storage_ += length - found->second->length;
      *found->second = {std::move(user), length};
      return;
    }
    storage_ += length;
    byUser_.emplace(id, users_.insert(users_.end(), Present{std::move(user), length}));
  }
  void leave(std::int64_t userId) {
    auto found = byUser_.find(userId);
    if (found == byUser_.end()) return;
    storage_ -= found->second->length;
    users_.erase(found->second);
    byUser_.erase(found);
  }
  void clear() {
    users_.clear();
    byUser_.clear();
    storage_ = 0;
  }

  std::vector<UserPtr> users() const {
    std::vector<UserPtr> out;
    out.reserve(users_.size());
    for (const auto& present : users_) out.push_back(present.user);
    return out;
  }
  std::size_t count() const { return users_.size(); }
  bool contains(std::int64_t userId) const { return byUser_.contains(userId); }
  std::int64_t storage() const { return storage_; }

 private:
  struct Present {
    UserPtr user;
    std::int64_t length = 0;
  };
  std::list<Present> users_;
  std::unordered_map<std::int64_t, typename std::list<Present>::iterator> byUser_;
  std::int64_t storage_ = 0;
};

}  // namespace tavrix
