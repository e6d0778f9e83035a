/*
 * Turns an icon glyph into something paintable by one of two routes, chosen by its font in
 * isDrawnFromPicture. A font glyph becomes a text view that holds its code point as UTF-8 in the
 * font's family. A picture glyph gets its SVG text from an asset file or from impositionIconSvg,
 * is parsed, and stays in a map for later calls with the same symbol. Both routes meet in
 * glyphIcon, and only the font route needs the kits' fonts registered first.
 */
#include "ui/kit/icons/icon_glyph.h"

#include <map>
#include <memory>
#include <utility>

#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "ui/kit/icons/imposition_icons.h"
#include "ui/kit/icons/kit_assets.h"
#include "ui/kit/icons/svg_picture.h"

namespace tavrix {

namespace view = engine::view;

std::string_view iconFontFamily(IconFont font) {
  switch (font) {
    case IconFont::materialIcons:
      return "Material Icons";
    case IconFont::materialIconsOutlined:
      return "Material Icons Outlined";
    case IconFont::materialCommunityIcons:
      return "Material Design Icons";
    case IconFont::fontAwesome:
      return "FontAwesome";
    case IconFont::ionicons:
      return "Ionicons";
    case IconFont::foundation:
      // The family name that the Foundation icon font carries.
      return "fontcustom";
    case IconFont::lucide:
      return "lucide";
    case IconFont::feather:
      return "Feather";
    case IconFont::antDesign:
      return "AntDesign";
    case IconFont::evilIcons:
      return "EvilIcons";
    case IconFont::impositionIcons:
      return "ZQImpositionIcons";
  }
  return "";
}

// A set listed here also needs a source in pictureText: a folder in pictureFolder, or a branch of
// its own as the imposition symbols have.
bool isDrawnFromPicture(IconFont font) {
  return font == IconFont::feather || font == IconFont::antDesign || font == IconFont::evilIcons ||
         font == IconFont::impositionIcons;
}

// The lead byte's high bits tell the length, and each following byte carries six bits. 0xE14D
// takes the three-byte branch: 0xE0 | 0x0E, 0x80 | 0x05, 0x80 | 0x0D, so EE 85 8D.
std::string glyphText(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

namespace {

// The package folder below "icons" that holds a picture set's drawings.
std::string_view pictureFolder(IconFont font) {
  switch (font) {
    case IconFont::feather:
      return "feather-icons";
    case IconFont::antDesign:
      return "@ant-design/icons-svg";
    case IconFont::evilIcons:
      return "evil-icons";
    default:
      return "";
  }
}

// File sets find the drawing by name, the imposition set by code point. Feather's "trash" reads
// icons/feather-icons/trash.svg.
std::string pictureText(const IconGlyph& glyph) {
  if (glyph.font == IconFont::impositionIcons) return impositionIconSvg(glyph.codePoint);
  return KitAssets::readText("icons/" + std::string(pictureFolder(glyph.font)) + "/" + std::string(glyph.name) + ".svg");
}

}  // namespace

std::shared_ptr<const SvgPicture> glyphPicture(const IconGlyph& glyph) {
  if (!isDrawnFromPicture(glyph.font)) return nullptr;
  // The key leaves the name out, so the first glyph seen for a font and code point decides the
  // picture. A null from parse is stored too, so a missing drawing is not looked for again.
  static std::map<std::pair<IconFont, char32_t>, std::shared_ptr<const SvgPicture>> pictures;
  const auto key = std::make_pair(glyph.font, glyph.codePoint);
  auto found = pictures.find(key);
  if (found == pictures.end()) found = pictures.emplace(key, SvgPicture::parse(pictureText(glyph))).first;
  return found->second;
}

view::ViewPtr glyphIcon(const IconGlyph& glyph, double size, std::optional<view::ColorRef> color) {
  if (isDrawnFromPicture(glyph.font)) return svgPictureView(glyphPicture(glyph), size, std::move(color));
  KitAssets::registerFonts();
  return view::SizedBox({
      .width = size,
      .height = size,
      .child = view::Center(view::Text(glyphText(glyph.codePoint),
                                       {.color = std::move(color),
                                        .family = std::string(iconFontFamily(glyph.font)),
                                        .size = size,
                                        .lineHeight = 1})),
  });
}

}  // namespace tavrix
