/*
 * Turns the sorted books into drop-down options that carry the book's name as their value. A
 * choice maps that name back to a colour space before it reaches onChanged.
 */
#include "ui/components/color/zq_color_table_name_combo_box.h"

#include <algorithm>

#include "colours/colors/colors.h"
#include "core/extensions/string_extension.h"
#include "ui/kit/material/zq_dropdown.h"

namespace tavrix::material {

std::vector<const ColorTable*> ZQColorTableNameComboBox::sorted(const std::vector<const ColorTable*>& books) {
  std::vector<const ColorTable*> out = books;
  // Sorts a copy, so the caller's list keeps its order; names that differ only in case stay in the
  // order given.
  std::stable_sort(out.begin(), out.end(), [](const ColorTable* a, const ColorTable* b) {
    return StringExtension::compareToIgnoreCase(a->name, b->name) < 0;
  });
  return out;
}

engine::view::ViewPtr ZQColorTableNameComboBox::build(engine::view::BuildContext&) const {
  // Taken from the colour space and not from a book, so a space without a book still shows its
  // name.
  const std::string current(nameOf(params.colorspace));
  std::vector<ZQDropdownOption<std::string>> options;
  for (const ColorTable* book : sorted(aCOLORS())) {
    options.push_back({.label = [name = book->name] { return name; },
                       .value = book->name,
                       .onSelected = [onChanged = params.onChanged](std::optional<std::string> name) {
                         // No value, or a name that no colour space bears, reports nothing.
                         if (!name || !onChanged) return;
                         if (auto colorspace = colorspaceNamed(*name)) onChanged(*colorspace);
                       },
                       .disabled = false});
  }
  return ZQDropdown<std::string>::make(
      {.options = std::move(options),
       .icon = ZQIcons::check,
       .child = ZQDropdownSelectedItem::make({.label = [current] { return current; }}),
       .mode = ZQDropdownMode::label});
}

}  // namespace tavrix::material
