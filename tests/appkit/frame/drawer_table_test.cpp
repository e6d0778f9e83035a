// The drawer table: which entries and sub-entries show under their gates,
// when a group shows, and what a click runs.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "appkit/frame/zq_drawer_table.h"
#include "ui/scaffold/drawer/zq_drawer_menu.h"

namespace tavrix {
namespace {

using I = material::ZQIcons;

// Flattens the menu to one line per item, with the labels of its sub-items after slashes: "Delete"
// with the sub-item "File" becomes "Delete/File". Only one level of sub-items is read.
std::vector<std::string> labelsOf(const std::vector<ZQDrawerMenuItem>& items) {
  std::vector<std::string> out;
  for (const auto& item : items) {
    std::string line = item.label();
    for (const auto& sub : item.subMenuItems) line += "/" + sub.label();
    out.push_back(line);
  }
  return out;
}

TEST(DrawerTable, EntriesAndSubEntriesShowWhileTheirGatesHold) {
  // An entry without a gate shows, as "Edit" does. A closed gate also hides what lies under it:
  // the last group's sub-entry has an open gate and still does not appear.
  const std::vector<ZQDrawerEntry> entries{
      {.label = "Edit", .icon = I::edit},
      {.label = "Hidden", .gate = false},
      {.label = "Delete", .icon = I::trash, .entries = {{.label = "File"}, {.label = "Folder", .gate = false}}},
      {.label = "Closed group", .gate = false, .entries = {{.label = "Shown under a closed group"}}}};
  EXPECT_EQ(labelsOf(zqDrawerMenuItems(entries)), (std::vector<std::string>{"Edit", "Delete/File"}));
}

TEST(DrawerTable, AGroupShowsWhileAnyOfItsEntriesDoes) {
  struct Case {
    std::vector<bool> gates;
    bool shown;
  };
  for (const auto& c : std::vector<Case>{{{}, false}, {{false, false}, false}, {{false, true}, true}, {{true}, true}}) {
    std::vector<ZQDrawerEntry> subs;
    for (bool gate : c.gates) subs.push_back({.label = "s", .gate = gate});
    // group() derives its gate from the entries given: {false, true} opens it, while {false,
    // false} and an empty list close it. A plain entry with sub-entries keeps the gate it was
    // given.
    const auto group = ZQDrawerEntry::group("Group", I::campaign, subs);
    EXPECT_EQ(group.gate, c.shown) << c.gates.size();
    EXPECT_EQ(zqDrawerMenuItems({group}).size(), c.shown ? 1U : 0U);
  }
}

TEST(DrawerTable, AClickRunsItsEntrysCommandAndAGroupRunsNone) {
  std::vector<std::string> ran;
  const auto items = zqDrawerMenuItems(
      {{.label = "Edit", .command = [&ran] { ran.push_back("edit"); }},
       ZQDrawerEntry::group("Move", I::moveCopy, {{.label = "To", .command = [&ran] { ran.push_back("to"); }}})});
  ASSERT_EQ(items.size(), 2U);
  // The group has no click handler, yet action() may still be called on it, as below, and then
  // runs nothing.
  EXPECT_FALSE(items[1].onClick);
  // "Edit" was given no icon, so the menu item falls back to the circle.
  EXPECT_EQ(items[0].icon, I::circle);
  EXPECT_EQ(items[1].icon, I::moveCopy);
  items[0].action();
  items[1].action();
  items[1].subMenuItems.at(0).action();
  EXPECT_EQ(ran, (std::vector<std::string>{"edit", "to"}));
}

}  // namespace
}  // namespace tavrix
