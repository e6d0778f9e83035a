// What the pickers of files and folders answer, and where they open,
// against the fake service on virtual time.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "appkit/dialogs/zq_record_select_models.h"
#include "core/models/record_stores/files_store.h"
#include "core/models/record_stores/folders_store.h"
#include "tests/applications/zq_file_system_app/file_system_fixture.h"

namespace tavrix::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Every picker in these tests is built from picker(), so they share the fixture's client, stores
// and settings, and a setting stored by one picker can be read by the next.
class PickersTest : public FileSystemFixture {
 public:
  void SetUp() override {
    // The tree used throughout: Shop (10) at the first level, Posters (11) and Folders (12) inside
    // it, and file 1001 in Posters.
    seedFolder(10, std::nullopt, "Shop");
    seedFolder(11, 10, "Posters");
    seedFolder(12, 10, "Folders");
    records.seed("TavrixFile", json(*file(1001, {}, 11)));
    startAs({});
  }
  ZQPickerServices picker() {
    // Failures that a picker reports are only counted, so a test can check that one was reported
    // without the exception ending the run.
    return {.client = &client, .user = model, .folders = folders, .files = files, .application = settings,
            .reportError = [this](std::exception_ptr) { ++reported; }};
  }
  // Moves the virtual clock on, running what comes due.
  void wait(int millis) {
    // The clock moves in steps of 5 ms, so work that one timer starts can run before the next
    // timer comes due. A time that is no multiple of 5 is rounded up.
    for (int i = 0; i < millis; i += 5) {
      // After each step the pending GLib events are run without blocking, with the microtasks
      // flushed after each event. The last flush is needed for steps in which GLib had nothing to
      // do.
      scheduler.advance(engine::async::Millis(5));
      while (g_main_context_iteration(nullptr, FALSE)) scheduler.flushMicrotasks();
      scheduler.flushMicrotasks();
    }
  }
};

TEST_F(PickersTest, CancelAnswersWhatThePickerWasOpenedWith) {
  // Neither -1 nor 0 is a seeded folder. Cancel has to hand both back as they are and may not turn
  // one into the other.
  for (std::int64_t opened : {-1, 0, 11}) {
    ZQFolderSelectModel folder(picker(), opened, false);
    run(folder.start());
    EXPECT_EQ(folder.cancelValue(), opened);
    // 11 is a folder id, so the file pickers get file 1001 in its place, while -1 and 0 are passed
    // on unchanged.
    ZQFileSelectModel file(picker(), opened == 11 ? 1001 : opened, -1);
    run(file.start());
    EXPECT_EQ(file.cancelValue(), opened == 11 ? 1001 : opened);
    const std::int64_t openedFile = opened == 11 ? 1001 : opened;
    ZQFixedFolderSelectModel one(picker(), {.openedWith = {openedFile}, .several = false, .folderId = 11});
    run(one.start());
    // For -1 and 0 this choice differs from what the picker was opened with, so Cancel is shown to
    // ignore the selection.
    one.ON_FileSelectionChanged({1001});
    EXPECT_THAT(one.cancelValue(), ElementsAre(openedFile)) << "whatever is chosen meanwhile";
    ZQFixedFolderSelectModel several(picker(), {.openedWith = {openedFile, -1}, .several = true, .folderId = 11});
    run(several.start());
    EXPECT_THAT(several.cancelValue(), ElementsAre(openedFile, -1));
  }
  // The second argument is the choice made now, the third what the picker was opened with. They
  // are compared as sets, so {5, 3} against {3, 5} is no change, while the added 8 in the next
  // line is one.
  EXPECT_TRUE(fixedFolderApplyDisabled(false, {5, 3}, {3, 5})) << "the same set in another order";
  EXPECT_FALSE(fixedFolderApplyDisabled(false, {5, 3, 8}, {3, 5}));
  EXPECT_TRUE(fixedFolderApplyDisabled(false, {}, {3, 5})) << "never an empty list through Apply";
  // A true first argument keeps Apply off even though {8} differs from {3}.
  EXPECT_TRUE(fixedFolderApplyDisabled(true, {8}, {3}));
}

