#pragma once

// One column of the grid. The owner builds its columns and hands them to the
// grid; the state manager and the views share the same objects (never
// copies) and change them in place: width, frozen side, sort, hide and the
// start position are state.
//
//   auto name = std::make_shared<MoslaColumn>(MoslaColumnParams{
//       .title = "Name", .field = "name", .type = MoslaColumnType::text(), .width = 240});

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/values/value.h"
#include "engine/view/focus_node.h"
#include "engine/view/view.h"
#include "grid/model/mosla_column_type.h"
#include "grid/model/mosla_enums.h"

namespace tavrix {

class MoslaCell;
class MoslaColumn;
class MoslaColumnGroup;
class MoslaFilterType;

// What a column's cell renderer is given: the cell it draws.
struct MoslaColumnRendererContext {
  std::shared_ptr<MoslaCell> cell;
};
// What a column's title renderer is given: the column.
struct MoslaColumnTitleRendererContext {
  const MoslaColumn* column = nullptr;
};
// A cell's or a title's own view in place of its text. The grid mounts a
// cell's view only while the cell is in view (and while it is the current
// cell); rows and columns are keyed, so a view keeps its state while it stays.
using MoslaColumnRenderer = std::function<engine::view::ViewPtr(const MoslaColumnRendererContext&)>;
using MoslaColumnTitleRenderer = std::function<engine::view::ViewPtr(const MoslaColumnTitleRendererContext&)>;

// A placeholder that a cell shows where it has no value to show: a box
// crossed by both diagonals, in lines 1 wide of the colour (32-bit ARGB),
// between the cell's paddings and in the middle of the row, `height` high
// (at most the row's; 0: the row's).
struct MoslaCellPlaceholder {
  std::uint32_t color = 0;
  double height = 0;
};
using MoslaColumnPlaceholder = std::function<std::optional<MoslaCellPlaceholder>(const Value&)>;

struct MoslaColumnParams {
  std::string title;
  std::string field;
  std::shared_ptr<const MoslaColumnType> type = MoslaColumnType::text();
  bool readOnly = false;
  double width = 200;
  double minWidth = 80;
  MoslaColumnTextAlign textAlign = MoslaColumnTextAlign::start;
  MoslaColumnTextAlign titleTextAlign = MoslaColumnTextAlign::start;
  MoslaColumnFrozen frozen = MoslaColumnFrozen::none;
  MoslaColumnSort sort = MoslaColumnSort::none;
  // Display text of a value.
  std::function<std::string(const Value&)> formatter{};
  bool applyFormatterInEditing = false;
  // The placeholder drawn under a value's text, where the value asks for
  // one; none: never.
  MoslaColumnPlaceholder placeholder{};
  // 32-bit ARGB.
  std::optional<std::uint32_t> backgroundColor{};
  bool enableColumnDrag = true;
  bool enableRowChecked = false;
  bool enableSorting = true;
  bool enableContextMenu = true;
  bool enableDropToResize = true;
  bool enableFilterMenuItem = true;
  bool enableHideColumnMenuItem = true;
  bool enableSetColumnsMenuItem = true;
  bool enableEditingMode = true;
  bool hide = false;
  // The cell's view instead of its text; the title's view instead of the
  // title (then the title shows no menu icon, check box or filter mark).
  MoslaColumnRenderer renderer{};
  MoslaColumnTitleRenderer titleRenderer{};
};

class MoslaColumn {
 public:
  explicit MoslaColumn(MoslaColumnParams params);
  MoslaColumn(const MoslaColumn&) = delete;
  MoslaColumn& operator=(const MoslaColumn&) = delete;

  std::string title;
  const std::string field;
  const std::shared_ptr<const MoslaColumnType> type;
  bool readOnly;
  double width;
  double minWidth;
  MoslaColumnTextAlign textAlign;
  MoslaColumnTextAlign titleTextAlign;
  MoslaColumnFrozen frozen;
  MoslaColumnSort sort;
  std::function<std::string(const Value&)> formatter;
  bool applyFormatterInEditing;
  MoslaColumnPlaceholder placeholder;
  std::optional<std::uint32_t> backgroundColor;
  bool enableColumnDrag;
  bool enableRowChecked;
  bool enableSorting;
  bool enableContextMenu;
  bool enableDropToResize;
  bool enableFilterMenuItem;
  bool enableHideColumnMenuItem;
  bool enableSetColumnsMenuItem;
  bool enableEditingMode;
  bool hide;
  MoslaColumnRenderer renderer;
  MoslaColumnTitleRenderer titleRenderer;

  // A unique key made at construction: the column's identity.
  const std::uint64_t key;
  // The column's left edge within its frozen area or the body (layout).
  double startPosition = 0;
  // The group the column belongs to, set by the state manager.
  std::shared_ptr<MoslaColumnGroup> group{};
  // The focus node of the column's filter field, made by the field.
  std::shared_ptr<engine::view::FocusNode> filterFocusNode{};
  // The default filter type; Contains stands in while absent.
  std::shared_ptr<const MoslaFilterType> defaultFilter{};

  // The title, preceded by the titles of enclosing groups (groups are flat,
  // so this is the title).
  std::string titleWithGroup() const { return title; }
  // The formatter's text when one is set, else the value's text form.
  std::string formattedValueForDisplay(const Value& value) const;
  // The formatter's text only when it applies while editing, else the text form.
  std::string formattedValueForDisplayInEditing(const Value& value) const;
  // The title shows its menu, resize or sort icon.
  bool isShowRightIcon() const;
  bool isFrozen() const { return frozen != MoslaColumnFrozen::none; }
};

using MoslaColumnPtr = std::shared_ptr<MoslaColumn>;

}  // namespace tavrix
