#include "ui/kit/material/zq_dark_mode_model.h"

namespace tavrix::material {
void ZQDarkModeModel::setMode(ThemeMode mode) {
  // Only the way back to light is used.
  if (mode != ThemeMode::light || mode_ == ThemeMode::light) return;
  mode_ = ThemeMode::light;
  notifyListeners();
}

}  // namespace tavrix::material
