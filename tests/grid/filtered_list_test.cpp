/*
 * Checks a list that shows a filtered or ranged view of a shared vector while its changes are
 * written to that vector. Positions given to the view are translated to positions in the original,
 * so the tests compare both sides after a change. Ranges cut the view by position, and sorting
 * reorders the original itself.
 */
#include "grid/helper/filtered_list.h"

#include <gtest/gtest.h>

#include <vector>

namespace tavrix {
namespace {

using Ints = std::vector<int>;

// The original is declared before the list because the list is built from it. Sharing the pointer
// lets a test see the hidden odd numbers, too.
struct Evens {
  std::shared_ptr<Ints> original = std::make_shared<Ints>(Ints{1, 2, 3, 4, 5, 6});
  FilteredList<int> list{original};
  Evens() { list.setFilter([](int n) { return n % 2 == 0; }); }
  Ints shown() const { return Ints(list.begin(), list.end()); }
};

TEST(FilteredListTest, ChangesThroughTheFilterActOnTheOriginalList) {
  struct Case {
    const char* name;
    std::function<void(FilteredList<int>&)> change;
    Ints original;
    Ints shown;
  };
  // Shown are 2, 4, 6. So removeAt(1) means the 4, which lies at original position 3, and
  // insert(1, 8) puts the 8 at that same position, between 3 and 4.
  const std::vector<Case> cases = {
      {"removeAt maps the shown position", [](auto& l) { l.removeAt(1); }, {1, 2, 3, 5, 6}, {2, 6}},
      {"clear leaves the hidden items", [](auto& l) { l.clear(); }, {1, 3, 5}, {}},
      {"insert goes before the shown item", [](auto& l) { l.insert(1, 8); }, {1, 2, 3, 8, 4, 5, 6}, {2, 8, 4, 6}},
      {"insert past the end goes after the last shown", [](auto& l) { l.insert(3, 10); },
       {1, 2, 3, 4, 5, 6, 10}, {2, 4, 6, 10}},
      {"remove of a hidden item refuses", [](auto& l) { EXPECT_FALSE(l.remove(3)); }, {1, 2, 3, 4, 5, 6}, {2, 4, 6}},
      {"removeFromOriginal takes a hidden item", [](auto& l) { EXPECT_TRUE(l.removeFromOriginal(3)); },
       {1, 2, 4, 5, 6}, {2, 4, 6}},
      {"removeWhere only among the shown", [](auto& l) { l.removeWhere([](int n) { return n > 3; }); },
       {1, 2, 3, 5}, {2}},
      {"retainWhere only among the shown", [](auto& l) { l.retainWhere([](int n) { return n > 3; }); },
       {1, 3, 4, 5, 6}, {4, 6}},
      {"sort sorts every item", [](auto& l) { l.sort([](int a, int b) { return a > b; }); }, {6, 5, 4, 3, 2, 1},
       {6, 4, 2}},
      {"set replaces the shown item", [](auto& l) { l.set(2, 12); }, {1, 2, 3, 4, 5, 12}, {2, 4, 12}},
  };
  for (const auto& c : cases) {
    Evens evens;
    c.change(evens.list);
    EXPECT_EQ(*evens.original, c.original) << c.name;
    EXPECT_EQ(evens.shown(), c.shown) << c.name;
  }
}

// No item is shown, so there is no neighbour to place the 4 beside; it goes before the hidden 1.
TEST(FilteredListTest, InsertingIntoAnEmptyFilteredListGoesToTheStart) {
  auto original = std::make_shared<Ints>(Ints{1, 3});
  FilteredList<int> list(original);
  list.setFilter([](int n) { return n % 2 == 0; });
  list.insert(0, 4);
  EXPECT_EQ(*original, (Ints{4, 1, 3}));
}

TEST(FilteredListTest, RangeCutsTheEffectiveList) {
  struct Case {
    int items;
    long from, to;
    std::size_t shown;
  };
  // The end is cut to the length: 25 items from 20 to 40 leave 5. A start past the items, even one
  // beyond the end of the range as in 120 to 95, gives an empty list.
  for (const Case& c : std::vector<Case>{{45, 0, 40, 40}, {25, 20, 40, 5}, {45, 50, 90, 0}, {95, 120, 95, 0}}) {
    auto original = std::make_shared<Ints>();
    for (int i = 0; i < c.items; ++i) original->push_back(i);
    FilteredList<int> list(original);
    list.setRange(FilteredListRange{c.from, c.to});
    EXPECT_EQ(list.size(), c.shown) << c.items << " items, " << c.from << " to " << c.to;
  }
}

TEST(FilteredListTest, WritingUnderARangeAddressesTheOriginalPosition) {
  auto original = std::make_shared<Ints>();
  for (int i = 0; i < 30; ++i) original->push_back(i);
  FilteredList<int> list(original);
  list.setRange(FilteredListRange{20, 40});
  // Shown position 2 plus the start of 20 is original position 22.
  list.set(2, 99);
  EXPECT_EQ((*original)[22], 99);
  // Clearing removes just the ten items in the range, positions 20 to 29, and leaves the first 20.
  list.clear();
  EXPECT_EQ(original->size(), 20u);
}

TEST(FilteredListTest, WrapsTheGivenListAndCopiesOutOnRequest) {
  auto original = std::make_shared<Ints>(Ints{1});
  FilteredList<int> list(original);
  list.add(2);
  EXPECT_EQ(*original, (Ints{1, 2}));
  // The copy is a separate vector, so the 3 pushed to it must not show up in the list.
  Ints copy = list.originalList();
  copy.push_back(3);
  EXPECT_EQ(list.size(), 2u);
  // The range 0 to 1 is within bounds; the call is refused all the same.
  EXPECT_THROW(list.removeRange(0, 1), std::logic_error);
}

TEST(FilteredListTest, SortByKeyIsStable) {
  auto original = std::make_shared<Ints>(Ints{31, 12, 21, 32, 11, 22});
  FilteredList<int> list(original);
  // The keys are 1, 2, 1, 2, 1, 2. Items of equal key keep their order, so 31, 21, 11 come before
  // 12, 32, 22.
  list.sortByKey([](int n) { return n % 10; }, [](int a, int b) { return a < b; });
  EXPECT_EQ(*original, (Ints{31, 21, 11, 12, 32, 22}));
}

}  // namespace
}  // namespace tavrix
