// The base of the grid's views: they follow the notifications of their
// view type, and rebuild only on a real change of what they show, once the
// grid has been laid out.

#include <gtest/gtest.h>

#include "engine/view/basic_views.h"
#include "grid/ui/mosla_state_with_change.h"
#include "grid_test_support.h"
#include "tests/engine/view/loop_tree.h"

namespace tavrix {
namespace {

using testing::GridHarness;

// Shows the number of shown rows; a checked row does not concern it.
class RowCount final : public engine::view::StatefulView {
 public:
  explicit RowCount(MoslaGridStateManager& state) : state(state) {}
  std::unique_ptr<engine::view::StateBase> createState() const override;
  MoslaGridStateManager& state;
};

class RowCountState final : public MoslaStateWithChange<RowCount> {
 public:
  engine::view::ViewPtr build(engine::view::BuildContext&) override {
    ++builds;
    return engine::view::Text(std::to_string(rows_.value_or(0)));
  }
  MoslaGridStateManager& stateManager() const override { return view().state; }
  MoslaGridViewType viewType() const override { return MoslaGridViewType::bodyRows; }
  void updateState(const MoslaNotifierEvent&) override {
    ++updates;
    rows_ = update(rows_, stateManager().rows().size());
  }
  int builds = 0, updates = 0;

 private:
  std::optional<std::size_t> rows_;
};
std::unique_ptr<engine::view::StateBase> RowCount::createState() const { return std::make_unique<RowCountState>(); }

class GridViewBase : public engine::view::testing::LoopTree {};

TEST_F(GridViewBase, RebuildsOnlyOnARealChangeOfItsOperationsOnceLaidOut) {
  GridHarness grid({.rows = 5});
  show(std::make_shared<RowCount>(*grid.state));
  grid.settle();
  auto& probe = stateOf<RowCountState>();
  EXPECT_EQ(probe.builds, 1);

  // Before the grid's first layout a change is seen but builds nothing.
  grid.state->appendRows(testing::makeRows({"a", "b", "c"}, 1));
  grid.settle();
  settle();
  EXPECT_EQ(texts(), std::vector<std::string>{"5"});
  EXPECT_TRUE(probe.changed());

  grid.state->setLayout(800, 600);
  // A checked row is not among the operations the rows follow.
  const int updates = probe.updates;
  grid.state->setRowChecked(grid.state->rows()[0], true);
  grid.settle();
  EXPECT_EQ(probe.updates, updates);
  // The first passing notification after the layout builds what changed.
  grid.state->sortAscending(grid.column(0));
  grid.settle();
  settle();
  EXPECT_EQ(texts(), std::vector<std::string>{"6"});
  const int builds = probe.builds;
  // A notification that changes nothing it shows builds nothing.
  grid.state->sortDescending(grid.column(0));
  grid.settle();
  settle();
  EXPECT_EQ(probe.builds, builds);
}

}  // namespace
}  // namespace tavrix
