/*
 * Builds a three-entry menu whose entries carry the numbers 0, 1 and 2, and sends each click to
 * the static handler for its number. The handlers change the selection model and only read the
 * paging model, from which they take the ids. The models are looked up at each click, so a menu
 * built earlier still acts on the list's present ones.
 */
#include "lists/selectors/zq_record_selector.h"

#include "core/models/lists/zq_paging_model.h"
#include "core/models/lists/zq_selected_items_model.h"
#include "core/reactive/zq_provider.h"
#include "core/translations/tavrix_text.h"
#include "ui/kit/material/zq_dropdown.h"

namespace tavrix {

namespace ev = engine::view;

void ZQRecordSelector::ON_SelectAllClick(const ZQPagingModel& paging, ZQSelectedItemsModel& selection) {
  selection.doSelectAll(paging.filteredIds());
}

// Takes no ids, so unlike the other two entries it is not limited to the records that pass the
// filters.
void ZQRecordSelector::ON_SelectNoneClick(ZQSelectedItemsModel& selection) { selection.doSelectNone(); }

void ZQRecordSelector::ON_ToggleSelectionClick(const ZQPagingModel& paging, ZQSelectedItemsModel& selection) {
  selection.doSelectInverted(paging.filteredIds());
}

ev::ViewPtr ZQRecordSelector::build(ev::BuildContext& context) const {
  const TavrixText& texts = TavrixText::of(context);
  // The click handlers keep this address, so the context has to live as long as the menu can be
  // clicked.
  auto* place = &context;
  // The models of the moment of the click.
  auto act = [place](int what) {
    return [place, what](std::optional<int>) {
      auto paging = ZQProvider<ZQPagingModel>::maybeOf(*place);
      auto selection = ZQProvider<ZQSelectedItemsModel>::maybeOf(*place);
      // Without either model a click does nothing, even for the entry that needs only the
      // selection.
      if (!paging || !selection) return;
      if (what == 0) ON_SelectAllClick(*paging, *selection);
      if (what == 1) ON_SelectNoneClick(*selection);
      if (what == 2) ON_ToggleSelectionClick(*paging, *selection);
    };
  };
  auto text = [](std::string value) { return [value] { return value; }; };
  return material::ZQDropdown<int>::make(
      {.options = {{.label = text(std::string(texts.kitSelectAll())), .value = 0, .onSelected = act(0),
                    .icon = material::ZQIcons::checkboxChecked},
                   {.label = text(std::string(texts.selectNoneLabel())), .value = 1, .onSelected = act(1),
                    .icon = material::ZQIcons::checkboxUnchecked},
                   {.label = text(std::string(texts.toggleSelection())), .value = 2, .onSelected = act(2),
                    .icon = material::ZQIcons::toggle}},
       .icon = material::ZQIcons::check,
       .tooltip = text(std::string(texts.selection())),
       .mode = material::ZQDropdownMode::icon});
}

}  // namespace tavrix
