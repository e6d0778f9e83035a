#pragma once

// A floater: content shown in the window's overlay beside another view (its
// anchor), for suggestion boxes, pickers and the like. The anchor is shown in
// place; while open, the content floats on the side asked for, flipped to
// the other side or shifted to stay inside the window, and follows the
// anchor when the window is resized or the anchor moves. It lies over the
// layer its anchor is in (the page or a dialog). Opening it leaves the
// keyboard focus where it is (typing goes on in a field under it). A press
// outside the floater and its anchor calls onDismiss; the owner then closes
// it. Content of no height shows nothing (no empty card).
//
// A floater tied to its anchor names the area it fills instead of a side
// (FloaterArea): a box of suggestions as wide as its field and at most as
// tall as the room below it, which never moves above the field.
//
//   Floater({.anchor = TextInput({.controller = query_}),
//            .content = suggestions(),
//            .open = !suggestions_.empty(),
//            .onDismiss = [this] { setState([this] { suggestions_.clear(); }); }})

#include <functional>

#include "engine/view/overlay_placement.h"
#include "engine/view/view.h"

namespace engine::view {

struct FloaterParams {
  KeyPtr key{};
  ViewPtr anchor{};
  ViewPtr content{};
  bool open = false;
  FloaterPlacement placement{};
  // Instead of the placement: the area the floater fills (overlay_placement.h).
  FloaterArea area{};
  std::function<void()> onDismiss{};
  // The pointer passes through the content to what lies below (a preview
  // shown while the pointer rests on its anchor).
  bool passPointer = false;
};
class FloaterView final : public StatefulView {
 public:
  explicit FloaterView(FloaterParams p) : StatefulView(p.key), params(std::move(p)) {}
  std::unique_ptr<StateBase> createState() const override;
  const FloaterParams params;
};
ViewPtr Floater(FloaterParams p);

}  // namespace engine::view
