/*
 * Keeps the rows' delayed reports until they are run or removed, and passes the building of the
 * rows to a registered function.
 */
#include "ui/scaffold/desktop/zq_list_filter_list.h"

#include "engine/view/layout_views.h"

namespace tavrix {

namespace {

ZQListFilterListParts::Rows& registered() {
  static ZQListFilterListParts::Rows rows;
  return rows;
}

}  // namespace

void ZQListFilterListReports::add(const void* owner, Report report) {
  remove(owner);
  waiting_.emplace_back(owner, std::move(report));
}

void ZQListFilterListReports::remove(const void* owner) {
  std::erase_if(waiting_, [owner](const auto& entry) { return entry.first == owner; });
}

void ZQListFilterListReports::flush() {
  // The list is taken out first: a report that adds or removes entries while running then changes
  // waiting_, not the list being walked.
  auto waiting = std::move(waiting_);
  waiting_.clear();
  for (auto& [owner, report] : waiting) report();
}

void ZQListFilterListParts::setRows(Rows rows) { registered() = std::move(rows); }

engine::view::ViewPtr ZQListFilterListParts::rows(const ZQListFilterListParams& params) {
  const auto& rows = registered();
  return rows ? rows(params) : engine::view::Empty();
}

}  // namespace tavrix
