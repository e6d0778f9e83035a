#pragma once

// ZQListFilterList: the condition filter of the list-filter edit sheet, a
// bordered scrolling list with one ZQListFilterListItem per condition. Each
// change of a row goes back to the sheet as a new list of copies in which
// the row's condition (by its id) is replaced; a removal as the list without
// it, first to onFilterRemoved and then to onFiltersChanged. A report of a
// row that is gone from the list is dropped.
//
// The rows find the metadata definitions store, the folders store and the
// component registry (for the value editors) above the sheet.

#include <memory>
#include <vector>

#include "engine/view/params_view.h"
#include "engine/view/view.h"
#include "ui/scaffold/desktop/zq_list_filter_list.h"

namespace tavrix {

class ZQListFilterList final : public engine::view::ParamsView<ZQListFilterList, ZQListFilterListParams, engine::view::StatefulView> {
 public:
  using ParamsView::ParamsView;
  std::unique_ptr<engine::view::StateBase> createState() const override;

  // The list with the condition of the same id replaced by a copy of the
  // given one; none when the list is empty or holds no such id.
  static std::optional<std::vector<ListFilterObject>> changed(const std::vector<ListFilterObject>& filters,
                                                              const ListFilterObject& condition);
  // The list without the conditions of the given one's id.
  static std::vector<ListFilterObject> removed(const std::vector<ListFilterObject>& filters,
                                               const ListFilterObject& condition);
};

}  // namespace tavrix
