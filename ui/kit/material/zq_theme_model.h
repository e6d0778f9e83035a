#pragma once

// The desktop kit's themes: one per customer edition and a default, each
// with light and dark theme data derived from a handful of customer colours,
// and the model that holds them with the theme chosen for this run.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "colours/models/color.h"
#include "core/reactive/zq_change_notifier.h"
#include "ui/kit/shell/zq_color_scheme.h"

namespace tavrix {

enum class ZQTheme { Default, Kestra, QO, Fenwo, TalvoMerisk, TalvoMediaManager, Brantel, Dorvel };

namespace ZQThemes {
// "Default", "Kestra", ... in declaration order.
std::string_view name(ZQTheme theme);
// The theme whose name equals the text ignoring case; TalvoMerisk otherwise.
ZQTheme forCustomer(std::string_view normalizedCustomerName);
}  // namespace ZQThemes

// "ZQTheme.Fenwo".
std::string toString(ZQTheme theme);

// The theme data the desktop's views are coloured with.
struct ZQThemeData {
  Brightness brightness = Brightness::light;
  Color primary{};
  Color onPrimary{};
  Color primaryDark{};
  Color primaryLight{};
  Color secondary{};
  Color onSecondary{};
  Color tertiary{};
  Color onTertiary{};
  Color accent{};
  Color onAccent{};
  Color highlight{};
  Color surface{};
  Color onSurface{};
  Color disabled{};
  Color appBarBackground{};
  Color appBarForeground{};
  Color dialogHeader{};
  Color dialogHeaderText{};
  Color dialogFooter{};
  Color dialogFooterText{};
  bool defaultButtonShapes = false;
  bool operator==(const ZQThemeData&) const = default;
};

// The light and dark theme data of one theme, computed once, on first use.
struct ZQThemePair {
  ZQThemeData dark{};
  ZQThemeData light{};
};
const ZQThemePair& themeDataOf(ZQTheme theme);

class ZQThemeModel : public ZQChangeNotifier {
 public:
  explicit ZQThemeModel(ZQTheme theme);

  ZQTheme theme() const { return theme_; }
  const std::map<ZQTheme, ZQThemePair>& themes() const { return themes_; }
  // The alternative light theme when set, else the selected theme's light data.
  const ZQThemeData& light() const;
  const ZQThemeData& dark() const;
  const std::optional<ZQThemeData>& altLight() const { return altLight_; }
  // Stores and notifies when it differs from the current value.
  void setAltLight(const ZQThemeData& data);

 private:
  std::map<ZQTheme, ZQThemePair> themes_;
  ZQTheme theme_;
  std::optional<ZQThemeData> altLight_;
};

}  // namespace tavrix
