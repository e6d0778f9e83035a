#pragma once

// The text style of a subtree: what the texts below take where their own
// style leaves a member open, as they take the theme's font otherwise.
//
//   DefaultTextStyle({.style = {.color = themeColor("onSurface"), .family = "Geist"}, .child = page})
//
// Colour, family, size, weight and italic reach every Text and RichText below
// (they are inherited through the stylesheet, so a new palette restyles them
// without a rebuild; button labels take the font but keep the button's
// colour); a nested DefaultTextStyle sets what it names and keeps the rest. Underline and line height are not handed
// down: set them on the text. A view that draws text itself (Paint with
// drawText) or tints a picture reads the style with defaultTextStyleOf.

#include "engine/view/render_view.h"
#include "engine/view/style.h"
#include "engine/view/view.h"

namespace engine::view {

struct DefaultTextStyleParams {
  KeyPtr key{};
  TextStyle style{};
  ViewPtr child{};
};

// The widget that hands the style down: its own members only, the ones above
// come through the stylesheet's inheritance.
class TextStyleBoxView final : public SingleChildRenderView {
 public:
  TextStyleBoxView(TextStyle style, ViewPtr child) : style(std::move(style)), child_(std::move(child)) {}
  const ViewPtr& child() const override { return child_; }
  const TextStyle style;

 private:
  ViewPtr child_;
};

ViewPtr DefaultTextStyle(DefaultTextStyleParams p);

// The style the texts at this place inherit: the nearest DefaultTextStyle's
// merged over those above it (empty without one). The caller rebuilds when
// it changes.
TextStyle defaultTextStyleOf(BuildContext& context);
// The same without depending on it, for a back end's node, which the
// stylesheet restyles.
TextStyle inheritedTextStyleOf(const BuildContext& context);

}  // namespace engine::view
