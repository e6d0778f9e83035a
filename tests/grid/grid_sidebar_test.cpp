// The grid's sidebar: the current row's fields, searched, edited in place,
// following the grid.

#include <gtest/gtest.h>

#include "grid/ui/miscellaneous/mosla_sidebar.h"
#include "grid/ui/miscellaneous/mosla_sidebar_model.h"
#include "grid_test_support.h"
#include "tests/engine/view/loop_tree.h"

namespace tavrix {
namespace {

using testing::GridHarness;

std::vector<std::string> fieldsOf(const MoslaSidebarModel& model) {
  std::vector<std::string> out;
  for (const auto& column : model.fields()) out.push_back(column->field);
  return out;
}

TEST(SidebarModel, KeepsTheFieldsWhoseTitleFieldOrRawValueHoldsTheSearch) {
  GridHarness grid({.rows = 2, .fields = {"name", "city", "code"},
                    .values = {{"Poster", "Delft", "A1"}, {"Flyer", "Gouda", "B2"}}});
  grid.column(0)->title = "Article";
  grid.column(2)->formatter = [](const Value&) { return "shown"; };
  MoslaSidebarModel model(*grid.state);
  EXPECT_TRUE(model.fields().empty()) << "no current row";
  grid.current(1);
  struct Case {
    const char* typed;
    std::vector<std::string> kept;
  } cases[] = {
      {"", {"name", "city", "code"}},
      {"  ARTI ", {"name"}},        // the title, trimmed and in any case
      {"cit", {"city"}},            // the field
      {"gou", {"city"}},            // the raw value
      {"b2", {"code"}},
      {"shown", {}},                // the formatted text is not searched
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    model.setSearch(c.typed);
    EXPECT_EQ(fieldsOf(model), c.kept);
  }
  model.setSearch("  Nothing ");
  EXPECT_EQ(model.noMatchText(), "No fields match \"nothing\".");
}

TEST(SidebarModel, EditsAFieldUntilTheGridMovesOnAndRedrawsWhenTheRowChanges) {
  GridHarness grid({.rows = 3});
  grid.column(2)->readOnly = true;
  MoslaSidebarModel model(*grid.state);
  EXPECT_FALSE(model.startEditing(grid.column(1))) << "no current cell position";
  grid.current(1);
  EXPECT_TRUE(model.follow()) << "another row";
  EXPECT_FALSE(model.startEditing(grid.column(2))) << "a read-only value";
  ASSERT_TRUE(model.startEditing(grid.column(1)));
  EXPECT_EQ(model.editingField(), "b");
  EXPECT_EQ(grid.currentColumn(), 1) << "the grid's current cell follows";
  EXPECT_TRUE(grid.state->keepFocus());
  EXPECT_FALSE(model.follow()) << "nothing moved";

  // A value changed in the grid redraws the panel; the editor stays.
  grid.state->changeCellValue(grid.state->cellAt(1, *grid.column(0)), Value("x"));
  EXPECT_TRUE(model.follow());
  EXPECT_EQ(model.editingField(), "b");
  // The grid's current cell moves to another cell of the row: it closes.
  grid.current(1, 0);
  EXPECT_TRUE(model.follow());
  EXPECT_FALSE(model.editingField());
  // The grid's own editing closes it too.
  ASSERT_TRUE(model.startEditing(grid.column(1)));
  grid.state->setEditing(true);
  EXPECT_TRUE(model.follow());
  EXPECT_FALSE(model.editingField());
}

class SidebarView : public engine::view::testing::LoopTree {};

TEST_F(SidebarView, WithoutACurrentCellAsksForARow) {
  GridHarness grid({.rows = 3});
  show(std::make_shared<MoslaSidebarContainer>(std::make_shared<MoslaSidebar>(*grid.state, false)));
  // The grid's scheduler is the current one.
  grid.settle();
  const auto shown = texts();
  EXPECT_NE(std::find(shown.begin(), shown.end(), "Select a row to view its fields."), shown.end());
}

}  // namespace
}  // namespace tavrix
