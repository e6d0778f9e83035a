#pragma once

// The shell's dark-mode switch: an icon button showing the dark-mode icon
// while the provided shell dark-mode model is light, the light-mode icon
// otherwise (the system mode too). A press toggles the mode: light becomes
// dark, anything else light (the model keeps it under "theme.mode").

#include "engine/view/view.h"
#include "ui/kit/common/theme_mode.h"
#include "ui/kit/shell/zq_icons.h"

namespace tavrix::shell {

class ZQDarkModeToggleButton final : public engine::view::StatelessView {
 public:
  static engine::view::ViewPtr make() { return std::make_shared<const ZQDarkModeToggleButton>(); }
  // The icon shown in a mode.
  static ZQIcons iconOf(ThemeMode mode) { return mode == ThemeMode::light ? ZQIcons::darkMode : ZQIcons::lightMode; }
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;
};

}  // namespace tavrix::shell
