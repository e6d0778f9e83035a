// The buttons page's state: the check box's value disables the buttons and
// an absent value keeps the flag, each change traced; the samples of the
// workflow executor button are new unsaved records with the page's values;
// the style blocks stand in the order filled, outlined, icon.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "applications/gallery/pages/zq_test_co_buttons_state.h"
#include "core/json/json_blob.h"
#include "engine/log/logger.h"
#include "protocol/records/tavrix_file.h"
#include "protocol/records/tavrix_metadata_definition.h"

namespace tavrix {
namespace {

TEST(TestCoButtonsStateTest, TheCheckBoxSetsTheFlagAndAnAbsentValueKeepsIt) {
  std::vector<std::string> logged;
  // The messages under test are of level INFO, so the root level has to let them through. It is
  // put back to WARNING at the end, as the level is shared by the whole process.
  engine::log::setRootLevel(engine::log::Level::INFO);
  const auto handler = engine::log::addHandler([&](const engine::log::LogRecord& r) {
    // Messages of other loggers are left out, or they would upset the count below.
    if (r.loggerName == "ZQTestCoButtons") logged.push_back(r.message);
  });
  struct Step {
    std::optional<bool> value;
    bool disabled;
  };
  // An absent value comes once after true and once after false, so that keeping the flag cannot be
  // mistaken for setting it to either.
  const Step steps[] = {{true, true}, {std::nullopt, true}, {false, false}, {std::nullopt, false}, {true, true}};
  ZQTestCoButtonsState state;
  EXPECT_FALSE(state.disabled()) << "every button starts enabled";
  for (const auto& step : steps) {
    state.ON_Enabled(step.value);
    EXPECT_EQ(state.disabled(), step.disabled);
  }
  // The handler refers to a local list and must be gone before the list is.
  engine::log::removeHandler(handler);
  engine::log::setRootLevel(engine::log::Level::WARNING);
  // A step with an absent value is logged too, although it changes nothing.
  EXPECT_EQ(logged.size(), std::size(steps));
  EXPECT_EQ(logged.front(), "ZQTestCoButtonsState.ON_Enabled(true)");
  EXPECT_EQ(logged[1], "ZQTestCoButtonsState.ON_Enabled(null)");
}

TEST(TestCoButtonsStateTest, TheWorkflowSamplesAreNewRecordsMadeAnewEachTime) {
  const auto file = ZQTestCoButtonsState::sampleFile();
  EXPECT_EQ(file->name, "TalvoMerisk");
  // An id that is not set and an id of 0 both count as unsaved.
  EXPECT_EQ(file->id.value_or(0), 0);
  EXPECT_TRUE(file->active);
  EXPECT_NE(ZQTestCoButtonsState::sampleFile(), file);

  const auto definition = ZQTestCoButtonsState::sampleDefinition();
  EXPECT_EQ(definition->name, "workflow");
  EXPECT_EQ(definition->description, "Workflow");
  EXPECT_EQ(definition->label->toString(), R"({"nl_NL":"Werkstroom","en_US":"Workflow"})");
  EXPECT_EQ(definition->inputType, "TextInput");
  EXPECT_EQ(definition->valueType, "String");
  EXPECT_TRUE(definition->inputValidation->isEmpty());
  EXPECT_TRUE(definition->settings->isEmpty());
}

TEST(TestCoButtonsStateTest, SixColumnsOf38ButtonsInTheThreeStyles) {
  const auto styles = ZQTestCoButtonsState::styles();
  EXPECT_EQ(std::vector<ZQButtonStyle>(styles.begin(), styles.end()),
            (std::vector<ZQButtonStyle>{ZQButtonStyle::filled, ZQButtonStyle::outlined, ZQButtonStyle::icon}));
  // The product of 38 rows and 6 columns.
  EXPECT_EQ(ZQTestCoButtonsState::kRows * ZQTestCoButtonsState::kColumns, 228);
}

}  // namespace
}  // namespace tavrix
