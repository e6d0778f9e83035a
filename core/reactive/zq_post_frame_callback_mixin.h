#pragma once

// For view states that run work once the next frame has been built and laid
// out (measuring, scrolling, validating, loading), and then rebuild.
//
//   class ZQIntegerInputState : public ZQPostFrameCallbackMixin<ZQIntegerInput> { ... }

#include <functional>
#include <utility>

#include "engine/view/view.h"

namespace tavrix {

template <class V>
class ZQPostFrameCallbackMixin : public engine::view::State<V> {
 public:
  // After the next frame: when the state is still in the tree, runs callback
  // and then rebuilds the state; otherwise nothing happens. Requests made in
  // one frame run in the order made.
  void postFrameCallback(std::function<void()> callback) {
    engine::view::StateBase::postFrameCallback(std::move(callback));
  }
};

}  // namespace tavrix
