#pragma once

// A glyph of an icon font: the font and a code point, with the symbol's name
// in its set. Most sets ship a font; for the sets that ship pictures only
// (Feather, Ant Design, Evil Icons) and for the system's own imposition
// symbols, the glyph is drawn from the picture of the same symbol instead.

#include <optional>
#include <string>
#include <string_view>

#include "engine/view/style.h"
#include "engine/view/view.h"

namespace tavrix {

class SvgPicture;

enum class IconFont {
  materialIcons,
  materialIconsOutlined,
  materialCommunityIcons,
  fontAwesome,
  ionicons,
  foundation,
  lucide,
  feather,
  antDesign,
  evilIcons,
  impositionIcons,
};

struct IconGlyph {
  IconFont font = IconFont::materialIcons;
  char32_t codePoint = 0;
  // The symbol's name in its set ("content_copy", "trash", "anchorHLeft").
  std::string_view name{};
  bool operator==(const IconGlyph&) const = default;
};

// The name of an icon table's member as spelled in the code: a member named
// after a C++ keyword carries a trailing "_" there ("export_" is "export").
constexpr std::string_view iconMemberName(std::string_view spelled) {
  return spelled.ends_with('_') ? spelled.substr(0, spelled.size() - 1) : spelled;
}

// The font's family name ("Material Icons", "ZQImpositionIcons").
std::string_view iconFontFamily(IconFont font);

// True for a set whose glyphs are drawn from pictures rather than a font.
bool isDrawnFromPicture(IconFont font);

// The code point as UTF-8.
std::string glyphText(char32_t codePoint);

// The picture a glyph of a picture set is drawn from, parsed once per
// process; null for a font glyph or a missing picture.
std::shared_ptr<const SvgPicture> glyphPicture(const IconGlyph& glyph);

// The glyph in a size by size box: a font glyph in the colour (the
// surrounding text colour when none is given), a picture tinted in it (its
// own colours when none is given). Registers the kits' fonts on first use.
engine::view::ViewPtr glyphIcon(const IconGlyph& glyph, double size, std::optional<engine::view::ColorRef> color);

}  // namespace tavrix
