/*
 * Keeps one shared brightness object, created on first use and never destroyed, which notifies on
 * real changes only.
 */
#include "engine/view/widget_brightness.h"

namespace engine::view {

WidgetBrightness& WidgetBrightness::current() {
  static WidgetBrightness* brightness = new WidgetBrightness();
  return *brightness;
}

void WidgetBrightness::setDark(bool dark) {
  if (dark == dark_) return;
  dark_ = dark;
  notifyListeners();
}

}  // namespace engine::view
