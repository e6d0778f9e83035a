#include "ui/scaffold/desktop/zq_list_filter_list.h"

#include <algorithm>

#include "core/translations/tavrix_text.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/scroll_view.h"
#include "ui/kit/material/zq_dropdown.h"
#include "ui/kit/material/zq_icon_button.h"
#include "ui/kit/material/zq_text_input.h"

namespace tavrix {

namespace ev = engine::view;

namespace {

std::string valueText(const Value& value) {
  if (value.isNull()) return {};
  return value.isString() ? value.asString() : value.toString();
}

}  // namespace

std::vector<ListFilterObject> ZQListFilterList::replaced(std::vector<ListFilterObject> conditions, const ListFilterObject& condition) {
  for (auto& c : conditions) {
    if (c.id == condition.id) c = condition;
  }
  return conditions;
}

std::vector<ListFilterObject> ZQListFilterList::without(std::vector<ListFilterObject> conditions, const std::string& id) {
  std::erase_if(conditions, [&](const ListFilterObject& c) { return c.id == id; });
  return conditions;
}

ev::ViewPtr ZQListFilterList::row(ev::BuildContext& context, const ListFilterObject& condition) const {
  const TavrixText& t = TavrixText::of(context);
  // Each edit starts from the list as the owner gave it.
  auto change = [params = params](ListFilterObject edited) {
    if (params.onChanged) params.onChanged(replaced(params.conditions, edited));
  };
  std::vector<material::ZQDropdownOption<std::string>> options;
  for (const auto& name : ListFilterConditions::toList()) {
    options.push_back({.label = [name] { return name; },
                       .value = name,
                       .onSelected = [change, condition](std::optional<std::string> chosen) {
                         if (!chosen) return;
                         auto edited = condition;
                         edited.condition = *chosen;
                         change(edited);
                       }});
  }
  const std::string fieldLabel(t.field()), conditionLabel(t.condition()), valueLabel(t.value());
  auto field = material::ZQTextInput::make({.text = condition.field.value_or(""),
                                  .label = [fieldLabel] { return fieldLabel; },
                                  .onChanged = [change, condition](const std::string& text) {
                                    auto edited = condition;
                                    edited.field = text;
                                    change(edited);
                                  }});
  auto comparison = material::labelledField(conditionLabel,
                                  material::ZQDropdown<std::string>::make(
                                      {.options = std::move(options),
                                       .tooltip = [conditionLabel] { return conditionLabel; },
                                       .child = material::ZQDropdownSelectedItem::make({.label = [c = condition.condition] { return c; }, .width = 140})}));
  auto value = material::ZQTextInput::make({.text = valueText(condition.value),
                                  .label = [valueLabel] { return valueLabel; },
                                  .onChanged = [change, condition](const std::string& text) {
                                    auto edited = condition;
                                    edited.value = Value(text);
                                    change(edited);
                                  }});
  auto remove = material::ZQIconButton::make({.onPressed =
                                        [params = params, id = condition.id] {
                                          auto rest = without(params.conditions, id);
                                          if (params.onRemoved) params.onRemoved(rest);
                                          if (params.onChanged) params.onChanged(rest);
                                        },
                                    .icon = material::ZQIcons::clear,
                                    .color = ev::Color::rgb(0xDC3545)});
  return ev::Row({.key = ev::key(std::to_string(params.generation) + ":" + condition.id),
                  .children = {ev::Expanded({.flex = 2, .child = field}), comparison, ev::Expanded({.flex = 3, .child = value}), remove},
                  .spacing = 20,
                  .crossAlign = ev::CrossAlign::End});
}

ev::ViewPtr ZQListFilterList::build(ev::BuildContext& context) const {
  std::vector<ev::ViewPtr> rows;
  for (const auto& condition : params.conditions) rows.push_back(row(context, condition));
  return ev::ScrollView({.child = ev::Column({.children = std::move(rows), .spacing = 12})});
}

}  // namespace tavrix
