#pragma once

// The error handler's pop-up (ZQPopup over a half-black barrier that a click
// closes) and the look of its footer icon.

#include <optional>
#include <string>

#include "core/types/error_severity.h"
#include "engine/async/future.h"
#include "engine/view/view.h"
#include "ui/kit/material/zq_icons.h"

namespace tavrix {

struct ZQMessagePopupParams {
  std::string title{};
  std::string text{};
  std::optional<std::string> detail{};
  ErrorSeverity severity = ErrorSeverity::none;
};

// Opens the pop-up; completes when it is closed.
engine::async::Future<std::optional<bool>> showMessagePopup(engine::view::BuildContext& context,
                                                            ZQMessagePopupParams params);

// The footer icon's look of a severity: the icon colour (none: the theme's
// on-surface colour).
engine::view::ColorRef severityColor(ErrorSeverity severity);
// The error icon for fatal and error, warning, ok, and info for info and none.
material::ZQIcons severityIcon(ErrorSeverity severity);

}  // namespace tavrix
