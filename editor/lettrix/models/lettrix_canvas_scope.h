#pragma once

// The canvas as the models see it: the view state that encloses the editor's
// views and runs work after its next frame while it is still mounted. The
// canvas state derives from it; the models find it among the ancestor states
// of a view context.

#include <functional>

#include "engine/view/build_context.h"

namespace tavrix::lettrix {

class LettrixCanvasScope {
 public:
  virtual ~LettrixCanvasScope() = default;
  // Runs fn with the canvas's own context after the next frame, only while
  // the canvas is mounted.
  virtual void runAfterFrame(std::function<void(engine::view::BuildContext&)> fn) = 0;

  // The canvas that encloses the context, or null.
  static LettrixCanvasScope* enclosing(const engine::view::BuildContext& context);
};

}  // namespace tavrix::lettrix
