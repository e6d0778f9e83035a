#pragma once

// The immutable settings record of one grid: behaviour choices, the style,
// the scroll bar, the column filter, the column size, the texts and the
// sidebar. Two ready-made configurations exist, light (the default) and dark;
// they differ only in the style. Build one with designated initialisers and
// derive others with copyWith-style assignment of a copy:
//
//   MoslaGridConfiguration config{.columnSize = {.autoSizeMode = MoslaAutoSizeMode::scale}};
//   auto dark = MoslaGridConfiguration::dark();
//
// Colours are 32-bit ARGB. Equality compares every value (the column-size
// group by its auto-size mode).

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "grid/model/mosla_enums.h"

namespace tavrix {

class MoslaColumn;

struct MoslaGridEdgeInsets {
  double left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const MoslaGridEdgeInsets&) const = default;
};

struct MoslaGridTextStyle {
  std::uint32_t color = 0xFF000000;
  double fontSize = 14;
  int fontWeight = 400;
  bool operator==(const MoslaGridTextStyle&) const = default;
};

struct MoslaGridStyleConfig {
  bool enableColumnBorderVertical = true;
  bool enableCellBorderVertical = true;
  std::uint32_t gridBackgroundColor = 0xFFFFFFFF;
  // Under the title row, beside and between the titles. Absent: the grid
  // background colour.
  std::optional<std::uint32_t> columnTitleBackgroundColor{};
  // Absent: the grid background colour.
  std::optional<std::uint32_t> cellColorInReadOnlyStateWithoutFocus{};
  std::uint32_t oddRowColor = 0xFFFFFFFF;
  // Under every row (no alternation; the owner's row-colour callback, when
  // given, instead).
  std::uint32_t rowColor = 0xFFFFFFFF;
  std::uint32_t activatedColor = 0xFFDCF5FF;
  std::uint32_t columnCheckedColor = 0xFFDCF5FF;
  std::uint32_t rowCheckedColor = 0xFFDCF5FF;
  std::uint32_t cellColorInEditState = 0xFFFFFFFF;
  std::uint32_t cellColorInReadOnlyState = 0xFFDBDBDC;
  std::uint32_t cellDirtyColor = 0xFFFFF9C4;
  std::uint32_t dragTargetColumnColor = 0x81DCF5FF;
  std::uint32_t iconColor = 0x61000000;
  std::uint32_t disabledIconColor = 0x1F000000;
  std::uint32_t menuBackgroundColor = 0xFFFFFFFF;
  std::uint32_t gridBorderColor = 0xFFA1A5AE;
  std::uint32_t borderColor = 0xFFDDE2EB;
  std::uint32_t activatedBorderColor = 0xFF03A9F4;
  std::uint32_t inactivatedBorderColor = 0xFFC4C7CC;
  // A ticked check box of a row or of the check-all title; its mark is in
  // the grid background colour.
  std::uint32_t checkBoxActiveColor = 0xFF03A9F4;
  double iconSize = 18;
  double rowHeight = 45;
  double columnHeight = 45;
  double columnFilterHeight = 45;
  MoslaGridEdgeInsets defaultColumnTitlePadding{10, 0, 10, 0};
  MoslaGridEdgeInsets defaultColumnFilterPadding{5, 5, 5, 5};
  MoslaGridEdgeInsets defaultCellPadding{10, 0, 10, 0};
  MoslaGridTextStyle columnTextStyle{0xFF000000, 14, 600};
  MoslaGridTextStyle cellTextStyle{0xFF000000, 14, 400};
  double gridPadding = 2;
  // Room under the last row, scrolled to (for buttons that float over the
  // grid's lower edge).
  double rowsEndPadding = 0;
  double gridBorderWidth = 1;
  bool isDark = false;

  static MoslaGridStyleConfig light() { return {}; }
  static MoslaGridStyleConfig dark();
  bool operator==(const MoslaGridStyleConfig&) const = default;
};

struct MoslaGridColumnFilterConfig {
  std::chrono::milliseconds debounceMilliseconds{300};
  bool operator==(const MoslaGridColumnFilterConfig&) const = default;
};

struct MoslaGridColumnSizeConfig {
  MoslaAutoSizeMode autoSizeMode = MoslaAutoSizeMode::none;
  MoslaResizeMode resizeMode = MoslaResizeMode::normal;
  bool operator==(const MoslaGridColumnSizeConfig& other) const { return autoSizeMode == other.autoSizeMode; }
};

struct MoslaGridSidebarConfig {
  MoslaGridSidebarMode mode = MoslaGridSidebarMode::docked;
  double width = 320;
  std::chrono::milliseconds animationDuration{250};
  bool operator==(const MoslaGridSidebarConfig&) const = default;
};

