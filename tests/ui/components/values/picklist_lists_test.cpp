// The picklist's logic: the block moves of the chosen items, the moves
// between the lists with the limit and a filter, and the list box's
// selection.

#include <gtest/gtest.h>

#include "ui/components/picklist/zq_picklist_lists.h"

namespace tavrix {
namespace {

using Items = std::vector<std::string>;

// The items are single letters, so the joined text shows the order without separators.
std::string joined(const Items& items) {
  std::string text;
  for (const auto& item : items) text += item;
  return text;
}

struct BlockCase {
  Items selected;
  ZQBlockMove move;
  const char* result;
};

// The chosen items close up into one block, in the list's order even when chosen as D, B. Up puts
// the block one place before its first item: C and E leave ABD, and the block goes in at index 1,
// giving ACEBD. Down puts it behind the next item after its last one: A and C land behind D,
// giving BDACE. At an edge the block stays there but still closes up, as A and E do.
TEST(ZQPicklistListsTest, TheSelectedBlockMovesTogetherInItsOrder) {
  const BlockCase cases[] = {
      {{"B", "D"}, ZQBlockMove::up, "BDACE"},     {{"B", "D"}, ZQBlockMove::down, "ACEBD"},
      {{"B", "D"}, ZQBlockMove::top, "BDACE"},    {{"B", "D"}, ZQBlockMove::bottom, "ACEBD"},
      {{"B"}, ZQBlockMove::down, "ACBDE"},        {{"C", "E"}, ZQBlockMove::up, "ACEBD"},
      {{"A", "C"}, ZQBlockMove::down, "BDACE"},   {{"D", "B"}, ZQBlockMove::up, "BDACE"},
      {{"E"}, ZQBlockMove::up, "ABCED"},          {{"A"}, ZQBlockMove::bottom, "BCDEA"},
      {{"A", "E"}, ZQBlockMove::up, "AEBCD"},     {{"A", "E"}, ZQBlockMove::down, "BCDAE"},
  };
  for (const auto& c : cases) {
    // Each case needs fresh lists, since a move changes the right one.
    ZQPicklistLists<std::string> lists({}, {"A", "B", "C", "D", "E"}, 0);
    lists.moveBlock(c.selected, c.move);
    // The move is cast because a scoped enum can't be streamed by itself.
    EXPECT_EQ(joined(lists.right()), c.result) << joined(c.selected) << " " << static_cast<int>(c.move);
  }
}

TEST(ZQPicklistListsTest, UpAndDownAreAllowedOnlyWhereTheBlockCanGo) {
  ZQPicklistLists<std::string> lists({}, {"A", "B", "C"}, 0);
  // A and C touch both ends, so neither direction is open, though the item between them would
  // leave room to close up. An empty selection can't move at all.
  EXPECT_FALSE(lists.canMoveUp({"A", "C"}));
  EXPECT_FALSE(lists.canMoveDown({"A", "C"}));
  EXPECT_TRUE(lists.canMoveUp({"B"}));
  EXPECT_TRUE(lists.canMoveDown({"B"}));
  EXPECT_FALSE(lists.canMoveUp({}));
  EXPECT_FALSE(lists.canMoveDown({}));
}

TEST(ZQPicklistListsTest, TheLimitCountsTheSelectedAndTheChosen) {
  // Two items are selected and three are allowed, so one more fits. The counter shows what the
  // choice would lead to, even beyond the limit: 2 + 2 gives "4/3".
  ZQPicklistLists<std::string> lists({"C", "D", "E"}, {"A", "B"}, 3);
  EXPECT_FALSE(lists.canAdd(2));
  EXPECT_TRUE(lists.maxItemsReachedBySelection(2));
  EXPECT_EQ(lists.counterText(2), "4/3");
  EXPECT_TRUE(lists.canAdd(1));
  EXPECT_EQ(lists.counterText(1), "3/3");
  EXPECT_FALSE(lists.canAddAll());
  // Adding is all or nothing: C alone would fit, but with D the call is refused and the right list
  // stays as it was.
  EXPECT_FALSE(lists.add({"C", "D"}));
  EXPECT_EQ(joined(lists.right()), "AB");

  // A limit of 0 means no limit.
  ZQPicklistLists<std::string> unlimited({"C", "D", "E"}, {"A", "B"}, 0);
  EXPECT_TRUE(unlimited.canAdd(3));
  EXPECT_TRUE(unlimited.canAddAll());
}

TEST(ZQPicklistListsTest, ItemsMoveAcrossInTheSelectionsOrderAndAllMovesOnlyWhatPassesTheFilter) {
  ZQPicklistLists<std::string> lists({"A", "B", "C", "D"}, {"X"}, 0);
  EXPECT_TRUE(lists.add({"C", "A"}));
  EXPECT_EQ(joined(lists.left()), "BD");
  EXPECT_EQ(joined(lists.right()), "XCA");

  // A removed item goes to the end of the left list, not back to an earlier place.
  lists.remove({"X"});
  EXPECT_EQ(joined(lists.left()), "BDX");

  // The filter gets a list's items and returns those that pass; the others stay where they are.
  auto notD = [](const Items& items) {
    Items kept;
    for (const auto& item : items) {
      if (item != "D") kept.push_back(item);
    }
    return kept;
  };
  // B and X pass and follow C and A in the left list's order, while D stays behind.
  EXPECT_TRUE(lists.addAll(notD));
  EXPECT_EQ(joined(lists.left()), "D");
  EXPECT_EQ(joined(lists.right()), "CABX");

  // Without a filter everything moves, behind the D that was left.
  lists.removeAll(nullptr);
  EXPECT_EQ(joined(lists.left()), "DCABX");
  EXPECT_TRUE(lists.right().empty());
  EXPECT_FALSE(lists.canRemoveAll());
}

// The third argument allows several items at once. C is clicked before A, yet the selection reads
// "AC", as the list has it.
TEST(ZQListboxSelectionTest, ClicksToggleAndKeepTheListsOrder) {
  const Items items{"A", "B", "C"};
  ZQListboxSelection<std::string> multi;
  multi.click("C", items, true);
  multi.click("A", items, true);
  EXPECT_EQ(joined(multi.selected()), "AC");
  multi.click("C", items, true);
  EXPECT_EQ(joined(multi.selected()), "A");

  ZQListboxSelection<std::string> single;
  single.click("B", items, false);
  // With single selection a click on another item replaces the first; a second click on the same
  // item clears it.
  single.click("C", items, false);
  EXPECT_EQ(joined(single.selected()), "C");
  single.click("C", items, false);
  EXPECT_TRUE(single.selected().empty());
}

}  // namespace
}  // namespace tavrix
