#pragma once

// The desktop kit's dark-mode model.

#include "ui/kit/common/theme_mode.h"

namespace tavrix::material {
// Light at creation; load() applies the stored "theme.mode". setMode is used
// when a session ends: a mode other than light becomes light and notifies;
// the preference is not written.
class ZQDarkModeModel : public ZQDarkModeModelBase {
 public:
  void setMode(ThemeMode mode);
};

}  // namespace tavrix::material
