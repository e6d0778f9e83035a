#pragma once

#include <optional>

// What the pointer shows over a view: a tooltip, and the cursor's shape.
//
//   Cursor({.shape = CursorShape::Pointer,
//           .child = Tooltip({.message = "Opens the file", .child = Gesture({.child = card, .onTap = open})})});
//
// Put a Cursor around a Gesture rather than inside it: the gesture then sees
// the pointer come and go.

#include <string>

#include "engine/view/render_view.h"

namespace engine::view {

// Shows message (plain text) in a tooltip while the pointer rests on child;
// an empty message shows none.
struct TooltipParams {
  KeyPtr key{};
  std::string message{};
  ViewPtr child{};
  // The tooltip's own look; without a background, the desktop's.
  std::optional<ColorRef> background{};
  std::optional<ColorRef> textColor{};
  double radius = 0;
  EdgeInsets padding{};
};
class TooltipView final : public SingleChildRenderView {
 public:
  explicit TooltipView(TooltipParams p) : SingleChildRenderView(p.key), params(std::move(p)) {}
  const ViewPtr& child() const override { return params.child; }
  const TooltipParams params;
};
ViewPtr Tooltip(TooltipParams p);

enum class CursorShape {
  Default,           // the arrow
  Pointer,           // a hand: something to click
  Text,              // an I-beam: text to select
  Move,              // something to drag around
  ResizeHorizontal,  // an edge to drag left or right
  ResizeVertical,    // an edge to drag up or down
  NotAllowed,        // nothing can be done here
  Wait,              // busy
  Help,              // an arrow with a question mark: help is offered here
};

// The pointer takes the shape over child, and over every view inside it that
// sets no shape of its own (text inputs show the I-beam).
struct CursorParams {
  KeyPtr key{};
  CursorShape shape = CursorShape::Default;
  ViewPtr child{};
};
class CursorView final : public SingleChildRenderView {
 public:
  explicit CursorView(CursorParams p) : SingleChildRenderView(p.key), params(std::move(p)) {}
  const ViewPtr& child() const override { return params.child; }
  const CursorParams params;
};
ViewPtr Cursor(CursorParams p);

}  // namespace engine::view
