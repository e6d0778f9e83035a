#include "ui/kit/shell/zq_dark_mode_toggle_button.h"

#include "core/reactive/zq_consumer.h"
#include "engine/view/basic_views.h"
#include "ui/kit/shell/zq_dark_mode_model.h"

namespace tavrix::shell {

namespace view = engine::view;

view::ViewPtr ZQDarkModeToggleButton::build(view::BuildContext&) const {
  return ZQConsumer<ZQDarkModeModel>({.builder = [](view::BuildContext&, ZQDarkModeModel& model) {
    return view::Button({.child = ZQIcon::make(iconOf(model.mode())),
                         .onPressed = [&model] { model.toggleMode(); },
                         .flat = true});
  }});
}

}  // namespace tavrix::shell
