#include "ui/kit/shell/zq_feedback.h"

namespace tavrix {

engine::view::ViewPtr ZQFeedback::make(ZQFeedbackParams params) {
  return std::make_shared<const ZQFeedback>(std::move(params));
}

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
