/*
 * Wraps cells in grid values and reads them back, asks their components for a display, and finds a
 * row's cell by name.
 */
#include "metadata/zq_metadata_rows.h"

#include "core/values/value_object.h"
#include "grid/model/mosla_cell.h"

namespace tavrix {

std::optional<MetadataDisplay> MyDataCell::display(const MetadataDisplayContext& context) const {
  // The cast gives null for a component that is no display source, which then yields none.
  const auto* source = dynamic_cast<const IMetadataDisplaySource*>(component_.get());
  return source ? source->display(context) : std::nullopt;
}

const MyDataCell* MyDataCell::of(const Value& value) { return objectOf<MyDataCell>(value); }

const MyDataCell* MyDataCell::of(MoslaCell& cell) { return of(cell.value()); }

Value MyDataCell::toValue() const { return objectValue<MyDataCell>("MyDataCell", *this); }

const MyDataCell* ZQMetadataTableRow::cell(std::string_view name) const {
  for (const auto& c : cells) {
    // The first of duplicate names wins; the pointer lasts only until cells reallocates or the row
    // goes.
    if (c.name() == name) return &c;
  }
  return nullptr;
}

}  // namespace tavrix
