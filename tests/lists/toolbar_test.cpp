// The toolbar of a list: the pager bar's buttons, the page size that is
// remembered per list, and the record selector's entries.

#include <gmock/gmock.h>

#include "core/models/lists/zq_paging_model.h"
#include "core/models/lists/zq_selected_items_model.h"
#include "lists/pager/zq_data_pager.h"
#include "lists/pager/zq_data_pager_limit_select.h"
#include "lists/selectors/zq_record_selector.h"
#include "lists/selectors/zq_view_type_selector.h"
#include "tests/lists/list_fixture.h"

namespace tavrix::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using Kind = ZQDataPagerButton::Kind;

RecordIds ids(int n, std::int64_t from = 1) {
  RecordIds out;
  for (int i = 0; i < n; ++i) out.push_back(from + i);
  return out;
}

std::shared_ptr<ZQPagingModel> pagingOf(int records, int take, int page = 0, int limit = 5) {
  auto paging = std::make_shared<ZQPagingModel>(limit, ZQPagingModelParams{.take = take});
  const auto all = ids(records);
  paging->setData(all, RecordIds(all.size(), 1), all);
  paging->gotoPage(page);
  return paging;
}

TEST(DataPagerTest, TheArrowsAndThePageButtonsAreEnabledByThePagesThereAre) {
  struct Case {
    int records, page;
    std::vector<bool> disabled;  // first, previous, pages..., next, last
  };
  const Case cases[] = {
      // One page: everything disabled, the page button as the current one.
      {5, 0, {true, true, true, true, true}},
      // Two pages: only first and last move between them.
      {15, 0, {true, true, true, false, true, false}},
      {15, 1, {false, true, false, true, true, true}},
      // Three pages, on the middle one: all four arrows.
      {25, 1, {false, false, false, true, false, false, false}},
      // An empty filter result: every page button disabled.
      {0, 0, {true, true, true, true, true}},
  };
  for (const auto& c : cases) {
    auto paging = pagingOf(c.records, 10, c.page);
    std::vector<bool> disabled;
    for (const auto& b : ZQDataPager::buttons(*paging)) disabled.push_back(b.disabled);
    EXPECT_EQ(disabled, c.disabled) << c.records << " records, page " << c.page;
  }
  // The window of page numbers around the current page.
  std::vector<int> pages;
  for (const auto& b : ZQDataPager::buttons(*pagingOf(100, 10, 5))) {
    if (b.kind == Kind::page) pages.push_back(b.page);
  }
  EXPECT_THAT(pages, ElementsAre(3, 4, 5, 6, 7));
}

class PageSizeTest : public ListFixture {
 public:
  void SetUp() override { startSession(); }
  std::unique_ptr<ZQDataPagerLimitSelectModel> select(const std::shared_ptr<ZQPagingModel>& paging) {
    return std::make_unique<ZQDataPagerLimitSelectModel>("10,15,20,25,50,100,250", "zq-users-app", paging, settings);
  }
  static constexpr const char* kName = "zq-data-pager-limit-select-zq-users-app-gtk";
  MemorySettings settings;
};

// A page size read from the choices or from the stored setting: text that
// is no size, none and one past an int are the default of ten.
TEST(PageSizeText, ASizeIsReadWithinItsRange) {
  const std::pair<const char*, int> cases[] = {{"25", 25},  {"", 10},  {"0", 10},   {"-5", 10},
                                               {"ten", 10}, {"99999999999999999999", 10}, {"2147483648", 10}};
  for (const auto& [text, size] : cases) EXPECT_EQ(ZQDataPagerLimitSelectModel::sizeOf(text), size) << text;
}

