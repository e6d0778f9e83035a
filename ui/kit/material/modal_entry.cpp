/*
 * Connects anchors and modals in the view tree to the shared registry and the window's overlay. An
 * anchor registers its tag and a function giving its bounds; showModal waits for the end of the
 * frame, opens a floater that asks for those bounds through the tag, and records its id under the
 * modal's tag. The panel registers as a follower of its anchor, so that it goes when the anchor
 * does. Tag errors met while a state is set up are kept and thrown again from build, where the
 * toolkit can show them in place of the view.
 */
#include "ui/kit/material/modal_entry.h"

#include "engine/async/lifetime_guard.h"
#include "engine/log/logger.h"
#include "engine/view/basic_views.h"
#include "engine/view/build_owner.h"
#include "engine/view/layout_views.h"
#include "engine/view/overlay.h"

namespace tavrix::material {

namespace view = engine::view;

namespace {

const engine::log::Logger& modalEntryLogger() { return engine::log::Logger::get("ModalEntry"); }

class ModalAnchorState final : public view::State<ModalAnchor> {
 public:
  void initState() override {
    try {
      leader_ = ModalRegistry::shared().addAnchor(view().params.tag);
    } catch (const ModalError&) {
      error_ = std::current_exception();
      // leader_ stays null, which tells dispose that this state does not own the tag.
      return;
    }
    // Raw this: the guard's token expires when this state is disposed.
    leader_->layerlink = [token = guard_.token(), this]() -> std::optional<view::Rect> {
      if (token.expired()) return std::nullopt;
      return context().bounds();
    };
  }
  void dispose() override {
    // Expired before anything else, because others may still hold the leader by shared pointer;
    // from here its layerlink returns nothing instead of touching this state.
    guard_.dispose();
    // An anchor refused for a duplicate tag must not remove it: that would take away the first
    // anchor and its followers.
    if (leader_) ModalRegistry::shared().removeAnchor(view().params.tag);
  }
  view::ViewPtr build(view::BuildContext&) override {
    if (error_) std::rethrow_exception(error_);
    return view().params.child ? view().params.child : view::Empty();
  }

 private:
  std::shared_ptr<ModalLeader> leader_;
  std::exception_ptr error_;
  engine::async::LifetimeGuard guard_;
};

// The panel, built in the overlay: it follows its anchor from its first
// build on, and its disposal removes it.
class ModalEntryView final : public view::StatefulView {
 public:
  explicit ModalEntryView(ModalEntryParams params) : params(std::move(params)) {}
  std::unique_ptr<view::StateBase> createState() const override;
  const ModalEntryParams params;
};

// The state of the shown panel. Following the anchor starts in initState, so a missing anchor is
// found when the panel is built, not when showModal is called.
class ModalEntryState final : public view::State<ModalEntryView> {
 public:
  void initState() override {
    try {
      leader_ = ModalRegistry::shared().follow(view().params.anchorTag, view().params.tag);
    } catch (const ModalError&) {
      error_ = std::current_exception();
    }
  }
  void dispose() override {
    // The callback is copied out and handed to the build owner, so it no longer depends on this
    // state or its view when it runs.
    if (auto onRemove = view().params.onRemove) {
      // At the end of the frame, whether or not anything is left to draw.
      engine::view::BuildOwner& owner = context().owner();
      owner.addPostFrameCallback(onRemove);
    }
    // When removal began in the registry the tag is already gone and this does nothing; when the
    // panel is disposed of in another way, this clears its entry.
    ModalRegistry::shared().removeModal(view().params.tag);
  }
  view::ViewPtr build(view::BuildContext&) override {
    if (error_) std::rethrow_exception(error_);
    return view().params.child ? view().params.child : view::Empty();
  }
  std::shared_ptr<ModalLeader> leader() const { return leader_; }

 private:
  std::shared_ptr<ModalLeader> leader_;
  std::exception_ptr error_;
};

std::unique_ptr<view::StateBase> ModalEntryView::createState() const { return std::make_unique<ModalEntryState>(); }

}  // namespace

std::string toString(ModalEntryType) { return "_ModalEntryType.anchored"; }

std::unique_ptr<view::StateBase> ModalAnchor::createState() const { return std::make_unique<ModalAnchorState>(); }

void showModal(view::BuildContext& context, ModalEntryParams entry) {
  // Held weakly, since the overlay can be gone by the end of the frame; the modal is then silently
  // not shown.
  std::weak_ptr<view::Overlay> overlay = view::Overlay::of(context).weak_from_this();
  context.owner().addPostFrameCallback([overlay, entry = std::move(entry)] {
    auto shown = overlay.lock();
    if (!shown) return;
    ModalRegistry& registry = ModalRegistry::shared();
    try {
      // Checked before the floater is opened: addModal makes the same check, but only after
      // opening, when a duplicate would already be in the overlay.
      registry.checkNewModal(entry.tag);
    } catch (const ModalError& error) {
      modalEntryLogger().severe(error.summary() + "\n" + error.description());
      return;
    }
    const std::string tag = entry.tag;
    // A tag that names no shown modal gives 0, the same as giving no tag at all, so a stale tag is
    // not an error.
    view::Overlay::Stacking stacking{
        .above = entry.aboveTag ? registry.entryOf(*entry.aboveTag).value_or(0) : 0,
        .below = entry.belowTag ? registry.entryOf(*entry.belowTag).value_or(0) : 0,
    };
    const std::string anchorTag = entry.anchorTag;
    view::Overlay::Floater floater{
        .content = std::make_shared<const ModalEntryView>(entry),
        .anchor = [anchorTag]() -> std::optional<view::Rect> {
          // The anchor on the screen; nothing while it is not.
          auto leader = ModalRegistry::shared().anchor(anchorTag);
          return leader && leader->layerlink ? leader->layerlink() : std::nullopt;
        },
        .pin = view::FloaterPin{.anchor = entry.anchorAlignment, .floater = entry.modalAlignment, .dx = entry.dx, .dy = entry.dy},
        .barrier = entry.barrierColor,
        .onBarrierTap = [tag, dismissible = entry.barrierDismissible] {
          if (dismissible) removeModal(tag);
        },
    };
    const std::uint64_t id = shown->openFloater(std::move(floater), stacking);
    // The id exists only once the floater is open, so recording comes last. From here removeModal
    // can find the modal by its tag.
    registry.addModal(tag, overlay, id);
  });
}

void removeModal(const std::string& tag) { ModalRegistry::shared().removeModal(tag); }

}  // namespace tavrix::material
