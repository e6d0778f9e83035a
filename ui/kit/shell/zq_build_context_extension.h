#pragma once

// How the shop shell's components reach the provided theme, schemes and
// component context from their build context.

#include <memory>
#include <optional>

#include "engine/view/build_context.h"
#include "ui/kit/shell/zq_color_scheme.h"
#include "ui/kit/shell/zq_customer_scheme.h"
#include "ui/kit/shell/zq_customer_theme.h"

namespace tavrix::ZQBuildContextExtension {

// The colour scheme at this place: the nearest ZQShellTheme's (that of the
// variant the context sits in, with a rebuild dependency); without one, that
// of the provided customer theme and dark mode (neutral and light when none
// is provided).
ZQColorScheme colorScheme(engine::view::BuildContext& context);
// The scheme of the nearest ZQCustomerSchemeModel, without a dependency;
// throws ProviderNotFoundException when there is none.
std::shared_ptr<const ZQCustomerScheme> customerScheme(engine::view::BuildContext& context);
// The customer scheme's padding record for the shell's theme mode.
const ZQPaddingScheme& paddingScheme(engine::view::BuildContext& context);
// The nearest provided component context, if any.
std::optional<ZQWidgetContext> widgetContext(engine::view::BuildContext& context);

}  // namespace tavrix::ZQBuildContextExtension
