// The file system application's folder changes, focus and list settings
// against the fake service, on virtual time.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/models/record_stores/files_store.h"
#include "core/models/record_stores/folders_store.h"
#include "protocol/records/tavrix_folder.h"
#include "tests/applications/zq_file_system_app/file_system_fixture.h"

namespace tavrix::testing {
namespace {

using ::testing::ElementsAre;

// Drives the application state through its ON_ handlers and reads back folder ids, focus, list
// settings and the cookies they end up in. A test seeds the fake service, then calls startAs, then
// open, because the start already works from the seeded data. The folder handlers hand back work
// that has to go through run before the outcome is checked; others, such as ON_ViewTypeChanged,
// are plain calls. Counts of service calls and stream messages show what was fetched and what the
// client already held.
class FileSystemStateTest : public FileSystemFixture {
 public:
  // Root folders "Shop" (10) with a child "Sub" (11), "DNA" (20), "Help" (30).
  void seedTree() {
    seedFolder(10, std::nullopt, "Shop");
    seedFolder(11, 10, "Sub");
    seedFolder(20, std::nullopt, "DNA");
    seedFolder(30, std::nullopt, "Help");
    // Folder 10 holds 101 and 102 itself while 103 sits in its child 11, so a listing that
    // descended would give three files, not two.
    for (auto [id, parent] : std::vector<std::pair<std::int64_t, std::int64_t>>{{101, 10}, {102, 10}, {103, 11},
                                                                                {201, 20}}) {
      auto f = file(id, {}, parent);
      records.seed("TavrixFile", json(*f));
    }
  }
  // Counts the kept stream messages that hold all three texts. The method is matched with its
  // quotes, so a longer name that begins the same does not count. Compare a count from before a
  // step with one from after it.
  std::size_t streamsOpened(const std::string& endpoint, const std::string& method) const {
    std::size_t n = 0;
    for (const auto& m : service.streamMessages()) {
      if (m.find(endpoint) != std::string::npos && m.find("\"" + method + "\"") != std::string::npos &&
          m.find("\"omsc\"") != std::string::npos) {
        ++n;
      }
    }
    return n;
  }
};

TEST_F(FileSystemStateTest, OpensAtTheRootFoldersWithTheFilePaneHidden) {
  seedTree();
  startAs({});
  auto& s = open();
  EXPECT_FALSE(s.busy());
  EXPECT_EQ(s.currentFolderId(), std::nullopt);
  EXPECT_EQ(s.parentFolderId(), std::nullopt);
  std::vector<std::string> roots;
  for (const auto& f : folders->findByParentId(Value())) roots.push_back(f->name);
  EXPECT_THAT(roots, ::testing::UnorderedElementsAre("Shop", "DNA", "Help"));
  EXPECT_EQ(s.focus(), FileSystemFocusMode::folders);
  EXPECT_TRUE(s.cookieSettingsLoaded());
  EXPECT_EQ(s.cookieSettingsName(), "zq-file-system-app-Bakery");
}

TEST_F(FileSystemStateTest, SelectingAFolderListsItsFilesAndASecondVisitFetchesNothing) {
  seedTree();
  startAs({});
  auto& s = open();
  run(s.ON_FolderSelectionChanged({10}));
  EXPECT_EQ(s.currentFolderId(), 10);
  EXPECT_EQ(s.parentFolderId(), std::nullopt);
  EXPECT_THAT(s.selectedFolderRecordIds(), ElementsAre(10));
  EXPECT_EQ(s.rootFolder(), "Shop");
  EXPECT_EQ(files->findByParentId(Value(10)).size(), 2u);

  run(s.ON_FolderSelectionChanged({20}));
  EXPECT_TRUE(s.isDnaFolder());
  // Taken after both folders were visited once, so any increase comes from the second visit to 10.
  const auto idCalls = calls("tavrixFilePersister", "findIdsByParentId");
  const auto folderCalls = calls("tavrixFolderPersister", "findIdsByParentId");
  const auto fileStreams = streamsOpened("tavrixFilePersister", "findByIds");
  run(s.ON_FolderSelectionChanged({10}));
  EXPECT_EQ(calls("tavrixFilePersister", "findIdsByParentId"), idCalls + 1) << "one file-ids call per change";
  EXPECT_EQ(calls("tavrixFolderPersister", "findIdsByParentId"), folderCalls) << "the folders are cached";
  // The file ids were asked for again, but no new findByIds stream is opened: 101 and 102 are
  // known from the first visit.
  EXPECT_EQ(streamsOpened("tavrixFilePersister", "findByIds"), fileStreams);
  EXPECT_FALSE(s.isDnaFolder());
}

TEST_F(FileSystemStateTest, ChildAndParentNavigation) {
  seedTree();
  startAs({});
  auto& s = open();
  run(s.ON_FolderSelectionChanged({10}));
  s.ON_FileSelectionChanged({101});
  EXPECT_EQ(s.focus(), FileSystemFocusMode::files);
  // Going into a folder makes it the parent and leaves no folder current, as none of its children
  // is chosen yet.
  run(s.ON_ChildFolderClick(10));
  EXPECT_EQ(s.focus(), FileSystemFocusMode::folders);
  EXPECT_TRUE(s.selectedFileRecordIds().empty());
  EXPECT_EQ(s.parentFolderId(), 10);
  EXPECT_EQ(s.currentFolderId(), std::nullopt);
  EXPECT_EQ(folders->findByParentId(Value(10)).size(), 1u);
  run(s.ON_ParentNavigatorClick(10));
  EXPECT_EQ(s.parentFolderId(), std::nullopt) << "the first level goes back to the root";
  // A click in the path sets both parent and current folder to 10; the child click above left the
  // current one empty.
  run(s.ON_FolderPathClick(10));
  EXPECT_EQ(s.parentFolderId(), 10);
  EXPECT_EQ(s.currentFolderId(), 10);
}

TEST_F(FileSystemStateTest, AFailedFileIdsCallIsReportedAndClearsBusy) {
  seedTree();
  startAs({});
  auto& s = open();
  // Replaced after open, so the start still gets its normal answers and the failure falls in the
  // folder change below.
  service.handle("tavrixFilePersister", "findIdsByParentId",
                 [](const fake::CallRequest&) -> fake::Json { throw fake::ServiceFailure::exception(1, "down"); });
  run(s.ON_FolderSelectionChanged({10}));
  EXPECT_FALSE(s.busy());
  EXPECT_EQ(reported, 1);
}

TEST_F(FileSystemStateTest, SettingsPerRootFolderBringBackEachRootsViewType) {
  seedTree();
  startAs({});
  auto& s = open();
  run(s.ON_FolderSelectionChanged({10}));
  s.ON_ViewTypeChanged(ViewType::grid);
  run(s.ON_FolderSelectionChanged({20}));
  EXPECT_EQ(s.rootFolder(), "DNA");
  EXPECT_EQ(s.viewtype(), ViewType::grid) << "a root without stored values takes over the present ones";
  // Gives DNA a value that differs from Shop's; with grid under both, the two visits below could
  // not tell a stored value from a carried-over one.
  s.ON_ViewTypeChanged(ViewType::table);
  run(s.ON_FolderSelectionChanged({10}));
  EXPECT_EQ(s.viewtype(), ViewType::grid);
  run(s.ON_FolderSelectionChanged({20}));
  EXPECT_EQ(s.viewtype(), ViewType::table);
  // Both roots share one cookie, and the root's name in lower case is the key's prefix: Shop
  // becomes shop_viewType.
  auto stored = JsonObjectV2::fromJsonString(settings->cookies["zq-file-system-app-Bakery-gtk"]);
  EXPECT_EQ(stored->getString("shop_viewType"), "grid");
  EXPECT_EQ(stored->getString("dna_viewType"), "table");
}

TEST_F(FileSystemStateTest, StoredFieldsAndFiltersAreCleanedWhenApplied) {
  seedTree();
  startAs({});
  settings->cookies["zq-file-system-app-Bakery-gtk"] =
      R"({"settingsPerRootFolder":false,"fields":["name","regio","regio"],"filters":"[]","splitterWeight":0.42})";
  auto& s = open(R"({"fields":["regio","filiaalnaam"]})");
  // The cookie's fields come first, the payload's follow, and a repeated name keeps its first
  // place: name, regio, regio, then regio, filiaalnaam leaves three.
  EXPECT_THAT(s.fields(), ElementsAre("name", "regio", "filiaalnaam"));
  // A stored empty list of filters still gives one row, on name with contains.
  ASSERT_EQ(s.filters().size(), 1u);
  EXPECT_EQ(s.filters()[0].field, "name");
  EXPECT_EQ(s.filters()[0].condition, "contains");
  EXPECT_DOUBLE_EQ(s.splitterWeight(), 0.42);
}

TEST_F(FileSystemStateTest, SplitterDragsWithin300MillisecondsSaveOnce) {
  seedTree();
  startAs({});
  auto& s = open();
  const int writes = settings->writes;
  // The first number of the pair is the weight that is kept. The next drag arrives 100 ms later,
  // inside the delay; a separate timer for each drag would write twice, at 300 and at 400 ms.
  s.ON_SplitterChanged({0.2, 0.8});
  advance(100);
  s.ON_SplitterChanged({0.25, 0.75});
  advance(100);
  // Neither a missing first weight nor an empty list carries a value, so 0.25 must stand.
  s.ON_SplitterChanged({std::nullopt});
  s.ON_SplitterChanged({});
  EXPECT_EQ(settings->writes, writes);
  advance(300);
  EXPECT_EQ(settings->writes, writes + 1);
  EXPECT_DOUBLE_EQ(s.splitterWeight(), 0.25);
}

TEST_F(FileSystemStateTest, FixedFolderModeOpensThePathFolderWithTheFocusOnFiles) {
  seedTree();
  startAs({});
  auto& s = open(R"({"path":"DNA","fields":["filiaalnaam"]})");
  EXPECT_TRUE(s.fixedFolder());
  EXPECT_EQ(s.currentFolderId(), 20);
  EXPECT_THAT(s.selectedFolderRecordIds(), ElementsAre(20));
  EXPECT_EQ(s.focus(), FileSystemFocusMode::files);
  EXPECT_TRUE(s.isDnaFolder());
  EXPECT_THAT(s.fields(), ElementsAre("name", "filiaalnaam"));
}

TEST_F(FileSystemStateTest, AFixedPathThatNamesNoFolderLeavesTheBodyEmpty) {
  seedTree();
  startAs({});
  auto& s = open(R"({"path":"Nowhere"})");
  EXPECT_EQ(s.currentFolderId(), std::nullopt);
  EXPECT_EQ(s.focus(), FileSystemFocusMode::folders);
}

TEST_F(FileSystemStateTest, TheRegionFilterKeepsTheChosenRegion) {
  seedFolder(20, std::nullopt, "DNA");
  for (auto [id, regio] : std::vector<std::pair<std::int64_t, std::string>>{{201, "Noord"}, {202, "Zuid"}}) {
    auto f = file(id, {}, 20);
    f->setField("regio", Value(regio), "String");
    records.seed("TavrixFile", json(*f));
  }
  seedDefinitionNamed(900, "regio");
  startAs({});
  auto& s = open();
  run(s.ON_FolderSelectionChanged({20}));
  EXPECT_TRUE(s.doUpdateDnaRegioSelector());
  s.ON_DnaRegioChanged(std::string("Noord"));
  auto all = files->findByParentId(Value(20));
  ZQFileSystemAppState::Filtering::Records records(all.begin(), all.end());
  auto kept = (*s.fileFiltering()->listFilterImpl3())(records);
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0]->id, 201);
  // Clearing the choice keeps the filter callable but lets both records through.
  s.ON_DnaRegioChanged(std::nullopt);
  EXPECT_EQ(s.dnaRegio(), "");
  EXPECT_EQ((*s.fileFiltering()->listFilterImpl3())(records).size(), 2u);
  EXPECT_EQ(ZQFileSystemAppState::normalizedDnaRegio("--"), "");
}

