// The generic list frame: when the pager recomputes, what it hands the
// paging model, the page that a default selection opens, and how the
// selection follows its owner.

#include <gmock/gmock.h>

#include "core/models/lists/list_filter_object.h"
#include "lists/generic/paging/generic_list_paging.h"
#include "lists/generic/selection/generic_list_selection.h"
#include "tests/lists/list_fixture.h"

namespace tavrix::testing {
namespace {

using ::testing::ElementsAre;

// Gives each test a pager on the files store and gathers what the pager reports, one entry for
// each report, in order.
class GenericListTest : public ListFixture {
 public:
  void SetUp() override { startSession(); }

  std::unique_ptr<GenericListPaging> pager(GenericListPagingParams p = {}) {
    // The store and the report callback are always the fixture's and replace whatever a test
    // passes. The parent is filled in only when a test leaves it out.
    p.store = files;
    if (!p.parentId) p.parentId = [] { return std::optional<std::int64_t>(kFolder); };
    // The callback captures the fixture, so a pager must not outlive it; the tests keep theirs in
    // a local.
    p.onRecordsChanged = [this](const GenericListRecords& lists) { reported.push_back(lists); };
    return std::make_unique<GenericListPaging>(std::move(p));
  }
  std::vector<GenericListRecords> reported;
};

TEST_F(GenericListTest, TheFirstRecomputeComesAtOnceAndABurstOfStoreNotificationsGivesOne150MillisecondsAfterTheLast) {
  seedFileCount(3);
  auto paging = pager({.take = 10});
  // A new pager lists the records there are on the next turn of the loop,
  // without the wait that gathers changes.
  deliver();
  advance(0);
  ASSERT_EQ(paging->recomputeCount(), 1);
  EXPECT_THAT(paging->pagingModel()->pageIds(), ElementsAre(1001, 1002, 1003));
  // 160 ms is longer than the gathering wait of 150, so a second, delayed recompute would have
  // shown up by now.
  advance(160);
  EXPECT_EQ(paging->recomputeCount(), 1);

  // Each notification restarts the wait, and 100 ms between them is too short for it to run out.
  // After the fifth, 100 ms have already passed: 49 more make 149 and nothing happens, one more
  // makes 150 and the single recompute comes.
  for (int i = 0; i < 5; ++i) {
    files->notifyListeners();
    advance(100);
  }
  EXPECT_EQ(paging->recomputeCount(), 1);
  advance(49);
  EXPECT_EQ(paging->recomputeCount(), 1);
  advance(1);
  EXPECT_EQ(paging->recomputeCount(), 2);
  // The same lists: the owner is told again, the paging model is unchanged.
  advance(1);
  EXPECT_EQ(reported.size(), 2u);
  advance(300);
  EXPECT_EQ(paging->recomputeCount(), 2);
}

TEST_F(GenericListTest, TheFiltersAndTheSorterChooseAndOrderTheFilteredIds) {
  seedFiles({{1001, "b"}, {1002, "a"}, {1003, "c"}, {1004, "skip"}});
  auto filtering = std::make_shared<ZQListFilteringModel<TavrixFile>>();
  // This is the user's filter and drops "skip"; the pager's own filter further down drops "c". The
  // two are separate so that one can be removed while the other stays.
  filtering->setListFilterImpl2(ZQListFilteringModel<TavrixFile>::makeFilter([](const auto& records) {
    std::vector<std::shared_ptr<TavrixFile>> kept;
    for (const auto& r : records) {
      if (r->name != "skip") kept.push_back(r);
    }
    return kept;
  }));
  auto sorter = std::make_shared<const std::function<int(const ModelPtr&, const ModelPtr&)>>(
      [](const ModelPtr& a, const ModelPtr& b) {
        // Compares b with a, so names run from high to low.
        return std::static_pointer_cast<TavrixFile>(b)->name.compare(std::static_pointer_cast<TavrixFile>(a)->name);
      });
  // The filters are read from the model when the returned function runs, so removing one later
  // takes effect. The records are cast to files and back because the pager handles ModelPtr while
  // the filtering model is typed.
  auto paging = pager({.filtering = {.notifier = filtering, .current = [filtering] {
                                       return RecordListFilter([filtering](const std::vector<ModelPtr>& records) {
                                         std::vector<std::shared_ptr<TavrixFile>> typed;
                                         for (const auto& r : records) typed.push_back(std::static_pointer_cast<TavrixFile>(r));
                                         typed = ZQListFilteringMixin::listFilter<TavrixFile>(filtering->asList(), typed);
                                         return std::vector<ModelPtr>(typed.begin(), typed.end());
                                       });
                                     }},
                       .filter = [](const ModelPtr& r) { return std::static_pointer_cast<TavrixFile>(r)->name != "c"; },
                       .sorter = sorter,
                       .take = 10});
  advance(160);
  ASSERT_EQ(reported.size(), 1u);
  // The unfiltered ids come as a, b, c, skip, so the sorter has no hand in them. The filtered ids
  // have lost "c" and "skip" and follow the sorter: b (1001), then a (1002).
  EXPECT_THAT(reported.back().unfiltered, ElementsAre(1002, 1001, 1003, 1004));
  EXPECT_THAT(reported.back().filtered, ElementsAre(1001, 1002));
  EXPECT_THAT(paging->pagingModel()->filteredVersions(), ElementsAre(1, 1));

  // A filter removed: recomputed 150 ms later.
  filtering->setListFilterImpl2(nullptr);
  advance(160);
  // "skip" returns and sorts first; "c" stays out, as the pager's own filter is still there.
  EXPECT_THAT(reported.back().filtered, ElementsAre(1004, 1001, 1002));
}

TEST_F(GenericListTest, ADefaultSelectionOpensItsPageOnceItIsFound) {
  seedFileCount(25);
  auto paging = pager({.defaultSelection = {1023}, .take = 10});
  advance(160);
  // The files are 1001 to 1025, so 1023 has index 22; with 10 to a page that is page 2, counted
  // from 0.
  EXPECT_EQ(paging->pagingModel()->currentPage(), 2);
  // Found once: a later page change stays.
  paging->pagingModel()->gotoFirstPage();
  files->notifyListeners();
  advance(320);
  EXPECT_EQ(paging->pagingModel()->currentPage(), 0);
}

TEST_F(GenericListTest, ADefaultSelectionNotListedLeavesThePageUntilARecomputeFindsIt) {
  seedFileCount(25);
  // 1030 lies beyond the 25 seeded files. Once added it is the 26th, index 25, and so on page 2.
  auto paging = pager({.defaultSelection = {1030}, .take = 10});
  advance(160);
  EXPECT_EQ(paging->pagingModel()->currentPage(), 0);
  // Fetched silently, then told, as the application's state tells the
  // lists after a fetch.
  seedFiles({{1030, "file 1030"}});
  files->notifyListeners();
  advance(320);
  EXPECT_EQ(paging->pagingModel()->currentPage(), 2);
}

TEST_F(GenericListTest, ASorterOfTheSameObjectChangesNothingAndAnotherRecomputes) {
  seedFileCount(2);
  RecordSorter first = std::make_shared<const std::function<int(const ModelPtr&, const ModelPtr&)>>(
      [](const ModelPtr&, const ModelPtr&) { return 0; });
  auto paging = pager({.sorter = first, .take = 10});
  advance(320);
  // Read after the first recompute has passed, so only what update() causes is counted.
  const int before = paging->recomputeCount();
  paging->update({.sorter = first});
  advance(160);
  EXPECT_EQ(paging->recomputeCount(), before);
  // A copy of the same function in a new object counts as another sorter: it is the object that is
  // compared, not what it does. The recompute takes the usual 150 ms wait.
  paging->update({.sorter = std::make_shared<const std::function<int(const ModelPtr&, const ModelPtr&)>>(*first)});
  advance(149);
  EXPECT_EQ(paging->recomputeCount(), before);
  advance(1);
  EXPECT_EQ(paging->recomputeCount(), before + 1);
}

TEST_F(GenericListTest, TheSelectionFollowsANewDefaultSelectionAndEmptiesForAnotherMode) {
  // Declared before the selecting object, because the callbacks hold a reference to it.
  std::vector<RecordIds> told;
  GenericListSelecting selecting({.entityClass = EntityClass::TavrixFile,
                                  .multiSelect = true,
                                  .defaultSelection = {1, 2},
                                  .onSelectionChanged = [&told](const RecordIds& ids) { told.push_back(ids); },
                                  .eventBus = busPtr()});
  EXPECT_THAT(selecting.model()->selectedIds(), ElementsAre(1, 2));
  // A new default selection equal to the selection changes nothing.
  selecting.model()->doSelectAll({3});
  told.clear();
  selecting.update({.multiSelect = true, .defaultSelection = {3},
                    .onSelectionChanged = [&told](const RecordIds& ids) { told.push_back(ids); }});
  EXPECT_TRUE(told.empty());
  selecting.update({.multiSelect = true, .defaultSelection = {4, 5},
                    .onSelectionChanged = [&told](const RecordIds& ids) { told.push_back(ids); }});
  EXPECT_THAT(told, ElementsAre(RecordIds{4, 5}));
  // The default selection is the same as before, so the emptied selection comes from the change of
  // mode alone.
  selecting.update({.multiSelect = false, .defaultSelection = {4, 5},
                    .onSelectionChanged = [&told](const RecordIds& ids) { told.push_back(ids); }});
  EXPECT_THAT(told.back(), ElementsAre());
  EXPECT_FALSE(selecting.model()->multiSelect());
}

}  // namespace
}  // namespace tavrix::testing
