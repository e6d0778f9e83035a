/*
 * Holds the ordered page labels and, beside them, a table with the function that makes each
 * label's page. A registration fills one slot, and a later request for a page calls what the slot
 * holds. Both find the slot by the label's position in the list.
 */
#include "applications/gallery/zq_test_pages.h"

#include <array>
#include <stdexcept>
#include <string>

namespace tavrix {

namespace {

// The size has to follow the list: too small does not compile, too large leaves empty labels at
// the end.
constexpr std::array<std::string_view, 38> kLabels = {
    "CO customerConfiguration",
    "CO buttons",
    "CO color",
    "CO dialogs",
    "CO localeTextInput",
    "CO logViewer",
    "CO lettrix",
    "CO tabbedPages",
    "CO userGroupsSelector",
    "IO server",
    "MD brandsList",
    "MD checkBox",
    "MD comboBox",
    "MD currencyInput",
    "MD dateInput",
    "MD dnaLink",
    "MD dnaLinks",
    "MD emailInput",
    "MD fileLink",
    "MD floatInput",
    "MD folderLink",
    "MD integerCheckbox",
    "MD integerInput",
    "MD jsonProperty",
    "MD localeTextAreaInput",
    "MD localeTextInput",
    "MD multiComboBox",
    "MD parallelReviewers",
    "MD pdflibBlocksFieldMapping",
    "MD pdflibBlocksTemplateLink",
    "MD readOnlyJsonProperty",
    "MD shopTrunkOrderButton",
    "MD stockItem",
    "MD stockItemViewer",
    "MD textArea",
    "MD textInput",
    "MD workflowSelect",
    "RS icons",
};

std::array<ZQTestPages::Create, kLabels.size()>& creators() {
  // Made at the first call, so registrations in other files find it ready whatever the order of
  // static initialisation.
  static std::array<ZQTestPages::Create, kLabels.size()> table{};
  return table;
}

}  // namespace

std::span<const std::string_view> ZQTestPages::labels() { return kLabels; }

int ZQTestPages::indexOf(std::string_view label) {
  for (std::size_t i = 0; i < kLabels.size(); ++i)
    if (kLabels[i] == label) return static_cast<int>(i);
  return -1;
}

engine::view::ViewPtr ZQTestPages::create(std::string_view label) {
  const int index = indexOf(label);
  // An unfilled slot is a null pointer and must not be called.
  if (index < 0 || !creators()[static_cast<std::size_t>(index)]) return nullptr;
  return creators()[static_cast<std::size_t>(index)]();
}

ZQTestPages::Registration::Registration(std::string_view label, Create create) {
  const int index = indexOf(label);
  if (index < 0) throw std::logic_error("No gallery page is labelled " + std::string(label));
  auto& slot = creators()[static_cast<std::size_t>(index)];
  // Thrown while a namespace-scope static is being initialised, this ends the program at start-up.
  if (slot) throw std::logic_error("Gallery page registered twice: " + std::string(label));
  slot = create;
}

}  // namespace tavrix