TEST_F(PickersTest, TheFolderPickerOpensBesideOrInsideTheFolder) {
  // With -1 there is nothing to look up: the picker becomes ready with no choice, and so without
  // Apply.
  ZQFolderSelectModel none(picker(), -1, false);
  run(none.start());
  EXPECT_TRUE(none.ready());
  EXPECT_TRUE(none.applyDisabled());

  // The last argument false opens beside the folder: 11 lies in 10, so the children of 10 are
  // listed with 11 selected among them.
  ZQFolderSelectModel beside(picker(), 11, false);
  run(beside.start());
  EXPECT_EQ(beside.parentFolderId(), 10);
  EXPECT_THAT(beside.selectedFolderRecordIds(), ElementsAre(11));
  EXPECT_FALSE(beside.applyDisabled());
  EXPECT_EQ(beside.applyValue(), 11);
  EXPECT_EQ(beside.selectedFolderName(), "Posters");
  // Going into 12 moves only the listed parent; the choice is kept apart from it.
  run(beside.ON_ChildFolderClick(12));
  EXPECT_EQ(beside.parentFolderId(), 12);
  EXPECT_EQ(beside.applyValue(), 11) << "the folder chosen on the level above stays chosen";
  // No id means the root of the breadcrumb. Unlike the step into 12, this drops the choice, so
  // Apply goes off.
  beside.ON_FolderPathClick(std::nullopt);
  EXPECT_EQ(beside.parentFolderId(), 0);
  EXPECT_TRUE(beside.applyDisabled());

  // With the last argument true the folder itself becomes the listed parent, and nothing in it is
  // selected.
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
    // The exchange moves the mark to the end of the log and starts reading at the old mark, so
    // each call is returned once. With 7 calls seen and 9 logged, entries 7 and 8 are read and the
    // mark becomes 9.
    for (std::size_t i = std::exchange(seen, calls.size()); i < calls.size(); ++i) {
      const auto& call = calls[i];
      // Other services and methods share the same log, so both the method in the body and the
      // persister in the path have to match.
      if (call.body.find("\"findIdsByParentId\"") == std::string::npos ||
          call.path.find("tavrixFolderPersister") == std::string::npos) {
        continue;
      }
      const auto body = fake::Json::parse(call.body);
      // The id is kept as JSON text. A request without parentId still adds an entry, so it would
      // fail the comparison and not go missing.
      out.push_back(body.value("parentId", fake::Json()).dump());
    }
    return out;
  };
  // This local hides the fixture's member of the same name, which picker() still passes on as the
  // user.
  ZQFolderSelectModel model(picker(), -1, false);
  // Called for its side effect: requests made up to here are marked as seen, so the next look
  // shows only those of start().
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
  // The steps run on one picker and each starts where the one before ended, so their order
  // matters. The last two change the listed parent without any request.
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    step.act();
    EXPECT_EQ(model.parentFolderId(), step.listed);
    EXPECT_EQ(askedParents(), step.asked);
    // A selection is allowed only while a real folder is listed; at -1 and 0 it has to be empty.
    EXPECT_TRUE(model.selectedFolderRecordIds().empty() || step.listed > 0);
  }
}

TEST_F(PickersTest, TheFilePickerOpensAtThePreselectedFilesFolder) {
  ZQFileSelectModel model(picker(), 1001, -1);
  // Only the file id was given. The picker finds folder 11 through the file and lists 10, the
  // parent of 11, so that 11 can be shown selected.
  run(model.start());
  EXPECT_TRUE(model.positioned());
  EXPECT_EQ(model.currentFolderId(), 11);
  EXPECT_EQ(model.parentFolderId(), 10);
  EXPECT_THAT(model.selectedFolderIds(), ElementsAre(11));
  EXPECT_THAT(model.selectedFileIds(), ElementsAre(1001));
  EXPECT_FALSE(model.applyDisabled());
  EXPECT_EQ(model.applyValue(), 1001);
  // Going into 10 leaves no current folder, so the file chosen in 11 is dropped and Apply has
  // nothing to answer.
  run(model.ON_ChildFolderClick(10));
  EXPECT_THAT(model.selectedFileIds(), IsEmpty());
  EXPECT_EQ(model.currentFolderId(), std::nullopt);
  EXPECT_TRUE(model.applyDisabled());
}

