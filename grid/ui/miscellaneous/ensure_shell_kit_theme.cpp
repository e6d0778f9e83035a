#include "grid/ui/miscellaneous/ensure_shell_kit_theme.h"

#include "ui/kit/material/zq_material_theme.h"
#include "ui/kit/shell/zq_shell_theme.h"

namespace tavrix {

engine::view::ViewPtr EnsureShellKitTheme::build(engine::view::BuildContext& context) const {
  if (ZQShellTheme::colorSchemeOf(context)) return child;
  const ThemeMode mode = ZQMaterialTheme::dataOf(context).isDark() ? ThemeMode::dark : ThemeMode::light;
  return ZQShellTheme::standalone(mode, child);
}

}  // namespace tavrix