// The filter sheet filters the file list once a row has a value; rows
// without one (as the sheet starts) leave the list without a sheet filter.
TEST_F(FileSystemStateTest, TheSheetFiltersTheFilesOnceARowHasAValue) {
  seedFolder(20, std::nullopt, "Shop");
  for (auto [id, name] : std::vector<std::pair<std::int64_t, std::string>>{{201, "poster"}, {202, "folder"}}) {
    auto f = file(id, {}, 20);
    f->name = name;
    records.seed("TavrixFile", json(*f));
  }
  startAs({});
  auto& s = open();
  run(s.ON_FolderSelectionChanged({20}));
  EXPECT_FALSE(s.fileFiltering()->listFilterImpl4());
  auto all = files->findByParentId(Value(20));
  const ZQFileSystemAppState::Filtering::Records records(all.begin(), all.end());
  struct Case {
    std::vector<ListFilterObject> rows;
    std::vector<std::int64_t> kept;  // none: no sheet filter
  };
  // In the middle case only row a has a value, and row b is passed over: "post" occurs in "poster"
  // but not in "folder", which leaves 201.
  const std::vector<Case> cases{
      {{ListFilterObject(std::string("name"), "contains", Value(""), "a")}, {}},
      {{ListFilterObject(std::string("name"), "contains", Value("post"), "a"),
        ListFilterObject(std::string("name"), "contains", Value(""), "b")},
       {201}},
      {{}, {}},
  };
  for (const auto& c : cases) {
    s.ON_ListFilter(c.rows);
    const auto& sheet = s.fileFiltering()->listFilterImpl4();
    // An empty kept list means that no filter may exist, so a filter that lets nothing through
    // cannot be written as a case here.
    ASSERT_EQ(static_cast<bool>(sheet), !c.kept.empty());
    if (!sheet) continue;
    std::vector<std::int64_t> kept;
    for (const auto& r : (*sheet)(records)) kept.push_back(r->id.value_or(0));
    EXPECT_EQ(kept, c.kept);
  }
}

