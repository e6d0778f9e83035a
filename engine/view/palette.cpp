/*
 * Checks theme colour names and looks their colours up. themeColor() and Palette::set() apply the
 * same name check, so neither accepts a name the other refuses; a lookup does not check again and
 * answers nothing for an unknown name.
 */
#include "engine/view/palette.h"

#include <stdexcept>

namespace engine::view {

namespace {

bool isThemeColorName(std::string_view name) {
  auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  if (name.empty() || !letter(name.front())) return false;
  for (char c : name) {
    if (!letter(c) && !(c >= '0' && c <= '9') && c != '_' && c != '-') return false;
  }
  return true;
}

void checkName(std::string_view name) {
  if (!isThemeColorName(name)) {
    throw std::invalid_argument("\"" + std::string(name) +
                                "\" is no theme colour name: use ASCII letters, digits, _ and -, starting with a letter");
  }
}
}  // namespace

ColorRef themeColor(std::string name) {
  checkName(name);
  ColorRef ref(Color{});
  ref.name_ = std::move(name);
  return ref;
}

Palette& Palette::current() {
  // Never deleted, so the reference stays valid even while static objects are destroyed at exit.
  static Palette* palette = new Palette();
  return *palette;
}

void Palette::set(Colors colors) {
  // All names are checked before anything changes, so a throw leaves the old palette in place.
  for (const auto& entry : colors) checkName(entry.first);
  if (colors == colors_) return;
  colors_ = std::move(colors);
  notifyListeners();
}

std::optional<Color> Palette::find(std::string_view name) const {
  auto it = colors_.find(name);
  if (it == colors_.end()) return std::nullopt;
  return it->second;
}

std::optional<Color> Palette::resolve(const ColorRef& color) const {
  if (color.name().empty()) return color.color();
  return find(color.name());
}

}  // namespace engine::view
