// The record list's grid and table without a screen: the grid's columns and
// rows, the table's header and the rows it makes, only for what it shows.

#include <map>
#include <gmock/gmock.h>

#include "core/json/json_blob.h"
#include "core/labels/label_translations.h"
#include "grid/model/mosla_cell.h"
#include "lists/zq_record_list_actions.h"
#include "lists/zq_record_list_grid.h"
#include "lists/zq_record_list_table.h"
#include "metadata/zq_metadata_rows.h"
#include "tests/core/reactive/reactive_test_support.h"
#include "tests/lists/list_fixture.h"

namespace tavrix::testing {
namespace {

using ::testing::ElementsAre;

class RecordListViewsTest : public ListFixture {
 public:
  void SetUp() override {
    addDefinition(11, "name", "TextInput");
    addDefinition(13, "description", "TextInput");
    auto flag = definition(14, "printed", "CheckBox");
    flag->valueType = "Boolean";
    seed(flag);
    startSession();
  }
  std::unique_ptr<ZQRecordListModel> listOf(ZQRecordListParams p) {
    return std::make_unique<ZQRecordListModel>(fileList(std::move(p)), services());
  }
  static std::vector<std::string> fieldsOf(const std::vector<MoslaColumnPtr>& columns) {
    std::vector<std::string> out;
    for (const auto& c : columns) out.push_back(c->field);
    return out;
  }
  static ZQRecordListGrid::Label label() {
    return [](const TavrixMetadataDefinition& d) { return d.name + " title"; };
  }
};

TEST_F(RecordListViewsTest, TheGridStartsWithTheLockTheThumbnailAndTheNameAllFrozenAtTheStart) {
  auto list = listOf({.fields = {"description", "printed"},
                      .columnWidths = {{"name", {.minWidth = 50, .width = 200}}},
                      .multipleSelect = true,
                      .showItemInfoIcon = true,
                      .showResourceLockIcon = true,
                      .showThumbnails = true});
  auto columns = ZQRecordListGrid::columns(*list, appTextEN(), label());
  EXPECT_THAT(fieldsOf(columns), ElementsAre("resourceLock", "fileThumbnail", "name", "description", "printed", "itemInfo"));
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(columns[i]->frozen, MoslaColumnFrozen::start) << columns[i]->field;
  EXPECT_EQ(columns[3]->frozen, MoslaColumnFrozen::none);
  EXPECT_EQ(columns[5]->frozen, MoslaColumnFrozen::end);
  // Widths: the name's from the configuration, an icon's 34, the thumbnail as the rows.
  EXPECT_EQ(columns[2]->width, 200);
  EXPECT_EQ(columns[2]->minWidth, 50);
  EXPECT_EQ(columns[0]->width, 34);
  EXPECT_EQ(columns[0]->minWidth, 34);
  EXPECT_EQ(columns[1]->width, 42);
  // A yes/no field is centred, title and cells; a text field left-aligned.
  EXPECT_EQ(columns[4]->textAlign, MoslaColumnTextAlign::center);
  EXPECT_EQ(columns[4]->titleTextAlign, MoslaColumnTextAlign::center);
  EXPECT_EQ(columns[3]->textAlign, MoslaColumnTextAlign::left);
  // The field the list is ordered by starts sorted; nothing can be moved or edited.
  EXPECT_EQ(columns[2]->sort, MoslaColumnSort::ascending);
  EXPECT_EQ(columns[3]->sort, MoslaColumnSort::none);
  EXPECT_EQ(columns[2]->title, "name title");
  // The name's cells carry the rows' check boxes.
  EXPECT_TRUE(columns[2]->enableRowChecked);
  EXPECT_FALSE(columns[3]->enableRowChecked);
  for (const auto& c : columns) {
    EXPECT_TRUE(c->readOnly);
    EXPECT_FALSE(c->enableColumnDrag || c->enableDropToResize || c->enableContextMenu || c->enableEditingMode);
  }
}

// The grid's style: the canvas behind the rows; in a dark theme 10 pixels
// at each cell's end, the theme's text colour in the cells and a dark grey
// under the active row (its light grey under light texts would hide them).
TEST_F(RecordListViewsTest, TheGridsCellsReadOnTheCanvasInBothThemes) {
  auto list = listOf({});
  const auto light = ZQRecordListGrid::configuration(*list, 0xFFFFFFFF, std::nullopt).style;
  EXPECT_EQ(light.rowColor, 0xFFFFFFFFu);
  EXPECT_EQ(light.activatedColor, 0xFFD0D0D0u);
  EXPECT_EQ(light.cellTextStyle.color, MoslaGridStyleConfig{}.cellTextStyle.color);
  EXPECT_EQ(light.defaultCellPadding.right, 0);
  const auto dark = ZQRecordListGrid::configuration(*list, 0xFF121212, 0xFFE6E1E5).style;
  EXPECT_EQ(dark.rowColor, 0xFF121212u);
  EXPECT_EQ(dark.cellTextStyle.color, 0xFFE6E1E5u);
  EXPECT_EQ(dark.activatedColor, 0xFF2A2A2Au);
  EXPECT_EQ(dark.defaultCellPadding.right, 10);
  auto unselectable = listOf({.selectable = false});
  EXPECT_EQ(ZQRecordListGrid::configuration(*unselectable, 0xFF121212, 0xFFE6E1E5).style.activatedColor, 0u);
}

// The table's selected row under the theme's text colour: the highlight
// (light in both themes) under dark texts, a dark grey under light ones.
TEST(RecordListTableLookTest, ASelectedRowReadsUnderTheThemesTextColourInBothThemes) {
  auto luminance = [](const engine::view::Color& c) { return 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b; };
  const engine::view::Color highlight = engine::view::Color::rgb(0xCFD8DC);
  struct Case {
    const char* what;
    bool dark;
    engine::view::Color text;
  } cases[] = {{"light", false, engine::view::Color::rgb(0x1C1B1F)}, {"dark", true, engine::view::Color::rgb(0xE6E1E5)}};
  for (const auto& c : cases) {
    const auto under = ZQRecordListTable::selectedRowColor(c.dark, highlight).color();
    EXPECT_GT(std::abs(luminance(under) - luminance(c.text)), 0.45) << c.what;
  }
  EXPECT_EQ(ZQRecordListTable::selectedRowColor(false, highlight), engine::view::ColorRef(highlight));
}

TEST_F(RecordListViewsTest, AGridRowWithoutACellForAColumnGetsAnEmptyOneAndAWarning) {
  auto list = listOf({.fields = {"description", "deleted"}, .showItemInfoIcon = false, .showResourceLockIcon = false});
  auto columns = ZQRecordListGrid::columns(*list, appTextEN(), label());
  ASSERT_THAT(fieldsOf(columns), ElementsAre("name", "description", "deleted"));
  auto row = std::make_shared<MoslaRow>(
      MoslaCellMap{{"name", std::make_shared<MoslaCell>(MyDataCell("name", engine::view::Empty()).toValue())},
                   {"description", std::make_shared<MoslaCell>(MyDataCell("description", engine::view::Empty()).toValue())}},
      MoslaRowParams{.key = MoslaRowKey::of(Value(std::int64_t{1001}))});
  auto empty = std::make_shared<MoslaRow>(MoslaCellMap{});
  LogCapture log;
  auto rows = ZQRecordListGrid::gridRows(columns, {row, nullptr, empty});
  ASSERT_EQ(rows.size(), 1u);
  MoslaCell* added = rows.front()->cells.find("deleted");
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(ZQRecordListGrid::displayText(added->value(), {}), "");
  EXPECT_THAT(log.messages("ZQRecordList", engine::log::Level::WARNING),
              ElementsAre(::testing::HasSubstr("does not contain column deleted")));
}

TEST_F(RecordListViewsTest, TheTableHeaderHasTheLeadingIconsTheFieldsAndOneActionsColumnWithTheMenu) {
  std::vector<std::string> names;
  auto list = listOf({.fields = {"description", "x"}, .showResourceLockIcon = true, .showThumbnails = true,
                      .showActionsIcon = true});
  auto columns = ZQRecordListTableHeader::build(*list, appTextNL(), [](const TavrixMetadataDefinition& d) { return d.name; }, names);
  std::vector<std::string> fields;
  for (const auto& c : columns) fields.push_back(c.fieldName);
  // An unknown field gets no column; its name still counts for the table's identity.
  EXPECT_THAT(fields, ElementsAre("fileThumbnail", "resourceLock", "name", "description", "actions"));
  EXPECT_THAT(names, ElementsAre("fileThumbnail", "resourceLock", "name", "description", "x", "actions"));
  EXPECT_EQ(columns.back().title, "Acties");
  EXPECT_FALSE(columns[2].numeric);
  EXPECT_TRUE(columns[3].numeric);
  EXPECT_TRUE(columns[3].sortable);
  EXPECT_FALSE(columns[0].sortable);

  // The renderer's rows put the lock before the thumbnail.
  ZQMetadataTableRow row;
  for (const char* n : {"resourceLock", "fileThumbnail", "name", "description", "actions"}) row.cells.emplace_back(n, engine::view::Empty());
  auto ordered = ZQRecordListTableHeader::inRowOrder(columns, row);
  EXPECT_EQ(ordered[0].fieldName, "resourceLock");
  EXPECT_EQ(ordered[1].fieldName, "fileThumbnail");
}

// What the measuring pass measures of a field: its title, unless a combo
// box's option or a text of the page's records is strictly longer (of equal
// lengths the later value wins, the title stays).
TEST_F(RecordListViewsTest, AFieldsWidestTextIsItsTitleOrALongerOptionOrPageValue) {
  seedFiles({{1001, "a.pdf"}, {1002, "a-longer-name.pdf"}, {1003, "b-longer-name.pdf"}});
  auto list = listOf({});
  list->pageRecordsChanged({.unfiltered = {1001, 1002, 1003}, .filtered = {1001, 1002, 1003}, .page = {1001, 1002, 1003}});
  auto combo = definition(20, "kind", "ComboBox");
  combo->settings = JsonBlob::fromString(R"({"objects": [{"label": "Poster"}, {"label": "A folded flyer"}, {"label": 12}]})");
  auto plain = definition(21, "pages", "IntegerInput");
  auto text = definition(22, "name", "TextInput");
  struct Case {
    const TavrixMetadataDefinition* definition;
    std::string field, title, widest;
  };
  const Case cases[] = {
      {nullptr, "_loginTime", "Last login", "Last login"},
      {combo.get(), "kind", "Kind", "A folded flyer"},
      {combo.get(), "kind", "A much longer title", "A much longer title"},
      {plain.get(), "pages", "Pages", "Pages"},
      {text.get(), "name", "Name", "b-longer-name.pdf"},
      {text.get(), "name", "The title of the name", "The title of the name"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ZQRecordListTableHeader::widestText(*list, c.definition, c.field, c.title), c.widest) << c.title;
  }
}

// Without the room for every column (and no sideways scrolling) the text
// fields give up width, but an editor's cells keep theirs and a configured
// minimum is not undercut; with room to spare only the parts above those
// floors grow.
TEST_F(RecordListViewsTest, TheTableSqueezesTextFieldsButNotEditorsOrConfiguredMinimums) {
  auto list = listOf({.columnWidths = {{"amount", {.minWidth = 100, .width = 100}}}});
  const std::vector<ZQRecordListColumn> columns{
      {.fieldName = "name", .title = "A rather long name of a column", .fieldIndex = 0, .widestText = "x"},
      {.fieldName = "amount", .title = "Aantal", .fieldIndex = 1, .widestText = "1"},
      {.fieldName = "stepper", .title = "Een heel lange titel van een kolom", .fieldIndex = 2, .widestText = "1",
       .component = true},
      {.fieldName = "itemEdit", .component = true},
  };
  const auto natural = ZQRecordListTable::columnWidths(*list, columns, 0, false);
  ASSERT_EQ(natural.size(), 4u);
  EXPECT_GE(natural[1], 120) << "the configured minimum and the cell padding";
  EXPECT_EQ(natural[3], 48) << "an icon column";
  struct Case {
    double room;
    const char* what;
  };
  for (const Case& c : {Case{200, "narrow"}, Case{natural[0] + natural[1] + natural[2] + natural[3] + 300, "wide"}}) {
    const auto widths = ZQRecordListTable::columnWidths(*list, columns, c.room, false);
    EXPECT_GE(widths[1], 120) << c.what;
    EXPECT_EQ(widths[2], natural[2]) << c.what << ": the editor keeps its width";
    EXPECT_EQ(widths[3], 48) << c.what;
    if (c.room < natural[0]) {
      EXPECT_LT(widths[0], natural[0]) << "the text field gives up room";
    } else {
      EXPECT_GT(widths[0], natural[0]) << "the text field takes the room to spare";
    }
  }
}

TEST(RecordListActionsTest, AFilesPreviewKindComesFromTheLowerCaseExtension) {
  struct Case {
    const char* name;
    const char* kind;
  };
  for (const Case& c : {Case{"Flyer.PDF", "pdf"}, Case{"README", ""}, Case{"archive.tar.gz", ""},
                        Case{"poster.v2.PNG", "image"}, Case{"notes.", ""}}) {
    EXPECT_EQ(ZQRecordListActions::previewKindOf(c.name), c.kind) << c.name;
  }
}

TEST(RecordListTableModelTest, APageOfAHundredThousandRecordsMakesOnlyTheRowsAskedFor) {
  RecordIds ids;
  for (std::int64_t i = 1; i <= 100000; ++i) ids.push_back(i);
  int made = 0;
  ZQRecordListTableModel model;
  const RecordIds versions(ids.size(), 1);
  model.set({{.fieldName = "name", .title = "Name", .numeric = false, .sortable = true, .fieldIndex = 0}}, {200}, true,
            ids, versions, 1,
            [&made](std::int64_t id) -> std::optional<ZQMetadataTableRow> {
              ++made;
              ZQMetadataTableRow row;
              row.cells.emplace_back("name", engine::view::Empty());
              return id == 7 ? std::nullopt : std::optional(row);
            },
            nullptr, {});
  EXPECT_EQ(model.rowCount(), 100000u);
  EXPECT_EQ(model.columnCount(), 2u);
  model.cellText(50000, 1);
  model.cellText(50000, 1);
  model.cellLook(50001, 1);
  EXPECT_EQ(made, 2);
  // A record the store no longer holds shows an empty row.
  EXPECT_EQ(model.cellText(6, 1), "");
  EXPECT_EQ(model.rowKey(99999), 100000u);
  // The same page and identity keep the rows made; another identity makes them anew.
  model.set({{.fieldName = "name", .title = "Name", .numeric = false, .sortable = true, .fieldIndex = 0}}, {200}, true,
            ids, versions, 1, [&made](std::int64_t) { ++made; return std::optional<ZQMetadataTableRow>(); }, nullptr, {});
  EXPECT_EQ(model.rowsMade(), 3u);
  model.set({{.fieldName = "name", .title = "Name", .numeric = false, .sortable = true, .fieldIndex = 0}}, {200}, true,
            ids, versions, 2, [&made](std::int64_t) { ++made; return std::optional<ZQMetadataTableRow>(); }, nullptr, {});
  EXPECT_EQ(model.rowsMade(), 0u);
}

// An owner's identity without the versions (the campaign's amounts): a row
// whose record came in a new version is made again and told as changed, the
// others stay as they were made.
TEST(RecordListTableModelTest, UnderTheSameIdentityARowOfANewVersionIsMadeAgainInPlace) {
  const std::vector<ZQRecordListColumn> columns{
      {.fieldName = "name", .title = "Name", .numeric = false, .sortable = true, .fieldIndex = 0}};
  std::map<std::int64_t, int> made;
  auto render = [&made](std::int64_t id) {
    ++made[id];
    ZQMetadataTableRow row;
    row.cells.emplace_back("name", engine::view::Empty());
    return std::optional(row);
  };
  ZQRecordListTableModel model;
  std::vector<engine::view::RowChange> told;
  model.addListener([&] { told.push_back(model.lastChange()); });
  model.set(columns, {200}, false, {11, 12, 13}, {1, 1, 1}, 5, render, nullptr, {});
  for (std::size_t row = 0; row < 3; ++row) model.cellText(row, 0);
  told.clear();
  model.set(columns, {200}, false, {11, 12, 13}, {1, 2, 1}, 5, render, nullptr, {});
  for (std::size_t row = 0; row < 3; ++row) model.cellText(row, 0);
  EXPECT_EQ(made, (std::map<std::int64_t, int>{{11, 1}, {12, 2}, {13, 1}}));
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0].kind, engine::view::RowChange::Kind::changed);
  EXPECT_EQ(told[0].first, 1u);
  EXPECT_EQ(told[0].count, 1u);
}

}  // namespace
}  // namespace tavrix::testing
