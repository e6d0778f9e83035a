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

namespace {

// A filter row with its search prepared, and the columns it tests: one, or
// every enabled column.
struct Condition {
  MoslaFilterMatcher matcher;
  bool allColumns;
  MoslaColumnPtr column;
  // Over all columns, through the rows' kept search texts.
  bool searchTexts = false;
};

// The filter rows that apply.
std::vector<Condition> conditionsOf(const std::vector<MoslaRowPtr>& filterRows,
                                    const std::vector<MoslaColumnPtr>& enabledColumns, std::uint64_t columnsId) {
  std::vector<Condition> conditions;
  for (const auto& row : filterRows) {
    MoslaFilterTypePtr type = MoslaFilterHelper::typeOf(*row);
    const Value* value = cellValue(*row, MoslaFilterHelper::valueField);
    std::string search = value ? moslaTextOf(*value) : std::string("null");
    const std::string field = MoslaFilterHelper::columnFieldOf(*row);
    MoslaColumnPtr column;
    if (field != MoslaFilterHelper::allColumnsKey) {
      for (const auto& enabled : enabledColumns) {
        if (enabled->field == field) column = enabled;
      }
      // A filter row naming no enabled column does not apply.
      if (!column) continue;
    }
    MoslaFilterMatcher matcher(type, std::move(search));
    const bool searchTexts = !column && columnsId != 0 && matcher.searchesTexts();
    conditions.push_back({std::move(matcher), !column, std::move(column), searchTexts});
  }
  return conditions;
}

// A condition's answer from a row's search text: none for a row without
// cells under the columns.
std::optional<bool> textResult(const Condition& condition, std::string_view texts) {
  if (texts.empty()) return std::nullopt;
  return condition.matcher.matchesOneOf(texts);
}

}  // namespace

std::function<std::optional<bool>(const MoslaRow&)> MoslaFilterHelper::keptTextsFilter(
    const std::vector<MoslaRowPtr>& filterRows, const std::vector<MoslaColumnPtr>& enabledColumns,
    std::uint64_t columnsId) {
  if (filterRows.empty() || columnsId == 0) return nullptr;
  auto conditions = std::make_shared<const std::vector<Condition>>(conditionsOf(filterRows, enabledColumns, columnsId));
  // No filter row that applies: nothing to make texts for.
  if (conditions->empty()) return nullptr;
  for (const Condition& condition : *conditions) {
    if (!condition.searchTexts) return nullptr;
  }
  // As convertRowsToFilter's predicate combines its conditions.
  return [conditions, columnsId](const MoslaRow& row) -> std::optional<bool> {
    const std::optional<std::string_view> texts = row.keptSearchText(columnsId);
    if (!texts) return std::nullopt;
    std::optional<bool> result;
    for (const Condition& condition : *conditions) {
      const std::optional<bool> rowResult = textResult(condition, *texts);
      if (result != false) result = rowResult;
    }
    return result == true;
  };
}

std::function<bool(const MoslaRowPtr&)> MoslaFilterHelper::convertRowsToFilter(
    const std::vector<MoslaRowPtr>& filterRows, const std::vector<MoslaColumnPtr>& enabledColumns,
    std::uint64_t columnsId) {
  if (filterRows.empty()) return nullptr;
  struct Filter {
    std::vector<Condition> conditions;
    std::vector<MoslaColumnPtr> columns;
    // Where each enabled column's cell lay in the last row: rows made
    // alike keep their cells in one order, so the first guess hits.
    std::vector<std::size_t> places;
  };
  auto filter = std::make_shared<Filter>();
  filter->columns = enabledColumns;
  filter->places.assign(enabledColumns.size(), 0);
  for (Condition& condition : conditionsOf(filterRows, enabledColumns, columnsId)) {
    filter->conditions.push_back(std::move(condition));
  }
  return [filter, columnsId](const MoslaRowPtr& row) {
    std::optional<bool> result;
    for (const Condition& condition : filter->conditions) {
      std::optional<bool> rowResult;
      std::optional<std::string_view> texts;
      if (condition.searchTexts) texts = row->searchText(columnsId, filter->columns);
      if (texts) {
        rowResult = textResult(condition, *texts);
      } else if (condition.allColumns) {
        // The cells lie apart in memory: asking for all of them at once
        // lets their loads overlap instead of waiting for one at a time.
        for (const auto& entry : row->cells) __builtin_prefetch(entry.second.get());
        // The columns of an all-columns row are joined by "or": the first
        // cell that matches decides; a row without such cells leaves it
        // unset.
        for (std::size_t c = 0; c < filter->columns.size(); ++c) {
          const MoslaColumn& column = *filter->columns[c];
          const std::size_t at = row->cells.place(column.field, filter->places[c]);
          if (at == row->cells.size()) continue;
          filter->places[c] = at;
          if (condition.matcher.matchesValue(row->cells.at(at).second->value(), column)) {
            rowResult = true;
            break;
          }
          rowResult = false;
        }
      } else {
        MoslaCell* cell = row->cells.find(condition.column->field);
        rowResult = cell ? condition.matcher.matchesValue(cell->value(), *condition.column)
                         : condition.matcher.matches("null", *condition.column);
      }
      if (result != false) result = rowResult;
    }
    return result == true;
  };
}

}  // namespace tavrix
