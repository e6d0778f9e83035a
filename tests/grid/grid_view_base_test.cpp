// The base of the grid's views: they follow the notifications of their
// view type, and rebuild only on a real change of what they show, once the
// grid has been laid out.

#include <gtest/gtest.h>

#include "engine/view/basic_views.h"
#include "grid/ui/miscellaneous/ensure_shell_kit_theme.h"
#include "grid/ui/mosla_state_with_change.h"
#include "grid_test_support.h"
#include "tests/engine/view/loop_tree.h"
#include "tests/support/provide_value.h"
#include "ui/kit/material/zq_dark_mode_model.h"
#include "ui/kit/material/zq_material_theme.h"
#include "ui/kit/material/zq_theme_model.h"
#include "ui/kit/shell/zq_shell_theme.h"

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

// The desktop kit in its dark mode, as a user who chose it has it.
class DarkDesktop final : public material::ZQDarkModeModel {
 public:
  DarkDesktop() { mode_ = ThemeMode::dark; }
};

// The shell kit's background as a view under the wrapper reads it, and
// whether a colour scheme is handed down there.
class KitProbe final : public engine::view::StatelessView {
 public:
  explicit KitProbe(std::optional<engine::view::ColorRef>& seen) : seen(seen) {}
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override {
    seen = ZQShellTheme::colorSchemeOf(context) ? std::optional(ZQShellTheme::of(context).colors.background) : std::nullopt;
    return engine::view::Text("probe");
  }
  std::optional<engine::view::ColorRef>& seen;
};

TEST_F(GridViewBase, EnsureShellKitThemeKeepsAShellThemeAboveAndElseGivesTheDefaultOfTheDesktopsBrightness) {
  using tavrix::test_support::provide;
  std::optional<engine::view::ColorRef> seen;
  auto probe = [&] { return EnsureShellKitTheme::make(std::make_shared<KitProbe>(seen)); };
  const engine::view::ColorRef lightDefault = ZQColorSchemes::forCustomer(ZQCustomerTheme::neutral, ThemeMode::light).background;
  const engine::view::ColorRef darkDefault = ZQColorSchemes::forCustomer(ZQCustomerTheme::neutral, ThemeMode::dark).background;
  ASSERT_NE(lightDefault, darkDefault);

  // Under the shell's own theme: its colours, by their palette names.
  show(ZQShellTheme::make({.child = probe()}));
  EXPECT_EQ(seen, ZQShellPalette::namesOf(ZQShellVariant::page).background);
  // Without one: the default theme, light as the standard desktop theme.
  show(probe());
  EXPECT_EQ(seen, lightDefault);
  // Under a dark desktop theme: the dark default.
  std::shared_ptr<material::ZQDarkModeModel> dark = std::make_shared<DarkDesktop>();
  show(provide(std::make_shared<ZQThemeModel>(ZQTheme::Default), provide(dark, ZQMaterialTheme::make({.child = probe()}))));
  EXPECT_EQ(seen, darkDefault);
}

}  // namespace
}  // namespace tavrix
