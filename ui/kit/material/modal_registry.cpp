/*
 * Keeps the anchors and shown modals of the program by tag, in two separate maps, so a modal and
 * an anchor may share a tag. An anchor's leader lists the tags of the modals that follow it, and
 * removing the anchor removes those first. A modal's record holds its overlay weakly together with
 * the id of its entry there, which is what removal needs. Duplicate tags and missing anchors are
 * thrown as ModalError.
 */
#include "ui/kit/material/modal_registry.h"

#include "engine/view/overlay.h"

namespace tavrix::material {

// With link 3 and followers a and b this gives "_Leader{layerlink: LayerLink#3, followers: [a,
// b]}".
std::string ModalLeader::toString() const {
  std::string list = "[";
  for (std::size_t i = 0; i < followers.size(); ++i) list += (i ? ", " : "") + followers[i];
  return "_Leader{layerlink: LayerLink#" + std::to_string(linkId) + ", followers: " + list + "]}";
}

ModalRegistry& ModalRegistry::shared() {
  static ModalRegistry registry;
  return registry;
}

// Returns the leader without a layerlink; the caller sets it, and until then a reader must expect
// an empty function.
std::shared_ptr<ModalLeader> ModalRegistry::addAnchor(const std::string& tag) {
  if (anchors_.contains(tag)) {
    throw ModalError("There are multiple modal anchors that share the same tag",
                     "Each ModalAnchor must have a unique non-null tag.\n"
                     "In this case, multiple modal anchors had the following tag: " + tag);
  }
  auto leader = std::make_shared<ModalLeader>();
  leader->linkId = nextLink_++;
  anchors_.emplace(tag, leader);
  return leader;
}

void ModalRegistry::removeAnchor(const std::string& tag) {
  auto found = anchors_.find(tag);
  // Tolerates an unknown tag, so removing twice is harmless.
  if (found == anchors_.end()) return;
  // Taken away too: a follower whose tag is dropped could not be removed by
  // it any more.
  for (const std::string& follower : found->second->followers) removeModal(follower);
  anchors_.erase(tag);
}

// Null when no such anchor is registered. The shared pointer keeps the leader alive for its holder
// even after removeAnchor.
std::shared_ptr<ModalLeader> ModalRegistry::anchor(const std::string& tag) const {
  auto found = anchors_.find(tag);
  return found == anchors_.end() ? nullptr : found->second;
}

// Only the tag is stored, not the modal, so this does not require addModal to have run for it.
std::shared_ptr<ModalLeader> ModalRegistry::follow(const std::string& anchorTag, const std::string& modalTag) {
  auto found = anchors_.find(anchorTag);
  if (found == anchors_.end()) {
    throw ModalError("Unable to find ModalAnchor with given anchorTag",
                     "ModalAnchor must be visible before showing ModalEntry.\n"
                     "Make sure that ModalAnchor is visible and ModalEntry is using correct anchorTag. "
                     "Given anchorTag was: " + anchorTag);
  }
  found->second->followers.push_back(modalTag);
  return found->second;
}

void ModalRegistry::checkNewModal(const std::string& tag) const {
  if (!modals_.contains(tag)) return;
  throw ModalError("There are multiple modal entries that share the same tag",
                   "Each ModalEntry must have a unique non-null tag.\n"
                   "In this case, multiple modal entries had the following tag: " + tag);
}

void ModalRegistry::addModal(const std::string& tag, std::weak_ptr<engine::view::Overlay> overlay, std::uint64_t entryId) {
  // Repeated here because emplace would silently keep the old record and leave the new entry
  // without a way to remove it by tag.
  checkNewModal(tag);
  modals_.emplace(tag, Shown{std::move(overlay), entryId});
}

bool ModalRegistry::removeModal(const std::string& tag) {
  auto found = modals_.find(tag);
  if (found == modals_.end()) return false;
  Shown shown = found->second;
  // Copied and erased before the overlay is called: disposing of the panel calls removeModal again
  // with the same tag, and that inner call must find nothing and return.
  modals_.erase(found);
  // If the overlay itself is gone its entries went with it, and dropping the record is enough; the
  // result is still true.
  if (auto overlay = shown.overlay.lock()) overlay->remove(shown.entryId);
  return true;
}

// The entry's id in its overlay, used to stack a new modal above or below this one; nothing when
// the tag is not shown.
std::optional<std::uint64_t> ModalRegistry::entryOf(const std::string& tag) const {
  auto found = modals_.find(tag);
  if (found == modals_.end()) return std::nullopt;
  return found->second.entryId;
}

}  // namespace tavrix::material
