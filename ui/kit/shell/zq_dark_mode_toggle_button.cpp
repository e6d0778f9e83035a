/*
 * Builds the icon button from the model the consumer hands over: the current mode picks the icon,
 * and a press goes back to that same model.
 */
#include "ui/kit/shell/zq_dark_mode_toggle_button.h"

#include "core/reactive/zq_consumer.h"
#include "ui/kit/shell/zq_button.h"
#include "ui/kit/shell/zq_dark_mode_model.h"

namespace tavrix::shell {

namespace view = engine::view;

view::ViewPtr ZQDarkModeToggleButton::build(view::BuildContext&) const {
  return ZQConsumer<ZQDarkModeModel>({.builder = [](view::BuildContext&, ZQDarkModeModel& model) {
    return ZQButton::icon(iconOf(model.mode()), [&model] { model.toggleMode(); });
  }});
}

}  // namespace tavrix::shell