TEST_F(PickersTest, AFailedLookUpLeavesThePickerUnplaced) {
  service.handle("tavrixFilePersister", "findById",
                 [](const fake::CallRequest&) -> fake::Json { throw fake::ServiceFailure::exception(1, "down"); });
  ZQFileSelectModel model(picker(), 1001, -1);
  // start() completes although the look-up throws. The failure goes to reportError, the picker
  // stays unplaced, and Cancel still has its value.
  run(model.start());
  EXPECT_FALSE(model.positioned());
  EXPECT_EQ(reported, 1);
  EXPECT_EQ(model.cancelValue(), 1001);
}

// Opened at a start folder the store holds, the picker lists the folder's
// siblings with nothing selected, and the folder's files beside them.
TEST_F(PickersTest, TheFilePickerOpensBesideAStartFolderItHolds) {
  // Fetching the children of 10 puts 11 into the store. The assertion after it guards this,
  // because the case is about a start folder that is already held.
  settle(folders->fetch(std::int64_t{10}));
  ASSERT_TRUE(folders->findById(11));
  // No file is given, only the start folder as the last argument. That sets the current folder to
  // 11 but selects nothing.
  ZQFileSelectModel model(picker(), -1, 11);
  run(model.start());
  EXPECT_TRUE(model.positioned());
  EXPECT_EQ(model.currentFolderId(), 11);
  EXPECT_EQ(model.parentFolderId(), 10);
  EXPECT_THAT(model.selectedFolderIds(), IsEmpty());
  EXPECT_TRUE(model.applyDisabled());
  EXPECT_TRUE(files->findById(1001)) << "the start folder's files are fetched";
  EXPECT_EQ(model.cancelValue(), -1);
}

// The file picker keeps its splitter and view type per effective customer;
// a drag is stored once, 300 ms after its last change.
TEST_F(PickersTest, TheFilePickerRemembersItsSplitterAndViewType) {
  {
    ZQFileSelectModel first(picker(), -1, -1);
    run(first.start());
    EXPECT_EQ(first.cookieSettingsName(), "zq-file-select-dialog-Bakery");
    EXPECT_EQ(first.viewtype(), ViewType::table);
    EXPECT_DOUBLE_EQ(first.splitterWeight(), 0.3);
    first.ON_ViewTypeChanged(ViewType::tile);
    // Counted after the view type was changed, so that the difference below belongs to the drag
    // alone.
    const int writes = settings->writes;
    // The second change comes 200 ms after the first and starts the delay again. At 400 ms only
    // 200 have passed since it, so nothing is stored; at 600 ms it is 400, and 0.42 is stored in a
    // single write.
    first.ON_SplitterChanged({0.5});
    wait(200);
    first.ON_SplitterChanged({0.42});
    wait(200);
    EXPECT_EQ(settings->writes, writes) << "still dragging";
    wait(200);
    EXPECT_EQ(settings->writes, writes + 1) << "one save for the drag";
    // The clock does not move again before the block ends and destroys the picker, so 0.6 is still
    // waiting at that point.
    first.ON_SplitterChanged({0.6});
  }
  EXPECT_EQ(settings->cookies["zq-file-select-dialog-Bakery-gtk"], R"({"splitterWeight":0.42,"viewtype":"tile"})")
      << "a drag not yet stored when the picker closes is lost";
  ZQFileSelectModel again(picker(), -1, -1);
  // The picker turns ready only with start(), after which the stored view type and weight are in
  // place.
  EXPECT_FALSE(again.ready());
  run(again.start());
  EXPECT_TRUE(again.ready());
  EXPECT_EQ(again.viewtype(), ViewType::tile);
  EXPECT_DOUBLE_EQ(again.splitterWeight(), 0.42);

  // A stored name that names no view type keeps the table.
  settings->cookies["zq-file-select-dialog-Bakery-gtk"] = R"({"splitterWeight":0.25,"viewtype":"carousel"})";
  // The two settings are read independently: the unknown view type falls back to the table, but
  // the weight 0.25 beside it is still used.
  ZQFileSelectModel unknown(picker(), -1, -1);
  run(unknown.start());
  EXPECT_EQ(unknown.viewtype(), ViewType::table);
  EXPECT_DOUBLE_EQ(unknown.splitterWeight(), 0.25);
  EXPECT_TRUE(unknown.positioned()) << "the picker opens all the same";
}

