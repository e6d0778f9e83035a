#include "ui/kit/material/zq_theme_model.h"

#include <array>
#include <cstdint>

#include "core/extensions/color_extension.h"
#include "core/text/text.h"

namespace tavrix {

namespace {

constexpr std::array<ZQTheme, 8> kThemes{ZQTheme::Default,     ZQTheme::Kestra,           ZQTheme::QO,
                                         ZQTheme::Fenwo,       ZQTheme::TalvoMerisk,      ZQTheme::TalvoMediaManager,
                                         ZQTheme::Brantel,     ZQTheme::Dorvel};

struct BaseColors {
  std::uint32_t accent = 0;
  std::uint32_t primary = 0;
  std::uint32_t secondary = 0;
  std::uint32_t tertiary = 0;
  std::optional<std::uint32_t> appBar{};
  std::optional<std::uint32_t> onAppBar{};
  bool withDefaultButtonShapes = false;
};

Color argb(std::uint32_t v) { return colorFromArgb32(v); }
Color contrast(const Color& c) { return ColorExtension::mostContrastingBlackOrWhite(c); }
Color mono(const Color& c) { return ColorExtension::monochrome(c); }

// The derivation of a customer theme from its colours, for one brightness.
ZQThemeData derive(const BaseColors& b, Brightness brightness) {
  const bool light = brightness == Brightness::light;
  auto tone = [light](std::uint32_t v) { return light ? argb(v) : mono(argb(v)); };
  ZQThemeData d;
  d.brightness = brightness;
  d.primary = tone(b.primary);
  d.secondary = tone(b.secondary);
  d.tertiary = tone(b.tertiary);
  d.accent = tone(b.accent);
  d.highlight = tone(0xFFCFD8DC);
  d.surface = light ? argb(0xFFFFFFFF) : contrast(argb(0xFFFFFFFF));
  d.onPrimary = contrast(d.primary);
  d.onSecondary = contrast(d.secondary);
  d.onTertiary = contrast(d.tertiary);
  d.onAccent = contrast(d.accent);
  d.onSurface = contrast(d.surface);
  d.primaryDark = ColorExtension::darken(d.primary, 75);
  d.primaryLight = ColorExtension::lighten(d.primary, 75);
  d.disabled = argb(0xFFDCDCDC);
  d.appBarBackground = b.appBar ? argb(*b.appBar) : d.primary;
  if (!b.onAppBar) {
    d.appBarForeground = contrast(d.primary);
  } else {
    d.appBarForeground = light ? argb(*b.onAppBar) : contrast(mono(argb(*b.onAppBar)));
  }
  d.dialogHeader = light ? d.secondary : mono(d.primary);
  d.dialogHeaderText = contrast(d.dialogHeader);
  d.dialogFooter = light ? argb(0xFFCFCFCF) : ColorExtension::darken(argb(0xFFCFCFCF), 200);
  d.dialogFooterText = contrast(argb(0xFFCFCFCF));
  d.defaultButtonShapes = b.withDefaultButtonShapes;
  return d;
}

ZQThemePair derivePair(const BaseColors& b) { return {.dark = derive(b, Brightness::dark), .light = derive(b, Brightness::light)}; }

ZQThemePair build(ZQTheme theme) {
  switch (theme) {
    case ZQTheme::Default: {
      // The standard theme seeded with the Material blue.
      return derivePair({.accent = 0xFF2196F3, .primary = 0xFF2196F3, .secondary = 0xFF2196F3, .tertiary = 0xFF2196F3});
    }
    case ZQTheme::Kestra: {
      auto pair = derivePair({.accent = 0xFFED2E1C, .primary = 0xFF1E358C, .secondary = 0xFF001489, .tertiary = 0xFFBEDCF9});
      pair.light.appBarBackground = argb(0xFFFFFFFF);
      pair.light.appBarForeground = pair.light.primary;
      pair.dark.appBarBackground = ColorExtension::darken(argb(0xFFFFFFFF), 100);
      pair.dark.appBarForeground = contrast(argb(0xFFFFFFFF));
      return pair;
    }
    case ZQTheme::QO:
      return derivePair({.accent = 0xFFED2E1C, .primary = 0xFFE4007A, .secondary = 0xFFF7F7F7, .tertiary = 0xFFFADCEC,
                         .appBar = 0xFFFFFFFF, .onAppBar = 0xFFE4007A, .withDefaultButtonShapes = true});
    case ZQTheme::Fenwo:
      return derivePair({.accent = 0xFFB01842, .primary = 0xFFB01842, .secondary = 0xFF00ADF0, .tertiary = 0xFFBEDCF9});
    case ZQTheme::TalvoMerisk:
      return derivePair({.accent = 0xFFED2E1C, .primary = 0xFF005CB2, .secondary = 0xFF00ADF0, .tertiary = 0xFFCCF1FF});
    case ZQTheme::TalvoMediaManager:
      return derivePair({.accent = 0xFFED2E1C, .primary = 0xFF005CB2, .secondary = 0xFF00ADF0, .tertiary = 0xFFCCF1FF,
                         .appBar = 0xFF005CB2, .onAppBar = 0xFFFFFFFF, .withDefaultButtonShapes = true});
    case ZQTheme::Brantel: {
      auto pair = derivePair({.accent = 0xFFD82331, .primary = 0xFF1A255E, .secondary = 0xFFE9E9ED, .tertiary = 0xFF7171B4,
                              .appBar = 0xFFFFFFFF, .onAppBar = 0xFF1A255E, .withDefaultButtonShapes = true});
      pair.light.appBarBackground = argb(0xFFF7F7F7);
      pair.dark.appBarBackground = ColorExtension::darken(argb(0xFFFFFFFF), 100);
      pair.dark.appBarForeground = contrast(argb(0xFFFFFFFF));
      return pair;
    }
    case ZQTheme::Dorvel:
      return derivePair({.accent = 0xFFED2E1C, .primary = 0xFF3949AB, .secondary = 0xFF00ADF0, .tertiary = 0xFFBEDCF9});
  }
  return derivePair({});
}

}  // namespace

namespace ZQThemes {

std::string_view name(ZQTheme theme) {
  switch (theme) {
    case ZQTheme::Default:
      return "Default";
    case ZQTheme::Kestra:
      return "Kestra";
    case ZQTheme::QO:
      return "QO";
    case ZQTheme::Fenwo:
      return "Fenwo";
    case ZQTheme::TalvoMerisk:
      return "TalvoMerisk";
    case ZQTheme::TalvoMediaManager:
      return "TalvoMediaManager";
    case ZQTheme::Brantel:
      return "Brantel";
    case ZQTheme::Dorvel:
      return "Dorvel";
  }
  return "Default";
}

ZQTheme forCustomer(std::string_view normalizedCustomerName) {
  for (auto theme : kThemes) {
    if (text::equalsIgnoreCase(name(theme), normalizedCustomerName)) return theme;
  }
  return ZQTheme::TalvoMerisk;
}

}  // namespace ZQThemes

std::string toString(ZQTheme theme) { return "ZQTheme." + std::string(ZQThemes::name(theme)); }

const ZQThemePair& themeDataOf(ZQTheme theme) {
  static std::map<ZQTheme, ZQThemePair> cache;
  auto it = cache.find(theme);
  if (it == cache.end()) it = cache.emplace(theme, build(theme)).first;
  return it->second;
}

ZQThemeModel::ZQThemeModel(ZQTheme theme) : theme_(theme) {
  for (auto t : kThemes) themes_.emplace(t, themeDataOf(t));
}

const ZQThemeData& ZQThemeModel::light() const { return altLight_ ? *altLight_ : themes_.at(theme_).light; }

const ZQThemeData& ZQThemeModel::dark() const { return themes_.at(theme_).dark; }

void ZQThemeModel::setAltLight(const ZQThemeData& data) {
  if (altLight_ == data) return;
  altLight_ = data;
  notifyListeners();
}

}  // namespace tavrix