// The 48 texts of the grid, in English (the only set).
struct MoslaGridLocaleText {
  std::string unfreezeColumn = "Unfreeze";
  std::string freezeColumnToStart = "Freeze to start";
  std::string freezeColumnToEnd = "Freeze to end";
  std::string autoFitColumn = "Auto fit";
  std::string hideColumn = "Hide column";
  std::string setColumns = "Set columns";
  std::string setFilter = "Set filter";
  std::string resetFilter = "Reset filter";
  std::string setColumnsTitle = "Column title";
  std::string filterColumn = "Column";
  std::string filterType = "Type";
  std::string filterValue = "Value";
  std::string filterAllColumns = "All columns";
  std::string filterContains = "Contains";
  std::string filterEquals = "Equals";
  std::string filterStartsWith = "Starts with";
  std::string filterEndsWith = "Ends with";
  std::string filterGreaterThan = "Greater than";
  std::string filterGreaterThanOrEqualTo = "Greater than or equal to";
  std::string filterLessThan = "Less than";
  std::string filterLessThanOrEqualTo = "Less than or equal to";
  std::array<std::string, 7> weekdays{"Su", "Mo", "Tu", "We", "Th", "Fr", "Sa"};
  std::string hour = "Hour";
  std::string minute = "Minute";
  std::string loadingText = "Loading";
  std::string searchText = "Search...";
  std::string filterText = "Filter";
  std::string editFilterText = "Edit Filter";
  std::string okText = "Ok";
  std::string goToPageTitle = "Go to Page";
  std::string pageNumberLabel = "Page number";
  std::string cancelText = "Cancel";
  std::string goText = "Go";
  std::string invalidPageNumber = "Please enter a valid page number";
  std::string goToPageTooltip = "Go to page";
  std::string timeHour = "Hour";
  std::string timeMinute = "Minute";
  std::string hourRange = "Hour must be between 0 and 23";
  std::string minuteRange = "Minute must be between 0 and 59";
  std::string minTime = "Min time is";
  std::string maxTime = "Max time is";
  std::string invalidValue = "Invalid value";
  bool operator==(const MoslaGridLocaleText&) const = default;
};

class MoslaGridShortcut;
// The shortcut map a configuration starts with (the default actions).
std::shared_ptr<const MoslaGridShortcut> moslaStandardShortcut();

struct MoslaGridConfiguration {
  MoslaGridRowSelectionCheckBoxBehavior rowSelectionCheckBoxBehavior = MoslaGridRowSelectionCheckBoxBehavior::none;
  MoslaGridEnterKeyAction enterKeyAction = MoslaGridEnterKeyAction::editingAndMoveDown;
  MoslaGridTabKeyAction tabKeyAction = MoslaGridTabKeyAction::normal;
  MoslaGridSelectingMode selectingMode = MoslaGridSelectingMode::cell;
  // The rows come already in an order of the owner's (a page of a sorted
  // list), which the sort index keeps: a tap on a title sorted descending
  // sorts it ascending, since taking the sort off would show that order and
  // seem to do nothing.
  bool rowsComeSorted = false;
  // The keys the grid answers; none answers no shortcut.
  std::shared_ptr<const MoslaGridShortcut> shortcut = moslaStandardShortcut();
  MoslaGridStyleConfig style{};
  MoslaGridColumnFilterConfig columnFilter{};
  MoslaGridColumnSizeConfig columnSize{};
  MoslaGridLocaleText localeText{};
  MoslaGridSidebarConfig sidebar{};

  static MoslaGridConfiguration light() { return {}; }
  static MoslaGridConfiguration dark();
  bool operator==(const MoslaGridConfiguration&) const = default;

  // Gives every column the default filter type Contains (nothing for none).
  void applyColumnFilter(const std::vector<std::shared_ptr<MoslaColumn>>& columns) const;
};

// A cell position: column display position and row index.
struct MoslaGridCellPosition {
  std::optional<int> columnIdx{};
  std::optional<int> rowIdx{};
  bool operator==(const MoslaGridCellPosition&) const = default;
};

// One selected cell: the column's field and the row index.
struct MoslaGridSelectingCellPosition {
  std::string field;
  int rowIdx = 0;
  bool operator==(const MoslaGridSelectingCellPosition&) const = default;
};

// Scroll-bar colours when none is set (Material grey with alpha).
struct MoslaGridScrollbarConfig {
  static constexpr std::uint32_t effectiveThumbColor = 0x999E9E9E;
  static constexpr std::uint32_t effectiveThumbHoverColor = 0xC89E9E9E;
  static constexpr std::uint32_t effectiveTrackColor = 0x339E9E9E;
  static constexpr std::uint32_t effectiveTrackHoverColor = 0x509E9E9E;
  static constexpr double thickness = 8;
  static constexpr double minThumbLength = 40;
};

}  // namespace tavrix
