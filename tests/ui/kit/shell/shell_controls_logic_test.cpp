// The arithmetic and rules behind the shell's controls: the two-axis scroll
// view's thumb and track, the text-field features' copy and paste, the
// app-bar theme modifier's choice and the buttons' colours.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/extensions/color_extension.h"
#include "ui/kit/shell/two_axis_scroll_geometry.h"
#include "ui/kit/shell/zq_app_bar_theme_modifier.h"
#include "ui/kit/shell/zq_button_look.h"
#include "ui/kit/shell/zq_input_feature_rules.h"
#include "ui/kit/shell/zq_label.h"
#include "ui/kit/shell/zq_shell_colors.h"

namespace tavrix {
namespace {

namespace geo = TwoAxisScrollGeometry;
using shell::ZQInputFeatureVisibility;
namespace rules = shell::ZQInputFeatureRules;

// ---- Two-axis scroll: thumb and track ----

TEST(TwoAxisScrollGeometryTest, ThumbLengthFollowsTheViewportShareAndNeverGoesBelowTheMinimum) {
  struct Case {
    TwoAxisScrollMetrics metrics;
    double length;
  };
  const std::vector<Case> cases{
      {{.viewport = 400, .maxExtent = 400}, 200},            // half the content visible
      {{.viewport = 400, .maxExtent = 1200}, 100},           // a quarter
      {{.viewport = 400, .maxExtent = 100000}, 55},          // very long content: the minimum
      {{.viewport = 100, .maxExtent = 100}, 55},             // 50 would be shorter than the minimum
      {{.viewport = 0, .maxExtent = 0}, 55},                 // nothing measured yet
      {{.viewport = 300, .minExtent = 0, .maxExtent = 0}, 300},  // content no longer than the view
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(geo::thumbLength(c.metrics), c.length) << c.metrics.viewport << " " << c.metrics.maxExtent;
  }
}

TEST(TwoAxisScrollGeometryTest, ThumbFollowsTheScrollPositionThroughTheRatio) {
  // 1200 of extent over 400 − 100 of thumb travel: 4 content pixels a thumb pixel.
  TwoAxisScrollMetrics m{.viewport = 400, .maxExtent = 1200, .pixels = 600};
  EXPECT_DOUBLE_EQ(geo::ratio(m), 4);
  EXPECT_DOUBLE_EQ(geo::thumbOffsetFor(m), 150);
  m.pixels = -30;  // overscrolled above the top
  EXPECT_DOUBLE_EQ(geo::thumbOffsetFor(m), 0);
  // A thumb as long as the view has no travel: no ratio, the thumb at the top.
  EXPECT_DOUBLE_EQ(geo::ratio({.viewport = 55, .maxExtent = 10}), 0);
  EXPECT_DOUBLE_EQ(geo::thumbOffsetFor({.viewport = 55, .maxExtent = 10, .pixels = 5}), 0);
}

TEST(TwoAxisScrollGeometryTest, ClickOnTheTrackMovesOneThumbLengthWithinTheTravel) {
  const TwoAxisScrollMetrics m{.viewport = 400, .maxExtent = 1200};  // thumb 100, ratio 4
  struct Case {
    double offset;
    double click;
    double newOffset;
    std::optional<double> scrollTo;
  };
  const std::vector<Case> cases{
      {0, 250, 100, 400},       // below the thumb: one thumb length down
      {250, 390, 300, 1200},    // never past the end of the travel
      {250, 10, 150, 600},      // above: one thumb length up
      {60, 10, 0, 0},           // less than a thumb length above: to the top
      {100, 10, 100, std::nullopt},  // exactly one thumb length above: stays
      {120, 120, 120, std::nullopt},  // on the thumb's start: stays
  };
  for (const auto& c : cases) {
    TwoAxisScrollAxisState axis{.thumbOffset = c.offset, .viewport = 400, .content = 1600, .thumbLength = 100};
    EXPECT_EQ(geo::trackClick(axis, m, c.click), c.scrollTo) << c.offset << " " << c.click;
    EXPECT_DOUBLE_EQ(axis.thumbOffset, c.newOffset) << c.offset << " " << c.click;
  }
}

TEST(TwoAxisScrollGeometryTest, DragMovesTheContentByTheRatioAndStopsAtTheEnds) {
  const TwoAxisScrollMetrics m{.viewport = 400, .maxExtent = 1200};  // travel 300, ratio 4
  TwoAxisScrollAxisState axis{.thumbOffset = 100};
  EXPECT_EQ(geo::drag(axis, m, 20), 480.0);
  EXPECT_DOUBLE_EQ(axis.thumbOffset, 120);
  // Exactly to the top: the thumb is there, the content waits for the next update.
  EXPECT_EQ(geo::drag(axis, m, -120), std::nullopt);
  EXPECT_DOUBLE_EQ(axis.thumbOffset, 0);
  // Past the top: held at 0.
  EXPECT_EQ(geo::drag(axis, m, -15), 0.0);
  EXPECT_DOUBLE_EQ(axis.thumbOffset, 0);
  // Past the end: the content stops at its maximum extent.
  axis.thumbOffset = 290;
  EXPECT_EQ(geo::drag(axis, m, 40), 1200.0);
  EXPECT_DOUBLE_EQ(axis.thumbOffset, 300);
  // A thumb that lay beyond the end is brought back first.
  axis.thumbOffset = 350;
  EXPECT_EQ(geo::drag(axis, m, 5), std::nullopt);
  EXPECT_DOUBLE_EQ(axis.thumbOffset, 300);
}

TEST(TwoAxisScrollGeometryTest, SynchronisingStoresTheLengthsAndBringsAStrayThumbBack) {
  TwoAxisScrollAxisState axis;
  EXPECT_TRUE(geo::barsShown(axis));  // before anything is measured
  auto first = geo::synchronise(axis, {.viewport = 400, .maxExtent = 1200, .pixels = 0});
  EXPECT_EQ(first.changes, 3);
  EXPECT_EQ(first.jumpTo, std::nullopt);
  EXPECT_DOUBLE_EQ(axis.content, 1600);
  EXPECT_DOUBLE_EQ(axis.thumbLength, 100);
  EXPECT_TRUE(geo::barsShown(axis));
  EXPECT_EQ(geo::synchronise(axis, {.viewport = 400, .maxExtent = 1200}).changes, 0);

  // The window grew: the thumb would lie beyond its travel, the content jumps to its end.
  axis.thumbOffset = 300;
  auto grown = geo::synchronise(axis, {.viewport = 800, .maxExtent = 400, .pixels = 1100});
  ASSERT_TRUE(grown.jumpTo);
  EXPECT_NEAR(*grown.jumpTo, 400, 1e-9);

  // Content shorter than the view: no bars.
  TwoAxisScrollAxisState shortContent;
  geo::synchronise(shortContent, {.viewport = 400, .maxExtent = 0});
  EXPECT_FALSE(geo::barsShown(shortContent));
}

// ---- Text-field features ----

TEST(ZQInputFeatureRulesTest, CopyTakesTheSelectionOrTheWholeText) {
  EXPECT_EQ(rules::textToCopy("abcdef", 3, 3), "abcdef");  // a collapsed caret
  EXPECT_EQ(rules::textToCopy("abcdef", -1, -1), "abcdef");
  EXPECT_EQ(rules::textToCopy("abcdef", 2, 4), "cd");
  EXPECT_EQ(rules::textToCopy("abcdef", 4, 2), "cd");         // selected backwards
  EXPECT_EQ(rules::textToCopy("één twee", 0, 3), "één");     // characters, not bytes
  EXPECT_EQ(rules::textToCopy("", 0, 0), std::nullopt);       // nothing to copy
}

TEST(ZQInputFeatureRulesTest, PasteReplacesTheSelectedRange) {
  EXPECT_EQ(rules::pasteOver("abcdef", 2, 4, "XY"), "abXYef");
  EXPECT_EQ(rules::pasteOver("abcdef", 3, 3, "XY"), "abcXYdef");  // at the caret
  EXPECT_EQ(rules::pasteOver("abcdef", 2, 4, ""), "abef");        // an empty clipboard removes the range
  EXPECT_EQ(rules::pasteOver("één", 1, 2, "X"), "éXn");
  EXPECT_EQ(rules::pasteOver("abcdef", -1, -1, "XY"), std::nullopt);  // never had a selection
  EXPECT_EQ(rules::pasteOver("abcdef", 2, -1, "XY"), std::nullopt);
}

TEST(ZQInputFeatureRulesTest, NotEmptyFeaturesShowOnlyWhileTheFieldHoldsText) {
  EXPECT_TRUE(rules::visible(ZQInputFeatureVisibility::always, ""));
  EXPECT_FALSE(rules::visible(ZQInputFeatureVisibility::notEmpty, ""));
  EXPECT_TRUE(rules::visible(ZQInputFeatureVisibility::notEmpty, "x"));
}

// ---- App-bar theme modifier ----

TEST(ZQAppBarThemeModifierTest, RecoloursTheAppBarInALightSchemeOnly) {
  using shell::ZQAppBarThemeForm;
  using shell::ZQAppBarThemeForms::formFor;
  constexpr auto app = ZQWidgetContext::app;
  constexpr auto bar = ZQWidgetContext::appbar;
  constexpr auto light = Brightness::light;
  constexpr auto dark = Brightness::dark;
  struct Case {
    std::optional<ZQWidgetContext> given, provided;
    Brightness brightness;
    bool textOnly;
    ZQAppBarThemeForm form;
  };
  const std::vector<Case> cases{
      {std::nullopt, bar, light, true, ZQAppBarThemeForm::coloredText},               // Qo, Brantel, neutral
      {std::nullopt, bar, light, false, ZQAppBarThemeForm::coloredTextAndBackground},  // Fenwo, TalvoMerisk
      {std::nullopt, bar, dark, true, ZQAppBarThemeForm::root},
      {std::nullopt, bar, dark, false, ZQAppBarThemeForm::root},
      {bar, app, light, true, ZQAppBarThemeForm::root},  // a pop-up opened from the bar
      {std::nullopt, app, light, false, ZQAppBarThemeForm::unchanged},
      {app, bar, light, false, ZQAppBarThemeForm::unchanged},
      {std::nullopt, std::nullopt, light, true, ZQAppBarThemeForm::unchanged},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(formFor(c.given, c.provided, c.brightness, c.textOnly), c.form);
  }
}

// ---- Button looks ----

TEST(ZQButtonLookTest, FilledWithItsOwnColourFadesOnHoverAndFallsBackWhenFocusedOrDisabled) {
  using shell::ZQButtonMode;
  namespace look = shell::ZQButtonLook;
  const ZQColorScheme scheme = ZQColorSchemes::forCustomer(ZQCustomerTheme::qo, ThemeMode::light);
  const Color own = Color::rgb(0x336699);
  EXPECT_EQ(look::colorsOf(ZQButtonMode::filled, scheme, {}, own).background, own);
  EXPECT_EQ(look::colorsOf(ZQButtonMode::filled, scheme, {.hovered = true}, own).background,
            ColorExtension::scaleAlpha(own, 0.8));
  EXPECT_EQ(look::colorsOf(ZQButtonMode::filled, scheme, {.hovered = true}, own).foreground, scheme.primaryForeground);
  EXPECT_EQ(look::colorsOf(ZQButtonMode::filled, scheme, {.focused = true}, own).background, scheme.primary);
  EXPECT_EQ(look::colorsOf(ZQButtonMode::filled, scheme, {.enabled = false}, own).background, scheme.primary);
  // Without a colour of its own: the primary variance.
  EXPECT_EQ(look::colorsOf(ZQButtonMode::filled, scheme, {}).background, scheme.primary);
  EXPECT_EQ(look::colorsOf(ZQButtonMode::filled, scheme, {}).foreground, scheme.primaryForeground);
}

TEST(ZQButtonLookTest, VariancesShowTheirHoverStateOnlyWhileEnabled) {
  using shell::ZQButtonMode;
  namespace look = shell::ZQButtonLook;
  const ZQColorScheme s = ZQColorSchemes::forCustomer(ZQCustomerTheme::brantel, ThemeMode::light);
  // icon and outline look alike, in every state.
  for (bool hovered : {false, true}) {
    EXPECT_EQ(look::colorsOf(ZQButtonMode::icon, s, {.hovered = hovered}),
              look::colorsOf(ZQButtonMode::outline, s, {.hovered = hovered}));
  }
  EXPECT_EQ(look::colorsOf(ZQButtonMode::ghost, s, {}).background, std::nullopt);
  EXPECT_EQ(look::colorsOf(ZQButtonMode::ghost, s, {.hovered = true}).background, s.accent);
  EXPECT_EQ(look::colorsOf(ZQButtonMode::outline, s, {}).border, s.input);
  EXPECT_EQ(look::colorsOf(ZQButtonMode::outline, s, {.hovered = true}).foreground, s.accentForeground);
  EXPECT_TRUE(look::colorsOf(ZQButtonMode::link, s, {.hovered = true}).underline);
  EXPECT_EQ(look::colorsOf(ZQButtonMode::link, s, {}).foreground, s.primary);
  // Disabled: no hover state, no focus ring.
  for (auto mode : {ZQButtonMode::filled, ZQButtonMode::ghost, ZQButtonMode::icon, ZQButtonMode::link}) {
    EXPECT_EQ(look::colorsOf(mode, s, {.hovered = true, .focused = true, .enabled = false}),
              look::colorsOf(mode, s, {.enabled = false}))
        << shell::toString(mode);
  }
  EXPECT_EQ(look::colorsOf(ZQButtonMode::ghost, s, {.focused = true}).ring, ColorExtension::scaleAlpha(s.ring, 0.5));
}

TEST(ZQButtonLookTest, OutlineAndIconLabelsNeverTakeTheColourOfTheirFill) {
  using shell::ZQButtonMode;
  namespace look = shell::ZQButtonLook;
  for (auto theme : {ZQCustomerTheme::talvomerisk, ZQCustomerTheme::fenwo, ZQCustomerTheme::qo,
                     ZQCustomerTheme::brantel, ZQCustomerTheme::neutral}) {
    for (auto mode : {ThemeMode::light, ThemeMode::dark}) {
      const ZQShellLook shellLook{.scheme = ZQColorSchemes::forCustomer(theme, mode),
                                  .customer = ZQCustomerSchemes::forCustomer(theme),
                                  .mode = mode};
      for (auto variant : {ZQShellVariant::page, ZQShellVariant::appBar}) {
        const ZQColorScheme s = ZQShellPalette::schemeOf(shellLook, variant);
        for (auto button : {ZQButtonMode::outline, ZQButtonMode::icon}) {
          const auto colors = look::colorsOf(button, s, {});
          EXPECT_NE(colors.background.value_or(kTransparentColor), colors.foreground)
              << toString(theme) << " " << toString(mode) << " " << shell::toString(button);
        }
      }
    }
  }
  // In the page the outline is filled with the page's background.
  const ZQColorScheme page = ZQColorSchemes::forCustomer(ZQCustomerTheme::fenwo, ThemeMode::light);
  EXPECT_EQ(look::colorsOf(ZQButtonMode::outline, page, {}).background, page.background);
}

// ---- The side bar's colours ----

// The grey of a colour, 0 to 1.
double grey(const Color& c) { return 0.299 * c.r + 0.587 * c.g + 0.114 * c.b; }

// Every built-in customer scheme in either mode, and its name and mode.
std::vector<std::pair<ZQShellLook, std::string>> everyLook() {
  std::vector<std::pair<ZQShellLook, std::string>> out;
  for (auto theme : {ZQCustomerTheme::talvomerisk, ZQCustomerTheme::fenwo, ZQCustomerTheme::qo,
                     ZQCustomerTheme::brantel, ZQCustomerTheme::neutral}) {
    for (auto mode : {ThemeMode::light, ThemeMode::dark}) {
      out.emplace_back(ZQShellLook{.scheme = ZQColorSchemes::forCustomer(theme, mode),
                                   .customer = ZQCustomerSchemes::forCustomer(theme),
                                   .mode = mode},
                       toString(theme) + " " + toString(mode));
    }
  }
  return out;
}

TEST(ZQShellPaletteTest, TheSideBarIsThePrimaryForegroundTintedByItsRecordAndItsTextReadsOnIt) {
  for (const auto& [look, where] : everyLook()) {
    const ZQShellColorValues side = ZQShellPalette::colorsOf(look, ZQShellVariant::sidebar);
    const Color tint = *look.customer->ext<ZQSidebarScheme>(look.mode).backgroundColor;
    const Color under = look.scheme.primaryForeground;
    EXPECT_NEAR(side.background.r, 0.05 * tint.r + 0.95 * under.r, 1e-9) << where;
    EXPECT_NEAR(side.background.g, 0.05 * tint.g + 0.95 * under.g, 1e-9) << where;
    EXPECT_NEAR(side.background.b, 0.05 * tint.b + 0.95 * under.b, 1e-9) << where;
    EXPECT_EQ(side.background.a, 1) << where;
    // The text is the page's text or background colour, whichever stands
    // out on the side bar; the entries' colours stand out on each other.
    EXPECT_TRUE(side.foreground == look.scheme.foreground || side.foreground == look.scheme.background) << where;
    EXPECT_GT(std::abs(grey(side.foreground) - grey(side.background)), 0.5) << where;
    EXPECT_GT(std::abs(grey(side.sidebarOnActive) - grey(side.sidebarActive)), 0.4) << where;
    // The records read the same in every part of the screen.
    EXPECT_EQ(side.sidebarActive, ZQShellPalette::colorsOf(look).sidebarActive) << where;
  }
  // The primary-foreground colour is light in some dark schemes: the side
  // bar's text is then the page's (dark) background colour.
  const ZQShellLook fenwoDark{.scheme = ZQColorSchemes::forCustomer(ZQCustomerTheme::fenwo, ThemeMode::dark),
                              .customer = ZQCustomerSchemes::forCustomer(ZQCustomerTheme::fenwo),
                              .mode = ThemeMode::dark};
  const auto fenwo = ZQShellPalette::colorsOf(fenwoDark, ZQShellVariant::sidebar);
  EXPECT_EQ(ColorExtension::toHex(fenwo.background), "FFFDE7E7");
  EXPECT_EQ(ColorExtension::toHex(fenwo.foreground), "FF1A1A1A");
  const ZQShellLook neutralLight{.scheme = ZQColorSchemes::forCustomer(ZQCustomerTheme::neutral, ThemeMode::light)};
  const auto neutral = ZQShellPalette::colorsOf(neutralLight, ZQShellVariant::sidebar);
  EXPECT_EQ(ColorExtension::toHex(neutral.background), "FFEFEFEF");
  EXPECT_EQ(ColorExtension::toHex(neutral.foreground), "FF0A0A0A");
}

// ---- Label texts ----

TEST(ZQLabelTextTest, OneLineTextsKeepPlainValuesAndShortenJson) {
  namespace label = shell::ZQLabelText;
  EXPECT_EQ(label::oneLine("--"), "--");
  EXPECT_EQ(label::oneLine("red--blue"), "red\u00ADblue");  // a break opportunity
  EXPECT_EQ(label::oneLine("{\"a\":1,\"b\":\"x\",\"c\":2}"), "{\"a\": 1, \"b\": \"x\", \"c\": 2}");
  EXPECT_EQ(label::oneLine("[1,2]"), "[1,2]");  // an array is never wrapped into an object
  // 70 characters of JSON: its first 64 (blanks inserted) and "...".
  const std::string longObject = "{\"name\":\"" + std::string(53, 'x') + "\",\"n\":1}";
  ASSERT_EQ(longObject.size(), 70u);
  const std::string shown = label::oneLine(longObject);
  EXPECT_EQ(shown, "{\"name\": \"" + std::string(53, 'x') + "\"...");
  EXPECT_EQ(shown.size(), 67u);
}

TEST(ZQLabelTextTest, TreesAndSwatchesTakeOnlyWhatTheyRecognise) {
  namespace label = shell::ZQLabelText;
  auto tree = label::treeOf("[1,2]");
  ASSERT_EQ(tree->size(), 1u);
  EXPECT_TRUE(tree->get("array").isList());
  EXPECT_TRUE(label::treeOf("{\"k\":true}")->get("k").isBool());
  EXPECT_EQ(label::treeOf("[1,2")->get("error").asString(), "[1,2");
  EXPECT_EQ(label::hexColor("#fff"), Color::rgb(0xFFFFFF));
  EXPECT_EQ(label::hexColor("#1A2b3C"), Color::rgb(0x1A2B3C));
  EXPECT_EQ(label::hexColor("#12345"), std::nullopt);
  EXPECT_EQ(label::hexColor("123456"), std::nullopt);
}

// Muted text on a filled card and on a muted ground reads there in every
// scheme; where the scheme's muted text reads already, it is that colour
// (the neutral light scheme's 0xFF737373 reads on its page, 4.7:1, but not
// on its card, 4.46:1, or its muted grey, 4.35:1).
TEST(ZQShellPaletteTest, MutedTextOnACardOrAMutedGroundReadsThere) {
  for (const auto& [look, where] : everyLook()) {
    const ZQShellColorValues c = ZQShellPalette::colorsOf(look);
    EXPECT_GE(ColorExtension::contrastRatio(c.mutedOnCard, c.card), 4.5) << where;
    EXPECT_GE(ColorExtension::contrastRatio(c.mutedOnMuted, c.muted), 4.5) << where;
    if (ColorExtension::contrastRatio(c.mutedForeground, c.card) >= 4.5) {
      EXPECT_EQ(c.mutedOnCard, c.mutedForeground) << where;
    }
  }
  const ZQShellLook neutralLight{.scheme = ZQColorSchemes::forCustomer(ZQCustomerTheme::neutral, ThemeMode::light)};
  const auto neutral = ZQShellPalette::colorsOf(neutralLight);
  EXPECT_EQ(ColorExtension::toHex(neutral.mutedForeground), "FF737373");
  EXPECT_NE(neutral.mutedOnCard, neutral.mutedForeground);
  // Only a shade darker.
  EXPECT_GT(grey(neutral.mutedOnCard), grey(neutral.mutedForeground) - 0.05);
}

}  // namespace
}  // namespace tavrix
