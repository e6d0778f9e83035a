// The grid's sections of the demonstration window: a grid of 100,000 rows
// and 30 columns, the first two frozen, in the light and the dark style.

#include "tests/engine/view_gtk/demo_views.h"
#include "tests/grid/gtk/demo_grid.h"

namespace {

using demo::DemoModel;
using demo::DemoSection;

const DemoSection light("grid", [](std::shared_ptr<DemoModel>) { return tavrix::demo::demoGrid(100'000, false); },
                        1100, 700);
const DemoSection dark("grid-dark", [](std::shared_ptr<DemoModel>) { return tavrix::demo::demoGrid(100'000, true); },
                       1100, 700);

}  // namespace
