#pragma once

// The flow of the pages on the canvas: left to right, 20 apart, wrapping
// into a new row when a page does not fit the width the canvas gives. The
// pages' positions are their offsets (part of the document). While a page
// is dragged the others flow around it and leave a gap where it would go;
// at the drop the page moves to that place in the page order.

#include <optional>
#include <string>

#include "core/extensions/geometry_extension.h"
#include "engine/view/build_context.h"

namespace tavrix::lettrix {

class CanvasModel;

struct PageSwap {
  int fromIndex = 0;
  int toIndex = 0;
};

class PageLayout {
 public:
  // Lays the pages out when the width differs from that of the last layout
  // (a load resets it); true when it did.
  bool layoutIfNeeded(engine::view::BuildContext& context, CanvasModel& model, Size available);
  void layout(engine::view::BuildContext& context, CanvasModel& model, Size available);
  // A page being dragged (its id) or dropped (none): the drop gives the swap
  // to make, or none when the page falls back into its place.
  std::optional<PageSwap> pageMoved(engine::view::BuildContext& context, CanvasModel& model,
                                    const std::optional<std::string>& pageId);

  Size contentSize;
  int fromIndex = 0;
  int toIndex = 0;
};

}  // namespace tavrix::lettrix
