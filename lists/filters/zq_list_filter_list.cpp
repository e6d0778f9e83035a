/*
 * Shows the filter conditions as scrolling rows and turns a row's edit or removal into a new list
 * for the owner. The state holds no conditions of its own: handlers work from the current
 * parameters, leave that list untouched, and hand on copies. What is shown changes when the owner
 * passes new parameters.
 */
#include "lists/filters/zq_list_filter_list.h"

#include <algorithm>

#include "engine/view/layout_views.h"
#include "engine/view/scroll_view.h"
#include "lists/filters/zq_list_filter_list_item.h"
#include "ui/kit/material/zq_border_decoration.h"

namespace tavrix {

namespace ev = engine::view;
using ev::ViewPtr;

// Returns nothing for an empty list or an unknown id, which tells the caller to report no change.
// Otherwise length and order stay: changing b in a, b, c gives a, new b, c. With duplicate ids
// only the first is replaced.
std::optional<std::vector<ListFilterObject>> ZQListFilterList::changed(const std::vector<ListFilterObject>& filters,
                                                                      const ListFilterObject& condition) {
  if (filters.empty()) return std::nullopt;
  auto at = std::find_if(filters.begin(), filters.end(), [&](const auto& f) { return f.id == condition.id; });
  if (at == filters.end()) return std::nullopt;
  std::vector<ListFilterObject> copies;
  for (const auto& f : filters) copies.push_back(ListFilterObject::from(f));
  // The iterator belongs to the source list, so its offset is used to find the same place in the
  // copies.
  copies[static_cast<std::size_t>(at - filters.begin())] = ListFilterObject::from(condition);
  return copies;
}

// Drops each condition with the id, duplicates included. An unknown id gives a full copy, and
// removing the sole condition gives an empty list.
std::vector<ListFilterObject> ZQListFilterList::removed(const std::vector<ListFilterObject>& filters,
                                                        const ListFilterObject& condition) {
  std::vector<ListFilterObject> copies;
  for (const auto& f : filters) {
    if (f.id != condition.id) copies.push_back(ListFilterObject::from(f));
  }
  return copies;
}

namespace {

class ZQListFilterListState final : public ev::State<ZQListFilterList> {
 public:
  void dispose() override {}

  ViewPtr build(ev::BuildContext&) override {
    const auto& p = view().params;
    std::vector<ViewPtr> rows;
    for (const auto& condition : p.filters) {
      // Generation and id together form the key: generation 2 and id "x" give "2:x". A new
      // generation therefore changes the keys of all rows even when the ids stay.
      rows.push_back(ZQListFilterListItem::make(
          {.key = ev::key(std::to_string(p.generation) + ":" + condition.id),
           .filter = condition,
           .onChanged = [this](const ListFilterObject& c) { ON_FilterChanged(c); },
           .onRemove = [this](const ListFilterObject& c) { ON_FilterRemove(c); },
           .reports = p.reports}));
    }
    return ZQBorderDecoration::all().decorate(
        ev::ScrollView({.child = ev::Column({.children = std::move(rows)}), .controller = scroll_}));
  }

 private:
  void ON_FilterChanged(const ListFilterObject& condition) {
    auto next = ZQListFilterList::changed(view().params.filters, condition);
    if (next && view().params.onFiltersChanged) view().params.onFiltersChanged(std::move(*next));
  }
  // The rest is worked out before either callback runs, so both get the same list. The removal is
  // told first, then the change.
  void ON_FilterRemove(const ListFilterObject& condition) {
    const auto rest = ZQListFilterList::removed(view().params.filters, condition);
    // The sheet may put its default condition in the place of the last one.
    if (view().params.onFilterRemoved) view().params.onFilterRemoved(rest);
    if (view().params.onFiltersChanged) view().params.onFiltersChanged(rest);
  }

  // Kept in the state so that rebuilds go on using the same controller.
  std::shared_ptr<ev::ScrollController> scroll_ = std::make_shared<ev::ScrollController>();
};

// The sheet's rows, from when the library is loaded.
const bool sheetRowsRegistered = [] {
  // The flag exists only so that its initializer runs this registration; its value carries no
  // information.
  ZQListFilterListParts::setRows([](const ZQListFilterListParams& p) { return ZQListFilterList::make(p); });
  return true;
}();

}  // namespace

std::unique_ptr<ev::StateBase> ZQListFilterList::createState() const { return std::make_unique<ZQListFilterListState>(); }

}  // namespace tavrix
