#pragma once

// The column types of the grid: what a new cell holds, which values are
// valid, and how two values compare for sorting and filtering.
//
//   auto type = MoslaColumnType::text();
//   auto choice = MoslaColumnType::select({"b", "a"});   // "b" sorts before "a"
//
// compare() answers -1, 0 or 1; an absent (null) value sorts before any
// present one (compareWithNull). Types are immutable and shared.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/values/value.h"

namespace tavrix {

class MoslaColumnTypeSelect;

class MoslaColumnType {
 public:
  virtual ~MoslaColumnType() = default;

  static std::shared_ptr<const MoslaColumnType> text();
  // The items offered, and the text that draws an item in the drop-down
  // (absent: the item's text form).
  static std::shared_ptr<const MoslaColumnTypeSelect> select(std::vector<Value> items,
                                                             std::function<std::string(const Value&)> itemBuilder = {});

  // The value of a new cell of the column.
  virtual Value defaultValue() const = 0;
  virtual bool isValid(const Value& value) const = 0;
  // -1, 0 or 1; absent values first.
  int compare(const Value& a, const Value& b) const;
  // The value kept for sorting a cell.
  virtual Value makeCompareValue(const Value& value) const = 0;
  // True when makeCompareValue gives the value itself, so a cell need not
  // keep a second copy for sorting.
  virtual bool sortsByValue(const Value& value) const = 0;
  // Whether a value is formatted when a cell is first read (never here).
  virtual bool applyFormatOnInit() const { return false; }
  virtual Value applyFormat(const Value& value) const { return value; }

  virtual bool isSelect() const { return false; }
  // This type as a select type; TypeError for any other type.
  const MoslaColumnTypeSelect& asSelect() const;

 protected:
  // Both values present.
  virtual int comparePresent(const Value& a, const Value& b) const = 0;
};

class MoslaColumnTypeText final : public MoslaColumnType {
 public:
  Value defaultValue() const override { return Value(std::string()); }
  // A text or a number.
  bool isValid(const Value& value) const override;
  Value makeCompareValue(const Value& value) const override;
  bool sortsByValue(const Value& value) const override { return value.isString() || value.isNull(); }

 protected:
  // The text forms in UTF-16 code-unit order.
  int comparePresent(const Value& a, const Value& b) const override;
};

class MoslaColumnTypeSelect final : public MoslaColumnType {
 public:
  MoslaColumnTypeSelect(std::vector<Value> items, std::function<std::string(const Value&)> itemBuilder);

  Value defaultValue() const override { return Value(); }
  // The item list holds the value.
  bool isValid(const Value& value) const override;
  Value makeCompareValue(const Value& value) const override { return value; }
  bool sortsByValue(const Value&) const override { return true; }
  bool isSelect() const override { return true; }

  const std::vector<Value>& items() const { return items_; }
  // The position of the value in the items, -1 when it is none of them.
  int indexOf(const Value& value) const;
  // The text that draws an item.
  std::string itemText(const Value& item) const;

  static constexpr double menuMaxHeight = 300;
  static constexpr double menuItemHeight = 40;

 protected:
  // The positions of the values in the items.
  int comparePresent(const Value& a, const Value& b) const override;

 private:
  std::vector<Value> items_;
  std::function<std::string(const Value&)> itemBuilder_;
};

// Compares two values of which either may be absent: both present, compare;
// both absent 0; only a absent -1; only b absent 1.
int compareWithNull(const Value& a, const Value& b, const std::function<int(const Value&, const Value&)>& compare);

// The text form the grid shows and compares: "null" for an absent value.
std::string moslaTextOf(const Value& value);

}  // namespace tavrix
