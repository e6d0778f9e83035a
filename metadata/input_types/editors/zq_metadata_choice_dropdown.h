#pragma once

// The kit's dropdown in label mode over one choice among options, as the
// editors that pick one option draw it (the combo box, the file type, the
// workflow select): each option shows its label, the chosen one is drawn as
// the current one, and a pick calls onChosen with the option's value.
//
//   metadataChoiceDropdown({.options = metadataChoiceOptions(choice),
//                           .selected = choice.selectedValue(),
//                           .onChosen = [this](const std::string& v) { ... },
//                           .face = ZQDropdownSelectedItem::make({...})})

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/view/view.h"

namespace tavrix {

class ZQSingleChoice;

struct ZQMetadataChoiceDropdownParams {
  std::vector<std::pair<std::string, std::string>> options{};  // label, value
  std::string selected{};
  std::function<void(const std::string&)> onChosen{};
  // What the closed dropdown shows.
  engine::view::ViewPtr face{};
  bool disabled = false;
};

engine::view::ViewPtr metadataChoiceDropdown(ZQMetadataChoiceDropdownParams params);

// The options of a choice with their labels in the choice's locale.
std::vector<std::pair<std::string, std::string>> metadataChoiceOptions(const ZQSingleChoice& choice);

}  // namespace tavrix
