// The small viewers' logic: the font preview's description and the XML
// viewer's lines, whose document text is never taken as markup.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "ui/components/viewers/zq_font_preview_item.h"
#include "ui/components/viewers/zq_xml_formatter.h"
#include "ui/scaffold/frame/scaffold_look.h"

namespace tavrix {
namespace {

TEST(ZQFontPreviewItemTest, DescribesFamilySizeStyleAndWeight) {
  struct Case {
    ZQFontStyleFacts style;
    const char* info;
  } cases[] = {
      {{.family = "Lato", .size = 42, .italic = false, .weight = 700}, "Lato - 42.0 - normal - w700"},
      {{.family = "Lato", .size = 42, .italic = true, .weight = 400}, "Lato - 42.0 - italic - w400"},
      {{.family = "Lato", .size = 10.5, .italic = false}, "Lato - 10.5 - normal - null"},
      {{.family = "Lato", .size = 42, .weight = 100}, "Lato - 42.0 - null - w100"},
      {{.size = 42, .italic = false, .weight = 450}, "null - 42.0 - normal - FontWeight(450)"},
      {{}, "null - null - null - null"},
  };
  for (const auto& c : cases) EXPECT_EQ(createTextStyleInfo(c.style), c.info);
  EXPECT_EQ(createTextStyleInfo(ZQFontStyleFacts::of({.family = "Lato", .size = 42, .weight = 700})),
            "Lato - 42.0 - normal - w700");
}

double contrastOf(const Color& a, const Color& b) {
  auto luminance = [](const Color& c) {
    auto linear = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
  };
  const double x = luminance(a), y = luminance(b);
  return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

// The description's faint primary reads on the viewer's ground in a light
// and in a dark theme, and stays faint: a primary that reads already keeps
// its colour.
TEST(ZQFontPreviewItemTest, TheFaintDescriptionReadsOnLightAndDarkGrounds) {
  const Color white = colorFromArgb32(0xFFFFFFFF), black = colorFromArgb32(0xFF000000);
  struct Case {
    Color faint, ground;
    bool kept;
  } cases[] = {
      {colorFromArgb32(0x66005CB2), white, false},  // the light theme's blue at 40 %: 1.9:1 as it is
      {colorFromArgb32(0x664A4A4A), black, false},  // the dark theme's grey at 40 %: 1.2:1
      {colorFromArgb32(0x6600ADF0), black, false},
      {colorFromArgb32(0xCC005CB2), white, true},  // at 80 % the blue reads
  };
  for (const auto& c : cases) {
    const Color shown = scaffold_look::faintOn(c.faint, c.ground);
    EXPECT_EQ(shown.a, 1.0);
    const double contrast = contrastOf(shown, c.ground);
    EXPECT_GE(contrast, 3.0);
    if (c.kept) {
      EXPECT_NEAR(shown.b, c.faint.b * c.faint.a + c.ground.b * (1 - c.faint.a), 1e-9);
    } else {
      EXPECT_LT(contrast, 3.1) << "brought only as far as it must";
    }
  }
  // The light blue keeps its hue: still more blue than red.
  const Color blue = scaffold_look::faintOn(colorFromArgb32(0x66005CB2), white);
  EXPECT_GT(blue.b, blue.r + 0.2);
}

std::vector<std::string> plainLines(std::string_view xml) {
  std::vector<std::string> lines;
  for (const auto& line : ZQXmlFormatter::format(xml)) lines.push_back(ZQXmlFormatter::plainText(line));
  return lines;
}
using Lines = std::vector<std::string>;

TEST(ZQXmlFormatterTest, LaysOutOneElementPerLine) {
  struct Case {
    const char* xml;
    Lines lines;
  } cases[] = {
      {"", {""}},
      {"<a><b>x</b></a>", {"<a>", "  <b>x</b>", "</a>", ""}},
      {"<?xml version=\"1.0\"?>\n<a/>", {"<a></a>", ""}},
      {"<a k='v' n=\"1\"/>", {"<a k=\"v\" n=\"1\"></a>", ""}},
      {"<a>   \n  </a>", {"<a></a>", ""}},
      {"<a>\n  text\n</a>", {"<a>text</a>", ""}},
      {"<a><b/><c/></a>", {"<a>", "  <b></b>", "  <c></c>", "</a>", ""}},
      {"<a>t<b/></a>", {"<a>t  <b></b>", "</a>", ""}},
      {"<a><!--x <y>--></a>", {"<a>&lt;!-- x &lt;y&gt; --&gt;</a>", ""}},
      // The comment keeps its own blanks inside the markers' and has its
      // apostrophe escaped too; the start tag after it stays on its line.
      {"<a w=\"14\"><!-- the week's items -->\n<b/></a>",
       {"<a w=\"14\">&lt;!--  the week&apos;s items  --&gt;  <b></b>", "</a>", ""}},
      {"<a><![CDATA[1 < 2]]></a>", {"<a><![CDATA[1 < 2]]></a>", ""}},
      {"<a x=\"1 &amp; 2\">&lt;b&gt;</a>", {"<a x=\"1 &amp; 2\"><b></a>", ""}},
      {"<a><b>", {"<a>", "  <b>"}},
  };
  for (const auto& c : cases) EXPECT_EQ(plainLines(c.xml), c.lines) << c.xml;
}

TEST(ZQXmlFormatterTest, StylesTagsAndCdataMarkersAndShowsTheDocumentsTextAsItStands) {
  using K = ZQXmlRun::Kind;
  const auto lines = ZQXmlFormatter::format("<a><b>[a=https://example.org]x[/a]</b><![CDATA[y]]></a>");
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], (ZQXmlLine{{K::tag, "<a>"}}));
  EXPECT_EQ(lines[1], (ZQXmlLine{{K::plain, "  "},
                                 {K::tag, "<b>"},
                                 {K::plain, "[a=https://example.org]x[/a]"},
                                 {K::tag, "</b>"}}));
  EXPECT_EQ(lines[2], (ZQXmlLine{{K::cdataMarker, "<![CDATA["}, {K::plain, "y"}, {K::cdataMarker, "]]>"}, {K::tag, "</a>"}}));
}

TEST(ZQXmlFormatterTest, HandsOnItsFirstLinesOnceAndStopsWhenAsked) {
  std::string xml = "<list>";
  for (int i = 0; i < 50; ++i) xml += "<item n=\"" + std::to_string(i) + "\">x</item>";
  xml += "</list>";
  const ZQXmlLines whole = ZQXmlFormatter::formatLines(xml);
  ASSERT_EQ(whole.size(), 53u);

  // The first lines are the start of the whole, handed on once.
  std::vector<Lines> handed;
  auto lines = [](const ZQXmlLines& l) {
    Lines out;
    for (std::size_t i = 0; i < l.size(); ++i) out.push_back(ZQXmlFormatter::plainText(l[i]));
    return out;
  };
  const ZQXmlFormatProgress progress{.firstLines = 10, .onFirstLines = [&](const ZQXmlLines& l) { handed.push_back(lines(l)); }};
  EXPECT_EQ(lines(ZQXmlFormatter::formatLines(xml, progress)), lines(whole)) << "the same lines in the end";
  ASSERT_EQ(handed.size(), 1u);
  ASSERT_GE(handed[0].size(), 10u);
  ASSERT_LT(handed[0].size(), 53u);
  const Lines all = lines(whole);
  for (std::size_t i = 0; i + 1 < handed[0].size(); ++i) EXPECT_EQ(handed[0][i], all[i]) << i;

  // A text with fewer lines hands on nothing: its whole comes soon enough.
  handed.clear();
  ZQXmlFormatter::formatLines("<a><b/></a>", progress);
  EXPECT_TRUE(handed.empty());

  // Asked to stop, it ends with the lines it has: the first of them here.
  std::atomic<bool> stop{false};
  int calls = 0;
  const ZQXmlFormatProgress stopping{.firstLines = 5, .onFirstLines = [&](const ZQXmlLines&) {
                                       ++calls;
                                       stop = true;
                                     },
                                     .stop = &stop};
  const ZQXmlLines stopped = ZQXmlFormatter::formatLines(xml, stopping);
  EXPECT_EQ(calls, 1);
  EXPECT_GE(stopped.size(), 5u);
  EXPECT_LE(stopped.size(), 8u) << "the formatting ended soon after the stop";
}

}  // namespace
}  // namespace tavrix