// The shop DNA list's users column: for administrators, developers and
// managers in the shop DNA application, while both link definitions exist
// and are active; never read-only.
struct UsersColumnCase {
  // Becomes the test's name suffix, so it has to be unique and made of letters and digits.
  const char* what;
  std::vector<std::string> groups;
  const char* payload;
  bool links;
  bool column;
};

class FileSystemUsersColumnTest : public FileSystemStateTest, public ::testing::WithParamInterface<UsersColumnCase> {};

TEST_P(FileSystemUsersColumnTest, NeedsTheShopDnaApplicationTheRightsAndBothLinkDefinitions) {
  const auto& c = GetParam();
  seedTree();
  if (c.links) {
    seedDefinitionNamed(910, "userShopDnaLink", "DnaLink");
    seedDefinitionNamed(911, "userShopDnaLinks", "DnaLinks");
  }
  startAs(c.groups);
  auto& s = open(c.payload);
  // Rules out the folder as the cause when a case expects no column; what remains is the groups,
  // the payload and the definitions.
  ASSERT_TRUE(s.isDnaFolder());
  const auto fields = s.fileRecordListFields();
  // The column is the last field, and it comes with exactly one metadata definition of its own.
  EXPECT_EQ(fields.back() == "dna-linked-users-icon", c.column);
  EXPECT_EQ(s.fileRecordListFakeMetadataDefinitions().size(), c.column ? 1u : 0u);
}

