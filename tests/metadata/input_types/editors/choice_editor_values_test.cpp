// The choices of the combo box, the multi combo box, the file type and the
// workflow select, and the check boxes: their options, first choice,
// getValue, and the value a batch editor pastes through setValue.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/values/file_types.h"
#include "metadata/input_types/editors/zq_check_box_values.h"
#include "metadata/input_types/editors/zq_choice_editor_values.h"
#include "protocol/records/i_database_object.h"
#include "tests/metadata/input_types/editors/editor_field_fixture.h"

namespace tavrix {
namespace {

using testing::described;
using testing::editorField;

// An option of "objects": its value, sort key and labels.
Value option(const char* value, const char* sortKey, const char* english, const char* dutch, bool active = true) {
  // The key and the value are the same text, so these tests do not tell which of the two a choice
  // reads. The labels are keyed by locale, which is what the locale given to a choice picks from.
  return Value::map({{"active", Value(active)},
                     {"key", Value(value)},
                     {"value", Value(value)},
                     {"sortKey", Value(sortKey)},
                     {"label", Value::map({{"en_US", Value(english)}, {"nl_NL", Value(dutch)}})}});
}

// Red, green and blue, stored in that order and sorted blue, green, red;
// an inactive yellow.
Value colours() {
  // Stored order and sort order differ on purpose for the tests: a result that starts with red
  // follows the storage, one that starts with blue follows the sort keys. Yellow has the lowest
  // key, so it would come first if inactive options were let through.
  return Value::list({option("red", "3", "Red", "Rood"), option("green", "2", "Green", "Groen"),
                      option("blue", "1", "Blue", "Blauw"), option("yellow", "0", "Yellow", "Geel", false)});
}

std::vector<std::string> valuesOf(const std::vector<DataObject>& options) {
  std::vector<std::string> values;
  for (const auto& o : options) values.push_back(o.value);
  return values;
}

TEST(ComboBoxChoiceTest, TheFirstChoiceFollowsTheRecordThenTheDefault) {
  struct Case {
    Value record;
    Value defaultValue;
    bool emptyAllowed;
    std::string selected;
  };
  // The record's value wins if it is an active option, then the default if it is one. A default
  // that names no option gives red, the first stored option, or the empty choice where that is
  // allowed. Without any default nothing is selected, even if empty is not allowed.
  const Case cases[] = {
      {Value(), Value(), true, ""},
      {Value(), Value(), false, ""},
      {Value("green"), Value(), false, "green"},
      {Value(), Value("blue"), false, "blue"},
      // A default naming no option: the first option in stored order.
      {Value(), Value("purple"), false, "red"},
      {Value(), Value("purple"), true, ""},
      // A stored value that is no longer offered falls back to the default.
      {Value("yellow"), Value("blue"), false, "blue"},
      {Value("yellow"), Value(), false, ""},
  };
  for (const auto& c : cases) {
    testing::EditorFieldSpec spec{.value = c.record,
                                  .settings = {{"objects", colours()}, {"emptyAllowed", Value(c.emptyAllowed)}}};
    // A null default adds no setting at all, so those cases test a definition without the key
    // rather than one with an empty value.
    if (!c.defaultValue.isNull()) spec.settings.push_back({"defaultValue", c.defaultValue});
    const ZQComboBoxChoice choice(editorField(spec), "en_US");
    EXPECT_EQ(choice.selectedValue(), c.selected) << c.record.toString() << " / " << c.defaultValue.toString();
  }
}

TEST(ComboBoxChoiceTest, OnlyActiveOptionsAreOfferedInSortOrderAndTheEmptyOneFirst) {
  const ZQComboBoxChoice choice(
      editorField({.settings = {{"objects", colours()}, {"emptyAllowed", Value(true)}}}), "nl_NL");
  EXPECT_EQ(valuesOf(choice.options()), (std::vector<std::string>{"", "blue", "green", "red"}));
  // The empty choice has the label "--" but its option value is an empty text, and value() turns
  // it into null.
  EXPECT_EQ(choice.selectedLabel(), "--");
  EXPECT_EQ(described(choice.value()), "none");
  // Index 1 is blue because the empty option takes index 0. The label is Dutch because the choice
  // was made with nl_NL.
  EXPECT_EQ(choice.labelOf(choice.options()[1]), "Blauw");
}

TEST(ComboBoxChoiceTest, AChoiceIsWrittenIntoTheRecordAtOnce) {
  // The field is kept in a variable so that the record can be read back after the choice has
  // written to it.
  const auto field = editorField({.settings = {{"objects", colours()}}});
  ZQComboBoxChoice choice(field, "en_US");
  choice.choose("green");
  EXPECT_EQ(field.recordValue().toString(), "green");
  EXPECT_EQ(described(choice.value()), "'green'");
  EXPECT_EQ(choice.selectedLabel(), "Green");
}

TEST(ComboBoxChoiceTest, APastedLabelInEitherLanguageSelectsItsOption) {
  struct Case {
    const char* pasted;
    std::string selected;
  };
  // Labels match in both languages although the editor runs in en_US, with outer spaces and case
  // ignored. A text that matches nothing, here purple and "--", selects the default blue and does
  // not keep the stored red.
  const Case cases[] = {
      {"Blauw", "blue"}, {" GROEN ", "green"}, {"red", "red"}, {"Red", "red"}, {"purple", "blue"}, {"--", "blue"},
  };
  for (const auto& c : cases) {
    // The start value red differs from the default blue, so falling back to the default can be
    // told from leaving the value alone.
    ZQComboBoxChoice choice(
        editorField({.value = Value("red"), .settings = {{"objects", colours()}, {"defaultValue", Value("blue")}}}),
        "en_US");
    choice.setValue(Value(c.pasted));
    EXPECT_EQ(choice.selectedValue(), c.selected) << c.pasted;
  }
}

TEST(MultiComboBoxChoiceTest, AValueCheckedLastGoesToTheEnd) {
  const auto field = editorField({.value = Value::stringList({"red", "blue"}), .settings = {{"objects", colours()}}});
  ZQMultiComboBoxChoice choice(field, "en_US");
  // Stored as red, blue, the values are read back in option order, because blue has sort key 1 and
  // red 3.
  EXPECT_EQ(choice.selectedValues(), (std::vector<std::string>{"blue", "red"}));
  // By its sort key 2 green would stand between blue and red, but a toggle appends it. The sorting
  // happens when the stored value is read, not on each change.
  choice.toggle("green", true);
  EXPECT_EQ(choice.selectedValues(), (std::vector<std::string>{"blue", "red", "green"}));
  // The record holds the new list right after the toggle, under "note", the fixture's default
  // field name.
  EXPECT_EQ(field.entity->getStrings("note"), (std::vector<std::string>{"blue", "red", "green"}));
  choice.toggle("blue", false);
  EXPECT_EQ(described(choice.value()), "List<String> [red, green]");
  EXPECT_EQ(choice.selectedLabels(), "Red, Green");
  EXPECT_TRUE(choice.isChecked("green"));
}

TEST(MultiComboBoxChoiceTest, NothingChosenShowsNothingAndGivesAnEmptyList) {
  const ZQMultiComboBoxChoice none(editorField({.settings = {{"objects", colours()}}}), "en_US");
  EXPECT_EQ(none.selectedLabels(), "");
  // With nothing chosen the value is an empty list and not null, unlike the empty choice of the
  // combo box.
  EXPECT_EQ(described(none.value()), "List<String> []");
  const ZQMultiComboBoxChoice byDefault(
      editorField({.settings = {{"objects", colours()}, {"defaultValue", Value::stringList({"green"})}}}), "en_US");
  EXPECT_EQ(byDefault.selectedValues(), (std::vector<std::string>{"green"}));
  // A stored value that is no option stays as it is stored, and shows so.
  const ZQMultiComboBoxChoice unknown(
      editorField({.value = Value::stringList({"green", "gone"}), .settings = {{"objects", colours()}}}), "en_US");
  // The unknown value is kept and put ahead of green, although it was stored behind it. Having no
  // label, it shows as its raw text.
  EXPECT_EQ(unknown.selectedValues(), (std::vector<std::string>{"gone", "green"}));
  EXPECT_EQ(unknown.selectedLabels(), "gone, Green");
}

TEST(MultiComboBoxChoiceTest, APastedTextOfCommaSeparatedValuesIsMatchedAsTheComboBoxMatches) {
  struct Case {
    Value pasted;
    bool taken;
    std::vector<std::string> selected;
  };
  // A text is split at the commas, and each part is trimmed and matched by value or label. Parts
  // without a match are dropped and doubles count once, so "GREEN,green,purple" gives green alone.
  // If no part matches, the paste is refused and red stays, but an empty text or null is accepted
  // and clears the list. The last case shows that the pasted order is kept: green comes before
  // blue despite the sort keys.
  const Case cases[] = {
      {Value("Blauw, rood"), true, {"blue", "red"}},
      {Value("GREEN,green,purple"), true, {"green"}},
      {Value(" , "), false, {"red"}},
      {Value("purple"), false, {"red"}},
      {Value(""), true, {}},
      {Value(), true, {}},
      {Value::stringList({"Groen", "Blue"}), true, {"green", "blue"}},
  };
  for (const auto& c : cases) {
    ZQMultiComboBoxChoice choice(
        editorField({.value = Value::stringList({"red"}), .settings = {{"objects", colours()}}}), "en_US");
    // The result and the selection are checked apart, because a refused paste must also leave the
    // old selection in place.
    EXPECT_EQ(choice.setValue(c.pasted), c.taken) << c.pasted.toString();
    EXPECT_EQ(choice.selectedValues(), c.selected) << c.pasted.toString();
  }
}

TEST(FileTypeChoiceTest, AChoiceWritesTheRecordsFileTypeAndTextsMatchInAnyCase) {
  auto field = editorField({.name = "fileType"});
  // The stored type is set before the choice is made, since the constructor takes its first
  // selection from the record.
  field.entity->setField("fileType", Value("lettrix"));
  ZQFileTypeChoice choice(field, "en_US");
  EXPECT_EQ(valuesOf(choice.options()).front(), "--");
  EXPECT_EQ(choice.selectedValue(), "lettrix");
  choice.choose("--");
  // The record gets the literal text "--", while value() reports the same choice as null. Code
  // that reads the record directly has to expect the mark.
  EXPECT_EQ(field.entity->getField("fileType").toString(), "--");
  EXPECT_EQ(described(choice.value()), "none");
  struct Case {
    const char* pasted;
    std::string selected;
  };
  // One choice runs through the cases in turn, so each paste starts from the result of the one
  // before. The last case shows that a text naming no type empties the selection and does not keep
  // email.
  const Case cases[] = {{"Imposition", "imposition"}, {"--", "--"}, {" EMAIL ", "email"}, {"spreadsheet", ""}};
  for (const auto& c : cases) {
    choice.setValue(Value(c.pasted));
    EXPECT_EQ(choice.selectedValue(), c.selected) << c.pasted;
  }
  // A blank definition edits "fileType"; a stored type that is no option
  // shows as it is stored until another is chosen.
  auto blank = editorField({.name = ""});
  blank.entity->setField("fileType", Value("unknown"));
  ZQFileTypeChoice other(blank, "en_US");
  EXPECT_EQ(other.selectedLabel(), "unknown");
  // The definition's name is empty, yet the choice is written to "fileType", the same key it was
  // read from.
  other.choose("blocks");
  EXPECT_EQ(other.selectedLabel(), "blocks");
  EXPECT_EQ(blank.entity->getField("fileType").toString(), "blocks");
  // An inactive record draws the control disabled; an inactive definition does not.
  EXPECT_TRUE(ZQFileTypeChoice(editorField({.recordActive = false}), "en_US").drawnDisabled());
  EXPECT_FALSE(ZQFileTypeChoice(editorField({.definitionActive = false}), "en_US").drawnDisabled());
}

TEST(WorkflowChoiceTest, TheScriptOfTheSettingsIsAddedToTheWorkflow) {
  struct Case {
    Value record;
    testing::EditorSettings settings;
    std::string workflow;
    std::string value;
  };
  // The part behind the comma in the record is split off when the choice is made, and the script
  // of the settings is what value() appends. So "Imposition,make.js" without a script setting
  // comes back as "Imposition". With no workflow the mark "--" is itself written, with the script
  // behind it if there is one; with emptyAllowed and no script the value is null.
  const Case cases[] = {
      {Value("Imposition,make.js"), {{"script", Value("make.js")}}, "Imposition", "'Imposition,make.js'"},
      {Value("Imposition,make.js"), {}, "Imposition", "'Imposition'"},
      {Value(), {}, "--", "'--'"},
      {Value(), {{"script", Value("make.js")}}, "--", "'--,make.js'"},
      {Value(), {{"emptyAllowed", Value(true)}}, "--", "none"},
  };
  for (const auto& c : cases) {
    const ZQWorkflowChoice choice(editorField({.value = c.record, .settings = c.settings}));
    // A missing workflow would read as an empty text here and so fail against the expected "--".
    EXPECT_EQ(choice.workflow().value_or(""), c.workflow) << c.record.toString();
    EXPECT_EQ(described(choice.value()), c.value) << c.record.toString();
  }
}

TEST(WorkflowChoiceTest, TheEmptyChoiceIsOfferedFirstOnlyWhenAllowed) {
  ZQWorkflowChoice plain(editorField());
  // Until the workflows are set the list holds just the mark, even where the empty choice is not
  // allowed. setWorkflows then replaces it, and the mark stays in front only with emptyAllowed.
  EXPECT_EQ(plain.workflows(), (std::vector<std::string>{"--"}));
  plain.setWorkflows({"Imposition", "Print"});
  EXPECT_EQ(plain.workflows(), (std::vector<std::string>{"Imposition", "Print"}));
  ZQWorkflowChoice empty(editorField({.settings = {{"emptyAllowed", Value(true)}}}));
  empty.setWorkflows({"Imposition"});
  EXPECT_EQ(empty.workflows(), (std::vector<std::string>{"--", "Imposition"}));
  // setValue takes the text whole: it need not be in the list, and the script part is not split
  // off as it is when the record is read.
  empty.setValue(Value("Print,other.js"));
  EXPECT_EQ(empty.workflow(), "Print,other.js");
}

TEST(CheckBoxValueTest, TheCheckBoxesStartFromTheRecordAndTheDefault) {
  struct Case {
    ZQCheckBoxKind kind;
    Value record;
    Value defaultValue;
    bool checked;
    std::string value;
  };
  // A stored false beats a default of true, so the default counts only when the record has no
  // value. The integer kind is checked for numbers above zero and gives back 1 or 0: a stored 5
  // becomes 1, while -1 and the text "x" become 0. Its default may also be a number as text.
  const Case cases[] = {
      {ZQCheckBoxKind::checkBox, Value(), Value(), false, "bool false"},
      {ZQCheckBoxKind::checkBox, Value(), Value(true), true, "bool true"},
      {ZQCheckBoxKind::checkBox, Value(false), Value(true), false, "bool false"},
      {ZQCheckBoxKind::integerCheckBox, Value(), Value(), false, "int 0"},
      {ZQCheckBoxKind::integerCheckBox, Value(5), Value(), true, "int 1"},
      {ZQCheckBoxKind::integerCheckBox, Value(-1), Value(), false, "int 0"},
      {ZQCheckBoxKind::integerCheckBox, Value(), Value("1"), true, "int 1"},
      {ZQCheckBoxKind::integerCheckBox, Value("x"), Value(), false, "int 0"},
      {ZQCheckBoxKind::lockedByApproval, Value(true), Value(), true, "bool true"},
  };
  for (const auto& c : cases) {
    testing::EditorFieldSpec spec{.value = c.record};
    if (!c.defaultValue.isNull()) spec.settings.push_back({"defaultValue", c.defaultValue});
    const ZQCheckBoxValue value(editorField(spec), c.kind);
    EXPECT_EQ(value.checked(), c.checked) << c.record.toString();
    EXPECT_EQ(described(value.value()), c.value) << c.record.toString();
  }
}

TEST(CheckBoxValueTest, TheActiveFieldStaysUsableOnAnInactiveRecord) {
  struct Case {
    ZQCheckBoxKind kind;
    const char* name;
    bool disabled;
    bool recordActive;
    bool drawnDisabled;
  };
  // For the two plain kinds a field named "active" ignores both the disabled flag and the inactive
  // record; otherwise an inactive record could not be switched on again here. The kind
  // lockedByApproval has no such exception: its record is active, so the disabled flag alone draws
  // it disabled. Other fields follow the record.
  const Case cases[] = {
      {ZQCheckBoxKind::checkBox, "active", false, false, false},
      {ZQCheckBoxKind::checkBox, "active", true, true, false},
      {ZQCheckBoxKind::integerCheckBox, "active", true, false, false},
      {ZQCheckBoxKind::lockedByApproval, "active", true, true, true},
      {ZQCheckBoxKind::checkBox, "done", false, false, true},
      {ZQCheckBoxKind::checkBox, "done", false, true, false},
  };
  for (const auto& c : cases) {
    const ZQCheckBoxValue value(editorField({.name = c.name, .disabled = c.disabled, .recordActive = c.recordActive}),
                                c.kind);
    EXPECT_EQ(value.drawnDisabled(), c.drawnDisabled) << c.name << " " << static_cast<int>(c.kind);
  }
}

TEST(CheckBoxValueTest, APastedTextIsReadAsAWordOrAsANumber) {
  struct Case {
    ZQCheckBoxKind kind;
    Value pasted;
    bool taken;
    bool checked;
  };
  // The plain check box reads words such as ja, nee and X, and an empty text unchecks it. The
  // integer kind reads numbers, also as text with spaces or decimals ("1.0"), and refuses the word
  // ja, which leaves it checked. Null is accepted there and unchecks it.
  const Case cases[] = {
      {ZQCheckBoxKind::checkBox, Value(" Ja "), true, true},
      {ZQCheckBoxKind::checkBox, Value("nee"), true, false},
      {ZQCheckBoxKind::checkBox, Value(""), true, false},
      {ZQCheckBoxKind::checkBox, Value("X"), true, true},
      {ZQCheckBoxKind::integerCheckBox, Value("0"), true, false},
      {ZQCheckBoxKind::integerCheckBox, Value(" 5 "), true, true},
      {ZQCheckBoxKind::integerCheckBox, Value(0), true, false},
      {ZQCheckBoxKind::integerCheckBox, Value(3), true, true},
      {ZQCheckBoxKind::integerCheckBox, Value("1.0"), true, true},
      {ZQCheckBoxKind::integerCheckBox, Value("ja"), false, true},
      {ZQCheckBoxKind::integerCheckBox, Value(), true, false},
  };
  for (const auto& c : cases) {
    // Each case starts checked, with a value of the type its kind stores. An unchecked result
    // therefore proves that the paste was applied.
    ZQCheckBoxValue value(editorField({.value = c.kind == ZQCheckBoxKind::integerCheckBox ? Value(1) : Value(true)}),
                          c.kind);
    EXPECT_EQ(value.setValue(c.pasted), c.taken) << c.pasted.toString();
    EXPECT_EQ(value.checked(), c.checked) << c.pasted.toString();
  }
}

}  // namespace
}  // namespace tavrix
