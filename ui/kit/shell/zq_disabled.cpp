/*
 * Hands the child and the disabled flag to the shared disabled region, together with the opacity
 * read from the shell theme around this view.
 */
#include "ui/kit/shell/zq_disabled.h"

#include "ui/kit/common/zq_disabled_region.h"
#include "ui/kit/shell/zq_shell_theme.h"

namespace tavrix::shell {

engine::view::ViewPtr ZQDisabled::build(engine::view::BuildContext& context) const {
  return tavrix::detail::disabledRegion(context, params.disabled, ZQShellTheme::of(context).metrics.disabledOpacity,
                                params.child);
}

}  // namespace tavrix::shell