// The list asks for its columns before the start has opened the path's
// folder; the column is decided once the folder is open.
TEST_F(FileSystemStateTest, TheUsersColumnIsDecidedOnceTheDnaFolderIsOpen) {
  seedTree();
  seedDefinitionNamed(910, "userShopDnaLink", "DnaLink");
  seedDefinitionNamed(911, "userShopDnaLinks", "DnaLinks");
  startAs({"admin"});
  auto info = ZQApplicationInfo::make({.componentId = kAppId, .componentTag = "zq-file-system-app",
                                       .payload = R"({"path":"DNA"})"});
  auto given = services({});
  // Must come before the state is built, because given is moved into the state there.
  auto& runner = runnerFor(given);
  state = std::make_shared<ZQFileSystemAppState>(info, std::move(given), runner);
  // Built by hand instead of through open, so that the state can be read between start and the run
  // that completes it.
  auto starting = state->start();
  EXPECT_FALSE(state->isDnaFolder());
  EXPECT_TRUE(state->fileRecordListFakeMetadataDefinitions().empty());
  run(starting);
  ASSERT_TRUE(state->isDnaFolder());
  EXPECT_EQ(state->fileRecordListFields().back(), "dna-linked-users-icon");
  EXPECT_EQ(state->fileRecordListFakeMetadataDefinitions().size(), 1u);
}

// The first case meets every condition; the other three each take away one: the list is read-only,
// the user has no group, or the link definitions are absent.
INSTANTIATE_TEST_SUITE_P(
    Cases, FileSystemUsersColumnTest,
    ::testing::Values(UsersColumnCase{"manager", {"manager"}, R"({"path":"DNA"})", true, true},
                      UsersColumnCase{"readOnly", {"admin"}, R"({"path":"DNA","readOnly":true})", true, false},
                      UsersColumnCase{"noGroup", {}, R"({"path":"DNA"})", true, false},
                      UsersColumnCase{"noLinkDefinitions", {"dev"}, R"({"path":"DNA"})", false, false}),
    [](const ::testing::TestParamInfo<UsersColumnCase>& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace tavrix::testing
