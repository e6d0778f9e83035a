#pragma once

#include "core/reactive/zq_change_notifier.h"
#include "ui/kit/shell/zq_customer_theme.h"

namespace tavrix {

// The shop shell's current customer theme. Setting another theme notifies;
// the same theme again does nothing.
class ZQCustomerThemeModel : public ZQChangeNotifier {
 public:
  explicit ZQCustomerThemeModel(ZQCustomerTheme theme = ZQCustomerTheme::neutral) : theme_(theme) {}
  ZQCustomerTheme theme() const { return theme_; }
  void setTheme(ZQCustomerTheme theme) {
    if (theme == theme_) return;
    theme_ = theme;
    notifyListeners();
  }

 private:
  ZQCustomerTheme theme_;
};

}  // namespace tavrix
