// The metadata container: the record read back from its editors, the
// editors kept across rebuilds of the same configuration, the reports and
// the settings' comparison.

#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "core/models/record_stores/folders_store.h"
#include "core/reactive/zq_validation_report_model.h"
#include "core/json/json_text.h"
#include "metadata/zq_metadata_container.h"
#include "protocol/client/service_protocol.h"
#include "protocol/records/tavrix_file.h"
#include "protocol/messages/tavrix_validation_error.h"
#include "protocol/messages/tavrix_validation_result.h"
#include "tests/metadata/metadata_fixture.h"

namespace tavrix::testing {
namespace {

// Shows one container in edit mode over a record with two stored fields, size "10" and colour
// "red", plus a field called made whose definition comes in through the settings instead of being
// added as the others are.
class MetadataContainerTest : public MetadataFixture {
 public:
  MetadataContainerTest() {
    registry->viewer("zq-metadata-viewer-text-input");
    registry->editor("zq-metadata-editor-text-input");
  }
  void SetUp() override {
    // Both definitions are in place before the session starts, and the record then refers to them
    // by their ids 1 and 2.
    addDefinition(1, "size", "TextInput", "1");
    addDefinition(2, "colour", "TextInput", "2");
    startSession();
    record = file(100, {1, 2});
    record->setField("size", Value("10"));
    record->setField("colour", Value("red"));
  }

  // Builds a new settings object on each call, over the given record or, without one, the
  // fixture's. Two calls therefore never return the same pointer, and a container that treats them
  // as one configuration must be comparing content.
  ZQMetadataSettingsPtr editSettings(std::shared_ptr<IDatabaseObject> shown = nullptr) {
    auto s = settingsFor(shown ? shown : record, ZQMetadataContainerMode::edit);
    s.fakeMetadataDefinitions = {made};
    return std::make_shared<const ZQMetadataSettings>(std::move(s));
  }
  // Each container gets the same key, so showing a second one updates the state already on screen;
  // the rebuild tests depend on that to see what is kept.
  void showContainer(ZQMetadataSettingsPtr settings, bool hideContent = false) {
    show(ZQMetadataContainer::make({.key = key, .settings = std::move(settings), .hideContent = hideContent}));
  }
  // Dereferences the key's current state, so a container must have been shown first.
  ZQMetadataContainerState& container() { return *key->currentState<ZQMetadataContainerState>(); }
  // Throws both when the field has no editor and when its editor is not the fake one. Tests that
  // expect no editor ask the container directly and compare with nullptr.
  FakeEditorState& editor(const std::string& name) {
    auto* state = dynamic_cast<FakeEditorState*>(container().getEditor(name));
    if (!state) throw std::logic_error("no editor of " + name);
    return *state;
  }

