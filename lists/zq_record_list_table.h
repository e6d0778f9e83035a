#pragma once

// The table view of a ZQRecordList: the records of the current page as a
// drawn table (engine/view/table_view.h) of a title row and one row per
// record. The columns are an optional check-box column, the lock and the
// thumbnail, one column per field to render and the row actions (or one
// "Actions" column of action menus). Clicking a field's title sorts the whole
// list by that field, again descending.
//
// Rows are made by the metadata renderer in its table layout, only for the
// rows the table asks for: a page of a hundred thousand records costs what
// the window shows. Metadata cells are painted from their viewers' display
// (text, colours, check mark); cells without one (the icons, a thumbnail, a
// live viewer) are components the table mounts only while they are in view.
//
// The column widths come from a measuring pass over texts: each field's
// title and its widest text (a combo box's longest option, the longest text
// or link value of the page) measured once. A table wider than its room
// scrolls sideways when it shows at least two fields; one that is narrower
// spreads the room over its field columns.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/view/params_view.h"
#include "engine/view/table_model.h"
#include "engine/view/view.h"
#include "lists/generic/paging/generic_list_paging.h"
#include "metadata/input_types/i_metadata_components.h"
#include "metadata/zq_metadata_renderer.h"
#include "metadata/zq_metadata_rows.h"

namespace tavrix {

class TavrixMetadataDefinition;
class TavrixText;
class ZQRecordListModel;
class ZQRecordListState;
class ZQSelectedItemsModel;

// One column of the table (MyDataColumn): named by its field or its key.
struct ZQRecordListColumn {
  std::string fieldName{};
  std::string title{};
  // End-aligned, title and cells.
  bool numeric = true;
  // Clicking the title sorts by the field.
  bool sortable = false;
  // The field's place among the fields to render; -1 for another column.
  int fieldIndex = -1;
  // The field's widest text (what the measuring pass measures).
  std::string widestText{};
  // The cells are components to mount (icons, thumbnail, action menu).
  bool component = false;
  bool operator==(const ZQRecordListColumn&) const = default;
};

class ZQRecordListTableHeader {
 public:
  // Gives a field's definition its title.
  using Label = std::function<std::string(const TavrixMetadataDefinition& definition)>;
  // The columns of the header, in the order of the table; headerNames gets
  // the name of every column asked for (also of fields that get none).
  static std::vector<ZQRecordListColumn> build(const ZQRecordListModel& model, const TavrixText& texts, const Label& label,
                                               std::vector<std::string>& headerNames);
  // The columns put in the order of a row's cells (each cell name takes the
  // first column of that name) when the two differ.
  static std::vector<ZQRecordListColumn> inRowOrder(std::vector<ZQRecordListColumn> columns,
                                                    const ZQMetadataTableRow& row);
  // The field's widest text: its title, or a longer option of a combo box,
  // or a longer text or link value of a record of the page.
  static std::string widestText(const ZQRecordListModel& model, const TavrixMetadataDefinition* definition,
                                const std::string& field, const std::string& title);
  // The order-sensitive hash of the table: the page's ids, their versions,
  // the selected ids and the header names.
  static std::uint64_t defaultHash(const RecordIds& pageIds, const RecordIds& pageVersions, const RecordIds& selected,
                                   const std::vector<std::string>& headerNames);
};

// The table's data: the columns, the page's ids and the rows made for the
// ones asked for.
class ZQRecordListTableModel final : public engine::view::TableModel {
 public:
  using RenderRow = std::function<std::optional<ZQMetadataTableRow>(std::int64_t id)>;

  ZQRecordListTableModel() = default;

  // A new header or page; the rows made so far are dropped when the hash
  // differs from the last one. Under the same hash a row whose record has
  // another version is made again in place (an owner's hash that leaves the
  // versions out keeps the table, and the cells' views, over such changes).
  void set(std::vector<ZQRecordListColumn> columns, std::vector<double> widths, bool checkBoxColumn, RecordIds ids,
           RecordIds versions, std::uint64_t hash, RenderRow render, std::shared_ptr<ZQSelectedItemsModel> selection,
           MetadataDisplayContext display);

  std::size_t rowCount() const override { return ids_.size(); }
  std::size_t columnCount() const override { return columns_.size() + (checkBoxColumn_ ? 1 : 0); }
  engine::view::TableColumn column(std::size_t column) const override;
  std::string cellText(std::size_t row, std::size_t column) const override;
  engine::view::CellLook cellLook(std::size_t row, std::size_t column) const override;
  std::optional<engine::view::ColorRef> rowBackground(std::size_t row) const override;
  engine::view::ViewPtr cellView(std::size_t row, std::size_t column) const override;
  RowKey rowKey(std::size_t row) const override { return static_cast<RowKey>(ids_[row]); }
  // The row of the record with the keyboard's cursor (framed across the
  // row); none while that record is not on the page.
  std::optional<engine::view::TableCell> currentCell() const override;
  void setCursor(std::optional<std::int64_t> id);
  // The row of the cursor's record, when it is on the page.
  std::optional<std::size_t> cursorRow() const;

