// What the pickers of files and folders answer, and where they open,
// against the fake service on virtual time.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "applications/dialogs/zq_record_select_models.h"
#include "core/models/record_stores/files_store.h"
#include "core/models/record_stores/folders_store.h"
#include "tests/applications/zq_file_system_app/file_system_fixture.h"

namespace tavrix::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class PickersTest : public FileSystemFixture {
 public:
  void SetUp() override {
    seedFolder(10, std::nullopt, "Shop");
    seedFolder(11, 10, "Posters");
    seedFolder(12, 10, "Folders");
    records.seed("TavrixFile", json(*file(1001, {}, 11)));
    startAs({});
  }
  ZQPickerServices picker() {
    return {.client = &client, .user = model, .folders = folders, .files = files,
            .reportError = [this](std::exception_ptr) { ++reported; }};
  }
};

TEST_F(PickersTest, CancelAnswersWhatThePickerWasOpenedWith) {
  for (std::int64_t opened : {-1, 0, 11}) {
    ZQFolderSelectModel folder(picker(), opened, false);
    run(folder.start());
    EXPECT_EQ(folder.cancelValue(), opened);
    ZQFileSelectModel file(picker(), opened == 11 ? 1001 : opened, -1);
    run(file.start());
    EXPECT_EQ(file.cancelValue(), opened == 11 ? 1001 : opened);
  }
  EXPECT_TRUE(fixedFolderApplyDisabled(false, {5, 3}, {3, 5})) << "the same set in another order";
  EXPECT_FALSE(fixedFolderApplyDisabled(false, {5, 3, 8}, {3, 5}));
  EXPECT_TRUE(fixedFolderApplyDisabled(false, {}, {3, 5})) << "never an empty list through Apply";
  EXPECT_TRUE(fixedFolderApplyDisabled(true, {8}, {3}));
}

TEST_F(PickersTest, TheFolderPickerOpensBesideOrInsideTheFolder) {
  ZQFolderSelectModel none(picker(), -1, false);
  run(none.start());
  EXPECT_TRUE(none.ready());
  EXPECT_TRUE(none.applyDisabled());

  ZQFolderSelectModel beside(picker(), 11, false);
  run(beside.start());
  EXPECT_EQ(beside.parentFolderId(), 10);
  EXPECT_THAT(beside.selectedFolderRecordIds(), ElementsAre(11));
  EXPECT_FALSE(beside.applyDisabled());
  EXPECT_EQ(beside.applyValue(), 11);
  EXPECT_EQ(beside.selectedFolderName(), "Posters");
  run(beside.ON_ChildFolderClick(12));
  EXPECT_EQ(beside.parentFolderId(), 12);
  EXPECT_EQ(beside.applyValue(), 11) << "the folder chosen on the level above stays chosen";
  beside.ON_FolderPathClick(std::nullopt);
  EXPECT_EQ(beside.parentFolderId(), 0);
  EXPECT_TRUE(beside.applyDisabled());

  ZQFolderSelectModel inside(picker(), 10, true);
  run(inside.start());
  EXPECT_EQ(inside.parentFolderId(), 10);
  EXPECT_THAT(inside.selectedFolderRecordIds(), IsEmpty());
}

// The folder picker asks the service for the children of the listed parent
// as it stands: -2 before it is placed, -1 after a look-up found nothing, 0
// for the breadcrumb's root.
TEST_F(PickersTest, TheFolderPickerAsksForTheListedParentAsItStands) {
  std::size_t seen = 0;
  // The parents asked for since the last look.
  auto askedParents = [this, &seen] {
    std::vector<std::string> out;
    const auto& calls = service.calls();
    for (std::size_t i = std::exchange(seen, calls.size()); i < calls.size(); ++i) {
      const auto& call = calls[i];
      if (call.body.find("\"findIdsByParentId\"") == std::string::npos ||
          call.path.find("tavrixFolderPersister") == std::string::npos) {
        continue;
      }
      const auto body = fake::Json::parse(call.body);
      out.push_back(body.value("parentId", fake::Json()).dump());
    }
    return out;
  };
  ZQFolderSelectModel model(picker(), -1, false);
  askedParents();
  run(model.start());
  EXPECT_EQ(model.parentFolderId(), -2);
  EXPECT_THAT(askedParents(), ElementsAre("-2"));
  struct Step {
    const char* what;
    std::function<void()> act;
    std::int64_t listed;
    std::vector<std::string> asked;
  } steps[] = {
      {"a folder that is not cached", [&] { run(model.ON_ChildFolderClick(99)); }, -1, {"-1"}},
      {"a cached folder", [&] { run(model.ON_ChildFolderClick(10)); }, 10, {"10"}},
      {"the back arrow of a first-level folder", [&] { model.ON_ParentNavigatorClick(10); }, -1, {}},
      {"the breadcrumb's root", [&] { model.ON_FolderPathClick(std::nullopt); }, 0, {}},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    step.act();
    EXPECT_EQ(model.parentFolderId(), step.listed);
    EXPECT_EQ(askedParents(), step.asked);
    EXPECT_TRUE(model.selectedFolderRecordIds().empty() || step.listed > 0);
  }
}

TEST_F(PickersTest, TheFilePickerOpensAtThePreselectedFilesFolder) {
  ZQFileSelectModel model(picker(), 1001, -1);
  run(model.start());
  EXPECT_TRUE(model.positioned());
  EXPECT_EQ(model.currentFolderId(), 11);
  EXPECT_EQ(model.parentFolderId(), 10);
  EXPECT_THAT(model.selectedFolderIds(), ElementsAre(11));
  EXPECT_THAT(model.selectedFileIds(), ElementsAre(1001));
  EXPECT_FALSE(model.applyDisabled());
  EXPECT_EQ(model.applyValue(), 1001);
  run(model.ON_ChildFolderClick(10));
  EXPECT_THAT(model.selectedFileIds(), IsEmpty());
  EXPECT_EQ(model.currentFolderId(), std::nullopt);
  EXPECT_TRUE(model.applyDisabled());
}

TEST_F(PickersTest, AFailedLookUpLeavesThePickerUnplaced) {
  service.handle("tavrixFilePersister", "findById",
                 [](const fake::CallRequest&) -> fake::Json { throw fake::ServiceFailure::exception(1, "down"); });
  ZQFileSelectModel model(picker(), 1001, -1);
  run(model.start());
  EXPECT_FALSE(model.positioned());
  EXPECT_EQ(reported, 1);
  EXPECT_EQ(model.cancelValue(), 1001);
}

}  // namespace
}  // namespace tavrix::testing
