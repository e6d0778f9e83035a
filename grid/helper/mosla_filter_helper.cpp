#include "grid/helper/mosla_filter_helper.h"

namespace tavrix {

namespace {

const Value* cellValue(const MoslaRow& row, const char* field) {
  MoslaCell* cell = row.cells.find(field);
  return cell ? &cell->value() : nullptr;
}

}  // namespace

MoslaRowPtr MoslaFilterHelper::createFilterRow(MoslaFilterRowParams params) {
  MoslaCellMap cells{
      {columnField, std::make_shared<MoslaCell>(Value(std::move(params.columnField)))},
      {typeField, std::make_shared<MoslaCell>((params.filterType ? params.filterType : MoslaFilterType::contains())
                                                  ->toValue())},
      {valueField, std::make_shared<MoslaCell>(Value(std::move(params.filterValue)))},
  };
  return std::make_shared<MoslaRow>(std::move(cells));
}

std::string MoslaFilterHelper::columnFieldOf(const MoslaRow& filterRow) {
  const Value* value = cellValue(filterRow, columnField);
  return value ? moslaTextOf(*value) : std::string();
}

MoslaFilterTypePtr MoslaFilterHelper::typeOf(const MoslaRow& filterRow) {
  const Value* value = cellValue(filterRow, typeField);
  return value ? MoslaFilterType::fromValue(*value) : nullptr;
}

bool MoslaFilterHelper::canFilter(const MoslaRow& filterRow) {
  MoslaFilterTypePtr type = typeOf(filterRow);
  if (type && (type->kind() == MoslaFilterType::Kind::isEmpty || type->kind() == MoslaFilterType::Kind::isNotEmpty)) {
    return true;
  }
  const Value* value = cellValue(filterRow, valueField);
  return value && !value->isNull() && !moslaTextOf(*value).empty();
}

bool MoslaFilterHelper::isFilteredColumn(const MoslaColumn& column, const std::vector<MoslaRowPtr>& filterRows) {
  for (const auto& row : filterRows) {
    const std::string field = columnFieldOf(*row);
    if (field == allColumnsKey || field == column.field) return true;
  }
  return false;
}

std::function<bool(const MoslaRowPtr&)> MoslaFilterHelper::convertRowsToFilter(
    const std::vector<MoslaRowPtr>& filterRows, const std::vector<MoslaColumnPtr>& enabledColumns) {
  if (filterRows.empty()) return nullptr;
  struct Condition {
    MoslaFilterTypePtr type;
    std::string search;
    bool allColumns;
    MoslaColumnPtr column;
  };
  std::vector<Condition> conditions;
  for (const auto& row : filterRows) {
    Condition condition{typeOf(*row), "", false, nullptr};
    if (!condition.type) condition.type = MoslaFilterType::contains();
    const Value* value = cellValue(*row, valueField);
    condition.search = value ? moslaTextOf(*value) : std::string("null");
    const std::string field = columnFieldOf(*row);
    if (field == allColumnsKey) {
      condition.allColumns = true;
    } else {
      for (const auto& column : enabledColumns) {
        if (column->field == field) condition.column = column;
      }
      // A filter row naming no enabled column does not apply.
      if (!condition.column) continue;
    }
    conditions.push_back(std::move(condition));
  }
  return [conditions = std::move(conditions), enabledColumns](const MoslaRowPtr& row) {
    std::optional<bool> result;
    for (const Condition& condition : conditions) {
      std::optional<bool> rowResult;
      if (condition.allColumns) {
        for (const auto& [field, cell] : row->cells) {
          for (const auto& column : enabledColumns) {
            if (column->field != field) continue;
            const bool match = condition.type->compare(moslaTextOf(cell->value()), condition.search, *column);
            rowResult = rowResult.value_or(false) || match;
          }
        }
      } else {
        MoslaCell* cell = row->cells.find(condition.column->field);
        const std::string base = cell ? moslaTextOf(cell->value()) : std::string("null");
        rowResult = condition.type->compare(base, condition.search, *condition.column);
      }
      if (result != false) result = rowResult;
    }
    return result == true;
  };
}

}  // namespace tavrix
