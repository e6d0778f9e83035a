// The spreadsheet data grid over 999,999 rows read from the service's form
// of them, scrolled to row 500,000 with the cursor in its third column:
//   ui_components_demo --section components-spreadsheet

#include <memory>
#include <string>

#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "tests/ui/components/demo/components_demo.h"
#include "ui/datagrid/data_grid.h"

namespace demo {
namespace {

namespace ev = engine::view;
using namespace tavrix;

// Two header rows, then articles with their sizes, as JSON rows of texts.
std::string sampleText(std::size_t rows) {
  // Picked with r % 5, so the divisor has to follow the number of entries.
  static const char* const materials[] = {"Paper 170 g", "Paper 250 g", "Vinyl", "Canvas", "Foam board"};
  // These are rows 0 and 1, and the array stays open for the articles. The count in rows includes
  // them, which is why the loop starts at 2: sampleText(4) gives both headers and articles 2 and
  // 3.
  std::string text = R"([["@article","@sizes","","","",""],["@name","width","height","material","price","note"])";
  // An estimate of 72 bytes a row, about 72 MB for 999,999 rows, so that the text is not copied
  // again and again while it grows.
  text.reserve(rows * 72);
  for (std::size_t r = 2; r < rows; ++r) {
    const std::string n = std::to_string(r);
    // Row 500000 becomes "Article 500000", "600", "950", "Paper 170 g", "62.60" and an empty note.
    // The part after the point runs from 10 to 99, so it has two digits without padding.
    text += R"(,["Article )" + n + R"(",")" + std::to_string(100 + r % 900) + R"(",")" + std::to_string(150 + r % 1200) +
            R"(",")" + materials[r % 5] + R"(",")" + std::to_string(r % 97) + "." + std::to_string(10 + r % 90) +
            R"(",")" + (r % 7 == 0 ? "reprint" : "") + R"("])";
  }
  text += "]";
  return text;
}

const ComponentSection spreadsheet(
    "components-spreadsheet",
    [](ev::BuildContext&) -> ev::ViewPtr {
      // Built and parsed on the first build only; later builds share the same rows.
      static const auto rows = std::make_shared<const DataGridRows>(DataGridRows::read(sampleText(999'999)));
      return ev::Column({.children = {caption("Spreadsheet preview: 999,999 rows"),
                                      ev::SizedBox({.width = 900,
                                                    .height = 560,
                                                    .child = DataGrid::make({.rows = rows,
                                                                             .frozenTopRows = 2,
                                                                             .onLaidOut = [](DataGridLayout& grid) {
                                                                               // Column and row count from zero, so 2 is the third
                                                                               // column.
                                                                               grid.setCursor({2, 500'000});
                                                                               // Stops 240 short of the row's own offset, which
                                                                               // leaves the cursor row inside the 560 high grid
                                                                               // instead of at its upper edge.
                                                                               grid.scrollTo(
                                                                                   0, 500'000 * grid.rowHeight() - 240);
                                                                             }})})},
                         .spacing = 10});
    },
    960, 720);

}  // namespace
}  // namespace demo
