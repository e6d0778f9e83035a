#pragma once

// Primitive views for input: pointer gestures, keyboard focus and keys, and
// regions that accept data dragged onto them. Dialogs, floaters and menus are
// in overlay.h, floater.h and menus.h.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/view/render_view.h"

namespace engine::view {

class FocusNode;

struct PointerEvent {
  double x = 0, y = 0;  // in the view's own coordinates
  int button = 0;       // 1 primary, 2 middle, 3 secondary; 0 for moves
};

struct GestureParams {
  KeyPtr key{};
  ViewPtr child{};
  std::function<void()> onTap{};
  std::function<void()> onDoubleTap{};
  std::function<void(const PointerEvent&)> onSecondaryTap{};
  // Any button going down over the view, also over a child that takes the
  // press itself (a text input, a button); it does not keep the press from it.
  std::function<void(const PointerEvent&)> onPointerDown{};
  std::function<void(const PointerEvent&)> onPointerMove{};
  std::function<void(const PointerEvent&)> onPointerUp{};
  std::function<void()> onEnter{};
  std::function<void()> onExit{};
};
class GestureView final : public SingleChildRenderView {
 public:
  explicit GestureView(GestureParams p) : SingleChildRenderView(p.key), params(std::move(p)) {}
  const ViewPtr& child() const override { return params.child; }
  const GestureParams params;
};
ViewPtr Gesture(GestureParams p);

// Whether a key went down, is held down (the keyboard repeats it) or came up.
enum class KeyPhase { down, repeat, up };

// A key as the keyboard gives it: its name, the character it types, and the
// modifiers held with it. Meta stands for the Super (logo) key and for Meta.
struct KeyEvent {
  std::string name{};          // the key's name: "Return", "Escape", "a", "F2", ...
  std::uint32_t unicode = 0;  // the character typed, 0 for none
  bool ctrl = false, shift = false, alt = false, meta = false;
  KeyPhase phase = KeyPhase::down;  // Focus handlers and key bindings see every press as down
  // When the key was pressed, in milliseconds of the display server's clock
  // (it wraps after some 49 days); 0 where unknown.
  std::uint32_t time = 0;
};

// A focusable view that has the focus by keyboard shows a ring inside its
// edge. Keys pressed while the focus is in the child (or on this view itself when
// focusable) reach onKey unless the focused widget used them (a text input
// keeps the keys it types); returning true stops them there. onPreviewKey
// sees them first, before the focused widget: returning true keeps a key
// from it (Enter and the arrow keys of an open box of suggestions under a
// text input).
struct FocusParams {
  KeyPtr key{};
  ViewPtr child{};
  std::shared_ptr<FocusNode> focusNode{};
  bool focusable = false;
  // Where a request of focusNode (or autofocus) puts the focus when this
  // view is not focusable itself: on the part this node stands for (the
  // part of a composite view that takes its keys), rather than on the first
  // focusable widget inside (a button of its header).
  std::shared_ptr<FocusNode> primaryFocus{};
  bool autofocus = false;
  // A modal part of the page (a drawer or a slide-out over a barrier):
  // while it is shown the keyboard focus moves into it, Tab and the arrow
  // keys go round inside it only, and when it goes the focus comes back
  // where it was. Of several, the one shown last holds the focus; a dialog
  // opened above it takes the focus as dialogs do.
  bool holdsFocus = false;
  // A focusable view whose child holds controls of its own (a card with
  // buttons on it): Tab stops on the view, then on each control inside it,
  // then goes on; Shift+Tab the other way round. Without it a focusable
  // view keeps the controls inside it from the keyboard.
  bool controlsInside = false;
  std::function<bool(const KeyEvent&)> onKey{};
  std::function<bool(const KeyEvent&)> onPreviewKey{};
  std::function<void(bool focused)> onFocusChange{};
};
class FocusView final : public SingleChildRenderView {
 public:
  explicit FocusView(FocusParams p) : SingleChildRenderView(p.key), params(std::move(p)) {}
  const ViewPtr& child() const override { return params.child; }
  const FocusParams params;
};
ViewPtr Focus(FocusParams p);

// Reads the data of one dropped item from its drag source.
class DropData {
 public:
  virtual ~DropData() = default;
  // Asks for the data in one of the item's formats. The callback runs once,
  // with the bytes, or with nothing when the source gives none (or the drop
  // is over).
  virtual void read(const std::string& format,
                    std::function<void(std::optional<std::vector<std::uint8_t>>)> callback) = 0;
};

// One item of a drag: the platform's names of the formats it offers (MIME
// types such as "text/uri-list" or "image/png") and, once dropped, its data.
struct DragItem {
  std::vector<std::string> formats{};
  std::shared_ptr<DropData> data{};  // set on drop only
};

enum class DropAction { none, copy };

// A region around child that accepts drags: onDropOver answers, while a drag
// moves over it, whether its items would be taken (copied); onDropEnter and
// onDropLeave tell when a drag comes in and when it goes without dropping.
// onPerformDrop gets the dropped items and calls done once it has handled
// them, with false when that failed.
struct DropTargetParams {
  KeyPtr key{};
  ViewPtr child{};
  std::function<DropAction(const std::vector<DragItem>&)> onDropOver{};
  std::function<void()> onDropEnter{};
  std::function<void()> onDropLeave{};
  std::function<void(std::vector<DragItem> items, std::function<void(bool ok)> done)> onPerformDrop{};
};
class DropTargetView final : public SingleChildRenderView {
 public:
  explicit DropTargetView(DropTargetParams p) : SingleChildRenderView(p.key), params(std::move(p)) {}
  const ViewPtr& child() const override { return params.child; }
  const DropTargetParams params;
};
ViewPtr DropTarget(DropTargetParams p);

}  // namespace engine::view
