#pragma once

// The shop shell kit's icons: its own enumeration ZQIcons (apart from the
// desktop kit's), each member shown by ZQIcon as a glyph: mostly of the
// Lucide line-icon font, the imposition symbols, a few of the Material and
// other icon fonts.
//
// The table is in zq_icons_table.inc, one row per member in declaration
// order: ZQ_ICON(member, font, code point, "symbol name").

#include <span>
#include <string>
#include <string_view>

#include "engine/view/view.h"
#include "ui/kit/icons/icon_glyph.h"

namespace tavrix::shell {

enum class ZQIcons {
#define ZQ_ICON(member, ...) member,
#include "ui/kit/shell/zq_icons_table.inc"
#undef ZQ_ICON
};

// Every member in declaration order.
std::span<const ZQIcons> allIcons();
// "copy".
std::string_view name(ZQIcons icon);

class ZQIcon final : public engine::view::StatelessView {
 public:
  explicit ZQIcon(ZQIcons icon, engine::view::KeyPtr key = nullptr);
  static engine::view::ViewPtr make(ZQIcons icon) { return std::make_shared<const ZQIcon>(icon); }

  // The member's glyph: every member has one.
  static IconGlyph iconData(ZQIcons icon);

  // The glyph at the surrounding icon theme's size (24 without one) and
  // colour (the surrounding text colour without one).
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;

  ZQIcons icon() const { return icon_; }

 private:
  ZQIcons icon_;
};

}  // namespace tavrix::shell
