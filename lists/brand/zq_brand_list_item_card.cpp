/*
 * Draws a brand row as a card of tappable number lines. The card itself has no state: it picks the
 * lines from the row and the value, and wraps each number in a callback. A button keeps only
 * whether the pointer is over it. A tap runs from the gesture to the button's callback, which
 * calls the card's callback with the number.
 */
#include "lists/brand/zq_brand_list_item_card.h"

#include "core/extensions/color_extension.h"
#include "core/translations/tavrix_text.h"
#include "engine/view/basic_views.h"
#include "engine/view/interaction_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/pointer_views.h"
#include "ui/components/small/zq_small_views.h"
#include "ui/kit/material/zq_material_theme.h"

namespace tavrix {

namespace ev = engine::view;
using ev::ViewPtr;

namespace {

class ZQBrandListItemButtonState final : public ev::State<ZQBrandListItemButton> {
 public:
  ViewPtr build(ev::BuildContext& context) override {
    const auto& p = view().params;
    const Color primary = ZQMaterialTheme::dataOf(context).colorScheme.primary;
    const auto& colors = ZQMaterialTheme::of(context).colors;
    // Only the background follows the pointer. The label's colour is derived from the primary
    // colour and not from this one, so it stays the same while hovering.
    const Color background = hovered_ ? ColorExtension::lighten(primary, 100) : primary;
    // Without a label function the line shows just the colon.
    const std::string label = (p.label ? p.label() : std::string()) + ":";
    return ev::Cursor(
        {.shape = ev::CursorShape::Pointer,
         .child = ev::Gesture(
             {.child = ev::DecoratedBox(
                  {.color = ev::ColorRef(background),
                   .padding = ev::EdgeInsets::symmetric(10, 6),
                   .child = ev::Row({.children = {ev::Text(label, {.color = ev::ColorRef(ColorExtension::lighten(primary, 300))}),
                                                  ev::Spacer(),
                                                  ev::Text(std::to_string(p.value) + " +", {.color = colors.canvas, .weight = 700})},
                                     .crossAlign = ev::CrossAlign::Center})}),
              .onTap = [this] {
                // The callback is looked up at the moment of the tap, so it is the one from the
                // current parameters.
                if (view().params.onTap) view().params.onTap();
              },
              .onEnter = [this] { setState([this] { hovered_ = true; }); },
              .onExit = [this] { setState([this] { hovered_ = false; }); }})});
  }

 private:
  bool hovered_ = false;
};

}  // namespace

std::unique_ptr<ev::StateBase> ZQBrandListItemButton::createState() const {
  return std::make_unique<ZQBrandListItemButtonState>();
}

// Both the row and the value are dereferenced at once and must not be null. The brand list keeps
// to this by skipping null rows and making cards only when it has a value.
ViewPtr ZQBrandListItemCard::build(ev::BuildContext& context) const {
  const auto& row = *params.item;
  const auto& items = *params.brandListItems;
  auto onTap = params.onTap;
  std::vector<ViewPtr> lines;
  lines.push_back(ev::Text(row.name, {.weight = 700}));
  const std::string total(TavrixText::of(context).total());
  // The number is copied into the callback, so a tap hands on what the line shows and needs no
  // access to the row.
  const std::int64_t rowTotal = row.total;
  lines.push_back(ZQBrandListItemButton::make({.onTap = [onTap, rowTotal] { if (onTap) onTap(rowTotal); },
                                               .value = rowTotal,
                                               .label = [total] { return total; }}));
  const auto& actives = items.actives;
  const auto& names = items.names;
  const auto& values = row.values;
  // One index runs through flags, names and numbers, so the three lists must keep the same column
  // order. With flags on, off, on, three names and the numbers 5 and 7, only the first column
  // shows: the second is off and the third has no number.
  for (std::size_t i = 0; i < actives.size(); ++i) {
    // A column beyond the row's numbers or the value's names shows nothing.
    if (!actives[i] || i >= values.size() || i >= names.size()) continue;
    const std::int64_t value = values[i];
    const std::string name = names[i];
    lines.push_back(ZQBrandListItemButton::make({.onTap = [onTap, value] { if (onTap) onTap(value); },
                                                 .value = value,
                                                 .label = [name] { return name; }}));
  }
  return components::ZQCard::make(
      {.child = ev::Padding({.padding = ev::EdgeInsets::all(10), .child = ev::Column({.children = std::move(lines), .spacing = 4})})});
}

}  // namespace tavrix
