#include "ui/kit/shell/zq_button_look.h"

#include "core/extensions/color_extension.h"

namespace tavrix::shell {

std::string toString(ZQButtonMode mode) {
  switch (mode) {
    case ZQButtonMode::filled:
      return "ZQButtonMode.filled";
    case ZQButtonMode::ghost:
      return "ZQButtonMode.ghost";
    case ZQButtonMode::icon:
      return "ZQButtonMode.icon";
    case ZQButtonMode::link:
      return "ZQButtonMode.link";
    case ZQButtonMode::outline:
      return "ZQButtonMode.outline";
  }
  return "ZQButtonMode.filled";
}

namespace ZQButtonLook {

namespace {

using ColorExtension::scaleAlpha;

// The primary variance: the primary colour, a little lighter while hovered
// or pressed.
ZQButtonColors primary(const ZQColorScheme& s, const ZQButtonInteraction& state) {
  const bool lit = state.enabled && (state.hovered || state.pressed);
  return {.background = lit ? scaleAlpha(s.primary, state.pressed ? 0.8 : 0.9) : s.primary,
          .foreground = s.primaryForeground};
}

// The ghost variance: no fill until hovered, then the accent colours.
ZQButtonColors ghost(const ZQColorScheme& s, const ZQButtonInteraction& state) {
  if (state.enabled && (state.hovered || state.pressed)) {
    return {.background = state.pressed ? scaleAlpha(s.accent, 0.8) : s.accent, .foreground = s.accentForeground};
  }
  return {.foreground = s.foreground};
}

// The outline variance: the input's line on the background, the accent
// colours while hovered. Where the text takes the background's colour (an
// app bar filled with the primary colour, whose text is the page's
// background) it has no fill of its own: its label and icon show on the bar
// instead of vanishing in a fill of their own colour.
ZQButtonColors outline(const ZQColorScheme& s, const ZQButtonInteraction& state) {
  ZQButtonColors c = ghost(s, state);
  if (!c.background && s.foreground != s.background) c.background = s.background;
  c.border = s.input;
  return c;
}

// The link variance: primary text, underlined while hovered.
ZQButtonColors link(const ZQColorScheme& s, const ZQButtonInteraction& state) {
  return {.foreground = s.primary, .underline = state.enabled && state.hovered};
}

}  // namespace

ZQButtonColors colorsOf(ZQButtonMode mode, const ZQColorScheme& scheme, const ZQButtonInteraction& state,
                        std::optional<Color> color) {
  ZQButtonColors c;
  switch (mode) {
    case ZQButtonMode::filled:
      c = primary(scheme, state);
      if (color) {
        // Its own colour, 20 % more transparent while hovered; focused and
        // disabled it keeps the primary variance's background.
        if (!state.enabled || state.focused) {
          c.background = scheme.primary;
        } else {
          c.background = state.hovered ? scaleAlpha(*color, 0.8) : *color;
        }
        if (state.enabled) c.foreground = scheme.primaryForeground;
      }
      break;
    case ZQButtonMode::ghost:
      c = ghost(scheme, state);
      break;
    case ZQButtonMode::icon:
    case ZQButtonMode::outline:
      c = outline(scheme, state);
      break;
    case ZQButtonMode::link:
      c = link(scheme, state);
      break;
  }
  if (state.enabled && state.focused) c.ring = scaleAlpha(scheme.ring, 0.5);
  return c;
}

}  // namespace ZQButtonLook

}  // namespace tavrix::shell
