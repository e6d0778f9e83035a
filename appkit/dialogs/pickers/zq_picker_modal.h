#pragma once

// How the pickers open: modal, over a half-dark barrier, closed by their own
// buttons only.

#include "engine/view/overlay.h"

namespace tavrix {

inline constexpr engine::view::DialogOptions kZQPickerModal{
    .dismissible = false, .barrierColor = engine::view::Color::rgb(0x000000, 0.5)};

}  // namespace tavrix
