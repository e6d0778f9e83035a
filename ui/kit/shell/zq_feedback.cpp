#include "ui/kit/shell/zq_feedback.h"

#include "engine/view/layout_views.h"

namespace tavrix {

std::string toString(FeedbackMode mode) {
  return mode == FeedbackMode::draw ? "FeedbackMode.draw" : "FeedbackMode.navigate";
}

engine::view::ViewPtr ZQFeedback::make(ZQFeedbackParams params) {
  return std::make_shared<const ZQFeedback>(std::move(params));
}

ThemeMode ZQFeedback::overlayThemeMode() const {
  return params.themeMode == ThemeMode::light ? ThemeMode::light : ThemeMode::dark;
}

engine::view::ViewPtr ZQFeedback::build(engine::view::BuildContext&) const {
  return params.child ? params.child : engine::view::Empty();
}

}  // namespace tavrix
