#pragma once

// The rows that the metadata renderer gives for the table and grid view
// types: data that the record lists paint, not components. Each cell names
// its field and holds the component the renderer made for it; the cell's
// display (text, tooltip, colour, dimmed, hidden, check mark) is read from
// that component without a widget, and a cell without one (a lock icon, a
// thumbnail, a row's commands, a viewer that loads) is a component that the
// list mounts over the cell while it is in view.
//
//   ZQMetadataRenderer renderer({.settings = rowSettings, ...});
//   ZQMetadataTableRow row = renderer.renderTableRow(renderContext);
//   renderer.dispose();
//   for (const MyDataCell& cell : row.cells) {
//     if (auto shown = cell.display(displayContext)) paint(*shown);   // text, colours, check mark
//     else mountOverCell(cell.component());                           // a live component
//   }
//
// A grid row is a MoslaRow whose cells carry the same MyDataCell as their
// value (MyDataCell::of reads it back); the grid keys them by field name.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/view/key.h"
#include "engine/view/style.h"
#include "engine/view/view.h"
#include "metadata/input_types/i_metadata_components.h"

namespace tavrix {

class MoslaCell;

class MyDataCell {
 public:
  MyDataCell(std::string name, engine::view::ViewPtr component)
      : name_(std::move(name)), component_(std::move(component)) {}

  // The field the cell shows (a prefix or suffix entry's key for an entry).
  const std::string& name() const { return name_; }
  // The component made for the cell; never null.
  const engine::view::ViewPtr& component() const { return component_; }
  // What the cell shows, drawn without a widget; none when the component is
  // to be mounted instead.
  std::optional<MetadataDisplay> display(const MetadataDisplayContext& context) const;
  // The metadata viewer the cell holds, if it holds one.
  const IMetadataViewerComponent* viewer() const { return asMetadataViewer(component_); }

  // The text form: the field name.
  const std::string& toString() const { return name_; }

  // The cell that a grid cell's value carries; null for any other value.
  static const MyDataCell* of(const Value& value);
  static const MyDataCell* of(MoslaCell& cell);
  // A grid cell's value that carries the cell.
  Value toValue() const;

 private:
  std::string name_;
  engine::view::ViewPtr component_;
};

// A data-table row of one record.
struct ZQMetadataTableRow {
  // "meta1_<id>_<class>_<fields>_<selected>": a value key that is the same
  // for the same record, field list and selection.
  engine::view::KeyPtr key{};
  std::string keyText{};
  // The prefix entries' cells, the metadata cells (in the order of the
  // settings' fields), the system cells, the suffix entries' cells.
  std::vector<MyDataCell> cells{};
  bool selected = false;
  // Called when the user selects or deselects the row; none: not selectable.
  std::function<void(bool selected)> onSelectChanged{};
  // The row's background in every state; none: the table's.
  std::optional<engine::view::Color> color{};

  // The cell of a field, or null.
  const MyDataCell* cell(std::string_view name) const;
};

}  // namespace tavrix
