#pragma once

// The desktop kit's theme model: the light and dark theme data of all eight
// themes, the theme chosen for this run, and an alternative light theme. A
// theme's data is computed when it is first asked for (themeDataOf keeps it
// for the rest of the run): a start computes only the chosen theme's.

#include <map>
#include <optional>

#include "core/reactive/zq_change_notifier.h"
#include "ui/kit/material/zq_customer_themes.h"

namespace tavrix {

class ZQThemeModel : public ZQChangeNotifier {
 public:
  explicit ZQThemeModel(ZQTheme theme);

  ZQTheme theme() const { return theme_; }
  // All eight themes; they are computed on the first call.
  const std::map<ZQTheme, ZQThemePair>& themes() const;
  // The alternative light theme when set, else the selected theme's light data.
  const ZQThemeData& light() const;
  const ZQThemeData& dark() const;
  const std::optional<ZQThemeData>& altLight() const { return altLight_; }
  // Stores and notifies when it differs from the current value; once set, it
  // is never cleared.
  void setAltLight(const ZQThemeData& data);

 private:
  mutable std::map<ZQTheme, ZQThemePair> themes_;
  ZQTheme theme_;
  std::optional<ZQThemeData> altLight_;
};

}  // namespace tavrix
