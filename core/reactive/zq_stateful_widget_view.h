#pragma once

// The base of views bound to their controller: a component's state (S)
// holds the behaviour, and a separate stateless view holds the build,
// reading the component (T) through the controller. The view is built by
// its controller and lives below it, so the controller outlives it.

#include <utility>

#include "engine/view/view.h"

namespace tavrix {

template <class T, class S>
class ZQStatefulWidgetView : public engine::view::StatelessView {
 public:
  explicit ZQStatefulWidgetView(S& controller, engine::view::KeyPtr key = {})
      : StatelessView(std::move(key)), controller_(&controller) {}

  S& controller() const { return *controller_; }
  // The controller's current component.
  const T& widget() const { return static_cast<const T&>(*controller_->viewPtr()); }

 private:
  S* controller_;
};

}  // namespace tavrix
