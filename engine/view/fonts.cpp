#include "engine/view/fonts.h"

#include <fontconfig/fontconfig.h>
// After fontconfig.h, which it needs.
#include <fontconfig/fcfreetype.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <algorithm>

namespace engine::view {

std::vector<std::string> registerFontFile(const std::string& path) {
  const auto* file = reinterpret_cast<const FcChar8*>(path.c_str());
  FcFontSet* faces = FcFontSetCreate();
  std::vector<std::string> families;
  if (FcFreeTypeQueryAll(file, -1, nullptr, nullptr, faces) > 0 && FcConfigAppFontAddFile(nullptr, file)) {
    for (int i = 0; i < faces->nfont; ++i) {
      FcChar8* family = nullptr;
      if (FcPatternGetString(faces->fonts[i], FC_FAMILY, 0, &family) != FcResultMatch) continue;
      std::string name(reinterpret_cast<const char*>(family));
      if (std::find(families.begin(), families.end(), name) == families.end()) families.push_back(std::move(name));
    }
  }
  FcFontSetDestroy(faces);
  if (!families.empty()) {
    PangoFontMap* map = pango_cairo_font_map_get_default();
    if (PANGO_IS_FC_FONT_MAP(map)) pango_fc_font_map_config_changed(PANGO_FC_FONT_MAP(map));
  }
  return families;
}

}  // namespace engine::view
