/*
 * Builds the icon menu for changing a list's view type, with iconOf() supplying both the face and
 * the entries. A choice is only reported to the owner; the face changes once the owner builds this
 * view again with the new type.
 */
#include "lists/selectors/zq_view_type_selector.h"

#include "core/models/shared/app_helpers.h"
#include "core/translations/tavrix_text.h"
#include "ui/kit/material/zq_dropdown.h"

namespace tavrix {

namespace ev = engine::view;

// A type without a case of its own gets the unhandled icon instead of an error, so a new type can
// be offered before it has an icon.
material::ZQIcons ZQViewTypeSelector::iconOf(ViewType viewType) {
  switch (viewType) {
    case ViewType::list: return material::ZQIcons::viewList;
    case ViewType::orderLine: return material::ZQIcons::shoppingCart;
    case ViewType::table: return material::ZQIcons::viewTable;
    case ViewType::tile: return material::ZQIcons::viewTile;
    default: return material::ZQIcons::viewUnhandled;
  }
}

ev::ViewPtr ZQViewTypeSelector::build(ev::BuildContext& context) const {
  const TavrixText& texts = TavrixText::of(context);
  std::vector<material::ZQDropdownOption<ViewType>> options;
  for (ViewType type : params.options) {
    const std::string label = viewTypeLabel(type, texts);
    // Label and callback are copied into the entry, so neither depends on this view object after
    // build() returns.
    options.push_back({.label = [label] { return label; },
                       .value = type,
                       .onSelected = [on = params.onViewTypeChanged](std::optional<ViewType> chosen) {
                         // Both an empty choice and a missing callback are ignored.
                         if (chosen && on) on(*chosen);
                       },
                       .icon = iconOf(type),
                       .disabled = type == params.viewtype});
  }
  // A new face for every view type.
  return material::ZQDropdown<ViewType>::make({.key = ev::key(std::string(name(params.viewtype))),
                                               .options = std::move(options),
                                               .icon = iconOf(params.viewtype),
                                               .tooltip = [text = std::string(texts.viewMode())] { return text; },
                                               .mode = material::ZQDropdownMode::icon});
}

}  // namespace tavrix
