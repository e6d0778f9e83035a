#pragma once

// The data of a drawn table (table_view.h): how many rows and columns there
// are, each cell's text and look by index, the title of each column and the
// bands above them, and what changed. The table asks for the cells it shows
// and nothing else, so a model of a hundred thousand rows costs what the
// window shows.
//
// Rows have an identity (rowKey) that stays with a row while it moves: the
// table keeps the cell being edited on its row through inserts, removals,
// moves and sorts. The owner changes its data first, then says what changed
// with the notifications of ListModel (rowsInserted, rowsRemoved, rowMoved,
// rowsChanged); a change of the columns (widths, titles, order), of the
// current cell or of the selection is told with rowsChanged over the rows
// it touches (layoutChanged for all of them).
//
//   class People final : public TableModel {
//     std::size_t rowCount() const override { return people.size(); }
//     std::size_t columnCount() const override { return 2; }
//     TableColumn column(std::size_t c) const override { return {.title = c ? "Age" : "Name", .width = 120}; }
//     std::string cellText(std::size_t r, std::size_t c) const override { ... }
//     RowKey rowKey(std::size_t r) const override { return people[r].id; }
//     std::vector<Person> people;
//   };

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/view/list_view.h"
#include "engine/view/style.h"
#include "engine/view/view.h"

namespace engine::view {

struct TableCell {
  std::size_t row = 0;
  std::size_t column = 0;
  bool operator==(const TableCell&) const = default;
};

enum class SortIndicator { none, ascending, descending };

// The icon at the end of a column's title, where it has one: a menu (three
// bars) or a resize handle (angle brackets); a sorted column shows its sort
// there instead (green bars rising, red bars falling).
enum class TitleIcon { none, menu, resize };

// A check box that stands for many: all ticked, none, or some (mixed).
enum class CheckMark { unchecked, checked, mixed };

struct TableColumn {
  std::string title{};
  double width = 120;  // pixels
  TextAlign align = TextAlign::Start;
  // The title's text; nothing: as the cells' (align).
  std::optional<TextAlign> titleAlign{};
  SortIndicator sort = SortIndicator::none;
  TitleIcon icon = TitleIcon::none;
  // A filter applies to the column: a filter mark after the title's text
  // (kFilterMarkWidth wide, just before the title's icon).
  bool filtered = false;
  static constexpr double kFilterMarkWidth = 22;
  // Where something dragged would land: the title is drawn in the look's
  // drop-target colours.
  bool dropTarget = false;
  // A check box before the title (onCheckBox tells a click on it).
  std::optional<CheckMark> titleCheck{};
  // Under the title and the footer; nothing: the look's.
  std::optional<ColorRef> background{};
  // The column's identity (a field name, say; empty: its index): a cell view
  // keeps its state by its row's key and this.
  std::string key{};
  // Its cells are views of their own (TableModel::cellView), mounted only
  // while they lie in view; the table paints their backgrounds and borders.
  bool cellViews = false;
  // Its title is a view of its own (TableModel::titleView), mounted while
  // the title is in view; the table paints its background only.
  bool titleView = false;
};

// A column's field in the row of fields under the titles (a filter row,
// say): its text, or the hint while the text is empty; a field that is not
// enabled is drawn greyed. The owner puts the table's editor over a field
// to let it be typed into (TableViewParams::editingField).
struct TableField {
  std::string text{};
  std::string hint{};
  bool enabled = true;
};

// Columns first to first + count - 1 under one title, in a row of bands
// above the column titles.
struct TableBand {
  std::size_t first = 0;
  std::size_t count = 1;
  std::string title{};
};

// How one cell differs from the table's look (TableLook, table_view.h).
struct CellLook {
  std::optional<ColorRef> background{};  // over the row's background
  std::optional<ColorRef> color{};       // of the text
  int weight = 0;                        // 0: the table's
  bool italic = false;
  std::optional<TextAlign> align{};  // nothing: the column's
  bool selected = false;             // drawn in the look's selection colours
  // A frame 1 wide along the inside of the cell.
  std::optional<ColorRef> border{};
  // A check box before the text, ticked or not (TableViewParams says its
  // size and where it lies).
  std::optional<bool> checked{};
  // A box crossed by both diagonals, drawn in lines 1 wide of this colour
  // (a placeholder where a cell shows no value): between the cell's
  // paddings, crossedHeight high (at most the row's height; 0: the row's
  // height), in the middle of the row.
  std::optional<ColorRef> crossed{};
  double crossedHeight = 0;
};

class TableModel : public ListModel {
 public:
  using RowKey = std::uint64_t;

  virtual std::size_t columnCount() const = 0;
  virtual TableColumn column(std::size_t column) const = 0;
  virtual std::string cellText(std::size_t row, std::size_t column) const = 0;
  virtual CellLook cellLook(std::size_t row, std::size_t column) const { return {}; }
  // Under the row's cells; nothing: the look's row colours.
  virtual std::optional<ColorRef> rowBackground(std::size_t row) const { return std::nullopt; }
  // The view of a cell of a column with cellViews, asked for while the cell
  // is mounted (again after each change the model tells); nothing: an empty
  // cell.
  virtual ViewPtr cellView(std::size_t row, std::size_t column) const { return nullptr; }
  // The view of the title of a column with titleView.
  virtual ViewPtr titleView(std::size_t column) const { return nullptr; }

  // The identity of the row at an index; by default the index itself.
  virtual RowKey rowKey(std::size_t row) const { return row; }
  // The index of the row with a key; by default a search of every row.
  virtual std::optional<std::size_t> rowOfKey(RowKey key) const;

  // The cell with the keyboard cursor, drawn with a border; the table keeps
  // it in view when it moves (TableViewParams::revealCurrentCell).
  virtual std::optional<TableCell> currentCell() const { return std::nullopt; }

  // Each column's field, while the table shows a row of fields
  // (TableViewParams::fieldHeight).
  virtual TableField field(std::size_t column) const { return {}; }

  // Rows of bands above the titles, the outermost first.
  virtual std::size_t bandLevels() const { return 0; }
  virtual std::vector<TableBand> bands(std::size_t level) const { return {}; }

  // Everything may have changed (columns, every row's cells); rows that only
  // moved are better told with rowMoved.
  void layoutChanged() { rowsChanged(0, rowCount()); }
};

}  // namespace engine::view