TEST_F(PageSizeTest, AStoredSizeTurnsTheFirstChoiceIntoItWhenTheSettingArrives) {
  struct Case {
    std::string stored;
    int first, arrived;
  };
  const Case cases[] = {
      {R"({"value": "50"})", 10, 50},
      {"", 10, 10},
      {R"({"value": "many"})", 10, 10},
      // Settings without "value": the middle choice.
      {R"({"other": 1})", 10, 25},
      {"not json", 10, 25},
  };
  for (const auto& c : cases) {
    settings.cookies[kName] = c.stored;
    auto paging = pagingOf(300, 0);
    auto model = select(paging);
    model->start();
    EXPECT_EQ(paging->take(), c.first) << c.stored;
    advance(10);
    EXPECT_EQ(paging->take(), c.arrived) << c.stored;
  }
}

TEST_F(PageSizeTest, AChoiceIsStoredAndClampsTheCurrentPage) {
  auto paging = pagingOf(300, 10);
  auto model = select(paging);
  model->start();
  advance(10);
  paging->gotoLastPage();
  ASSERT_EQ(paging->currentPage(), 29);
  model->select("25");
  EXPECT_EQ(paging->take(), 25);
  EXPECT_EQ(paging->currentPage(), 11);
  EXPECT_EQ(settings.cookies[kName], R"({"value":"25"})");
  EXPECT_FALSE(model->disabled());
  EXPECT_TRUE(select(pagingOf(9, 10))->disabled());
}

TEST_F(PageSizeTest, ALoadThatCompletesAfterTheSelectWentAwayChangesNothing) {
  settings.cookies[kName] = R"({"value": "50"})";
  auto paging = pagingOf(300, 0);
  auto model = select(paging);
  model->start();
  model.reset();
  advance(10);
  EXPECT_EQ(paging->take(), 10);
}

class RecordSelectorTest : public ListFixture {
 public:
  void SetUp() override { startSession(); }
  ZQSelectedItemsModel selection{EntityClass::TavrixFile, true, bus};
  void TearDown() override {
    selection.dispose();
    ListFixture::TearDown();
  }
};

TEST_F(RecordSelectorTest, SelectAllTakesEveryFilteredRecordOnEveryPage) {
  // 37 of 120 records pass the filters, 10 a page.
  auto paging = std::make_shared<ZQPagingModel>(5, ZQPagingModelParams{.take = 10});
  const auto filtered = ids(37, 1001);
  paging->setData(filtered, RecordIds(37, 1), ids(120, 1001));
  ZQRecordSelector::ON_SelectAllClick(*paging, selection);
  EXPECT_THAT(selection.selectedIds(), ElementsAreArray(filtered));

  // Toggling with three of them selected, and one that the filters hide.
  selection.doSelectAll({1001, 1002, 1003, 1100});
  ZQRecordSelector::ON_ToggleSelectionClick(*paging, selection);
  EXPECT_EQ(selection.selectedIds().size(), 35u);
  EXPECT_FALSE(selection.isSelected(1001));
  EXPECT_TRUE(selection.isSelected(1100));
  EXPECT_TRUE(selection.isSelected(1037));

  int notified = 0;
  selection.doSelectNone();
  auto id = selection.addListener([&notified] { ++notified; });
  ZQRecordSelector::ON_SelectNoneClick(selection);
  EXPECT_EQ(notified, 0);
  selection.removeListener(id);
}

TEST(ViewTypeSelectorTest, EachViewTypeHasItsIcon) {
  EXPECT_EQ(ZQViewTypeSelector::iconOf(ViewType::tile), material::ZQIcons::viewTile);
  EXPECT_EQ(ZQViewTypeSelector::iconOf(ViewType::table), material::ZQIcons::viewTable);
  EXPECT_EQ(ZQViewTypeSelector::iconOf(ViewType::list), material::ZQIcons::viewList);
  EXPECT_EQ(ZQViewTypeSelector::iconOf(ViewType::orderLine), material::ZQIcons::shoppingCart);
  for (auto type : {ViewType::grid, ViewType::shop, ViewType::form}) {
    EXPECT_EQ(ZQViewTypeSelector::iconOf(type), material::ZQIcons::viewUnhandled);
  }
}

}  // namespace
}  // namespace tavrix::testing
