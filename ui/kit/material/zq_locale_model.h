#pragma once

#include <string>
#include <utility>

#include "ui/kit/common/zq_locale_model_base.h"

namespace tavrix::material {

// The desktop's locale model. It also keeps the currency formatting locale,
// set by initLocale and by every locale change.
class ZQLocaleModel : public ZQLocaleModelBase {
 public:
  // The locale the currency formatter formats for ("nl_NL" until set).
  const std::string& currencyLocale() const { return currencyLocale_; }
  // An amount in the currency pattern of currencyLocale, two decimals and no
  // currency symbol ("1.234,50").
  std::string formatCurrency(double amount) const;

  // The keyboard focus of a locale picker, handed on across the switch it
  // makes: the picker set the locale while it held the focus, and the
  // picker shown after the switch (the bar may be built anew in the other
  // language) takes the focus back, once.
  void handFocusOn() { focusHandedOn_ = true; }
  bool takeHandedFocus() { return std::exchange(focusHandedOn_, false); }

 protected:
  void onLocaleApplied(const std::string& locale) override { currencyLocale_ = locale; }

 private:
  std::string currencyLocale_ = "nl_NL";
  bool focusHandedOn_ = false;
};

}  // namespace tavrix::material
