#pragma once

// The table the brand list editor edits, tested without a screen: rows of
// brands (a name, a total and a number per column) and five column slots,
// each with a name and whether it is in use. Every change makes a new
// value; the rows are kept sorted by their names without diacritics in
// lower case (equal names keep their order).
//
//   ZQBrandListModel table = ZQBrandListModel::read(record->getField("brands"));
//   std::size_t row = table.addRow();
//   table.replaceRow(row, {.name = "Acme", .total = 12, .values = {1, 2, 0, 0, 0}});
//   Value stored = table.toJson();

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/values/value.h"

namespace tavrix {

class BrandListItems;
class TavrixText;

struct ZQBrandListRow {
  std::string name{};
  std::int64_t total = 0;
  std::vector<std::int64_t> values{};
  bool operator==(const ZQBrandListRow&) const = default;
};

class ZQBrandListModel {
 public:
  static constexpr std::size_t kSlots = 5;
  static constexpr std::int64_t kMaximum = 9999;

  // The empty table: no rows, five unnamed slots not in use.
  ZQBrandListModel();
  // A stored value (a JSON object; none: the empty table), repaired and
  // sorted.
  static ZQBrandListModel read(const Value& stored);
  // The JSON text of a brand list, repaired, its rows in the given order.
  // Throws when the text is no JSON object.
  static ZQBrandListModel parse(std::string_view json);

  const std::vector<ZQBrandListRow>& rows() const { return rows_; }
  const std::vector<std::string>& names() const { return names_; }
  const std::vector<bool>& actives() const { return actives_; }
  // The slots in use, in slot order.
  std::vector<std::size_t> activeSlots() const;
  bool canAddColumn() const { return activeSlots().size() < kSlots; }

  // A new row without a name, sorted in; its position.
  std::size_t addRow();
  // The row at a position replaced, or removed; the rows sorted again.
  void replaceRow(std::size_t index, ZQBrandListRow row);
  void deleteRow(std::size_t index);
  // The first slot not in use, taken with an empty name; none when all are.
  std::optional<std::size_t> addColumn();
  void renameColumn(std::size_t slot, std::string name);
  // The slot no longer in use, every row's value in it 0; its name stays.
  void removeColumn(std::size_t slot);

  // The stored form: {"__className__": "BrandListItems", "items", "names",
  // "actives"}.
  Value toJson() const;

  // A typed number: its integer (a decimal cut, a text 0) within 0 to 9999.
  static std::int64_t number(std::string_view text);
  // The questions of the two removals.
  static std::string removeRowQuestion(std::string_view name, const TavrixText& texts);
  static std::string removeColumnQuestion(std::string_view name, const TavrixText& texts);
  // The key the rows sort by.
  static std::string sortKey(std::string_view name);

 private:
  static ZQBrandListModel fromItems(const BrandListItems& items);
  void sort();

  std::vector<ZQBrandListRow> rows_;
  std::vector<std::string> names_;
  std::vector<bool> actives_;
};

}  // namespace tavrix
