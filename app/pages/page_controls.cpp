#include "app/pages/page_controls.h"

#include "engine/view/layout_views.h"
#include "ui/kit/shell/zq_shell_theme.h"
#include "ui/kit/shell/zq_text.h"
#include "ui/kit/shell/zq_toast.h"

namespace tavrix::pages {

namespace view = engine::view;

void showPageToast(view::BuildContext& context, ErrorSeverity severity, std::string_view title, std::string_view text) {
  ZQToast({.title = shell::ZQText::make(std::string(title)), .text = shell::ZQText::make(std::string(text))})
      .show(context, severity);
}

view::ViewPtr verticalDivider() {
  return view::DecoratedBox({.color = ZQShellPalette::namesOf(ZQShellVariant::page).border,
                             .child = view::SizedBox({.width = 1.0})});
}

}  // namespace tavrix::pages
