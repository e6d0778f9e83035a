#pragma once

// Who is present in a chat: the users in order of entry, found by user id at
// once however many there are (a storm of "user entered" messages costs one
// look-up each). A user who enters again replaces the earlier entry in its
// place; one who leaves is taken out. The printed length of each entry is
// kept for the used-storage report.
//
// A reader that keeps a copy of the list brings it up to date with
// refresh(): while users only came in, it appends the newcomers alone, so a
// storm of entries costs each reader what came since its last look, not the
// whole list each time.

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
      ++rearranged_;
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
    ++rearranged_;
  }
  void clear() {
    users_.clear();
    byUser_.clear();
    storage_ = 0;
    ++rearranged_;
  }

  std::vector<UserPtr> users() const {
    std::vector<UserPtr> out;
    out.reserve(users_.size());
    for (const auto& present : users_) out.push_back(present.user);
    return out;
  }
  // Brings `copy`, taken when the list had been rearranged `seen` times, up to
  // date: the users who came since are appended; after any other change the
  // copy is taken anew.
  void refresh(std::vector<UserPtr>& copy, std::uint64_t& seen) const {
    if (seen != rearranged_ || copy.size() > users_.size()) {
      copy = users();
      seen = rearranged_;
      return;
    }
    auto from = users_.end();
    for (std::size_t n = users_.size() - copy.size(); n > 0; --n) --from;
    copy.reserve(users_.size());
    for (; from != users_.end(); ++from) copy.push_back(from->user);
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
  // Changes other than a user added at the end.
  std::uint64_t rearranged_ = 1;
};

}  // namespace tavrix