  std::shared_ptr<engine::view::GlobalKey> key = std::make_shared<engine::view::GlobalKey>();
  std::shared_ptr<IDatabaseObject> record;
  std::shared_ptr<TavrixMetadataDefinition> made = fakeDefinition("made", "TextInput");
};

// Typing must reach the returned record and not the one passed in: size reads "12" in the copy and
// still "10" in the original. The field made, empty in the original, shows that a definition given
// through the settings is written back like a stored one.
TEST_F(MetadataContainerTest, TheRecordReadBackIsACloneWithTheEditorsValues) {
  showContainer(editSettings());
  editor("size").type("12");
  editor("made").type("by hand");
  auto data = container().fetchData();
  EXPECT_NE(data, record);
  EXPECT_EQ(data->getString("size"), "12");
  EXPECT_EQ(data->getString("colour"), "red");
  EXPECT_EQ(data->getString("made"), "by hand");
  EXPECT_EQ(record->getString("size"), "10");
  EXPECT_EQ(record->getString("made"), "");

  // A value an editor cannot give leaves the field as it was.
  editor("colour").type("throw");
  // The failing editor affects its own field alone: colour falls back to the stored "red", while
  // the "12" typed into size is still collected.
  EXPECT_EQ(container().fetchData()->getString("colour"), "red");
  EXPECT_EQ(container().fetchData()->getString("size"), "12");
}

// There are two ways to have no editors, hidden content in edit mode and view mode. In both,
// reading back must still give the record's own values instead of failing or emptying them.
TEST_F(MetadataContainerTest, WithoutShownEditorsTheRecordComesBackUnchanged) {
  showContainer(editSettings(), true);
  EXPECT_EQ(container().getEditor("size"), nullptr);
  EXPECT_EQ(container().fetchData()->getString("size"), "10");

  // The settings come back const, so the mode is changed on a copy, which keeps the same record
  // and the same made definition.
  auto view = std::make_shared<ZQMetadataSettings>(*editSettings());
  view->mode = ZQMetadataContainerMode::view;
  showContainer(view);
  EXPECT_EQ(container().getEditor("made"), nullptr);
  EXPECT_EQ(container().fetchData()->getString("size"), "10");
}

// The record read back holds the fields the user changed and nothing else:
// a field left alone stays exactly as stored, and one whose stored value
// cannot be read is kept as it came until the user types into it.
TEST_F(MetadataContainerTest, AFieldLeftAloneStaysAsStoredAndOneThatDoesNotReadUntilTyped) {
  // The stored size is the bare number 5 marked "int", which the assertion below confirms is
  // unreadable. The colour has a space on each side, and the legacy entry is there to be looked
  // for again after an edit.
  auto stored = std::dynamic_pointer_cast<IDatabaseObject>(ServiceProtocol::deserializeModel(
      TavrixFile::desc(),
      jsonDecode(R"({"__className__":"TavrixFile","id":100,"customerId":1,"name":"a.pdf","active":true,"version":1,)"
                 R"("createdAt":"2024-03-05T14:07:09.123Z","metadataDefinitionIds":[1,2],"metadata":[)"
                 R"({"__className__":"TavrixFileMetadata","customerId":1,"belongsToId":100,"key":"size","value":5,)"
                 R"("type":"int"},{"__className__":"TavrixFileMetadata","customerId":1,"belongsToId":100,)"
                 R"("key":"colour","value":" red ","type":"String"}],"legacy":{"code":"A-1"}})")));
  ASSERT_TRUE(stored->isUnreadable("size"));
  showContainer(std::make_shared<const ZQMetadataSettings>(settingsFor(stored, ZQMetadataContainerMode::edit)));
  // Comparing the whole text catches changes that single getters would miss, such as a trimmed
  // space, a changed type or a dropped entry.
  EXPECT_EQ(container().fetchData()->toString(), stored->toString()) << "nothing changed, nothing written";

  // Typing into size replaces the unreadable value and clears its mark. The edit must not disturb
  // its neighbours: colour keeps both spaces and the legacy entry is still written out.
  editor("size").type("12");
  auto data = container().fetchData();
  EXPECT_FALSE(data->isUnreadable("size"));
  EXPECT_EQ(data->getString("size"), "12");
  EXPECT_EQ(data->getString("colour"), " red ") << "the field left alone keeps its text and type";
  EXPECT_NE(data->toString().find(R"("legacy":{"code":"A-1"})"), std::string::npos);
}

// Goes through three rebuilds in turn: equal settings keep the renderer and the render count,
// another language adds one render but keeps the typed text, and a record with other content
// replaces the renderer and discards the typing.
TEST_F(MetadataContainerTest, RebuildingWithTheSameConfigurationKeepsWhatTheUserTyped) {
  showContainer(editSettings());
  editor("size").type("12");
  // The render count and the renderer's address are noted after typing, so the checks below
  // measure the effect of the rebuild alone.
  const int renders = container().renders();
  auto* renderer = container().renderer();

  // The host builds again with settings of equal content.
  auto same = file(100, {1, 2});
  same->setField("size", Value("10"));
  same->setField("colour", Value("red"));
  showContainer(editSettings(same));
  EXPECT_EQ(container().renderer(), renderer);
  EXPECT_EQ(container().renders(), renders);
  // The new record still says "10", so reading "12" proves that the editor was not filled again
  // from it.
  EXPECT_EQ(editor("size").getValue(), Value("12"));
  EXPECT_EQ(container().fetchData()->getString("size"), "12");

  // Another language lays the record out again; the editors stay.
  dutch = true;
  showContainer(editSettings(same));
  // Exactly one more render is expected, and the "12" must survive it although the record passed
  // in holds "10".
  EXPECT_EQ(container().renders(), renders + 1);
  EXPECT_EQ(editor("size").getValue(), Value("12"));

  // Another record is another configuration: the editors start from it.
  auto other = file(100, {1, 2});
  // This record differs in size, now "30", and has no colour at all. Had the old editor been kept,
  // it would still show "12".
  other->setField("size", Value("30"));
  showContainer(editSettings(other));
  EXPECT_NE(container().renderer(), renderer);
  EXPECT_EQ(editor("size").getValue(), Value("30"));
  EXPECT_EQ(container().fetchData()->getString("size"), "30");
}

// The report is handed to the container after its first build and is not part of the settings, so
// a rebuild from equal settings must neither clear it nor add it a second time.
TEST_F(MetadataContainerTest, AReportShownAfterTheStartOutlivesARebuild) {
  showContainer(editSettings());
  // The path "/size" is what ties the error to the field: the error is then found under the
  // notifier for "size".
  auto error = TavrixValidationError::create({.instancePath = "/size", .message = "too big"});
  auto result = TavrixValidationResult::create({.report = ZQValidationErrors{error}});
  container().doUpdateValidationReport(*result);
  ASSERT_TRUE(container().validationReportModel()->report());
  EXPECT_NE(container().validationReportModel()->report()->dump().find("too big"), std::string::npos);
  EXPECT_EQ(container().renderer()->errorsNotifier("size")->value().size(), 1u);
  // New settings of equal content are passed, and the count of one error has to stay as it was.
  showContainer(editSettings());
  EXPECT_EQ(container().renderer()->errorsNotifier("size")->value().size(), 1u);
}

TEST_F(MetadataContainerTest, MakingTheDefaultValueEditorAnewLeavesTheOthers) {
  auto defaultValue = fakeDefinition("defaultValue", "TextInput");
  // A mutable copy is needed to add the fourth definition.
  auto s = std::make_shared<ZQMetadataSettings>(*editSettings());
  s->fakeMetadataDefinitions.push_back(defaultValue);
  showContainer(s);
  editor("defaultValue").type("old");
  editor("size").type("12");
  // The call names no field, yet just the editor of defaultValue is replaced. The frame after it
  // lets the new editor be built before its value is read.
  container().doUpdateEditor();
  frame();
  // The record has no value for this field, so a new editor starts empty; the old one would still
  // give "old".
  EXPECT_EQ(editor("defaultValue").getValue(), Value(""));
  EXPECT_EQ(editor("size").getValue(), Value("12"));
}

// ---- Settings ----

class MetadataSettingsTest : public MetadataFixture {};

// Two settings are the same configuration when they would build the same thing, whatever the order
// of their lists. Each case changes one thing on a copy of the base and states whether the result
// still counts as the same.
TEST_F(MetadataSettingsTest, SettingsThatWouldBuildTheSameThingAreTheSameConfiguration) {
  auto record = file(1, {3, 4});
  record->setField("tags", Value::stringList({"a", "b"}));
  ZQMetadataSettings base{.entity = record, .fields = {"a", "b"}};
  struct Owner {
    void select(bool) {}
  } owner;
  // A callback bound to an object and a method can be recognised when it is bound again, which one
  // of the cases does. A lambda offers nothing to compare by, so a new one counts as a change even
  // if it does the same.
  base.onSelectChanged = ZQMetadataSettings::SelectChanged::bind(&owner, &Owner::select);

  // A separate record with the same id but with its definition ids and its tags reversed, so
  // neither the pointer nor the order of a list can make it match.
  auto reordered = file(1, {4, 3});
  reordered->setField("tags", Value::stringList({"b", "a"}));
  struct Case {
    const char* what;
    std::function<void(ZQMetadataSettings&)> change;
    bool same;
  };
  const Case cases[] = {
      {"nothing", [](ZQMetadataSettings&) {}, true},
      {"fields in another order", [](ZQMetadataSettings& s) { s.fields = {"b", "a"}; }, true},
      {"a record of the same content, lists in another order", [&](ZQMetadataSettings& s) { s.entity = reordered; },
       true},
      {"the same method bound again",
       [&](ZQMetadataSettings& s) { s.onSelectChanged = ZQMetadataSettings::SelectChanged::bind(&owner, &Owner::select); },
       true},
      {"a new lambda", [](ZQMetadataSettings& s) { s.onSelectChanged = [](bool) {}; }, false},
      {"another field", [](ZQMetadataSettings& s) { s.fields = {"a", "c"}; }, false},
      {"another value", [](ZQMetadataSettings& s) {
         auto changed = file(1, {3, 4});
         changed->setField("tags", Value::stringList({"a", "c"}));
         s.entity = changed;
       }, false},
      {"edit mode", [](ZQMetadataSettings& s) { s.mode = ZQMetadataContainerMode::edit; }, false},
      {"tabs", [](ZQMetadataSettings& s) { s.withTabs = true; }, false},
      {"selected", [](ZQMetadataSettings& s) { s.selected = true; }, false},
      {"a history", [](ZQMetadataSettings& s) {
         s.historyDiff = std::make_shared<const nlohmann::ordered_json>(nlohmann::ordered_json::array());
       }, false},
  };
  for (const auto& c : cases) {
    // Starting from the base each time keeps one case's change from leaking into the next.
    ZQMetadataSettings other = base;
    c.change(other);
    // Checked in both directions, because an answer that depended on which side was asked could
    // make a rebuild keep or drop editors by chance.
    EXPECT_EQ(base.isSameConfiguration(other), c.same) << c.what;
    EXPECT_EQ(other.isSameConfiguration(base), c.same) << c.what;
  }
}

TEST_F(MetadataSettingsTest, DefinitionsMadeInCodeCompareByContentInAnyOrder) {
  auto a = fakeDefinition("a", "TextInput");
  auto b = fakeDefinition("b", "TextInput");
  // A copy of b is a different object with equal content, so the match below cannot come from
  // comparing pointers.
  auto b2 = std::dynamic_pointer_cast<TavrixMetadataDefinition>(copyModel(*b));
  ZQMetadataSettings one{.entity = file(1, {}), .fakeMetadataDefinitions = {a, b}};
  ZQMetadataSettings two = one;
  two.fakeMetadataDefinitions = {b2, a};
  EXPECT_TRUE(one.isSameConfiguration(two));
  // The second settings object shares b2, so the rename reaches it while the first still holds b.
  // The comparison must notice this and not repeat its earlier answer.
  b2->name = "c";
  EXPECT_FALSE(one.isSameConfiguration(two));
}

TEST_F(MetadataSettingsTest, ARecordBelowAFolderOfAnUnderscoreNameIsInASystemFolderOnceAndForAll) {
  startSession();
  // Two chains are built: folder 2 lies below 1, "_system", and folder 4 lies below 3, "shop".
  // Folders 2, 1 and 4 are then fetched, but 3 is not.
  seedFolder(1, std::nullopt, "_system");
  seedFolder(2, 1, "templates");
  seedFolder(3, std::nullopt, "shop");
  seedFolder(4, 3, "posters");
  settle(folders->fetchById(Value(2)));
  settle(folders->fetchById(Value(1)));
  settle(folders->fetchById(Value(4)));

  // The record's own folder, "templates", has no underscore; the answer is true because of its
  // parent, so the whole chain has to be followed.
  ZQMetadataSettings inSystem{.entity = file(10, {}, 2), .foldersStore = folders};
  EXPECT_TRUE(inSystem.isInSomeSystemFolder());
  ZQMetadataSettings inShop{.entity = file(11, {}, 4), .foldersStore = folders};
  // The chain ends at "shop", which the store does not hold.
  EXPECT_FALSE(inShop.isInSomeSystemFolder());
  // The answer is kept: moving the record changes nothing.
  inShop.entity->parentId = 2;
  // Folder 2 is the one that gave true for the first record, so a false here shows that the first
  // answer is reused after the move.
  EXPECT_FALSE(inShop.isInSomeSystemFolder());
  EXPECT_TRUE(inShop.isNotInSomeSystemFolder());
}

}  // namespace
}  // namespace tavrix::testing
