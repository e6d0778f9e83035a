#pragma once

// Paints a table (table_view.h) with Cairo and Pango: the rows and columns
// in view, the titles and bands, the frozen areas' dividers, the selection
// and the current cell. No widget here; the GTK back end paints a table's
// widget with it, and a benchmark an image.

#include "engine/view/table_layout.h"
#include "engine/view/table_model.h"

typedef struct _cairo cairo_t;

namespace engine::view {

struct TableLook;

// Paints the table laid out as `layout` says into (0, 0) to (metrics.width,
// metrics.height). The current cell's border takes the look's colour for a
// table with the focus when `focused`.
void paintTable(cairo_t* cr, const TableModel& model, const TableMetrics& metrics, const TableLayout& layout,
                const TableLook& look, bool focused);

// A frame round the box (x, y, w, h) with both its diagonals, in lines 1
// wide of the current source colour: the placeholder of a cell that shows no
// value (CellLook::crossed), drawn alike by a view that shows it.
void strokeCrossedBox(cairo_t* cr, double x, double y, double w, double h);

}  // namespace engine::view
