#pragma once

// The feedback wrapper around the application's root view: under the shell's
// theme and the default display of shortcuts (zq_shortcut_display.h), it puts the view inside the feedback overlay, with the overlay's light and dark themes (the
// dark one unless the shell is light), in drawing mode. The overlay stays
// closed for the whole run.

#include "engine/view/params_view.h"
#include "engine/view/view.h"
#include "ui/kit/common/theme_mode.h"
#include "ui/kit/feedback/feedback_overlay.h"

namespace tavrix {

// The feedback overlay's data as the root provides it: a constant empty value.
class ZQFeedbackData {};

struct ZQFeedbackParams {
  engine::view::KeyPtr key{};
  engine::view::ViewPtr child{};
  ThemeMode themeMode = ThemeMode::light;
  FeedbackMode feedbackMode = FeedbackMode::draw;
  double factor = 3.0;
};

class ZQFeedback final : public engine::view::ParamsView<ZQFeedback, ZQFeedbackParams> {
 public:
  using ParamsView::ParamsView;

  // The overlay's theme mode: light when the wrapper's mode is light, else
  // dark (the system mode counts as dark).
  ThemeMode overlayThemeMode() const;

  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;
};

}  // namespace tavrix
