/*
 * Implements the ordering, validity and text rules of the text and select column types. The public
 * compare() settles nulls and passes present values to the type's own comparePresent(): texts
 * compare by their text form, select values by their place in the item list.
 */
#include "grid/model/mosla_column_type.h"

#include "core/text/text.h"
#include "core/values/errors.h"

namespace tavrix {

std::string moslaTextOf(const Value& value) {
  if (value.isString()) return value.asString();
  return value.toString();
}

int compareWithNull(const Value& a, const Value& b, const std::function<int(const Value&, const Value&)>& compare) {
  if (a.isNull() || b.isNull()) {
    if (a.isNull() && b.isNull()) return 0;
    return a.isNull() ? -1 : 1;
  }
  return compare(a, b);
}

std::shared_ptr<const MoslaColumnType> MoslaColumnType::text() {
  // Built on the first call and then shared by every caller, which works because the type holds no
  // state.
  static const auto shared = std::make_shared<const MoslaColumnTypeText>();
  return shared;
}

std::shared_ptr<const MoslaColumnTypeSelect> MoslaColumnType::select(
    std::vector<Value> items, std::function<std::string(const Value&)> itemBuilder) {
  return std::make_shared<const MoslaColumnTypeSelect>(std::move(items), std::move(itemBuilder));
}

int MoslaColumnType::compare(const Value& a, const Value& b) const {
  // Overrides of comparePresent() rely on this check and never get a null from here.
  if (a.isNull() || b.isNull()) {
    if (a.isNull() && b.isNull()) return 0;
    return a.isNull() ? -1 : 1;
  }
  return comparePresent(a, b);
}

const MoslaColumnTypeSelect& MoslaColumnType::asSelect() const {
  // Guards the unchecked cast below: a type that answers true to isSelect() must be a
  // MoslaColumnTypeSelect.
  if (!isSelect()) throw TypeError("The column type is not a select type.");
  return static_cast<const MoslaColumnTypeSelect&>(*this);
}

bool MoslaColumnTypeText::isValid(const Value& value) const {
  return value.isString() || value.isInt() || value.isDouble();
}

Value MoslaColumnTypeText::makeCompareValue(const Value& value) const {
  if (value.isString()) return value;
  return Value(moslaTextOf(value));
}

int MoslaColumnTypeText::comparePresent(const Value& a, const Value& b) const {
  // Two strings compare in place, without the copies moslaTextOf makes. Numbers compare as text,
  // so 10 sorts before 9.
  if (a.isString() && b.isString()) return text::compareUtf16(a.asString(), b.asString());
  return text::compareUtf16(moslaTextOf(a), moslaTextOf(b));
}

MoslaColumnTypeSelect::MoslaColumnTypeSelect(std::vector<Value> items,
                                             std::function<std::string(const Value&)> itemBuilder)
    : items_(std::move(items)), itemBuilder_(std::move(itemBuilder)) {}

bool MoslaColumnTypeSelect::isValid(const Value& value) const { return indexOf(value) >= 0; }

int MoslaColumnTypeSelect::indexOf(const Value& value) const {
  for (std::size_t i = 0; i < items_.size(); ++i) {
    // With duplicate items the first position counts.
    if (items_[i] == value) return static_cast<int>(i);
  }
  return -1;
}

std::string MoslaColumnTypeSelect::itemText(const Value& item) const {
  return itemBuilder_ ? itemBuilder_(item) : moslaTextOf(item);
}

int MoslaColumnTypeSelect::comparePresent(const Value& a, const Value& b) const {
  // A value outside the items has position -1, so it sorts before every item and equal to any
  // other such value. With items "b", "a", the value "b" (0) precedes "a" (1).
  const int ia = indexOf(a), ib = indexOf(b);
  return ia < ib ? -1 : (ia > ib ? 1 : 0);
}

}  // namespace tavrix
