/*
 * Turns label and value pairs into the kit's dropdown, and builds such pairs from a single choice.
 * The pairs carry the label first and the value second, an order both functions rely on.
 */
#include "metadata/input_types/editors/zq_metadata_choice_dropdown.h"

#include <optional>

#include "metadata/input_types/editors/zq_choice_editor_values.h"
#include "ui/kit/material/zq_dropdown.h"

namespace tavrix {

engine::view::ViewPtr metadataChoiceDropdown(ZQMetadataChoiceDropdownParams p) {
  std::vector<material::ZQDropdownOption<std::string>> options;
  for (auto& [label, value] : p.options) {
    // Label and callback are copied into the closures, since these run after p is gone. The option
    // equal to the selected value is disabled, so the current choice cannot be picked again. A
    // pick that brings no value reaches onChosen as an empty string.
    options.push_back({.label = [label] { return label; },
                       .value = value,
                       .onSelected = [onChosen = p.onChosen](std::optional<std::string> chosen) { onChosen(chosen.value_or("")); },
                       .disabled = value == p.selected});
  }
  return material::ZQDropdown<std::string>::make({.options = std::move(options),
                                                  .icon = material::ZQIcons::check,
                                                  .child = std::move(p.face),
                                                  .disabled = p.disabled,
                                                  .mode = material::ZQDropdownMode::label});
}

std::vector<std::pair<std::string, std::string>> metadataChoiceOptions(const ZQSingleChoice& choice) {
  std::vector<std::pair<std::string, std::string>> options;
  for (const auto& option : choice.options()) options.emplace_back(choice.labelOf(option), option.value);
  return options;
}

}  // namespace tavrix
