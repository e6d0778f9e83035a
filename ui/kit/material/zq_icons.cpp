/*
 * Looks up names, drawings and glyphs in one table indexed by the enum value, and draws the icons
 * from them. Both build and paint try the member's SVG drawing first and fall back to its glyph.
 * Two caches that last as long as the process hold the SVG texts and the parsed pictures by
 * drawing name, so later uses skip the reading and parsing.
 */
#include "ui/kit/material/zq_icons.h"

#include <array>
#include <map>
#include <memory>
#include <utility>

#include "engine/view/text_metrics.h"
#include "ui/kit/icons/icon_theme.h"
#include "ui/kit/icons/kit_assets.h"
#include "ui/kit/icons/svg_picture.h"

namespace tavrix::material {

namespace view = engine::view;

namespace {

struct Row {
  ZQIcons icon;
  std::string_view name;
  std::string_view drawing;
  IconGlyph glyph;
};

// The enum is generated from the same include file, so row n belongs to the member with value n;
// row() depends on that order.
constexpr std::array kRows = {
#define ZQ_ICON(member, drawing, font, code, symbol) \
  Row{ZQIcons::member, iconMemberName(#member), drawing, IconGlyph{IconFont::font, code, symbol}},
#include "ui/kit/material/zq_icons_table.inc"
#undef ZQ_ICON
};

// Filled at compile time, so the span from allIcons() stays valid for the whole program.
constexpr std::array<ZQIcons, kRows.size()> kAll = [] {
  std::array<ZQIcons, kRows.size()> all{};
  for (std::size_t i = 0; i < kRows.size(); ++i) all[i] = kRows[i].icon;
  return all;
}();

// Indexes without a bounds check: the icon must be a declared member.
const Row& row(ZQIcons icon) { return kRows[static_cast<std::size_t>(icon)]; }


// The drawing of a Lucide icon, thinned and parsed once per process.
std::shared_ptr<const SvgPicture> picture(const ZQLucideIconsSvg& drawing) {
  // Keyed by name alone, so a name has to stand for the same SVG text throughout the process.
  static std::map<std::string, std::shared_ptr<const SvgPicture>, std::less<>> pictures;
  auto found = pictures.find(drawing.name);
  if (found == pictures.end()) {
    found = pictures.emplace(std::string(drawing.name), SvgPicture::parse(ZQSvgIcon::thinned(drawing.svg))).first;
  }
  return found->second;
}

}  // namespace

std::span<const ZQIcons> allIcons() { return kAll; }

std::string_view name(ZQIcons icon) { return row(icon).name; }

std::string toString(ZQIcons icon) { return "ZQIcons." + std::string(name(icon)); }

std::optional<ZQLucideIconsSvg> lucideDrawing(ZQIcons icon) {
  const Row& r = row(icon);
  if (r.drawing.empty()) return std::nullopt;
  // Each drawing is read from the assets once per process.
  static std::map<std::string_view, std::string> texts;
  // The keys are views of the constant table's strings, which outlive the map, so they need no
  // copy.
  auto found = texts.find(r.drawing);
  if (found == texts.end()) {
    found = texts.emplace(r.drawing, KitAssets::readText("icons/lucide-static/" + std::string(r.drawing) + ".svg")).first;
  }
  return ZQLucideIconsSvg{.name = r.drawing, .svg = found->second};
}

ZQSvgIcon::ZQSvgIcon(ZQSvgIconParams params) : StatelessView(params.key), params_(std::move(params)) {}

view::ViewPtr ZQSvgIcon::make(ZQSvgIconParams params) {
  return std::make_shared<const ZQSvgIcon>(std::move(params));
}

std::string ZQSvgIcon::thinned(std::string_view svg) {
  std::string text(svg);
  // The closing quote is part of the pattern, so a width such as 2.5 does not match. A text
  // without the pattern comes back unchanged.
  constexpr std::string_view wide = "stroke-width=\"2\"";
  if (auto at = text.find(wide); at != std::string::npos) text.replace(at, wide.size(), "stroke-width=\"1.6\"");
  return text;
}

view::ViewPtr ZQSvgIcon::build(view::BuildContext& context) const {
  std::optional<view::ColorRef> color = params_.color ? params_.color : IconTheme::of(context).color;
  // Without a colour the drawing keeps its own strokes, which are black.
  return svgPictureView(picture(params_.drawing), params_.size, std::move(color));
}

ZQIcon::ZQIcon(ZQIconParams params) : StatelessView(params.key), params_(std::move(params)) {}

view::ViewPtr ZQIcon::make(ZQIconParams params) { return std::make_shared<const ZQIcon>(std::move(params)); }

IconGlyph ZQIcon::iconData(ZQIcons icon) { return row(icon).glyph; }

void ZQIcon::paint(cairo_t* cr, ZQIcons icon, double size, view::Color color) {
  std::shared_ptr<const SvgPicture> drawn;
  if (auto drawing = lucideDrawing(icon)) {
    drawn = picture(*drawing);
  } else {
    drawn = glyphPicture(iconData(icon));
  }
  // Without a picture from either source the glyph is drawn as text below.
  if (drawn) {
    drawn->paint(cr, size, size, color);
    return;
  }
  // A glyph of an icon font, centred in the square.
  KitAssets::registerFonts();
  const IconGlyph glyph = iconData(icon);
  const std::string text = glyphText(glyph.codePoint);
  const view::TextStyle style{.color = color, .family = std::string(iconFontFamily(glyph.font)), .size = size, .lineHeight = 1};
  const view::TextMetrics m = view::measureText(text, style);
  // Half of the space left on each axis goes before the glyph: one 20 wide in a size of 24 starts
  // at 2. A glyph larger than the square starts below 0 and overhangs evenly.
  view::drawText(cr, (size - m.width) / 2, (size - m.height) / 2, text, style);
}

view::ViewPtr ZQIcon::build(view::BuildContext& context) const {
  const IconThemeData ambient = IconTheme::of(context);
  const double size = params_.size.value_or(ambient.size.value_or(24));
  if (auto drawing = lucideDrawing(params_.icon)) {
    // An unset colour is passed on unset, since ZQSvgIcon looks up the icon theme itself; the
    // glyph branch resolves it here.
    return ZQSvgIcon::make({.drawing = std::move(*drawing), .color = params_.color, .size = size});
  }
  return glyphIcon(iconData(params_.icon), size, params_.color ? params_.color : ambient.color);
}

}  // namespace tavrix::material
