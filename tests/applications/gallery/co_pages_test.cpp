// The logic of the gallery's component pages: the colour page's colour and
// book, the log viewer's bounded store, the customer configuration's icons
// and the placeholder texts.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <random>
#include <string>
#include <vector>

#include "applications/gallery/pages/zq_test_co_color_model.h"
#include "applications/gallery/pages/zq_test_small_pages_model.h"
#include "colours/colors/colors.h"
#include "colours/vo/color_table.h"
#include "core/reactive/zq_log_info.h"
#include "core/reactive/zq_log_viewer_store.h"
#include "tests/core/reactive/reactive_test_support.h"

namespace tavrix {
namespace {

using engine::log::Level;

// The default state is pinned together with the key built from it: hex and book joined as "000000,
// Named". The swatches are compared by position with the colour table, so their order counts as
// well as their content.
TEST(TestCoColorModelTest, StartsBlackInTheNamedBookWithTheFirstTwentyFourNamedColoursAsSwatches) {
  ZQTestCoColorModel model;
  EXPECT_EQ(model.hex(), "000000");
  EXPECT_EQ(model.colorspace(), Colorspace::Named);
  EXPECT_EQ(model.componentKey(), "000000, Named");
  EXPECT_EQ(ZQTestCoColorModel::kMatchCount, 32);
  const auto& swatches = ZQTestCoColorModel::swatches();
  ASSERT_EQ(swatches.size(), 24u);
  const auto* named = colorspace2table("Named");
  ASSERT_NE(named, nullptr);
  for (std::size_t i = 0; i < swatches.size(); ++i) EXPECT_EQ(swatches[i], named->colors[i]->hex) << i;
}

// Two independent flags describe a handler. ON_ColorSwatchesChanged moves the colour and logs the
// hex, ON_ColorChanged moves it but logs only its name, and the range and palette handlers log the
// hex while leaving the colour alone.
TEST(TestCoColorModelTest, ChoosersMoveThePageColourAndBookWhileTheStripAndPaletteOnlyReport) {
  testing::LogCapture logs;
  ZQTestCoColorModel model;
  struct Case {
    const char* handler;
    // A member pointer lets one loop drive the seven handlers that share this signature. The book
    // handler takes a Colorspace and the click handler takes nothing, so they are called
    // separately below.
    bool (ZQTestCoColorModel::*call)(const std::string&);
    bool moves;
    bool traced;  // with the hex as message
  };
  const Case cases[] = {
      {"ON_ColorSwatchesChanged", &ZQTestCoColorModel::ON_ColorSwatchesChanged, true, true},
      {"ON_ColorChanged", &ZQTestCoColorModel::ON_ColorChanged, true, false},
      {"ON_ColorMatchesChanged", &ZQTestCoColorModel::ON_ColorMatchesChanged, true, false},
      {"ON_ColorRangeChanged", &ZQTestCoColorModel::ON_ColorRangeChanged, false, true},
      {"ON_ColorRangeChanging", &ZQTestCoColorModel::ON_ColorRangeChanging, false, true},
      {"ON_ColorPaletteChanged", &ZQTestCoColorModel::ON_ColorPaletteChanged, false, true},
      {"ON_ColorPaletteChanging", &ZQTestCoColorModel::ON_ColorPaletteChanging, false, true},
  };
  // The cases share one model, so each starts from the colour the previous one left: 000000,
  // 0000FF, 8A2BE2, then 0000FF for the four handlers that only report.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.handler);
    // Cleared in every round, so that the check for exactly one trace counts this handler's line
    // alone.
    logs.records.clear();
    const std::string before = model.hex();
    // The new hex must differ from the current one. If they were equal, a handler that moves the
    // colour and one that ignores it would leave the same result.
    const std::string hex = before == "0000FF" ? "8A2BE2" : "0000FF";
    EXPECT_EQ((model.*c.call)(hex), c.moves) << "a rebuild is asked exactly when the colour moves";
    EXPECT_EQ(model.hex(), c.moves ? hex : before);
    const auto traces = logs.messages("ZQTestCoColor", Level::INFO);
    ASSERT_EQ(traces.size(), 1u);
    // For the first case this gives "ZQTestCoColorModel.ON_ColorSwatchesChanged(0000FF)", for the
    // second "ZQTestCoColorModel.ON_ColorChanged" with no brackets.
    const std::string expected = std::string("ZQTestCoColorModel.") + c.handler + (c.traced ? "(" + hex + ")" : "");
    EXPECT_EQ(traces.front(), expected);
  }
  logs.records.clear();
  EXPECT_TRUE(model.ON_ColorTableNameChanged(Colorspace::RAL));
  EXPECT_EQ(model.colorspace(), Colorspace::RAL);
  // The book is part of the key, so changing the book alone changes the key. After the loop the
  // hex is 0000FF, which makes it "0000FF, RAL".
  EXPECT_EQ(model.componentKey(), model.hex() + ", RAL");
  EXPECT_EQ(logs.messages("ZQTestCoColor", Level::INFO),
            std::vector<std::string>{"ZQTestCoColorModel.ON_ColorTableNameChanged(RAL)"});
  const std::string hex = model.hex();
  EXPECT_FALSE(model.ON_ColorClick()) << "tapping the single swatch changes nothing";
  EXPECT_EQ(model.hex(), hex);
}

TEST(TestCoLogViewerTest, TheStoreKeepsTheNewestThousandRecordsWhileTheTimerFeedsIt) {
  testing::VirtualTime time;
  ZQLogViewerStore store(ZQTestLogFeed::kKeptRecords);
  ZQTestLogFeed feed(7);
  bool someEmpty = false;
  // The generated record is only examined for an empty message. The store is given the loop number
  // instead, so the messages that remain tell which records were dropped.
  for (int i = 0; i < 2500; ++i) {
    ZQLogInfo record = feed.next();
    someEmpty = someEmpty || record.message().empty();
    store.actions().add.call(ZQLogInfo(std::to_string(i)));
  }
  // The virtual scheduler is drained before the store is read, so that work still queued by the
  // add actions is done.
  time.scheduler.runUntilIdle();
  EXPECT_TRUE(someEmpty) << "a paragraph of no words is the empty text";
  ASSERT_EQ(store.fetchAll().size(), 1000u);
  // Of the numbers 0 to 2499 the last thousand remain, so the front is 2500 - 1000 = 1500 and the
  // order is oldest first.
  EXPECT_EQ(store.fetchAll().front().message(), "1500");
  EXPECT_EQ(store.fetchAll().back().message(), "2499");
  // The limit counts from the newest end but keeps the order: the last 100 of 1500 to 2499 start
  // at 2400.
  const auto shown = store.fetchAll(ZQTestLogFeed::kShown);
  ASSERT_EQ(shown.size(), 100u);
  EXPECT_EQ(shown.front().message(), "2400");
  // Without a capacity a store keeps everything, as before.
  ZQLogViewerStore unbounded;
  // The count has to exceed the bounded store's 1000, or a capacity applied by default would go
  // unnoticed.
  for (int i = 0; i < 1200; ++i) unbounded.actions().add.call(ZQLogInfo("x"));
  time.scheduler.runUntilIdle();
  EXPECT_EQ(unbounded.fetchAll().size(), 1200u);
}

TEST(TestCoLogViewerTest, ARecordIsAParagraphOfUpToTwentyNineWordsWithAnIdAndTheTime) {
  // The fixed seed makes the generator produce the same sequence on every run.
  std::mt19937 random(3);
  EXPECT_EQ(ZQTestLogFeed::paragraph(0, random), "");
  const std::string five = ZQTestLogFeed::paragraph(5, random);
  // Five words need four separators, so a doubled or trailing space would raise this count.
  EXPECT_EQ(std::count(five.begin(), five.end(), ' '), 4);
  // std::isupper is undefined for negative char values, hence the cast.
  EXPECT_TRUE(std::isupper(static_cast<unsigned char>(five[0])));
  EXPECT_EQ(five.back(), '.');
  ZQTestLogFeed feed(11);
  for (int i = 0; i < 200; ++i) {
    const ZQLogInfo record = feed.next();
    // Words are counted as spaces plus one. The empty message needs its own branch, because it
    // would otherwise count as one word.
    const auto words = record.message().empty() ? 0 : std::count(record.message().begin(), record.message().end(), ' ') + 1;
    EXPECT_LE(words, 29);
    EXPECT_EQ(record.id().size(), 36u);
    EXPECT_EQ(record.time().size(), 23u) << record.time();
    EXPECT_EQ(record.severity(), ErrorSeverity::ok);
    EXPECT_FALSE(record.bold());
  }
}

// Scalars become a single item, with null written as "null" and true as "true", while a list gives
// one item per element and keeps the empty ones. By code unit 'Z' precedes 'a', so "Zeta" comes
// first.
TEST(TestCustomerConfigurationTest, KeysSortByCodeUnitAndListsGiveOneItemEach) {
  ValueMap configuration{{"folderDna", Value(std::string("DNA"))},
                         {"Zeta", Value(true)},
                         {"alpha", Value()},
                         {"metaList", Value(ValueList::make({Value(std::string("a")), Value(std::string(""))}))}};
  const auto rows = ZQTestCustomerConfigurationRows::rows(configuration);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0], (ZQTestConfigurationRow{"Zeta", {"true"}})) << "upper case before lower case";
  EXPECT_EQ(rows[1], (ZQTestConfigurationRow{"alpha", {"null"}}));
  EXPECT_EQ(rows[2], (ZQTestConfigurationRow{"folderDna", {"DNA"}}));
  EXPECT_EQ(rows[3], (ZQTestConfigurationRow{"metaList", {"a", ""}}));
  // Only the empty item is replaced by dashes for display; the text "null" is shown as it is.
  EXPECT_EQ(ZQTestCustomerConfigurationRows::shown(""), "--");
  EXPECT_EQ(ZQTestCustomerConfigurationRows::shown("null"), "null");
}

