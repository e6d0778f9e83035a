/*
 * Swaps one named group of colours in the shared palette and derives the toolkit's brightness from
 * a list of claims, re-read whenever a claim is made, changed or ended.
 */
#include "ui/kit/common/zq_theme_palette.h"

#include <algorithm>
#include <vector>

#include "engine/view/widget_brightness.h"

namespace tavrix::ZQThemePalette {

void replaceGroup(std::string_view prefix, engine::view::Palette::Colors colors) {
  auto& palette = engine::view::Palette::current();
  for (const auto& [name, color] : palette.colors()) {
    // emplace does not overwrite, so a given colour wins over a palette colour of the same name.
    if (!name.starts_with(prefix)) colors.emplace(name, color);
  }
  palette.set(std::move(colors));
}

namespace {

// The claims held, in the order they were made; loop-only.
std::vector<const bool*>& claims() {
  // Never deleted, so a claim that ends during static destruction still finds the list.
  static auto* held = new std::vector<const bool*>();
  return *held;
}

void follow() {
  const auto& held = claims();
  engine::view::WidgetBrightness::current().setDark(!held.empty() && *held.back());
}

}  // namespace

BrightnessClaim::BrightnessClaim() {
  claims().push_back(&dark_);
  follow();
}

BrightnessClaim::~BrightnessClaim() {
  // Found by address, so claims may end in any order.
  std::erase(claims(), &dark_);
  follow();
}

void BrightnessClaim::setDark(bool dark) {
  dark_ = dark;
  follow();
}

}  // namespace tavrix::ZQThemePalette
