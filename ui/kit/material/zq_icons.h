#pragma once

// The desktop kit's icons: every icon that the desktop, its components and
// the applications show is a member of ZQIcons, drawn by ZQIcon. A member
// with a Lucide drawing is drawn from it (ZQSvgIcon, with a thinner line
// than the set's own); every member also has a glyph of an icon font
// (ZQIcon::iconData), for code that draws the glyph itself.
//
// The tables are in zq_icons_table.inc, one row per member in declaration
// order: ZQ_ICON(member, "lucide drawing or empty", font, code point,
// "symbol name"). The build copies the drawings and fonts they name into the
// program's assets (scripts/copy-kit-assets).

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/view/style.h"
#include "engine/view/view.h"
#include "ui/kit/icons/icon_glyph.h"

typedef struct _cairo cairo_t;

namespace tavrix::material {

enum class ZQIcons {
#define ZQ_ICON(member, ...) member,
#include "ui/kit/material/zq_icons_table.inc"
#undef ZQ_ICON
};

// Every member in declaration order.
std::span<const ZQIcons> allIcons();
// "copy".
std::string_view name(ZQIcons icon);
// "ZQIcons.copy".
std::string toString(ZQIcons icon);

// A built-in Lucide drawing: the icon's name in the set and its SVG text (a
// 24 by 24 outline in strokes 2 wide).
struct ZQLucideIconsSvg {
  std::string_view name{};
  std::string svg{};
};

// The member's drawing; nothing for a member drawn from its glyph.
std::optional<ZQLucideIconsSvg> lucideDrawing(ZQIcons icon);

// Draws a drawing with its first stroke width of 2 made 1.6, at size by size,
// tinted in the colour, else in the surrounding icon theme's colour, else
// black.
struct ZQSvgIconParams {
  engine::view::KeyPtr key{};
  ZQLucideIconsSvg drawing{};
  std::optional<engine::view::ColorRef> color{};
  double size = 24;
};
class ZQSvgIcon final : public engine::view::StatelessView {
 public:
  explicit ZQSvgIcon(ZQSvgIconParams params);
  static engine::view::ViewPtr make(ZQSvgIconParams params);
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;

  // The drawing's text with its first stroke-width="2" made "1.6".
  static std::string thinned(std::string_view svg);

 private:
  ZQSvgIconParams params_;
};

struct ZQIconParams {
  engine::view::KeyPtr key{};
  ZQIcons icon = ZQIcons::circle;
  std::optional<engine::view::ColorRef> color{};
  std::optional<double> size{};
};
class ZQIcon final : public engine::view::StatelessView {
 public:
  explicit ZQIcon(ZQIconParams params);
  static engine::view::ViewPtr make(ZQIconParams params);
  static engine::view::ViewPtr make(ZQIcons icon) { return make(ZQIconParams{.icon = icon}); }

  // The member's glyph: every member has one.
  static IconGlyph iconData(ZQIcons icon);

  // Size: the icon's own, else the surrounding icon theme's, else 24. Colour:
  // the icon's own, else the surrounding icon theme's. A member with a
  // drawing is a ZQSvgIcon, the others show their glyph.
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;

  const ZQIconParams& params() const { return params_; }

  // Paints the member's drawing (or glyph) into a size by size square at the
  // origin, in the colour: for painted areas that turn an icon.
  static void paint(cairo_t* cr, ZQIcons icon, double size, engine::view::Color color);

 private:
  ZQIconParams params_;
};

}  // namespace tavrix::material
