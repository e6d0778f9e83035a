/*
 * Builds the dark style and configuration from the light defaults, and sets the default filter of
 * columns.
 */
#include "grid/manager/mosla_grid_configuration.h"

#include "grid/helper/mosla_filter_type.h"
#include "grid/model/mosla_column.h"

namespace tavrix {

MoslaGridStyleConfig MoslaGridStyleConfig::dark() {
  // Starts from the light values, so what is not set below stays as it is there, such as the row
  // height of 45. A colour added to the defaults needs its dark value here too.
  MoslaGridStyleConfig style;
  style.gridBackgroundColor = 0xFF111111;
  style.cellColorInReadOnlyStateWithoutFocus = 0xFF4A4A4A;
  style.oddRowColor = 0xFF111111;
  style.rowColor = 0xFF111111;
  style.activatedColor = 0xFF313131;
  style.columnCheckedColor = 0xFF313131;
  style.rowCheckedColor = 0xFF313131;
  style.cellColorInEditState = 0xFF666666;
  style.cellColorInReadOnlyState = 0xFF222222;
  style.cellDirtyColor = 0xFF5D4037;
  style.dragTargetColumnColor = 0xFF313131;
  style.iconColor = 0x61FFFFFF;
  style.disabledIconColor = 0x1FFFFFFF;
  style.menuBackgroundColor = 0xFF414141;
  style.gridBorderColor = 0xFF666666;
  style.borderColor = 0xFF222222;
  style.activatedBorderColor = 0xFFFFFFFF;
  style.inactivatedBorderColor = 0xFF666666;
  style.checkBoxActiveColor = 0xFFFFFFFF;
  // Changes only the colour; titles keep size 14 and weight 600.
  style.columnTextStyle.color = 0xFFFFFFFF;
  style.cellTextStyle.color = 0xFFFFFFFF;
  style.isDark = true;
  return style;
}

MoslaGridConfiguration MoslaGridConfiguration::dark() {
  MoslaGridConfiguration config;
  config.style = MoslaGridStyleConfig::dark();
  return config;
}

void MoslaGridConfiguration::applyColumnFilter(const std::vector<std::shared_ptr<MoslaColumn>>& columns) const {
  // Replaces any default filter a column already had; the pointers must not be null.
  for (const auto& column : columns) column->defaultFilter = MoslaFilterType::contains();
}

}  // namespace tavrix
