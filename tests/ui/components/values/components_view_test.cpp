// The inputs, the picklist and the viewers as views, on the recording back
// end and virtual time: the integer input's messages from its first frame
// on, what the type-ahead input reports, the picklist's moves through its
// buttons' actions, the XML viewer's rows and the locale label's rows.

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "core/json/json_object_v2.h"
#include "core/translations/tavrix_text.h"
#include "core/translations/text_catalogue_scope.h"
#include "engine/view/input_views.h"
#include "engine/view/key.h"
#include "engine/view/rich_text.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "tests/ui/kit/material/kit_view_test_support.h"
#include "ui/components/input/zq_float_input.h"
#include "ui/components/input/zq_integer_input.h"
#include "ui/components/input/zq_locale_label.h"
#include "ui/components/input/zq_locale_text_input.h"
#include "ui/components/input/zq_password_input.h"
#include "ui/components/input/zq_text_input_with_type_ahead.h"
#include "ui/components/picklist/zq_picklist.h"
#include "ui/components/viewers/zq_xml_viewer.h"

namespace tavrix {
namespace {

namespace ev = engine::view;
using namespace std::chrono_literals;

class ComponentsViewTest : public testing::KitViewTest {
 protected:
  void show(ev::ViewPtr view, bool dutch = false) {
    std::shared_ptr<const TavrixText> texts;
    if (dutch) {
      texts = std::make_shared<TavrixTextNl>();
    } else {
      texts = std::make_shared<TavrixTextEn>();
    }
    pump(std::make_shared<TavrixTextScope>(texts, std::move(view)));
    advance(1ms);
  }
  bool shows(const std::string& text) {
    auto shown = texts();
    return std::find(shown.begin(), shown.end(), text) != shown.end();
  }
};

TEST_F(ComponentsViewTest, TheIntegerInputShowsItsMessageFromTheFirstFrameAndAfterEachChange) {
  auto key = std::make_shared<ev::GlobalKey>();
  std::vector<std::string> changes;
  show(ZQIntegerInput::make({.key = key,
                             .onChanged = [&](const std::string& text) { changes.push_back(text); },
                             .minimumValue = 1,
                             .maximumValue = 5000}));
  EXPECT_TRUE(shows("Enter a number between 1 and 5000"));

  auto* input = all<ev::TextInputView>().at(0);
  EXPECT_EQ(input->params.filter("-3"), "3") << "no minus while the minimum is not below 0";
  input->params.controller->updateFromInput("6000", 4, 4);
  input->params.onChanged("6000");
  advance(1ms);
  EXPECT_TRUE(shows("Enter a number smaller than 5000"));
  EXPECT_EQ(changes, std::vector<std::string>{"6000"});

  // Set from outside: no check, no callback.
  key->currentState<ZQIntegerInputState>()->setText("12");
  advance(1ms);
  EXPECT_EQ(key->currentState<ZQIntegerInputState>()->text(), "12");
  EXPECT_TRUE(shows("Enter a number smaller than 5000"));
  EXPECT_EQ(changes.size(), 1u);
}

TEST_F(ComponentsViewTest, NumberInputsSpeakTheUsersLanguageAndCheckEveryBoundThatIsSet) {
  show(ZQIntegerInput::make({}), true);
  EXPECT_TRUE(shows("Voer een waarde in"));

  show(ZQIntegerInput::make({.key = ev::key("bounded"), .text = "50", .maximumValue = 10}));
  EXPECT_TRUE(shows("Enter a number smaller than 10"));

  show(ZQFloatInput::make({.text = "7", .minimumValue = -1, .maximumValue = 5.0}));
  EXPECT_TRUE(shows("Enter a number smaller than 5.0"));
  EXPECT_EQ(all<ev::TextInputView>().at(0)->params.filter("2,5"), "2")
      << "a comma is never a decimal separator, and the field takes no more whole digits than its bound has";
  EXPECT_EQ(all<ev::TextInputView>().at(0)->params.filter("-3"), "-3");
}

TEST_F(ComponentsViewTest, TheTypeAheadInputReportsTypedAndChosenTextsButNoTextSetFromOutside) {
  using Suggestions = engine::async::Future<std::optional<std::vector<std::string>>>;
  struct Case {
    const char* what;
    SuggestionsCallback<std::string> suggestions;
    int lines;
  } cases[] = {
      {"with suggestions", [](const std::string&) { return Suggestions::value(std::vector<std::string>{}); }, 1},
      {"a plain field without them", {}, 1},
      {"a plain field of more lines", [](const std::string&) { return Suggestions::value(std::nullopt); }, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto key = std::make_shared<ev::GlobalKey>();
    std::vector<std::string> changes;
    show(ZQTextInputWithTypeAhead::make({.key = key,
                                         .text = "Am",
                                         .label = [] { return std::string("City"); },
                                         .onChanged = [&](const std::string& text) { changes.push_back(text); },
                                         .disabled = true,
                                         .lines = c.lines,
                                         .suggestionsCallback = c.suggestions}));
    // The one field, of one line or of more.
    std::shared_ptr<ev::TextEditingController> controller;
    std::function<void(const std::string&)> typed;
    bool enabled = true;
    if (auto areas = all<ev::TextAreaView>(); !areas.empty()) {
      std::tie(controller, typed, enabled) =
          std::tuple(areas.at(0)->params.controller, areas.at(0)->params.onChanged, areas.at(0)->params.enabled);
    } else {
      auto* input = all<ev::TextInputView>().at(0);
      std::tie(controller, typed, enabled) =
          std::tuple(input->params.controller, input->params.onChanged, input->params.enabled);
    }
    EXPECT_EQ(controller->text(), "Am");
    EXPECT_FALSE(enabled);
    EXPECT_TRUE(shows("City"));

    controller->updateFromInput("Ams", 3, 3);
    typed("Ams");
    auto* state = key->currentState<ZQTextInputWithTypeAheadState>();
    state->setText("Rotterdam");
    EXPECT_EQ(changes, std::vector<std::string>{"Ams"});
    state->choose("Amsterdam");
    EXPECT_EQ(state->text(), "Amsterdam");
    EXPECT_EQ(changes, (std::vector<std::string>{"Ams", "Amsterdam"}));
  }
}

TEST_F(ComponentsViewTest, APasswordSetFromOutsideShowsInTheClearAndABlankOneHidesAgain) {
  auto key = std::make_shared<ev::GlobalKey>();
  std::vector<std::string> changes;
  show(ZQPasswordInput::make({.key = key, .text = "???", .onChanged = [&](const std::string& t) { changes.push_back(t); },
                              .obscure = true}));
  auto* state = key->currentState<ZQPasswordInputState>();
  EXPECT_EQ(state->text(), "");
  EXPECT_TRUE(state->obscured());
  state->setText("  generated-secret  ");
  advance(1ms);
  EXPECT_FALSE(state->obscured());
  EXPECT_EQ(state->text(), "generated-secret");
  EXPECT_EQ(changes.back(), "  generated-secret  ");
  state->setText(" ");
  advance(1ms);
  EXPECT_TRUE(state->obscured());
  EXPECT_TRUE(ZQPasswordInput::tooShort("  eleven-char "));
  EXPECT_FALSE(ZQPasswordInput::tooShort("twelve-chars"));
}

TEST_F(ComponentsViewTest, TheLocaleTextInputReadsAndWritesOneObject) {
  auto key = std::make_shared<ev::GlobalKey>();
  std::vector<std::string> changes;
  show(ZQLocaleTextInput::make({.key = key, .text = R"({"en_US":"English"})",
                                .onChanged = [&](const std::string& t) { changes.push_back(t); }}));
  auto* state = key->currentState<ZQLocaleTextInputState>();
  EXPECT_EQ(state->text(), R"({"nl_NL":"","en_US":"English"})");
  auto inputs = all<ev::TextInputView>();
  ASSERT_EQ(inputs.size(), 2u);
  inputs[0]->params.controller->updateFromInput("Nederlands", 10, 10);
  inputs[0]->params.onChanged("Nederlands");
  EXPECT_EQ(changes, std::vector<std::string>{R"({"nl_NL":"Nederlands","en_US":"English"})"});
  state->setText("not json");
  EXPECT_EQ(state->text(), R"({"nl_NL":"","en_US":""})");
  // A stored text nested a million deep reads as no texts, as any other
  // JSON of the system beyond its depth limit does.
  state->setText(std::string(1'000'000, '[') + std::string(1'000'000, ']'));
  EXPECT_EQ(state->text(), R"({"nl_NL":"","en_US":""})");
  EXPECT_TRUE(ZQLocaleTexts::read(R"({"en_US":[[[[[[[[1]]]]]]]],"nl_NL":"x"})", {"nl_NL"}).at("nl_NL") == "x");
}

std::shared_ptr<IDatabaseObject> record(std::int64_t id, std::string name) {
  auto r = std::make_shared<TavrixMetadataDefinition>(BlankTag{});
  r->id = id;
  r->name = std::move(name);
  return r;
}

std::string names(const ZQRecordItems& records) {
  std::string text;
  for (const auto& r : records) text += r->name;
  return text;
}

TEST_F(ComponentsViewTest, ThePicklistMovesTheSelectedRecordsAndTheirBlock) {
  auto key = std::make_shared<ev::GlobalKey>();
  ZQRecordItems chosen;
  for (const char* name : {"A", "B", "C", "D", "E"}) chosen.push_back(record(static_cast<std::int64_t>(chosen.size() + 1), name));
  auto x = record(10, "X");
  int changed = 0, reordered = 0;
  show(ZQPicklist::make({.key = key, .showOrderButtons = true, .itemsLeft = {x}, .itemsRight = chosen,
                         .onChanged = [&] { ++changed; }, .onOrderChanged = [&] { ++reordered; }}));
  auto* picklist = key->currentState<ZQPicklistState>();
  ASSERT_NE(picklist->rightList(), nullptr);
  picklist->rightList()->click(chosen[3]);
  picklist->rightList()->click(chosen[1]);
  advance(1ms);
  picklist->moveBlock(ZQBlockMove::up);
  EXPECT_EQ(names(picklist->itemsRight()), "BDACE");
  picklist->moveBlock(ZQBlockMove::bottom);
  EXPECT_EQ(names(picklist->itemsRight()), "ACEBD");
  EXPECT_EQ(reordered, 2);
  EXPECT_EQ(names(picklist->rightList()->selected()), "BD") << "the block stays selected";

  picklist->leftList()->click(x);
  picklist->addSelected();
  advance(1ms);
  EXPECT_EQ(names(picklist->itemsRight()), "ACEBDX");
  EXPECT_TRUE(picklist->itemsLeft().empty());
  EXPECT_TRUE(picklist->leftList()->selected().empty());
  EXPECT_EQ(changed, 1);
}

TEST_F(ComponentsViewTest, TheXmlViewerShowsOneEmptyRowUntilItsLinesArriveAndFollowsANewText) {
  auto key = std::make_shared<ev::GlobalKey>();
  pump(ZQXmlViewer::make({.key = key, .xml = "<a><b>x</b></a>"}));
  auto* state = key->currentState<ZQXmlViewerState>();
  ASSERT_EQ(state->lines().size(), 1u);
  EXPECT_TRUE(state->lines()[0].empty());
  advance(1ms);
  ASSERT_EQ(state->lines().size(), 4u);
  EXPECT_EQ(ZQXmlFormatter::plainText(state->lines()[1]), "  <b>x</b>");

  pump(ZQXmlViewer::make({.key = key, .xml = "<c/>"}));
  advance(1ms);
  ASSERT_EQ(state->lines().size(), 2u);
  EXPECT_EQ(ZQXmlFormatter::plainText(state->lines()[0]), "<c></c>");
}

TEST_F(ComponentsViewTest, TheXmlViewerEndsWithAllTheLinesOfALongTextAfterItsFirstOnes) {
  // Longer than the first lines shown while the rest is formatted: the
  // first lines, which come back first, never replace the whole.
  std::string xml = "<list>";
  for (std::size_t i = 0; i < 3 * ZQXmlViewer::kFirstLines; ++i) xml += "<item>" + std::to_string(i) + "</item>";
  xml += "</list>";
  auto key = std::make_shared<ev::GlobalKey>();
  pump(ZQXmlViewer::make({.key = key, .xml = xml}));
  auto* state = key->currentState<ZQXmlViewerState>();
  advance(1ms);
  ASSERT_EQ(state->lines().size(), 3 * ZQXmlViewer::kFirstLines + 3);
  EXPECT_EQ(ZQXmlFormatter::plainText(state->lines()[3 * ZQXmlViewer::kFirstLines]), "  <item>2999</item>");
  advance(10ms);
  EXPECT_EQ(state->lines().size(), 3 * ZQXmlViewer::kFirstLines + 3);
}

TEST_F(ComponentsViewTest, TheLocaleLabelListsTheLanguagesInAFormAndTheCurrentTextElsewhere) {
  auto value = JsonObjectV2::fromJsonString(R"({"nl_NL":"Nederlands","en_US":"English","fr_FR":"Français"})");
  show(ZQLocaleLabel::make({.value = value}), true);
  EXPECT_TRUE(shows("Nederlands"));
  EXPECT_TRUE(shows("Engels"));
  EXPECT_TRUE(shows("fr_FR")) << "an unknown locale is named by its code";
  EXPECT_TRUE(shows("Français"));

  show(ZQLocaleLabel::make({.value = value, .viewType = ViewType::table}));
  EXPECT_TRUE(shows("Nederlands")) << "the default locale's text without a locale model";
  EXPECT_FALSE(shows("English"));
}

}  // namespace
}  // namespace tavrix