// Both fixed-folder pickers fetch the folder at every opening, share their
// remembered view type, and offer Apply only for another choice.
TEST_F(PickersTest, TheFixedFolderPickersFetchAtEveryOpeningAndShareTheirSettings) {
  // Fills the store with the files of folder 11 first, so that the extra request counted below
  // cannot be explained by an empty store.
  settle(files->fetch(Value(std::int64_t{11})));
  const auto before = calls("tavrixFilePersister", "findIdsByParentId");
  ZQFixedFolderSelectModel one(picker(), {.openedWith = {1001}, .several = false, .folderId = 11});
  run(one.start());
  EXPECT_EQ(calls("tavrixFilePersister", "findIdsByParentId"), before + 1) << "fetched though the store holds them";
  EXPECT_EQ(one.cookieSettingsName(), "zq-fixed-folder-file-select-dialog-Bakery");
  EXPECT_TRUE(one.applyDisabled()) << "the file it was opened with";
  // No file 1002 is seeded; that the id differs from 1001 is enough to offer Apply.
  one.ON_FileSelectionChanged({1002});
  EXPECT_FALSE(one.applyDisabled());
  EXPECT_THAT(one.cancelValue(), ElementsAre(1001));
  one.ON_ViewTypeChanged(ViewType::tile);
  EXPECT_EQ(settings->cookies["zq-fixed-folder-file-select-dialog-Bakery-gtk"],
            R"({"showInactive":false,"viewtype":"tile"})");

  // The -1 is dropped from the selection but kept in the opening value, so the two lists differ
  // from the start.
  ZQFixedFolderSelectModel several(picker(), {.openedWith = {-1, 3, 5}, .several = true, .folderId = 11});
  run(several.start());
  EXPECT_EQ(several.viewtype(), ViewType::tile) << "the one-file picker's choice";
  EXPECT_THAT(several.selectedFileRecordIds(), ElementsAre(3, 5)) << "no record id is left out";
  EXPECT_THAT(several.cancelValue(), ElementsAre(-1, 3, 5)) << "but Cancel gives it back";

  service.handle("tavrixFilePersister", "findIdsByParentId",
                 [](const fake::CallRequest&) -> fake::Json { throw fake::ServiceFailure::exception(1, "down"); });
  ZQFixedFolderSelectModel failing(picker(), {.openedWith = {-1}, .several = false, .folderId = 11});
  // The fetch fails, and loading has to end all the same, or the picker would never show its list.
  run(failing.start());
  EXPECT_FALSE(failing.loading()) << "the list shows what is cached";
}

TEST(PickerSizeTest, FilePickersTakeTheLargerAndTheFolderPickerTheSmallerShare) {
  struct Case {
    double roomWidth, roomHeight, slideout;
    ZQPickerSize file, folder;
  } cases[] = {
      // 0.8 of a large window; the folder picker one slide-out wide.
      {2000, 1200, 660, {1600, 990}, {660, 660}},
      // 1.95 and 1.5 slide-out widths beyond 0.8 of the window.
      {1400, 900, 660, {1287, 860}, {660, 540}},
      // Never beyond the window, less a margin.
      {1000, 700, 660, {960, 660}, {600, 420}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.roomWidth);
    // The larger of 0.8 of the window and the slide-out share is taken, then cut to the window
    // less 40. For 1400 by 900 the width is max(1120, 1287) = 1287, and the height max(720, 990) =
    // 990 is cut to 860.
    const auto file = filePickerSize(c.roomWidth, c.roomHeight, c.slideout);
    EXPECT_DOUBLE_EQ(file.width, c.file.width);
    EXPECT_DOUBLE_EQ(file.height, c.file.height);
    // The smaller of 0.6 of the window and one slide-out width is taken on each side. For 1400 by
    // 900 that is min(840, 660) = 660 wide and min(540, 660) = 540 high.
    const auto folder = folderPickerSize(c.roomWidth, c.roomHeight, c.slideout);
    EXPECT_DOUBLE_EQ(folder.width, c.folder.width);
    EXPECT_DOUBLE_EQ(folder.height, c.folder.height);
  }
}

}  // namespace
}  // namespace tavrix::testing
