/*
 * Expands the icon table into a constexpr array of rows and answers name and glyph lookups from it
 * by position.
 */
#include "ui/kit/shell/zq_icons.h"

#include <array>

#include "ui/kit/icons/icon_theme.h"

namespace tavrix::shell {

namespace {

struct Row {
  ZQIcons icon;
  std::string_view name;
  IconGlyph glyph;
};

constexpr std::array kRows = {
#define ZQ_ICON(member, font, code, symbol) Row{ZQIcons::member, iconMemberName(#member), IconGlyph{IconFont::font, code, symbol}},
#include "ui/kit/shell/zq_icons_table.inc"
#undef ZQ_ICON
};

// Filled at compile time with static storage, so the span from allIcons() stays valid for the
// whole run.
constexpr std::array<ZQIcons, kRows.size()> kAll = [] {
  std::array<ZQIcons, kRows.size()> all{};
  for (std::size_t i = 0; i < kRows.size(); ++i) all[i] = kRows[i].icon;
  return all;
}();

// The enumeration and the rows expand from the same table, so a member's number is its row's
// index. The icon must be a declared member, as the index is used unchecked.
const Row& row(ZQIcons icon) { return kRows[static_cast<std::size_t>(icon)]; }


}  // namespace

std::span<const ZQIcons> allIcons() { return kAll; }

std::string_view name(ZQIcons icon) { return row(icon).name; }

ZQIcon::ZQIcon(ZQIcons icon, engine::view::KeyPtr key) : StatelessView(std::move(key)), icon_(icon) {}

IconGlyph ZQIcon::iconData(ZQIcons icon) { return row(icon).glyph; }

engine::view::ViewPtr ZQIcon::build(engine::view::BuildContext& context) const {
  const IconThemeData ambient = IconTheme::of(context);
  return glyphIcon(iconData(icon_), ambient.size.value_or(24), ambient.color);
}

}  // namespace tavrix::shell
