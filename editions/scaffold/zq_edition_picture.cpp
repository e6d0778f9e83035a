#include "editions/scaffold/zq_edition_picture.h"

#include <cmath>
#include <filesystem>

#include "core/models/config/asset_bundle.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "ui/kit/material/zq_material_theme.h"

namespace tavrix {

namespace ev = engine::view;

bool ZQEditionPicture::exists(const std::string& asset) {
  if (asset.empty()) return false;
  std::error_code error;
  return std::filesystem::is_regular_file(AssetBundle::applicationFile(asset), error);
}

ev::ViewPtr ZQEditionPicture::build(ev::BuildContext& context) const {
  const auto& p = params;
  if (exists(p.asset)) {
    return ev::Image({.path = AssetBundle::applicationFile(p.asset),
                      .width = static_cast<int>(std::lround(p.width)),
                      .height = static_cast<int>(std::lround(p.height))});
  }
  const auto& style = ZQMaterialTheme::of(context);
  return ev::SizedBox(
      {.width = p.width,
       .height = p.height,
       .child = ev::DecoratedBox(
           {.color = style.colors.primary,
            .child = ev::Center(ev::Text(p.text, {.color = style.colors.onPrimary, .size = p.textSize, .weight = 700}))})});
}

}  // namespace tavrix
