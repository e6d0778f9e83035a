/*
 * Turns a key chord into the views that show it on screen. show() looks for the nearest
 * ZQShortcutDisplay above the context and hands the chord to its builder, or to defaultBuilder
 * where none is found. defaultBuilder takes its captions from keysOf, which lists the held
 * modifiers and then the key as captionOf words it, and draws one bordered box per caption. No
 * state is kept: each call works from the chord and the theme.
 */
#include "ui/kit/shell/zq_shortcut_display.h"

#include <array>
#include <utility>

#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "ui/kit/shell/zq_shell_theme.h"

namespace tavrix {

namespace ev = engine::view;

namespace {

// Names are compared exactly and by case, so "space" is found and "Space" is not. A single letter
// a to z is raised, "s" giving "S"; whatever else is left, such as "F2" or "1", comes back
// unchanged.
std::string captionOf(const std::string& key) {
  static const std::array<std::pair<const char*, const char*>, 13> kNames = {{{"Return", "Enter"},
                                                                             {"Escape", "Esc"},
                                                                             {"Delete", "Del"},
                                                                             {"BackSpace", "Backspace"},
                                                                             {"Insert", "Ins"},
                                                                             {"space", "Space"},
                                                                             {"Page_Up", "PgUp"},
                                                                             {"Page_Down", "PgDn"},
                                                                             {"Left", "←"},
                                                                             {"Right", "→"},
                                                                             {"Up", "↑"},
                                                                             {"Down", "↓"},
                                                                             {"Menu", "Menu"}}};
  for (const auto& [name, caption] : kNames) {
    if (key == name) return caption;
  }
  if (key.size() == 1 && key[0] >= 'a' && key[0] <= 'z') return std::string(1, static_cast<char>(key[0] - 'a' + 'A'));
  return key;
}

}  // namespace

// The order is fixed here and not taken from how the chord was written. The key is added last and
// without a condition, so the list is never empty.
std::vector<std::string> ZQShortcutDisplay::keysOf(const ev::KeyChord& chord) {
  std::vector<std::string> keys;
  if (chord.ctrl) keys.emplace_back("Ctrl");
  if (chord.shift) keys.emplace_back("Shift");
  if (chord.alt) keys.emplace_back("Alt");
  if (chord.meta) keys.emplace_back("Super");
  keys.push_back(captionOf(chord.key));
  return keys;
}

ev::ViewPtr ZQShortcutDisplay::defaultBuilder(ev::BuildContext& context, const ev::KeyChord& chord) {
  const ZQShellStyle& style = ZQShellTheme::of(context);
  const ev::TextStyle caption = ev::mergeTextStyles(
      style.metrics.typography.mono, {.color = style.colors.mutedForeground, .size = style.metrics.typography.xSmall.size});
  std::vector<ev::ViewPtr> caps;
  for (const std::string& key : keysOf(chord)) {
    // Only the radius follows the theme's scaling (at 1.5 it is 6); border, padding and spacing
    // stay fixed.
    caps.push_back(ev::DecoratedBox({.color = style.colors.muted,
                                     .borderColor = style.colors.border,
                                     .borderWidth = 1,
                                     .radius = 4 * style.metrics.scaling,
                                     .padding = ev::EdgeInsets::symmetric(4, 1),
                                     .child = ev::Text(key, caption)}));
  }
  return ev::Row({.children = std::move(caps), .spacing = 2, .crossAlign = ev::CrossAlign::Center});
}

ev::ViewPtr ZQShortcutDisplay::show(ev::BuildContext& context, const ev::KeyChord& chord) {
  // Looking the display up also makes the context depend on it. As updateShouldNotify returns
  // true, a replaced display rebuilds the caller. A display with an empty builder counts as none,
  // since calling an empty std::function would throw.
  const auto* display = context.dependOnInheritedViewOfExactType<ZQShortcutDisplay>();
  return display && display->builder ? display->builder(context, chord) : defaultBuilder(context, chord);
}

}  // namespace tavrix