// Each predicate knows exactly one name, so a found mark shows that the key led to the right one
// of the three look-ups.
TEST(TestCustomerConfigurationTest, EachItemIsMarkedByItsValueOrWhetherTheNamedRecordIsCached) {
  const ZQTestCachedNames cached{.folder = [](const std::string& n) { return n == "Campagnes"; },
                                 .metadataDefinition = [](const std::string& n) { return n == "name"; },
                                 .importDefinition = [](const std::string& n) { return n == "Campagne"; }};
  struct Case {
    const char* key;
    const char* item;
    ZQTestItemMark mark;
  };
  // The item is weighed before the key: "false" under folderDna is marked no, not looked up as a
  // folder, and an empty item under folderEmpty gets no mark. Otherwise the start of the key picks
  // the look-up, case-sensitively, so "Folder" with the known name "Campagnes" has no mark either.
  const Case cases[] = {
      {"anything", "true", ZQTestItemMark::yes},          {"folderDna", "false", ZQTestItemMark::no},
      {"folderCampaign", "Campagnes", ZQTestItemMark::found}, {"folderDna", "DNA", ZQTestItemMark::missing},
      {"metaName", "name", ZQTestItemMark::found},        {"metaOther", "other", ZQTestItemMark::missing},
      {"importDefinitionCampaign", "Campagne", ZQTestItemMark::found},
      {"importX", "Elders", ZQTestItemMark::missing},     {"folderEmpty", "", ZQTestItemMark::none},
      {"campaignModeProvider", "week", ZQTestItemMark::none}, {"Folder", "Campagnes", ZQTestItemMark::none},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ZQTestCustomerConfigurationRows::mark(c.key, c.item, cached), c.mark) << c.key << " " << c.item;
  }
}

}  // namespace
}  // namespace tavrix
