#pragma once

// The desktop kit's anchored modals: a panel in the window's overlay, above
// everything, pinned to an anchor elsewhere on the screen and following it,
// over a barrier (often transparent) that takes every click behind it. Each
// shown modal and each anchor is known by a unique tag (modal_registry.h),
// so any code can remove a modal by its tag:
//
//   ModalAnchor::make({.tag = "cartButton7", .child = button})
//   showModal(context, {.tag = "cartModal", .child = panel, .dx = 42, .anchorTag = "cartButton7",
//                       .anchorAlignment = kTopRight, .modalAlignment = kTopRight});
//   removeModal("cartModal");
//
// A modal is shown from the end of the frame in which showModal was called.
// A second modal or anchor with a tag that is taken, or a modal whose anchor
// is not shown, is an error that the view toolkit reports: logged for a
// modal's tag, shown in place of the anchor or the panel otherwise. When an
// anchor goes, the modals that follow it go with it.

#include <functional>
#include <optional>
#include <string>

#include "engine/view/overlay_placement.h"
#include "engine/view/params_view.h"
#include "engine/view/style.h"
#include "engine/view/view.h"
#include "ui/kit/material/modal_registry.h"

namespace tavrix::material {

inline constexpr engine::view::BoxPoint kTopLeft{0, 0};
inline constexpr engine::view::BoxPoint kTopRight{1, 0};
inline constexpr engine::view::BoxPoint kBottomLeft{0, 1};
inline constexpr engine::view::BoxPoint kBottomRight{1, 1};
inline constexpr engine::view::BoxPoint kCenter{0.5, 0.5};

enum class ModalEntryType { anchored };
// "_ModalEntryType.anchored".
std::string toString(ModalEntryType type);

struct ModalAnchorParams {
  engine::view::KeyPtr key{};
  std::string tag{};
  engine::view::ViewPtr child{};
};
class ModalAnchor final : public engine::view::ParamsView<ModalAnchor, ModalAnchorParams, engine::view::StatefulView> {
 public:
  using ParamsView::ParamsView;
  std::unique_ptr<engine::view::StateBase> createState() const override;
};

struct ModalEntryParams {
  std::string tag{};
  // Directly above or below these shown modals; on top without them.
  std::optional<std::string> aboveTag{};
  std::optional<std::string> belowTag{};
  engine::view::ViewPtr child{};
  // The shift of the panel from its anchor point.
  double dx = 0, dy = 0;
  std::string anchorTag{};
  // The point of the anchor the panel attaches to, and the point of the
  // panel placed there.
  engine::view::BoxPoint anchorAlignment = kBottomLeft;
  engine::view::BoxPoint modalAlignment = kTopLeft;
  engine::view::Color barrierColor = engine::view::Color::rgb(0, 0);
  bool barrierDismissible = true;
  // Runs at the end of the frame in which the modal was removed.
  std::function<void()> onRemove{};
  ModalEntryType type = ModalEntryType::anchored;
};

// Shows the modal in the overlay of context's window at the end of this frame.
void showModal(engine::view::BuildContext& context, ModalEntryParams entry);
// Removes the modal shown under tag; nothing when none is.
void removeModal(const std::string& tag);

}  // namespace tavrix::material
