#include "ui/kit/common/zq_theme_palette.h"

namespace tavrix::ZQThemePalette {

void replaceGroup(std::string_view prefix, engine::view::Palette::Colors colors) {
  auto& palette = engine::view::Palette::current();
  for (const auto& [name, color] : palette.colors()) {
    if (!name.starts_with(prefix)) colors.emplace(name, color);
  }
  palette.set(std::move(colors));
}

}  // namespace tavrix::ZQThemePalette
