/*
 * Builds a column from its parameters and chooses the text shown for a value, with a separate rule
 * while editing. Both text paths fall back to moslaTextOf when the formatter doesn't apply.
 */
#include "grid/model/mosla_column.h"

#include "grid/model/mosla_key.h"

namespace tavrix {

MoslaColumn::MoslaColumn(MoslaColumnParams p)
    : title(std::move(p.title)),
      field(std::move(p.field)),
      type(p.type ? std::move(p.type) : MoslaColumnType::text()),
      readOnly(p.readOnly),
      width(p.width),
      minWidth(p.minWidth),
      textAlign(p.textAlign),
      titleTextAlign(p.titleTextAlign),
      frozen(p.frozen),
      sort(p.sort),
      formatter(std::move(p.formatter)),
      applyFormatterInEditing(p.applyFormatterInEditing),
      placeholder(std::move(p.placeholder)),
      backgroundColor(p.backgroundColor),
      enableColumnDrag(p.enableColumnDrag),
      enableRowChecked(p.enableRowChecked),
      enableSorting(p.enableSorting),
      enableContextMenu(p.enableContextMenu),
      enableDropToResize(p.enableDropToResize),
      enableFilterMenuItem(p.enableFilterMenuItem),
      enableHideColumnMenuItem(p.enableHideColumnMenuItem),
      enableSetColumnsMenuItem(p.enableSetColumnsMenuItem),
      enableEditingMode(p.enableEditingMode),
      hide(p.hide),
      renderer(std::move(p.renderer)),
      titleRenderer(std::move(p.titleRenderer)),
      key(newMoslaUniqueKey()) {}

std::string MoslaColumn::formattedValueForDisplay(const Value& value) const {
  if (formatter) return formatter(value);
  return moslaTextOf(value);
}

std::string MoslaColumn::formattedValueForDisplayInEditing(const Value& value) const {
  // The flag alone is not enough: the column must also be read-only or a select. In an editable
  // text column whose formatter turns "5" into "5 kg", the editing text stays "5".
  if (formatter && applyFormatterInEditing && (readOnly || type->isSelect())) return formatter(value);
  return moslaTextOf(value);
}

bool MoslaColumn::isShowRightIcon() const {
  // A sorted column answers true even with both enable flags off.
  return enableContextMenu || enableDropToResize || sort != MoslaColumnSort::none;
}

}  // namespace tavrix
