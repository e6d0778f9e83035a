/*
 * Builds two dropdowns side by side that hold no state of their own. Ticks live in the group
 * objects and the chosen operation in the params, and changes go out through callbacks. Each
 * dropdown's key is computed from the values it shows, so a build after a change gives it a
 * different key and thereby a new dropdown in place of the old one.
 */
#include "ui/components/users/zq_user_groups_selector.h"

#include "core/translations/tavrix_text.h"
#include "engine/view/layout_views.h"
#include "protocol/records/tavrix_user_group.h"
#include "ui/components/common/zq_component_texts.h"
#include "ui/kit/material/zq_dropdown.h"

namespace tavrix {

namespace ev = engine::view;

// The entry of the current operation is disabled, so only a different one can be chosen.
ev::ViewPtr ZQBooleanOperationSelector::build(ev::BuildContext& context) const {
  const ZQComponentTexts texts = ZQComponentTexts::of(context);
  std::vector<material::ZQDropdownOption<BooleanOperation>> options;
  for (auto operation : params.operations) {
    auto onOperation = params.onOperation;
    options.push_back({.label = [operation] { return std::string(name(operation)); },
                       .value = operation,
                       .onSelected = [onOperation](std::optional<BooleanOperation> chosen) {
                         // An empty choice is ignored, and the listener may be absent.
                         if (chosen && onOperation) onOperation(*chosen);
                       },
                       .disabled = operation == params.operation});
  }
  const std::string current(name(params.operation));
  return material::ZQDropdown<BooleanOperation>::make(
      {.key = ev::key(static_cast<long long>(params.operation)),
       .options = std::move(options),
       .tooltip = [texts] { return std::string(texts.combination()); },
       .child = material::ZQDropdownSelectedItem::make({.label = [current] { return current; }}),
       .mode = material::ZQDropdownMode::label});
}

// A field value that is not a boolean counts as not selected; the type is tested before asBool
// reads it.
bool ZQUserGroupsSelector::selected(const TavrixUserGroup& group) {
  const Value value = group.getField("__selected");
  return value.isBool() && value.asBool();
}

ev::ViewPtr ZQUserGroupsSelector::build(ev::BuildContext& context) const {
  const ZQComponentTexts texts = ZQComponentTexts::of(context);
  std::vector<material::ZQDropdownOption<bool>> options;
  std::size_t hash = 0;
  for (const auto& group : params.groups) {
    const bool on = selected(*group);
    // Folds the ticks into one order-dependent number for the key. On, off gives 0 * 31 + 1 = 1
    // and then 1 * 31 + 2 = 33; off, on gives 2 and then 63. Off counts as 2 because with 0 any
    // number of unticked groups would give 0. Unsigned overflow just wraps.
    hash = hash * 31 + (on ? 1 : 2);
    // Copies the vector but shares the groups, so the list handed to onSelection shows the ticks
    // as they are at that moment.
    auto all = params.groups;
    auto onSelection = params.onSelection;
    options.push_back({.label = [n = group->name] { return n; },
                       .value = on,
                       .onSelected = [group, all, onSelection](std::optional<bool> tick) {
                         // Written before onSelection runs, so the listener already sees the new
                         // tick. An empty tick changes no field, yet the listener is still called.
                         if (tick) group->setField("__selected", Value(*tick));
                         if (onSelection) onSelection(all);
                       },
                       .icon = material::ZQIcons::userGroup});
  }
  return ev::Row({.children = {material::ZQDropdown<bool>::make({.key = ev::key(static_cast<long long>(hash)),
                                                                 .options = std::move(options),
                                                                 .icon = material::ZQIcons::userGroup,
                                                                 .tooltip = [texts] { return std::string(texts.userGroups()); },
                                                                 .mode = material::ZQDropdownMode::checkbox}),
                               ZQBooleanOperationSelector::make({.operation = params.operation,
                                                                 .operations = params.operations,
                                                                 .onOperation = params.onOperation})},
                  .spacing = 8,
                  .crossAlign = ev::CrossAlign::Center});
}

}  // namespace tavrix
