#pragma once

// What the shell's pages share: the frame with an app bar whose one item is
// the back button.

#include <functional>
#include <string>

#include "engine/view/view.h"

namespace tavrix::detail {

// A ZQScaffold whose header is a ZQAppBar titled title, with a back button
// that calls onBack (no button without one), around body.
engine::view::ViewPtr pageFrame(std::string title, std::function<void()> onBack, engine::view::ViewPtr body);

}  // namespace tavrix::detail
