#pragma once

// The grid view of a ZQRecordList: the current page in the data grid
// (grid/ui/mosla_grid.h). The list hands the grid its columns (one per field,
// with the lock and thumbnail frozen at the start with the name, and the
// action icons frozen at the end), one row per record made by the metadata
// renderer, and its configuration; a tap on a row toggles its selection and
// the row check boxes follow the list's selection model. Every cell is
// read-only: the grid serves for viewing, selecting and sorting.
//
// Metadata cells are painted from their viewers' displays (a text, or the
// crossed box of a placeholder); the icon cells (and a viewer without a
// display) are components the grid mounts while they are in view.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/view/view.h"
#include "grid/manager/mosla_grid_configuration.h"
#include "grid/model/mosla_column.h"
#include "grid/model/mosla_column_type.h"
#include "grid/model/mosla_row.h"
#include "metadata/input_types/i_metadata_components.h"

namespace tavrix {

class GenericListItems;
class TavrixMetadataDefinition;
class TavrixText;
class ZQRecordListModel;
class ZQRecordListState;
struct ZQMetadataRenderContext;

// The type of the "name" column: a text column that sorts by the text of
// the field its viewer shows.
class ZQMoslaGridTextColumn final : public MoslaColumnType {
 public:
  Value defaultValue() const override { return Value(std::string()); }
  bool isValid(const Value&) const override { return true; }
  // The text of the record field named by the viewer's definition (empty
  // when it has no value), empty for any other value.
  Value makeCompareValue(const Value& value) const override;
  bool sortsByValue(const Value&) const override { return false; }

 protected:
  int comparePresent(const Value& a, const Value& b) const override;
};

class ZQRecordListGrid {
 public:
  static constexpr double kFieldWidth = 200;
  static constexpr double kIconWidth = 34;
  static constexpr double kMinRowHeight = 42;

  // A field's definition titles its column.
  using Label = std::function<std::string(const TavrixMetadataDefinition& definition)>;

  // The columns: one per field to render, then the system columns.
  static std::vector<MoslaColumnPtr> columns(const ZQRecordListModel& model, const TavrixText& texts,
                                             const Label& label);
  // The row of a record; none when the store does not hold it.
  static MoslaRowPtr row(ZQRecordListState& list, const ZQMetadataRenderContext& render, std::int64_t id);
  // The rows the grid takes: rows without cells are left out, and a row
  // that lacks a column's cell (a saved field choice that names a deleted
  // definition) gets an empty one, with a warning.
  static std::vector<MoslaRowPtr> gridRows(const std::vector<MoslaColumnPtr>& columns, std::vector<MoslaRowPtr> rows);
  // Metadata columns whose cells have no display mount their components.
  static void mountComponentsWhereNeeded(const std::vector<MoslaColumnPtr>& columns, const std::vector<MoslaRowPtr>& rows,
                                         const MetadataDisplayContext& display);
  // The default configuration with scaled columns and the list's style; in
  // a dark theme (darkText: the theme's text colour) the cells keep 10
  // pixels free at their end and take the text colour.
  static MoslaGridConfiguration configuration(const ZQRecordListModel& model, std::uint32_t canvas,
                                              std::optional<std::uint32_t> darkText);
  // What a metadata cell's value shows in the grid: its text, and the
  // placeholder's crossed box where the viewer shows one (a field that the
  // record does not carry, or that is not visible on it).
  static std::string displayText(const Value& value, const MetadataDisplayContext& display);
  static std::optional<MoslaCellPlaceholder> placeholderOf(const Value& value, const MetadataDisplayContext& display);

  // The grid of the page.
  static engine::view::ViewPtr make(ZQRecordListState& list, engine::view::BuildContext& context,
                                    const GenericListItems& items);
};

}  // namespace tavrix
