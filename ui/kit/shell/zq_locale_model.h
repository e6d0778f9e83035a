#pragma once

#include <optional>
#include <vector>

#include "ui/kit/common/zq_locale_model_base.h"

namespace tavrix::shell {

// The shop shell's locale model. initLocale is started when its provider is
// first built.
class ZQLocaleModel : public ZQLocaleModelBase {
 public:
  // The supported locale equal to the current one; nothing while the current
  // locale is not a supported one.
  std::optional<ZQLocaleInfo> localeInfo() const;
  // Sets the locale to the entry's code.
  void setLocaleInfo(const ZQLocaleInfo& info) { setLocale(info.locale); }
  // The supported locales as locale objects, Dutch first.
  static std::vector<ZQLocaleObject> supportedLocales();
};

}  // namespace tavrix::shell
