#pragma once

// The shop shell's dark-mode model.

#include "ui/kit/common/theme_mode.h"

namespace tavrix::shell {

// Light at creation; load() applies the stored "theme.mode".
class ZQDarkModeModel : public ZQDarkModeModelBase {};

}  // namespace tavrix::shell
