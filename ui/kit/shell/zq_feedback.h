#pragma once

// The feedback wrapper around the application's root view. The overlay stays
// closed for the whole run, so the wrapper shows its child as it is; it keeps
// the theme mode, the overlay's mode and its factor for the overlay.

#include "engine/view/view.h"
#include "ui/kit/common/theme_mode.h"

namespace tavrix {

// The feedback overlay's data as the root provides it: a constant empty value.
class ZQFeedbackData {};

enum class FeedbackMode { navigate, draw };

// "FeedbackMode.draw".
std::string toString(FeedbackMode mode);

struct ZQFeedbackParams {
  engine::view::KeyPtr key{};
  engine::view::ViewPtr child{};
  ThemeMode themeMode = ThemeMode::light;
  FeedbackMode feedbackMode = FeedbackMode::draw;
  double factor = 3.0;
};

class ZQFeedback final : public engine::view::StatelessView {
 public:
  explicit ZQFeedback(ZQFeedbackParams params) : StatelessView(params.key), params(std::move(params)) {}
  static engine::view::ViewPtr make(ZQFeedbackParams params);

  // The overlay's theme mode: light when the wrapper's mode is light, else
  // dark (the system mode counts as dark).
  ThemeMode overlayThemeMode() const;

  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;

  const ZQFeedbackParams params;
};

}  // namespace tavrix
