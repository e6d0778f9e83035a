#pragma once

// How the shop shell's components take their colours and sizes from the
// customer theme, the dark mode and the customer scheme (see
// ui/kit/README.md for the recipe).
//
// ZQShellTheme, placed once above the shell's pages (the shell frame ZQApp
// does), follows the customer theme, dark-mode and customer scheme models
// above it: it puts the colours of the current colour scheme and customer
// scheme on the screen's palette under "shell-" names (the back-office
// stylesheet's colours too, which reach it through the customer theme
// model), and offers the sizes to the views below it. A component reads
// both with ZQShellTheme::of(context):
//
//   const ZQShellStyle& style = ZQShellTheme::of(context);
//   DecoratedBox({.color = style.colors.card, .radius = 8 * style.metrics.scaling,
//                 .child = Text(title, {.color = style.colors.cardForeground})})
//
// Colours are theme colours (palette names): dark mode, a customer theme and
// the back-office stylesheet recolour the window without rebuilding a view.
// Texts and icons that set no colour take the foreground; texts take the
// typography's sans family and small size.
//
// A variant is a part of the screen with colours of its own (the app bar,
// the drawer, the side bar, ZQShellVariant): inside ZQShellTheme::variant(...)
// the colours are that part's, and texts and icons take its foreground.
// ZQShellTheme::variant(ZQShellVariant::page, ...) gives a pop-up opened from
// the app bar the page's colours back.

#include <memory>

#include "engine/view/params_view.h"
#include "engine/view/view.h"
#include "ui/kit/shell/zq_shell_colors.h"

namespace tavrix {

// What a component reads of the shell's theme: the colours of its variant
// and the sizes.
struct ZQShellStyle {
  ZQShellColors colors = ZQShellPalette::namesOf(ZQShellVariant::page);
  ZQShellMetrics metrics{};
  bool operator==(const ZQShellStyle&) const = default;
};

struct ZQShellThemeParams {
  engine::view::KeyPtr key{};
  engine::view::ViewPtr child{};
};

class ZQShellTheme final
    : public engine::view::ParamsView<ZQShellTheme, ZQShellThemeParams, engine::view::StatefulView> {
 public:
  using ParamsView::ParamsView;
  std::unique_ptr<engine::view::StateBase> createState() const override;

  // The style at this place: that of the nearest variant of the nearest
  // ZQShellTheme; the neutral scheme's where there is none. The caller
  // rebuilds when a size changes, never for a colour.
  static const ZQShellStyle& of(engine::view::BuildContext& context);
  // The colour values of the scheme at this place (its variant's), for a
  // component that computes with them; the caller rebuilds whenever they
  // change. Prefer the named colours of of(), which need no rebuild. Without
  // a ZQShellTheme above: nothing.
  static const ZQColorScheme* colorSchemeOf(engine::view::BuildContext& context);
  // The child as a part of the screen with colours of its own.
  static engine::view::ViewPtr variant(ZQShellVariant variant, engine::view::ViewPtr child);
  // The kit's default theme (the neutral customer theme in a mode) above
  // the child, for a part of the screen that no ZQShellTheme is above: its
  // colours are handed down as values and nothing goes on the palette, so
  // it leaves every other part as it is. Its variants are not offered.
  static engine::view::ViewPtr standalone(ThemeMode mode, engine::view::ViewPtr child);
};

}  // namespace tavrix
