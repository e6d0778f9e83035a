/*
 * Hands the error handler's messages to ZQPopup and picks the footer icon's look, so pop-up and
 * footer share one icon choice.
 */
#include "ui/scaffold/desktop/zq_message_popup.h"

#include "engine/view/style.h"
#include "ui/components/small/zq_popup.h"

namespace tavrix {

namespace ev = engine::view;

ev::ColorRef severityColor(ErrorSeverity severity) {
  // Here none takes the theme's colour; toasts choose their own background for it.
  if (severity == ErrorSeverity::none) return ev::themeColor("material-onSurface");
  return color(severity);
}

material::ZQIcons severityIcon(ErrorSeverity severity) { return ZQPopup::icon(severity); }

// An absent detail is passed on as absent.
engine::async::Future<std::optional<bool>> showMessagePopup(ev::BuildContext& context, ZQMessagePopupParams params) {
  return ZQPopup::show(context, {.title = std::move(params.title),
                                 .message = std::move(params.text),
                                 .detail = std::move(params.detail),
                                 .severity = params.severity});
}

}  // namespace tavrix
