/*
 * Runs listeners so that they may add, remove, dispose or even destroy the notifier during the
 * call. While a pass runs, removal empties an entry in place to keep the loop's indexes valid, and
 * the outermost pass erases the empty entries at its end. The merged listenable has no dispatch of
 * its own: it registers a forwarder with each member and remembers the ids.
 */
#include "engine/view/listenable.h"

#include <algorithm>

#include "engine/log/logger.h"
#include "engine/view/diagnostics.h"

namespace engine::view {

ListenerId ChangeNotifier::addListener(Listener listener) {
  if (disposed_ || !listener) return 0;
  ListenerId id = nextId_++;
  entries_.push_back({id, std::move(listener)});
  ++live_;
  return id;
}

void ChangeNotifier::removeListener(ListenerId id) {
  for (auto it = entries_.begin(); it != entries_.end(); ++it) {
    if (it->id != id || !it->fn) continue;
    --live_;
    if (notifying_ > 0) {
      it->fn = nullptr;
      needsCompaction_ = true;
    } else {
      entries_.erase(it);
    }
    return;
  }
}

void ChangeNotifier::notifyListeners() {
  if (disposed_ || live_ == 0) return;
  // Expires when a listener destroys the notifier.
  std::weak_ptr<void> alive = guard_.token();
  // Taken before the loop: the type_info outlives the notifier, so a listener that destroys the
  // notifier and then throws can still be reported by type.
  const std::type_info& type = typeid(*this);
  // Fixed here, so entries appended by a running listener lie past the end and wait for the next
  // pass.
  const std::size_t count = entries_.size();
  ++notifying_;
  for (std::size_t i = 0; i < count; ++i) {
    if (!entries_[i].fn) continue;
    // A copy: the listener may remove itself (and its closure) while running.
    Listener fn = entries_[i].fn;
    try {
      fn();
    } catch (...) {
      engine::log::Logger::get("ChangeNotifier")
          .severe("a listener of " + readableTypeName(type) + " threw: " + describeError(std::current_exception()));
    }
    if (alive.expired()) return;
    // Leaves by break, not return: the count of running passes must still go down and the emptied
    // entries be erased.
    if (disposed_) break;
  }
  --notifying_;
  if (notifying_ == 0 && needsCompaction_) compact();
}

void ChangeNotifier::compact() {
  std::erase_if(entries_, [](const Entry& e) { return !e.fn; });
  needsCompaction_ = false;
}

void ChangeNotifier::dispose() {
  if (disposed_) return;
  disposed_ = true;
  if (notifying_ > 0) {
    for (auto& e : entries_) e.fn = nullptr;
    needsCompaction_ = true;
  } else {
    entries_.clear();
  }
  live_ = 0;
}

MergedListenable::MergedListenable(std::vector<Listenable*> members) : members_(std::move(members)) {
  std::erase(members_, nullptr);
}

MergedListenable::~MergedListenable() {
  for (auto& e : entries_) {
    // memberIds[i] belongs to members_[i]. The constructor drops null members before an id is
    // stored, so the two lists stay parallel.
    for (std::size_t i = 0; i < members_.size(); ++i) members_[i]->removeListener(e.memberIds[i]);
  }
}

ListenerId MergedListenable::addListener(Listener listener) {
  Entry entry{nextId_++, {}};
  auto shared = std::make_shared<Listener>(std::move(listener));
  for (Listenable* member : members_) {
    entry.memberIds.push_back(member->addListener([shared] { (*shared)(); }));
  }
  entries_.push_back(std::move(entry));
  return entries_.back().id;
}

void MergedListenable::removeListener(ListenerId id) {
  auto it = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
  if (it == entries_.end()) return;
  for (std::size_t i = 0; i < members_.size(); ++i) members_[i]->removeListener(it->memberIds[i]);
  entries_.erase(it);
}

}  // namespace engine::view
