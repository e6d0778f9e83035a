// The logic of the gallery's component pages: the colour page's colour and
// book, the log viewer's bounded store, the customer configuration's icons
// and the placeholder texts.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "applications/gallery/pages/zq_test_co_color_model.h"
#include "colours/colors/colors.h"
#include "tests/core/reactive/reactive_test_support.h"

namespace tavrix {
namespace {

using engine::log::Level;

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

TEST(TestCoColorModelTest, ChoosersMoveThePageColourAndBookWhileTheStripAndPaletteOnlyReport) {
  testing::LogCapture logs;
  ZQTestCoColorModel model;
  struct Case {
    const char* handler;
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
  for (const auto& c : cases) {
    SCOPED_TRACE(c.handler);
    logs.records.clear();
    const std::string before = model.hex();
    const std::string hex = before == "0000FF" ? "8A2BE2" : "0000FF";
    EXPECT_EQ((model.*c.call)(hex), c.moves) << "a rebuild is asked exactly when the colour moves";
    EXPECT_EQ(model.hex(), c.moves ? hex : before);
    const auto traces = logs.messages("ZQTestCoColor", Level::INFO);
    ASSERT_EQ(traces.size(), 1u);
    const std::string expected = std::string("ZQTestCoColorModel.") + c.handler + (c.traced ? "(" + hex + ")" : "");
    EXPECT_EQ(traces.front(), expected);
  }
  logs.records.clear();
  EXPECT_TRUE(model.ON_ColorTableNameChanged(Colorspace::RAL));
  EXPECT_EQ(model.colorspace(), Colorspace::RAL);
  EXPECT_EQ(model.componentKey(), model.hex() + ", RAL");
  EXPECT_EQ(logs.messages("ZQTestCoColor", Level::INFO),
            std::vector<std::string>{"ZQTestCoColorModel.ON_ColorTableNameChanged(RAL)"});
  const std::string hex = model.hex();
  EXPECT_FALSE(model.ON_ColorClick()) << "tapping the single swatch changes nothing";
  EXPECT_EQ(model.hex(), hex);
}

}  // namespace
}  // namespace tavrix
