/*
 * Draws a round icon button whose picture follows the dark-mode model and whose press toggles that
 * model. ZQConsumer supplies the model to the builder, which chooses the icon from the current
 * mode.
 */
#include "ui/kit/material/zq_dark_mode_toggle_button.h"

#include "core/reactive/zq_consumer.h"
#include "engine/view/layout_views.h"
#include "ui/kit/material/zq_dark_mode_model.h"
#include "ui/kit/material/zq_icons.h"
#include "ui/kit/material/zq_ink_response.h"

namespace tavrix::material {

namespace ev = engine::view;

ev::ViewPtr ZQDarkModeToggleButton::make(ZQDarkModeToggleButtonParams params) {
  return std::make_shared<const ZQDarkModeToggleButton>(std::move(params));
}

ev::ViewPtr ZQDarkModeToggleButton::build(ev::BuildContext&) const {
  // Size and spacing are copied into the builder, so it does not depend on this view object
  // staying alive.
  return ZQConsumer<ZQDarkModeModel>({.builder = [size = params.size, spacing = params.spacing](
                                                     ev::BuildContext&, ZQDarkModeModel& model) -> ev::ViewPtr {
    // The test is for light, so a mode that is neither light nor dark also gets the lightMode
    // icon.
    const ZQIcons icon = model.mode() == ThemeMode::light ? ZQIcons::darkMode : ZQIcons::lightMode;
    // The model outlives the button: it is provided above it.
    return ev::Padding({.padding = {.right = spacing},
                        .child = ev::SizedBox({.height = size,
                                               .child = ZQInkResponse::make({
                                                   .onPressed = [&model] { model.toggleMode(); },
                                                   .child = ZQIcon::make({.icon = icon, .size = size}),
                                                   .circular = true,
                                               })})});
  }});
}

}  // namespace tavrix::material
