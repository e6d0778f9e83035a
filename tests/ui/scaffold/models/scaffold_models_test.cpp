// The desktop's scaffold and form-field models.

#include <gtest/gtest.h>

#include "tests/core/reactive/reactive_test_support.h"
#include "ui/scaffold/models/zq_form_field_model.h"
#include "ui/scaffold/models/zq_scaffold_model.h"

namespace tavrix {
namespace {

TEST(DesktopScaffoldModelTest, DrawerWidthAndOffset) {
  struct Case {
    bool fixed, onlyIcons;
    double width, offset;
  };
  // The icons flag narrows the drawer to 62.5 only together with the fixed flag; alone it leaves
  // 250. The offset equals the width for a fixed drawer and is 0 otherwise.
  const Case cases[] = {{true, true, 62.5, 62.5}, {true, false, 250, 250}, {false, true, 250, 0}, {false, false, 250, 0}};
  for (const auto& c : cases) {
    ZQScaffoldModel model({.fixedDrawerOnlyIcons = c.onlyIcons, .fixedDrawer = c.fixed});
    EXPECT_EQ(model.drawerWidth(), c.width);
    EXPECT_EQ(model.scaffoldOffset(), c.offset);
  }
}

TEST(DesktopScaffoldModelTest, ChangesNotifyInMicrotasks) {
  testing::VirtualTime time;
  ZQScaffoldModel model;
  int notified = 0;
  model.addListener([&] { ++notified; });
  model.setShowTabs(true);
  model.setFixedDrawer(true);
  model.setIsDrawerOpen(true);
  // The setters only schedule their notifications: the count stays 0 until the flush, and three
  // changes then bring two calls, not three.
  EXPECT_EQ(notified, 0);
  time.scheduler.flushMicrotasks();
  EXPECT_EQ(notified, 2);

  auto copy = model.copyWith({.fullWidthSlideout = true});
  // The open drawer is not carried into the copy, though it was set above; the fixed drawer and
  // the tabs are.
  EXPECT_FALSE(copy->isDrawerOpen());
  EXPECT_TRUE(copy->fixedDrawer());
  EXPECT_TRUE(copy->fullWidthSlideout());
  EXPECT_TRUE(copy->showTabs());
}

TEST(DesktopFormFieldModelTest, WidthsAndCopies) {
  ZQFormFieldModel model;
  EXPECT_EQ(model.slideoutWidth(), 660);
  EXPECT_DOUBLE_EQ(model.topPadding(), 20.0 / 3);
  EXPECT_EQ(model.copyWithForColumns(1000)->dataWidth(), 300);

  ZQFormFieldModel custom({.betweenPadding = 30, .spacing = 4, .vertical = true});
  auto copy = custom.copyWith({.dataWidth = 200});
  EXPECT_EQ(copy->dataWidth(), 200);
  EXPECT_EQ(copy->betweenPadding(), 30);
  EXPECT_EQ(copy->vertical(), std::optional<bool>(true));
  // Unlike copyWith, the copy for columns drops the caller's layout: spacing goes from 4 to 0, and
  // vertical from true to unset.
  auto columns = custom.copyWithForColumns(1000);
  EXPECT_EQ(columns->spacing(), 0);
  EXPECT_EQ(columns->vertical(), std::nullopt);
}

}  // namespace
}  // namespace tavrix
