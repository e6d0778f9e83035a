#pragma once

// A grid to look at and to test under GTK: 30 columns, the first two
// frozen at the start ("Number" and "Name"), the others texts "R<row> C<col>";
// rows numbered from 1.

#include <cstddef>
#include <functional>
#include <vector>

#include "engine/view/view.h"
#include "grid/manager/mosla_grid_state_manager.h"

namespace tavrix::demo {

std::vector<MoslaColumnPtr> demoGridColumns();
std::vector<MoslaRowPtr> demoGridRows(std::size_t count);

// The grid over those columns and rows in a window's page, light or dark,
// in left-to-right or right-to-left text; onLoaded hands out the state
// manager.
engine::view::ViewPtr demoGrid(std::size_t rows, bool dark,
                               std::function<void(MoslaGridStateManager&)> onLoaded = {},
                               MoslaTextDirection direction = MoslaTextDirection::ltr);

// 250 rows of 30 columns, two frozen at each side, with component cells
// (a status badge, a lock icon, row actions) among text cells; onLoaded
// hands out the state manager.
engine::view::ViewPtr demoComponentGrid(bool dark, std::function<void(MoslaGridStateManager&)> onLoaded = {});

// The light grid of a few rows with one of its pop-ups open: the shown
// columns (setColumns) or the filter rows.
engine::view::ViewPtr demoGridPopup(bool setColumns);

}  // namespace tavrix::demo