  // The data column (without the check-box column) at a table column; none
  // for the check-box column.
  std::optional<std::size_t> dataColumn(std::size_t column) const;
  const std::vector<ZQRecordListColumn>& columns() const { return columns_; }
  std::int64_t idAt(std::size_t row) const { return ids_[row]; }
  // The row of the id, made when first asked for; none for a record the
  // store no longer holds.
  const ZQMetadataTableRow* rowAt(std::size_t row) const;
  // How many rows were made since the page was set (for the tests).
  std::size_t rowsMade() const { return made_; }

  // The sort marks: the data column and its direction.
  void setSort(int column, bool ascending, bool shown);
  // The icons' colours in a selected row (where the theme's icon colour
  // does not read on the row's colour) and in the others (the colour
  // around the table).
  struct RowIcons {
    engine::view::ColorRef selected, other;
  };
  // The colours of a selected row and of the others, and of their icons
  // when these differ.
  void setRowColors(engine::view::ColorRef selected, engine::view::ColorRef other,
                    std::optional<RowIcons> icons = std::nullopt);

 private:
  const MyDataCell* cellAt(std::size_t row, std::size_t column) const;
  std::optional<MetadataDisplay> displayAt(std::size_t row, std::size_t column) const;
  bool selected(std::size_t row) const;

  std::vector<ZQRecordListColumn> columns_;
  std::vector<double> widths_;
  bool checkBoxColumn_ = false;
  RecordIds ids_;
  std::optional<std::int64_t> cursor_;
  RecordIds versions_;
  std::optional<std::uint64_t> hash_;
  RenderRow render_;
  std::shared_ptr<ZQSelectedItemsModel> selection_;
  MetadataDisplayContext display_;
  int sortColumn_ = 0;
  bool sortAscending_ = true;
  bool sortShown_ = true;
  engine::view::ColorRef selectedColor_ = engine::view::Color::rgb(0xd8e6fb);
  engine::view::ColorRef rowColor_ = engine::view::Color::rgb(0xffffff);
  std::optional<RowIcons> icons_;
  // The rows made, by position; bounded: the far ones are made again.
  mutable std::unordered_map<std::size_t, std::optional<ZQMetadataTableRow>> rows_;
  mutable std::size_t made_ = 0;
};

struct ZQRecordListTableParams {
  engine::view::KeyPtr key{};
  ZQRecordListState* list = nullptr;
  RecordIds ids{};
  RecordIds versions{};
};

class ZQRecordListTable final
    : public engine::view::ParamsView<ZQRecordListTable, ZQRecordListTableParams, engine::view::StatefulView> {
 public:
  static constexpr double kTitleHeight = 42;
  static constexpr double kMinRowHeight = 42;
  static constexpr double kDefaultRowHeight = 48;
  // Scrolled to its end, a list leaves this room under its last row: the
  // desktop's buttons in the lower right corner float there, clear of the
  // last row's icons.
  static constexpr double kRoomAfterLastRow = 48;

  using ParamsView::ParamsView;
  std::unique_ptr<engine::view::StateBase> createState() const override;

  // The row of a record as the metadata renderer lays it out for the table,
  // with the list's leading and trailing cells; none when the store does
  // not hold the record.
  static std::optional<ZQMetadataTableRow> renderRow(ZQRecordListState& list, const ZQMetadataRenderContext& render,
                                                     std::int64_t id);
  // The direction of a click on a field's title: ascending for another
  // column than the sorted one, the other direction for the sorted one.
  static bool ascendingAfterClick(int clicked, int sortColumn, bool ascending) {
    return clicked != sortColumn ? true : !ascending;
  }
  // The width the measuring pass finds for the columns' widest texts.
  static double measuredWidth(const ZQRecordListModel& model, const std::vector<ZQRecordListColumn>& columns);
  // The widths of the columns for the room the table has; sideways: the
  // table may be wider than the room.
  static std::vector<double> columnWidths(const ZQRecordListModel& model, const std::vector<ZQRecordListColumn>& columns,
                                          double room, bool sideways);
  // The colour under a selected row: the theme's highlight under the dark
  // texts of a light theme; under the light texts of a dark theme a dark
  // grey (the theme's highlight is light there and would hide them).
  static engine::view::ColorRef selectedRowColor(bool dark, const engine::view::ColorRef& highlight);
};

}  // namespace tavrix
