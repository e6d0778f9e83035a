/*
 * Draws floating action buttons in two steps. look() decides from the kind and the selection what
 * to show, or that nothing is shown, without touching any view; the private view calls it on each
 * build and turns the answer into a padded, rounded box that takes taps. Keeping the decision
 * apart lets it be compared as plain data.
 */
#include "ui/components/small/zq_floating_buttons.h"

#include <algorithm>

#include "core/translations/tavrix_text.h"
#include "engine/view/basic_views.h"
#include "engine/view/interaction_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/pointer_views.h"
#include "ui/kit/material/zq_icons.h"
#include "ui/kit/material/zq_kit_colors.h"

namespace tavrix {

namespace ev = engine::view;

namespace {

class ZQFloatingButtonView final : public ev::StatelessView {
 public:
  // The base class is initialised before the members, so the key is read before params is moved
  // from.
  ZQFloatingButtonView(ZQFloatingButtonKind kind, ZQFloatingButtonParams params)
      : StatelessView(params.key), kind(kind), params(std::move(params)) {}
  ev::ViewPtr build(ev::BuildContext& context) const override {
    const TavrixText& texts = TavrixText::of(context);
    const auto look = ZQFloatingButtons::look(kind, params, texts);
    // The view keeps its place in the tree while it has nothing to show, and a rebuild with a
    // selection brings the button back.
    if (!look) return ev::Empty();
    ev::ViewPtr icon = material::ZQIcon::make({.icon = look->icon, .color = material::kInkOnDark, .size = 24});
    ev::ViewPtr content = icon;
    if (look->label) {
      content = ev::Row({.children = {icon, ev::Text(*look->label, {.color = material::kInkOnDark, .size = 14, .weight = 500})},
                         .spacing = 8,
                         .crossAlign = ev::CrossAlign::Center});
    }
    // The edit and folder buttons stand in an application's bar: 44 high
    // in its 56; the add buttons float over a form, 56 high.
    const bool inBar = kind == ZQFloatingButtonKind::edit || kind == ZQFloatingButtonKind::folder;
    // The 24 icon plus padding on both sides gives the heights: 24 + 2 * 10 = 44 and 24 + 2 * 16 =
    // 56. The radius of 12 + padding is half of that, 22 or 28, so a button without a label is a
    // circle. A new icon size needs a new 12 as well.
    const double padding = inBar ? 10 : 16;
    auto box = ev::DecoratedBox({.color = look->background,
                                 .radius = 12 + padding,
                                 // A short shadow: GTK draws a long one as a box around the circle.
                                 .shadow = ev::BoxShadow{.color = Color{0, 0, 0, 0.3},
                                                         .blur = std::min(look->elevation, 3.0),
                                                         .dy = 1},
                                 .padding = look->label ? ev::EdgeInsets::symmetric(20, padding) : ev::EdgeInsets::all(padding),
                                 .child = content});
    return ev::Cursor({.shape = ev::CursorShape::Pointer,
                       .child = ev::Gesture({.child = box, .onTap = params.onPressed})});
  }
  const ZQFloatingButtonKind kind;
  const ZQFloatingButtonParams params;
};

}  // namespace

// An empty result follows from an empty selection for the edit and folder kinds; the two add kinds
// do not look at the count.
std::optional<ZQFloatingButtonLook> ZQFloatingButtons::look(ZQFloatingButtonKind kind, const ZQFloatingButtonParams& params,
                                                            const TavrixText& texts) {
  switch (kind) {
    case ZQFloatingButtonKind::add:
      return ZQFloatingButtonLook{.icon = material::ZQIcons::add, .background = material::kGreen, .elevation = 1};
    case ZQFloatingButtonKind::inline_:
      // Differs from the add kind in elevation alone, which shows as a wider shadow blur.
      return ZQFloatingButtonLook{.icon = material::ZQIcons::add, .background = material::kGreen, .elevation = 6};
    case ZQFloatingButtonKind::edit: {
      if (params.selectedCount == 0) return std::nullopt;
      ZQFloatingButtonLook out{.icon = material::ZQIcons::edit, .background = material::kRed, .elevation = 6};
      // The label depends on the selection mode, not on the count: one record in multiple
      // selection still gets the wide button, and in single selection the button stays round.
      if (params.multipleSelect) out.label = texts.numberSelected(std::to_string(params.selectedCount));
      return out;
    }
    case ZQFloatingButtonKind::folder:
      if (params.selectedCount == 0) return std::nullopt;
      return ZQFloatingButtonLook{.icon = material::ZQIcons::folder, .background = material::kRed, .elevation = 6};
  }
  // The four kinds all return inside the switch; this covers a value outside the enumeration.
  return std::nullopt;
}

ev::ViewPtr ZQFloatingButtons::make(ZQFloatingButtonKind kind, ZQFloatingButtonParams params) {
  return std::make_shared<const ZQFloatingButtonView>(kind, std::move(params));
}

}  // namespace tavrix
