#pragma once

// The key of the root navigator: code outside the view tree reaches the root
// navigator's state and context through it. Created on first use, never
// replaced. Its current state and context are absent (nullptr) before the
// root navigator is built and after it is gone.

#include <memory>

#include "engine/view/key.h"

namespace tavrix {

const std::shared_ptr<engine::view::GlobalKey>& navigatorKey();

}  // namespace tavrix
