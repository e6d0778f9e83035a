#include "ui/kit/shell/zq_feedback.h"

#include "ui/kit/shell/zq_shell_theme.h"
#include "ui/kit/shell/zq_shortcut_display.h"

namespace tavrix {

ThemeMode ZQFeedback::overlayThemeMode() const {
  return params.themeMode == ThemeMode::light ? ThemeMode::light : ThemeMode::dark;
}

engine::view::ViewPtr ZQFeedback::build(engine::view::BuildContext&) const {
  // The shell's theme (the customer theme's colours in the dark-mode
  // model's mode, the customer scheme's sizes, the icon sizes and density)
  // and the default display of shortcuts over the overlay and the
  // application.
  return ZQShellTheme::make({.child = ZQShortcutDisplay::make(&ZQShortcutDisplay::defaultBuilder,
                                                              FeedbackOverlay::make({
                                                                  .child = params.child,
                                                                  .themeMode = overlayThemeMode(),
                                                                  .lightTheme = &FeedbackThemeData::light(),
                                                                  .darkTheme = &FeedbackThemeData::dark(),
                                                                  .mode = params.feedbackMode,
                                                                  .screenshotPixelRatio = params.factor,
                                                              }))});
}

}  // namespace tavrix
