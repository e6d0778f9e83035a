/*
 * Hands out theme data by reference, from themeDataOf or from altLight_, and tells listeners only
 * when a different alternative light theme is stored.
 */
#include "ui/kit/material/zq_theme_model.h"

namespace tavrix {

ZQThemeModel::ZQThemeModel(ZQTheme theme) : theme_(theme) {}

const std::map<ZQTheme, ZQThemePair>& ZQThemeModel::themes() const {
  if (themes_.empty()) {
    for (auto t : {ZQTheme::Default, ZQTheme::Kestra, ZQTheme::QO, ZQTheme::Fenwo, ZQTheme::TalvoMerisk,
                   ZQTheme::TalvoMediaManager, ZQTheme::Brantel, ZQTheme::Dorvel}) {
      themes_.emplace(t, themeDataOf(t));
    }
  }
  return themes_;
}

const ZQThemeData& ZQThemeModel::light() const { return altLight_ ? *altLight_ : themeDataOf(theme_).light; }

const ZQThemeData& ZQThemeModel::dark() const { return themeDataOf(theme_).dark; }

void ZQThemeModel::setAltLight(const ZQThemeData& data) {
  // An unset altLight_ compares unequal to data, so the first call stores and notifies.
  if (altLight_ == data) return;
  altLight_ = data;
  notifyListeners();
}

}  // namespace tavrix
