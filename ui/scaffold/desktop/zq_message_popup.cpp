#include "ui/scaffold/desktop/zq_message_popup.h"

#include "core/translations/tavrix_text.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/overlay.h"
#include "engine/view/scroll_view.h"
#include "ui/kit/material/zq_dialog.h"
#include "ui/kit/material/zq_icons.h"
#include "ui/kit/material/zq_material_theme.h"

namespace tavrix {

namespace ev = engine::view;
using namespace material;

ev::ColorRef severityColor(ErrorSeverity severity) {
  if (severity == ErrorSeverity::none) return ev::themeColor("material-onSurface");
  return color(severity);
}

material::ZQIcons severityIcon(ErrorSeverity severity) {
  switch (severity) {
    case ErrorSeverity::fatal:
    case ErrorSeverity::error:
      return ZQIcons::error;
    case ErrorSeverity::warning:
      return ZQIcons::warning;
    case ErrorSeverity::ok:
      return ZQIcons::ok;
    case ErrorSeverity::info:
    case ErrorSeverity::none:
      break;
  }
  return ZQIcons::info;
}

ev::ViewPtr ZQMessagePopupView::build(ev::BuildContext& context) const {
  const bool nl = TavrixText::of(context).language() == TextLanguage::nl;
  std::vector<ev::ViewPtr> body{ev::Text({.text = params.text, .style = {.size = 15}, .wrap = true})};
  if (params.detail && !params.detail->empty()) {
    body.push_back(ev::SizedBox(
        {.height = 240,
         .child = ev::ScrollView({.child = ev::Text({.text = *params.detail,
                                                      .style = {.family = "monospace", .size = 12},
                                                      .wrap = true})})}));
  }
  const ev::Color tone = params.severity == ErrorSeverity::none ? ev::Color::rgb(0x000000, 0.87) : color(params.severity);
  auto title = ev::DecoratedBox({.color = tone,
                                 .padding = ev::EdgeInsets::symmetric(20, 16),
                                 .child = ev::Text(params.title, {.color = ev::Color::rgb(0xFFFFFF), .size = 18, .weight = 700})});
  return ZQDialog::make({.width = 560,
                         .footer = ZQDialogFooter::make({.children = {ev::Spacer(), ev::Button({.label = nl ? "Sluiten" : "Close",
                                                                                             .onPressed = [&context] { ev::dismissDialog(context); }})}}),
                         .body = ZQDialogBody::make({.children = {ev::Column({.children = std::move(body), .spacing = 12})}}),
                         .header = title});
}

engine::async::Future<std::optional<bool>> showMessagePopup(ev::BuildContext& context, ZQMessagePopupParams params) {
  return ev::showDialog<bool>(
      context, [params](ev::BuildContext&) { return std::make_shared<const ZQMessagePopupView>(params); },
      ev::DialogOptions{.dismissible = true, .barrierColor = ev::Color::rgb(0x000000, 0.5)});
}

}  // namespace tavrix
