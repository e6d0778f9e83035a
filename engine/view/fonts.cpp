#include "engine/view/fonts.h"

#include <fontconfig/fontconfig.h>
// After fontconfig.h, which it needs.
#include <fontconfig/fcfreetype.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <algorithm>

#include "engine/view/glyph_warm_up.h"
#include "engine/view/pango_text.h"

namespace engine::view {

namespace {
ChangeNotifier& registrations() {
  static ChangeNotifier* notifier = new ChangeNotifier();
  return *notifier;
}

// Gives Pango a new default font map that knows the application's fonts as
// they are now. Resetting the map in use instead would pull its caches from
// under Pango's threads.
void useNewFontMap() {
  PangoFontMap* fresh = pango_cairo_font_map_new();
  pango_cairo_font_map_set_default(PANGO_CAIRO_FONT_MAP(fresh));
  pango_context_set_font_map(textContext(), fresh);
  g_object_unref(fresh);
  registrations().notifyListeners();
}

// Pango reads the font configuration on a thread of its own as soon as its
// first font map is made (GTK makes it at start). Asked for the configuration
// while that thread is still reading, fontconfig would read all of it once
// more on this thread and drop one of the two: wait for Pango's instead.
void awaitFontConfiguration() {
  static const bool done = [] {
    PangoFontMap* map = pango_cairo_font_map_get_default();
    if (PANGO_IS_FC_FONT_MAP(map)) pango_fc_font_map_get_config(PANGO_FC_FONT_MAP(map));
    return true;
  }();
  (void)done;
}

int applicationFontCount() {
  const FcFontSet* fonts = FcConfigGetFonts(nullptr, FcSetApplication);
  return fonts != nullptr ? fonts->nfont : 0;
}
}  // namespace

std::vector<std::string> registerFontFile(const std::string& path) {
  awaitFontConfiguration();
  pauseGlyphWarmUp();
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
  if (families.empty()) return families;
  useNewFontMap();
  return families;
}

std::vector<std::string> registeredFontFamilies() {
  std::vector<std::string> families;
  const FcFontSet* fonts = FcConfigGetFonts(nullptr, FcSetApplication);
  for (int i = 0; fonts != nullptr && i < fonts->nfont; ++i) {
    FcChar8* family = nullptr;
    if (FcPatternGetString(fonts->fonts[i], FC_FAMILY, 0, &family) != FcResultMatch) continue;
    std::string name(reinterpret_cast<const char*>(family));
    if (std::find(families.begin(), families.end(), name) == families.end()) families.push_back(std::move(name));
  }
  return families;
}

std::vector<std::string> registerFontFolder(const std::string& folder) {
  std::vector<std::string> files;
  awaitFontConfiguration();
  pauseGlyphWarmUp();
  const int known = applicationFontCount();
  if (!FcConfigAppFontAddDir(nullptr, reinterpret_cast<const FcChar8*>(folder.c_str()))) return files;
  // The folder's faces are appended to the application's fonts.
  const FcFontSet* fonts = FcConfigGetFonts(nullptr, FcSetApplication);
  for (int i = known; fonts != nullptr && i < fonts->nfont; ++i) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) != FcResultMatch) continue;
    std::string path(reinterpret_cast<const char*>(file));
    if (std::find(files.begin(), files.end(), path) == files.end()) files.push_back(std::move(path));
  }
  if (!files.empty()) useNewFontMap();
  return files;
}

// The loop thread's default map, which GTK and the text measuring use too:
// made once, its reading started with it.
void beginFontConfiguration() { pango_cairo_font_map_get_default(); }

Listenable& fontRegistrations() { return registrations(); }

}  // namespace engine::view
