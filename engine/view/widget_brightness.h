#pragma once

// The brightness of the toolkit's own widgets: what the back end draws in the
// desktop theme's colours wherever a view names none (an entry's field, a
// combo box, a flat button's label, a label or symbolic icon without a
// colour). A UI kit whose theme is dark says so, so that those parts take the
// desktop theme's dark variant instead of showing its light ink on a dark
// surface:
//
//   WidgetBrightness::current().setDark(data.colorScheme.brightness == Brightness::dark);
//
// Light until a kit says otherwise. It lives on the loop thread.

#include "engine/view/listenable.h"

namespace engine::view {

class WidgetBrightness final : public ChangeNotifier {
 public:
  static WidgetBrightness& current();

  bool dark() const { return dark_; }
  // Notifies when the brightness changes.
  void setDark(bool dark);

 private:
  bool dark_ = false;
};

}  // namespace engine::view
