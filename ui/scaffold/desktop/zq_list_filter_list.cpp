#include "ui/scaffold/desktop/zq_list_filter_list.h"

#include "engine/view/layout_views.h"

namespace tavrix {

namespace {

ZQListFilterListParts::Rows& registered() {
  static ZQListFilterListParts::Rows rows;
  return rows;
}

}  // namespace

void ZQListFilterListParts::setRows(Rows rows) { registered() = std::move(rows); }

engine::view::ViewPtr ZQListFilterListParts::rows(const ZQListFilterListParams& params) {
  const auto& rows = registered();
  return rows ? rows(params) : engine::view::Empty();
}

}  // namespace tavrix
