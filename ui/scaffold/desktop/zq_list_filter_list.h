#pragma once

// The rows of the condition filter in the list-filter edit sheet, as the
// sheet asks for them: one row per condition (its field, its comparison,
// its value and a button that removes it). The record lists make the rows
// (lists/filters/zq_list_filter_list.h) and register them when the library
// is loaded; the sheet builds them through ZQListFilterListParts.
//
//   ZQListFilterListParts::setRows([](const ZQListFilterListParams& p) { return ZQListFilterList::make(p); });
//
// An edit of a row hands the sheet a copy of the list in which that
// condition (found by its id) is replaced; a removal hands it the list
// without the condition (onFilterRemoved), then the same list as a change.
// The rows keep what they were made with: the sheet that replaces the list
// from elsewhere (stored conditions read again, a cleared list) gives
// another generation, so that every row starts afresh.

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "core/models/lists/list_filter_object.h"
#include "engine/view/view.h"

namespace tavrix {

// The rows' reports that still wait for their pause: the sheet runs them
// before it applies or saves, so that the last edit is never left out.
class ZQListFilterListReports {
 public:
  using Report = std::function<void()>;
  // A row's report under its owner; a second one of the owner replaces it.
  void add(const void* owner, Report report);
  void remove(const void* owner);
  // Runs every waiting report now, in the order they came.
  void flush();
  bool empty() const { return waiting_.empty(); }

 private:
  std::vector<std::pair<const void*, Report>> waiting_;
};

struct ZQListFilterListParams {
  engine::view::KeyPtr key{};
  std::vector<ListFilterObject> filters{};
  std::function<void(std::vector<ListFilterObject>)> onFiltersChanged{};
  std::function<void(std::vector<ListFilterObject>)> onFilterRemoved{};
  int generation = 0;
  std::shared_ptr<ZQListFilterListReports> reports{};
};

class ZQListFilterListParts {
 public:
  using Rows = std::function<engine::view::ViewPtr(const ZQListFilterListParams&)>;

  static void setRows(Rows rows);
  // The registered rows; an empty view until they are registered.
  static engine::view::ViewPtr rows(const ZQListFilterListParams& params);
};

}  // namespace tavrix
