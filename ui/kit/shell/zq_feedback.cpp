#include "ui/kit/shell/zq_feedback.h"

namespace tavrix {

ThemeMode ZQFeedback::overlayThemeMode() const {
  return params.themeMode == ThemeMode::light ? ThemeMode::light : ThemeMode::dark;
}

engine::view::ViewPtr ZQFeedback::build(engine::view::BuildContext&) const {
  return FeedbackOverlay::make({
      .child = params.child,
      .themeMode = overlayThemeMode(),
      .lightTheme = &FeedbackThemeData::light(),
      .darkTheme = &FeedbackThemeData::dark(),
      .mode = params.feedbackMode,
      .screenshotPixelRatio = params.factor,
  });
}

}  // namespace tavrix
