#pragma once

// How the desktop kit's components take their colours and sizes from the
// theme (see ui/kit/README.md for the recipe).
//
// ZQMaterialTheme, placed once above the desktop side, follows the theme
// model and the dark-mode model above it: it puts the current theme data's
// colours on the screen's palette under "material-" names, and offers the
// sizes and flags, with the kit's defaults filled in, to the views below it.
// A component reads both with ZQMaterialTheme::of(context):
//
//   const ZQMaterialStyle& style = ZQMaterialTheme::of(context);
//   DecoratedBox({.color = style.colors.dialogHeader, .child = Text(title, {.color = style.colors.dialogHeaderText})})
//   SizedBox({.height = style.footerHeight, .child = footer})
//
// Colours are theme colours (palette names): dark mode and a new theme
// recolour the window without rebuilding a view. Sizes and flags rebuild the
// views that read them when they change.
//
// A variant is a part of the screen with a surface of its own (the app bar,
// a dialog's header, body and footer, the drawer): inside
// ZQMaterialTheme::variant(...) the colours surface, onSurface and icon are
// that part's, texts and icons that set no colour take its onSurface and
// icon colours, and every other colour is the page's.

#include <functional>
#include <memory>

#include "engine/view/params_view.h"
#include "engine/view/view.h"
#include "ui/kit/material/zq_material_colors.h"

namespace tavrix {

struct ZQMaterialThemeParams {
  engine::view::KeyPtr key{};
  engine::view::ViewPtr child{};
};

class ZQMaterialTheme final
    : public engine::view::ParamsView<ZQMaterialTheme, ZQMaterialThemeParams, engine::view::StatefulView> {
 public:
  using ParamsView::ParamsView;
  std::unique_ptr<engine::view::StateBase> createState() const override;

  // The style at this place: that of the nearest variant of the nearest
  // ZQMaterialTheme; the standard light theme's where there is none (a
  // dialog built above the theme). The caller rebuilds when a size or flag
  // changes, never for a colour.
  static const ZQMaterialStyle& of(engine::view::BuildContext& context);
  // The colour values of the current theme data, for a component that
  // computes with them; the caller rebuilds whenever the theme or the mode
  // changes. Prefer the named colours of of(), which need no rebuild.
  static const ZQThemeData& dataOf(engine::view::BuildContext& context);
  // The child as a part of the screen with a surface of its own: its texts
  // and icons take that part's colours.
  static engine::view::ViewPtr variant(ZQMaterialVariant variant, engine::view::ViewPtr child);
  // The child under the style of this place as change makes it (a frame
  // whose dialogs and buttons look their own way); its colours stay names
  // of the palette.
  static engine::view::ViewPtr restyled(std::function<void(ZQMaterialStyle&)> change, engine::view::ViewPtr child);
};

}  // namespace tavrix
