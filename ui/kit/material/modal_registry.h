#pragma once

// The two tables of the desktop kit's anchored modals: the anchors shown, by
// tag, each with its leader (where the anchor is on the screen, and the tags
// of the modals that follow it), and the modals shown, by tag, each with the
// overlay entry that shows it. The views (modal_entry.h) fill them in; the
// interface shares one registry (shared()), so that any code can remove a
// modal by its tag.
//
// A conflict (a second anchor or modal with a tag that is taken, a modal whose
// anchor is not shown) throws ModalError with the summary and description the
// view toolkit reports.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/view/style.h"

namespace engine::view {
class Overlay;
}

namespace tavrix::material {

class ModalError : public std::logic_error {
 public:
  ModalError(std::string summary, std::string description)
      : std::logic_error(summary + ": " + description), summary_(std::move(summary)), description_(std::move(description)) {}
  const std::string& summary() const { return summary_; }
  const std::string& description() const { return description_; }

 private:
  std::string summary_;
  std::string description_;
};

// One anchor: where it is (its layer link; nothing while it is not laid out)
// and the tags of the modals that follow it, in the order they were shown.
struct ModalLeader {
  std::function<std::optional<engine::view::Rect>()> layerlink{};
  std::vector<std::string> followers{};
  // "_Leader{layerlink: LayerLink#3, followers: [a, b]}".
  std::string toString() const;
  std::uint64_t linkId = 0;
};

class ModalRegistry {
 public:
  // The registry of the whole interface.
  static ModalRegistry& shared();

  // An anchor starts: its new leader, recorded under tag.
  std::shared_ptr<ModalLeader> addAnchor(const std::string& tag);
  // An anchor goes: every modal that follows it is taken away and dropped
  // from the modals, then the anchor is dropped.
  void removeAnchor(const std::string& tag);
  bool hasAnchor(const std::string& tag) const { return anchors_.contains(tag); }
  // The leader of a shown anchor.
  std::shared_ptr<ModalLeader> anchor(const std::string& tag) const;

  // A modal starts following its anchor: the anchor's leader, with the
  // modal's tag added to its followers.
  std::shared_ptr<ModalLeader> follow(const std::string& anchorTag, const std::string& modalTag);

  // Records a modal shown in an overlay entry. Throws for a tag that is taken.
  void addModal(const std::string& tag, std::weak_ptr<engine::view::Overlay> overlay, std::uint64_t entryId);
  // Throws the duplicate-tag error when tag is taken.
  void checkNewModal(const std::string& tag) const;
  // Takes the modal's overlay entry away and drops the tag; false when no
  // modal is shown under it.
  bool removeModal(const std::string& tag);
  bool hasModal(const std::string& tag) const { return modals_.contains(tag); }
  // The overlay entry of a shown modal.
  std::optional<std::uint64_t> entryOf(const std::string& tag) const;

 private:
  struct Shown {
    std::weak_ptr<engine::view::Overlay> overlay;
    std::uint64_t entryId = 0;
  };
  std::map<std::string, std::shared_ptr<ModalLeader>> anchors_;
  std::map<std::string, Shown> modals_;
  std::uint64_t nextLink_ = 1;
};

}  // namespace tavrix::material
