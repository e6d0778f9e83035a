// The application button under the three styles, and the named buttons'
// table: texts in both languages, what shows a label, which tooltip wins.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "app/text/text_scope.h"
#include "core/labels/label_translations.h"
#include "engine/view/interaction_views.h"
#include "engine/view/pointer_views.h"
#include "core/reactive/zq_provider.h"
#include "core/text/text.h"
#include "tests/ui/kit/material/kit_view_test_support.h"
#include "core/models/service/zq_service_state_models.h"
#include "core/reactive/event_bus.h"
#include "ui/components/buttons/zq_action_buttons.h"
#include "ui/components/buttons/zq_button.h"
#include "ui/components/buttons/zq_named_buttons.h"

namespace tavrix {
namespace {

namespace ev = engine::view;
using material::ZQIcons;

// Checks the buttons at two levels: first as plain data, then as mounted views. The plain tests
// call lookOf, params and spec directly and compare what comes back, so they need no view tree.
// The view tests share a fixture that puts a button under text catalogues and, where a style is
// wanted, under a provider of the style model; they then read texts, tooltips and tap handlers
// back from the tree. This green serves both levels of the plain data: it is the accent handed to
// lookOf and the colour expected of the yes button.
constexpr Color kGreen = colorFromArgb32(0xFF198754);

// Walks a table of style, accent flag and accent through lookOf. A colour comes out only when the
// style is not outlined, the model's flag is on and the caller gave an accent; capitals belong to
// the icon look alone.
TEST(ZQButtonLook, EachStyleHandsTheKitItsColourAndCapitals) {
  struct Case {
    std::optional<ZQButtonStyle> style;  // none: no model provided
    bool withAccent;
    std::optional<Color> accent;
    ZQButtonLook expected;
  };
  // The first two rows expect the same look, which pins the fallback: without a model a button
  // looks like an icon button with accents on. The outlined row passes green with the flag on and
  // still expects no colour.
  const Case cases[] = {
      {std::nullopt, true, kGreen, {.kind = ZQButtonStyle::icon, .color = kGreen, .upperCase = true}},
      {ZQButtonStyle::icon, true, kGreen, {.kind = ZQButtonStyle::icon, .color = kGreen, .upperCase = true}},
      {ZQButtonStyle::icon, false, kGreen, {.kind = ZQButtonStyle::icon, .color = std::nullopt, .upperCase = true}},
      {ZQButtonStyle::filled, true, kGreen, {.kind = ZQButtonStyle::filled, .color = kGreen, .upperCase = false}},
      {ZQButtonStyle::filled, false, kGreen, {.kind = ZQButtonStyle::filled, .color = std::nullopt, .upperCase = false}},
      {ZQButtonStyle::outlined, true, kGreen, {.kind = ZQButtonStyle::outlined, .color = std::nullopt, .upperCase = false}},
      {ZQButtonStyle::filled, true, std::nullopt, {.kind = ZQButtonStyle::filled, .color = std::nullopt, .upperCase = false}},
  };
  for (const auto& c : cases) {
    std::optional<ZQButtonStyleModel> model;
    // The model stays empty for a row without a style, so that lookOf below receives a null
    // pointer, the case of a button with no provider above it.
    if (c.style) model.emplace(ZQButtonStyleModelParams{.style = *c.style, .withAccentColor = c.withAccent});
    EXPECT_EQ(ZQButton::lookOf(model ? &*model : nullptr, c.accent), c.expected)
        << (c.style ? toString(*c.style) : "no model") << " accent flag " << c.withAccent;
  }
}

// A button's texts after their callbacks have run. An absent label stays distinct from an empty
// one, because whether a label shows at all is part of what is tested.
struct Shown {
  std::optional<std::string> label;
  std::string tooltip;
};

// Resolves one kind's parameters in the chosen language and calls the text callbacks. A missing
// tooltip callback becomes an empty string, so the two cannot be told apart in a result.
Shown shown(ZQNamedButtonKind kind, bool dutch, ZQNamedButtonParams given = {}) {
  auto p = ZQNamedButtons::params(kind, dutch ? appTextNL() : appTextEN(), std::move(given));
  return {p.label ? std::optional<std::string>(p.label()) : std::nullopt, p.tooltip ? p.tooltip() : ""};
}

TEST(ZQNamedButtons, LabelsTooltipsAndLanguages) {
  struct Case {
    ZQNamedButtonKind kind;
    bool dutch;
    bool showLabel;
    std::optional<std::string> label;
    std::string tooltip;
  };
  // Rows with showLabel off and a label still expected mark the buttons that ignore the flag: next
  // gives "Volgende" although false is passed, while close with false gives none. Label and
  // tooltip are separate texts, equal for some kinds (rename) and different for others (save).
  const Case cases[] = {
      {ZQNamedButtonKind::close, false, false, std::nullopt, "Close window"},
      {ZQNamedButtonKind::close, true, true, "Sluiten", "Venster sluiten"},
      {ZQNamedButtonKind::save, false, true, "Save", "Save changes"},
      {ZQNamedButtonKind::save, true, false, std::nullopt, "Aanpassingen opslaan"},
      {ZQNamedButtonKind::copy, true, false, std::nullopt, "Kopiëren"},
      {ZQNamedButtonKind::rename, true, true, "Nieuwe naam", "Nieuwe naam"},
      // Always labelled, whatever showLabel says.
      {ZQNamedButtonKind::duplicates, false, false, "Duplicates", "Duplicates"},
      {ZQNamedButtonKind::export_, true, false, "Exporteren", "Exporteren"},
      {ZQNamedButtonKind::next, true, false, "Volgende", "Volgende pagina"},
      {ZQNamedButtonKind::saveAndNext, false, false, "Save >", "Save changes and edit next"},
      {ZQNamedButtonKind::futureCalls, true, false, "Achtergrond taken",
       "Geplande achtergrondtaken die eenmalig op een later tijdstip worden uitgevoerd"},
      {ZQNamedButtonKind::updateServer, true, false, "Update server",
       "Hiermee worden de gecompileerde server and client bijgewerkt naar de nieuwste versie(s)."},
      // The same in both languages.
      {ZQNamedButtonKind::test, true, true, "Test", "Test"},
      {ZQNamedButtonKind::updateScripts, true, true, "Update scripts",
       "Hiermee worden de gecompileerde scripts bijgewerkt naar de nieuwste versie(s)."},
  };
  for (const auto& c : cases) {
    const auto s = shown(c.kind, c.dutch, {.showLabel = c.showLabel});
    const auto& name = ZQNamedButtons::spec(c.kind).className;
    EXPECT_EQ(s.label, c.label) << name;
    EXPECT_EQ(s.tooltip, c.tooltip) << name;
  }
}

// Passes a tooltip to every kind and compares two booleans, so it fails both when one of the five
// ignores the caller's text and when any other kind accepts it. A new kind in the table is covered
// without a change here, as long as it keeps its own tooltip.
TEST(ZQNamedButtons, OnlyFiveButtonsTakeTheCallersTooltip) {
  const material::ZQTextCallback mine = [] { return std::string("Mine"); };
  for (auto kind : ZQNamedButtons::all()) {
    const auto& row = ZQNamedButtons::spec(kind);
    const bool replaceable = kind == ZQNamedButtonKind::apply || kind == ZQNamedButtonKind::cancel ||
                             kind == ZQNamedButtonKind::load || kind == ZQNamedButtonKind::paste ||
                             kind == ZQNamedButtonKind::save;
    EXPECT_EQ(shown(kind, false, {.tooltip = mine}).tooltip == "Mine", replaceable) << row.className;
  }
}

TEST(ZQNamedButtons, AccentsIconsAndPresses) {
  EXPECT_EQ(ZQNamedButtons::params(ZQNamedButtonKind::cancel, appTextEN(), {}).color, colorFromArgb32(0xFFDC3545));
  EXPECT_EQ(ZQNamedButtons::params(ZQNamedButtonKind::test, appTextEN(), {}).color, colorFromArgb32(0xFFFFC107));
  EXPECT_EQ(ZQNamedButtons::params(ZQNamedButtonKind::yes, appTextEN(), {}).color, kGreen);
  // The colour is an optional: false here means that the button names no accent at all, not that
  // it is black.
  EXPECT_FALSE(ZQNamedButtons::params(ZQNamedButtonKind::login, appTextEN(), {}).color);
  EXPECT_FALSE(ZQNamedButtons::params(ZQNamedButtonKind::restore, appTextEN(), {}).color);
  EXPECT_EQ(ZQNamedButtons::params(ZQNamedButtonKind::execute, appTextEN(), {}).icon, ZQIcons::settings);
  EXPECT_EQ(ZQNamedButtons::params(ZQNamedButtonKind::move, appTextEN(), {}).icon, ZQIcons::moveCopy);
  int presses = 0;
  auto p = ZQNamedButtons::params(ZQNamedButtonKind::apply, appTextEN(), {.onPressed = [&] { ++presses; }, .disabled = true});
  EXPECT_TRUE(p.disabled);
  // The callback still runs although disabled is set: params hands on the flag and the callback
  // side by side and does not guard the press itself.
  p.onPressed();
  EXPECT_EQ(presses, 1);
  // The table's class names are the buttons' own.
  EXPECT_EQ(ZQNamedButtons::spec(ZQNamedButtonKind::volatileFileDownload).className, "ZQVolatileFileDownloadButton");
}

// Mounts a button below the providers it reads and collects the tooltips found in the tree.
class NamedButtonViewTest : public testing::KitViewTest {
 protected:
  // The style provider goes outermost, above the catalogues. With no style it is left out
  // altogether, so the button finds no model, and withAccent then has no effect.
  ev::ViewPtr under(std::optional<ZQButtonStyle> style, bool withAccent, const std::string& locale, ev::ViewPtr child) {
    ev::ViewPtr root = textCatalogues(locale, std::move(child));
    if (!style) return root;
    auto model = std::make_shared<ZQButtonStyleModel>(ZQButtonStyleModelParams{.style = *style, .withAccentColor = withAccent});
    // The closure shares ownership of the model, which therefore lives on after this function
    // returns, for as long as the tree can still ask for it.
    return ZQProvider<ZQButtonStyleModel>::make({.create = [model](ev::BuildContext&) { return model; }, .child = root});
  }
  std::vector<std::string> tooltips() {
    std::vector<std::string> out;
    for (const auto* t : all<ev::TooltipView>()) out.push_back(t->params.message);
    return out;
  }
};

// Crosses every kind with no model and the three styles, and demands of each a visible Dutch label
// and exactly one press.
TEST_F(NamedButtonViewTest, EveryNamedButtonUnderTheThreeStyles) {
  const std::optional<ZQButtonStyle> styles[] = {std::nullopt, ZQButtonStyle::icon, ZQButtonStyle::outlined,
                                                 ZQButtonStyle::filled};
  for (auto style : styles) {
    for (auto kind : ZQNamedButtons::all()) {
      const auto& row = ZQNamedButtons::spec(kind);
      const std::string where = std::string(row.className) + " " + (style ? toString(*style) : "no model");
      int presses = 0;
      // A provider creates its model once for its place in the tree: start each style afresh.
      pump(engine::view::Empty());
      pump(under(style, true, "nl_NL", ZQNamedButtons::make(kind, {.onPressed = [&] { ++presses; }, .showLabel = true})));
      // The label as the style writes it: capitals on icon buttons only.
      std::string label(row.labelNl);
      // Having no model counts as the icon style here too, in line with the fallback of lookOf.
      if (!style || *style == ZQButtonStyle::icon) label = text::toUpper(label);
      const auto shown = texts();
      // Looks for the label among the texts instead of comparing the whole list, so a button may
      // show further text.
      EXPECT_NE(std::find(shown.begin(), shown.end(), label), shown.end())
          << where << ": \"" << label << "\" among " << ::testing::PrintToString(shown);
      // Taps every gesture view that has a handler, without knowing which one is the button's. The
      // count of 1 below thus also proves that no second handler leads to the same callback.
      for (const auto* g : all<ev::GestureView>()) {
        if (g->params.onTap) g->params.onTap();
      }
      EXPECT_EQ(presses, 1) << where;
    }
  }
}

// Save has the label "Save" and the tooltip "Save changes", so the tooltip appears; refresh with
// its label shows none. The close button has no label here, so its tooltip is the only text it
// offers.
TEST_F(NamedButtonViewTest, TooltipsShowOnlyWhereTheyDifferFromTheLabel) {
  pump(under(ZQButtonStyle::outlined, true, "en_US", ZQSaveButton::make({.showLabel = true})));
  EXPECT_EQ(tooltips(), std::vector<std::string>{"Save changes"});
  pump(under(ZQButtonStyle::outlined, true, "en_US", ZQRefreshButton::make({.showLabel = true})));
  EXPECT_TRUE(tooltips().empty());
  pump(under(std::nullopt, true, "en_US", ZQCloseButton::make()));
  EXPECT_EQ(tooltips(), std::vector<std::string>{"Close window"});
  EXPECT_TRUE(texts().empty());
}

TEST_F(NamedButtonViewTest, ButtonsWithRulesOfTheirOwn) {
  // Under the Dutch locale the label is still "SMALLER" while the tooltip is Dutch: for this
  // button only the tooltip follows the language.
  pump(under(std::nullopt, true, "nl_NL", ZQExpandContractSlideoutButton::make({.expanded = true, .showLabel = true})));
  EXPECT_EQ(texts(), std::vector<std::string>{"SMALLER"});
  EXPECT_EQ(tooltips(), std::vector<std::string>{"Kleiner venster"});
  pump(under(std::nullopt, true, "en_US", ZQExpandContractSlideoutButton::make({})));
  EXPECT_EQ(tooltips(), std::vector<std::string>{"Expand window"});

  // The shop cart's button keeps its look under any style and is never disabled.
  int presses = 0;
  pump(under(ZQButtonStyle::filled, true, "en_US",
             ZQShopCartIconButton::make({.onPressed = [&] { ++presses; }, .label = [] { return std::string("3"); }})));
  EXPECT_EQ(texts(), std::vector<std::string>{"3"});
  EXPECT_EQ(tooltips(), std::vector<std::string>{"Shop cart"});
  for (const auto* g : all<ev::GestureView>()) {
    if (g->params.onTap) g->params.onTap();
  }
  EXPECT_EQ(presses, 1);
  // The filled style asks for no capitals, yet this label is expected in capitals: the button does
  // not take its casing from the model.
  pump(under(ZQButtonStyle::filled, true, "nl_NL", ZQPlaceOrderButton::make({})));
  EXPECT_EQ(texts(), std::vector<std::string>{"PLAATS BESTELLING"});
}

TEST_F(NamedButtonViewTest, MaintenanceButtonFollowsTheModel) {
  // The bus is declared before the model, so it is destroyed after it. The mounted tree holds the
  // model as well and belongs to the fixture, which outlives this body; that is why the tree is
  // emptied at the end, while the bus still exists.
  EventBus bus;
  auto model = std::make_shared<ZQMaintenanceModel>(bus);
  pump(under(std::nullopt, true, "en_US",
             ZQProvider<ZQMaintenanceModel>::make({.create = [model](ev::BuildContext&) { return model; },
                                                   .child = ZQMaintenanceButton::make({.showLabel = false})})));
  // The label shows although showLabel is false, and in capitals because no style model is
  // provided.
  EXPECT_EQ(texts(), std::vector<std::string>{"START MAINTENANCE"});
  model->setMaintenance(true);
  // Lets the mounted button rebuild after the change of the model; the tree is not pumped anew, so
  // the new label proves that the button listens.
  advance(std::chrono::milliseconds(10));
  EXPECT_EQ(texts(), std::vector<std::string>{"STOP MAINTENANCE"});
  EXPECT_EQ(tooltips(), std::vector<std::string>{"Release the system from maintenance mode, allow entry to all users."});
  pump(ev::Empty());  // the model goes before its bus
}

// The counter runs across both rounds, disabled first: it must read 0 and then 1. A press that got
// through while disabled would fail the first round and make the second read 2.
TEST_F(NamedButtonViewTest, FlatButtonIgnoresPressesWhileDisabled) {
  int presses = 0;
  for (bool disabled : {true, false}) {
    pump(textCatalogues("en_US", ZQFlatButton::make({.label = [] { return std::string("More"); },
                                                     .onPressed = [&] { ++presses; },
                                                     .upperCase = true,
                                                     .disabled = disabled})));
    for (const auto* g : all<ev::GestureView>()) {
      // A disabled button may leave out its handler or keep one that does nothing; both pass.
      if (g->params.onTap) g->params.onTap();
    }
    EXPECT_EQ(presses, disabled ? 0 : 1);
  }
}

}  // namespace
}  // namespace tavrix
