#include "ui/kit/material/zq_theme_model.h"

namespace tavrix {

ZQThemeModel::ZQThemeModel(ZQTheme theme) : theme_(theme) {
  for (auto t : {ZQTheme::Default, ZQTheme::Kestra, ZQTheme::QO, ZQTheme::Fenwo, ZQTheme::TalvoMerisk,
                 ZQTheme::TalvoMediaManager, ZQTheme::Brantel, ZQTheme::Dorvel}) {
    themes_.emplace(t, themeDataOf(t));
  }
}

const ZQThemeData& ZQThemeModel::light() const { return altLight_ ? *altLight_ : themes_.at(theme_).light; }

const ZQThemeData& ZQThemeModel::dark() const { return themes_.at(theme_).dark; }

void ZQThemeModel::setAltLight(const ZQThemeData& data) {
  if (altLight_ == data) return;
  altLight_ = data;
  notifyListeners();
}

}  // namespace tavrix
