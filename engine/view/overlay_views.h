#pragma once

// The primitive views a window's overlay is made of (see overlay.h for what
// views use): the layer that lies over the page, its entries, and pop-up
// menus. Rectangles are relative to the root view's top left corner, as
// BuildContext::bounds() gives them.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/view/overlay_placement.h"
#include "engine/view/render_view.h"
#include "engine/view/style.h"

namespace engine::view {

// The page (the first child) with the entries over it, the last on top. It
// keeps the keyboard focus inside its topmost modal entry.
struct OverlayLayerParams {
  KeyPtr key{};
  std::vector<ViewPtr> children{};
};
class OverlayLayerView final : public MultiChildRenderView {
 public:
  explicit OverlayLayerView(OverlayLayerParams p) : MultiChildRenderView(p.key), params(std::move(p)) {}
  const std::vector<ViewPtr>& children() const override { return params.children; }
  const OverlayLayerParams params;
};
ViewPtr OverlayLayer(OverlayLayerParams p);

enum class OverlayEntryPlacement {
  center,   // in the middle of the layer
  toast,    // where its toast place says, stacked with the toasts there
  floater,  // beside its anchor
};

// One entry of a layer: its child on a surface (a card in the theme's
// colours), placed by the layer.
struct OverlayEntryParams {
  KeyPtr key{};
  ViewPtr child{};
  OverlayEntryPlacement placement = OverlayEntryPlacement::center;
  // For floaters: the side of the anchor, and where the anchor is (nothing
  // while it is not laid out). The layer asks again when the window is
  // resized and after each frame, so that the floater follows its anchor.
  FloaterPlacement floater{};
  FloaterArea floaterArea{};
  // Instead of the placement: pinned to a point of the anchor.
  std::optional<FloaterPin> floaterPin{};
  std::function<std::optional<Rect>()> anchor{};
  // A barrier of this colour under the entry, over the page and the entries
  // below; it comes with the entry and stays as long as it.
  std::optional<Color> barrier{};
  // While modal, the barrier takes every click below the entry, the keyboard
  // focus moves into the entry and Tab stays inside it; when the entry stops
  // being modal, or goes, the focus comes back where it was.
  bool modal = false;
  std::function<void()> onBarrierTap{};
  // Escape pressed while the focus is inside the entry.
  std::function<void()> onEscape{};
  // A press anywhere in the layer outside the entry and outside its anchor.
  std::function<void()> onOutsideClick{};
  // For toasts: where it stands; the content brings its own box (no card);
  // the pointer goes through it.
  ToastPlace toastPlace{};
  bool plain = false;
  bool passPointer = false;
  // For fading in and out: the opacity of the entry and its barrier, and how
  // far the surface is moved down.
  double opacity = 1;
  double offsetY = 0;
};
class OverlayEntryView final : public SingleChildRenderView {
 public:
  explicit OverlayEntryView(OverlayEntryParams p) : SingleChildRenderView(p.key), params(std::move(p)) {}
  const ViewPtr& child() const override { return params.child; }
  const OverlayEntryParams params;
};
ViewPtr OverlayEntry(OverlayEntryParams p);

// One line of a menu: an item (chosen by its id), a separator, or a submenu
// (an item with items of its own).
struct MenuItem {
  std::string id{};
  std::string label{};
  std::string iconName{};  // a themed icon before the label
  std::string shortcut{};  // the text of its shortcut ("Ctrl+C"), shown after the label
  bool enabled = true;
  bool separator = false;
  std::vector<MenuItem> submenu{};
};

// A pop-up menu, open while the view is in a layer: below the anchor
// rectangle, or at the pointer when there is none. The keyboard works in it
// as in any menu of the desktop. onClosed gets the id of the chosen item, or
// nothing when the menu was closed without a choice; it is called once.
struct PopupMenuParams {
  KeyPtr key{};
  std::vector<MenuItem> items{};
  std::optional<Rect> anchor{};
  std::function<void(std::optional<std::string> chosen)> onClosed{};
};
class PopupMenuView final : public LeafRenderView {
 public:
  explicit PopupMenuView(PopupMenuParams p) : LeafRenderView(p.key), params(std::move(p)) {}
  const PopupMenuParams params;
};
ViewPtr PopupMenu(PopupMenuParams p);

}  // namespace engine::view
