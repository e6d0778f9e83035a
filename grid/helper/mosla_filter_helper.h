#pragma once

// Filter rows and the row predicate built from them.
//
// A filter row is a MoslaRow with three cells: "column" (a column's field or
// "moslaFilterAllColumns"), "type" (a filter type's name, MoslaFilterType::
// toValue) and "value" (the search value). Filter rows are joined by "and";
// the columns of an all-columns row by "or"; a grid row passes only when at
// least one filter row applied and none failed.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "grid/helper/mosla_filter_type.h"
#include "grid/model/mosla_column.h"
#include "grid/model/mosla_row.h"

namespace tavrix {

struct MoslaFilterRowParams {
  std::string columnField = "moslaFilterAllColumns";
  MoslaFilterTypePtr filterType = MoslaFilterType::contains();
  std::string filterValue{};
};

class MoslaFilterHelper {
 public:
  static constexpr const char* allColumnsKey = "moslaFilterAllColumns";
  static constexpr const char* columnField = "column";
  static constexpr const char* typeField = "type";
  static constexpr const char* valueField = "value";

  static MoslaRowPtr createFilterRow(MoslaFilterRowParams params = {});
  // The row predicate; none for no filter rows. With `columnsId` naming
  // the set of enabled columns (MoslaRow::searchText), a text-type row
  // over all columns reads each row's kept search text instead of every
  // cell.
  static std::function<bool(const MoslaRowPtr&)> convertRowsToFilter(const std::vector<MoslaRowPtr>& filterRows,
                                                                     const std::vector<MoslaColumnPtr>& enabledColumns,
                                                                     std::uint64_t columnsId = 0);
  // Where every filter row that applies is of a text type over all
  // columns, the predicate's answer for a row from its kept search text
  // alone (MoslaRow::keptSearchText), none for a row without one; it only
  // reads, so threads may share it while nothing changes the rows. Null
  // where another filter row applies, or `columnsId` is 0.
  static std::function<std::optional<bool>(const MoslaRow&)> keptTextsFilter(
      const std::vector<MoslaRowPtr>& filterRows, const std::vector<MoslaColumnPtr>& enabledColumns,
      std::uint64_t columnsId);
  static bool compareByFilterType(const MoslaFilterType& type, std::string_view base, std::string_view search,
                                  const MoslaColumn& column) {
    return type.compare(base, search, column);
  }
  static bool isFilteredColumn(const MoslaColumn& column, const std::vector<MoslaRowPtr>& filterRows);
  // An emptiness type, or a present value with a non-empty text form.
  static bool canFilter(const MoslaRow& filterRow);
  // The "column" cell's text ("" when missing).
  static std::string columnFieldOf(const MoslaRow& filterRow);
  static MoslaFilterTypePtr typeOf(const MoslaRow& filterRow);
};

}  // namespace tavrix
