// The drawer's commands against the fake service: what they lock, ask,
// launch, delete, download and export.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>


#include "appkit/dialogs/zq_deleting_files_progress.h"
#include "core/json/json_text.h"
#include "core/models/record_stores/files_store.h"
#include "core/models/record_stores/folders_store.h"
#include "core/translations/tavrix_text.h"
#include "protocol/messages/tavrix_entity_talkback.h"
#include "tests/applications/zq_file_system_app/file_system_fixture.h"
#include "ui/kit/common/default_locale.h"

namespace tavrix::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Drives the app state as the drawer and lists would and checks what reaches the outside: launched
// applications, questions, messages, locks and the service's records. The usual order is to seed,
// start the session with the user's groups, open the state and select a folder, which loads its
// files.
class FileSystemCommandsTest : public FileSystemFixture {
 public:
  // Folder "Shop" (10) holding files 1001 ... 1000+n of the types given.
  ZQFileSystemAppState& openWithFiles(std::vector<std::string> types, const std::vector<std::string>& groupNames = {},
                                      const std::string& payload = "") {
    // Folder and files are on the service before the session starts; the ids follow the order of
    // the types, so the third type is file 1003.
    seedFolder(10, std::nullopt, "Shop");
    for (std::size_t i = 0; i < types.size(); ++i) {
      auto f = file(1001 + static_cast<std::int64_t>(i), {}, 10);
      f->fileType = types[i];
      records.seed("TavrixFile", json(*f));
    }
    startAs(groupNames);
    auto& s = open(payload);
    // Waits for the folder's files to load. Commands work on cached records, and one that is not
    // cached opens nothing.
    run(s.ON_FolderSelectionChanged({10}));
    return s;
  }
  JsonObjectPtr payloadOf(const ZQApplicationInfoPtr& info) { return JsonObjectV2::fromJsonString(info->payload); }
  // Counts the locks of all users, so a lock that a test takes for somebody else is included.
  std::size_t locksHeld() const { return locks.locks().size(); }
};

TEST_F(FileSystemCommandsTest, EditOpensTheEditorOfTheFileType) {
  auto& s = openWithFiles({"imposition", "lettrix", "email", "blocks"});
  struct Case {
    std::int64_t id;
    const char* tag;
    bool slideout;
    bool fullWidth;
  };
  // The imposition editor is the one that opens as an application of its own, without a parent.
  // The other three are slide-outs, and of these the lettrix editor takes the full width.
  for (const Case& c : std::vector<Case>{{1001, "zq-file-record-editor-imposition-app", false, false},
                                         {1002, "zq-file-record-editor-lettrix-slideout", true, true},
                                         {1003, "zq-file-record-editor-email-slideout", true, false},
                                         {1004, "zq-file-record-editor-slideout", true, false}}) {
    // Emptied each round, so that the size check counts this file's launch alone.
    launched.clear();
    s.ON_FileSelectionChanged({c.id});
    run(s.ON_EditClick(en()));
    ASSERT_EQ(launched.size(), 1u) << c.tag;
    EXPECT_EQ(launched[0]->componentTag, c.tag);
    EXPECT_EQ(launched[0]->parentId.has_value(), c.slideout) << c.tag;
    EXPECT_EQ(launched[0]->fullWidth, c.fullWidth) << c.tag;
    EXPECT_EQ(launched[0]->modal, c.slideout) << "an editor's slide-out keeps clicks beside it from the list";
    EXPECT_EQ(payloadOf(launched[0])->getInteger("id"), c.id);
  }
  EXPECT_THAT(dialogs->questions, IsEmpty());
  // Four files were edited one after the other and nothing here closes an editor, so four locks
  // remain.
  EXPECT_EQ(locksHeld(), 4u) << "each editor gives its lock back when it closes";
}

TEST_F(FileSystemCommandsTest, EditOfThreeFilesOpensTheBatchEditor) {
  auto& s = openWithFiles({"pdf", "pdf", "pdf"});
  s.ON_FileSelectionChanged({1001, 1002, 1003});
  run(s.ON_EditClick(en()));
  ASSERT_EQ(launched.size(), 1u);
  EXPECT_EQ(launched[0]->componentTag, "zq-batch-record-editor-slideout");
  EXPECT_EQ(launched[0]->parentId, kAppId);
  auto p = payloadOf(launched[0]);
  EXPECT_EQ(p->getString("@class"), "TavrixFile");
  // The ids go on in the order of the selection, and each of the three files is locked.
  EXPECT_EQ(p->getIntegers("recordIds"), (std::vector<std::int64_t>{1001, 1002, 1003}));
  EXPECT_EQ(p->getStrings("fields"), std::vector<std::string>{"name"});
  EXPECT_EQ(locksHeld(), 3u);
}

TEST_F(FileSystemCommandsTest, EditNextIsOfferedWhenTheListShowsSeveralFiles) {
  auto& s = openWithFiles({"pdf", "pdf"});
  // No list view runs here, so the test itself reports the files that the list shows.
  s.ON_FilesPagingChanged({1001, 1002}, {1001, 1002});
  ASSERT_EQ(s.filteredFileRecordIds().size(), 2u);
  // Nothing was selected before: editing an item from the list also selects it.
  run(s.ON_EditItemNext(1002, en()));
  EXPECT_EQ(s.filteredFileRecordIds().size(), 2u);
  ASSERT_EQ(launched.size(), 1u);
  EXPECT_TRUE(launched[0]->requestEditNext) << launched[0]->toString();
  EXPECT_THAT(s.selectedFileRecordIds(), ElementsAre(1002));
}

TEST_F(FileSystemCommandsTest, ARefusedLockIsGivenBackAndSaidSo) {
  auto& s = openWithFiles({"pdf", "pdf", "pdf"});
  // Another user, 4242, holds the middle file before the command starts.
  locks.lock(kCustomer, "TavrixFile", 1002, 4242);
  s.ON_FileSelectionChanged({1001, 1002, 1003});
  run(s.ON_EditClick(en()));
  EXPECT_THAT(launched, IsEmpty());
  EXPECT_THAT(errors, ElementsAre("Not all records could be locked"));
  // 1001 and 1003 could have been locked, but a batch is all or nothing: no lock of this user
  // remains.
  EXPECT_EQ(locksHeld(), 1u) << "only the other user's lock stays";

  errors.clear();
  // A single refused file gets a message of its own, and so does an empty selection below.
  s.ON_FileSelectionChanged({1002});
  run(s.ON_EditClick(en()));
  EXPECT_THAT(errors, ElementsAre("Item is locked"));
  errors.clear();
  s.ON_FileSelectionChanged({});
  run(s.ON_EditClick(en()));
  EXPECT_THAT(errors, ElementsAre("Select something first"));
}

TEST_F(FileSystemCommandsTest, AnUncachedRecordOpensNothingAndKeepsNoLock) {
  auto& s = openWithFiles({"pdf"});
  // This id was never seeded, so neither the cache nor the service knows it.
  s.ON_FileSelectionChanged({4711});
  run(s.ON_EditClick(en()));
  EXPECT_THAT(launched, IsEmpty());
  EXPECT_EQ(locksHeld(), 0u);
}

TEST_F(FileSystemCommandsTest, TheRecordTransformLeavesTheCachedRecordAlone) {
  seedDefinitionNamed(801, "active");
  seedDefinitionNamed(802, "name");
  seedDefinitionNamed(803, "sortKey");
  auto& s = openWithFiles({"pdf"});
  auto cached = files->findById(1001);
  // Returns a changed copy. Writing to the cached record would alter what everything else that
  // reads the store sees.
  auto transformed = s.doTransformRecord(*cached);
  EXPECT_EQ(transformed->metadataDefinitionIds, (std::vector<std::int64_t>{801, 802, 803}));
  EXPECT_EQ(cached->metadataDefinitionIds, std::vector<std::int64_t>{});
  // A second pass adds nothing, as ids already present are not added again.
  EXPECT_EQ(s.doTransformRecord(*transformed)->metadataDefinitionIds, (std::vector<std::int64_t>{801, 802, 803}));
}

TEST_F(FileSystemCommandsTest, AddUnderAJokerTakesItsFileTypeGroupsAndDefinitions) {
  seedDefinitionNamed(810, "fileType");
  seedDefinitionNamed(811, "withHistory");
  seedFolder(10, std::nullopt, "Shop");
  seedFolder(11, 10, "Sub");
  // The joker is a file named "*". It lies in folder 10 while the new file goes into the subfolder
  // 11, so it must be found through the parent folder.
  auto joker = file(1500, {810, 811}, 10);
  joker->name = "*";
  joker->fileType = "lettrix";
  joker->withHistory = true;
  joker->userGroupIds = std::vector<std::int64_t>{77};
  records.seed("TavrixFile", json(*joker));
  startAs({});
  auto& s = open();
  // Loads the files of folder 10, the joker among them, before the subfolder is selected.
  run(s.ON_FolderSelectionChanged({10}));
  run(s.ON_ChildFolderClick(10));
  run(s.ON_FolderSelectionChanged({11}));
  // With the focus on folders, Add would open the folder editor instead.
  s.doUpdateFocus(FileSystemFocusMode::files);
  s.ON_AddClick(en());
  ASSERT_EQ(launched.size(), 1u);
  EXPECT_EQ(launched[0]->componentTag, "zq-file-record-editor-slideout");
  auto p = payloadOf(launched[0]);
  // The joker lends its type, history flag, groups and definitions, but not its name "*".
  EXPECT_EQ(p->getString("name"), "");
  EXPECT_EQ(p->getString("fileType"), "lettrix");
  EXPECT_TRUE(p->getBoolean("withHistory"));
  EXPECT_TRUE(p->getBoolean("active"));
  EXPECT_EQ(p->getIntegers("userGroupIds"), std::vector<std::int64_t>{77});
  EXPECT_EQ(p->getIntegers("metadataDefinitionIds"), (std::vector<std::int64_t>{810, 811}));
  // The parent is the selected folder, not the joker's folder 10.
  EXPECT_EQ(p->getInteger("parentId"), 11);
}

TEST_F(FileSystemCommandsTest, AddWithoutAJokerNamesTheRecordAndDuplicateCopiesWithoutLocking) {
  auto& s = openWithFiles({"pdf"});
  // The focus is still on the folders, so this adds a folder, named in the language of the texts
  // passed in.
  s.ON_AddClick(appTextNL());
  EXPECT_EQ(payloadOf(launched.back())->getString("name"), "Map");
  EXPECT_EQ(launched.back()->componentTag, "zq-folder-record-editor-slideout");
  EXPECT_EQ(payloadOf(launched.back())->getInteger("parentId"), 10) << "the selected folder";
  s.ON_FileSelectionChanged({1001});
  run(s.ON_DuplicateClick(en()));
  auto p = payloadOf(launched.back());
  // Id and version 0 make it a new record; copyOfId keeps the link to the source. The source
  // itself is not edited, so no lock is left on it.
  EXPECT_EQ(p->getInteger("id"), 0);
  EXPECT_EQ(p->getInteger("version"), 0);
  EXPECT_EQ(p->getString("name"), "");
  EXPECT_EQ(p->getInteger("copyOfId"), 1001);
  EXPECT_EQ(locksHeld(), 0u);
}

TEST_F(FileSystemCommandsTest, CopyToAndConnectorsHandTheLockedIdsOn) {
  auto& s = openWithFiles({"pdf", "pdf", "pdf", "pdf", "pdf", "pdf", "pdf"}, {"admin"});
  s.ON_FileSelectionChanged({1005, 1006, 1007});
  run(s.ON_CopyToClick(en()));
  EXPECT_EQ(launched.back()->componentTag, "zq-file-copy-to-slideout");
  // Compared as text, so the order of the keys counts too.
  EXPECT_EQ(launched.back()->payload, R"({"recordIds":[1005,1006,1007],"mode":"copy"})");
  // Shares no file with the selection before, so the two commands do not meet each other's locks.
  s.ON_FileSelectionChanged({1001, 1002, 1003, 1004});
  run(s.ON_UserGroupsClick(en()));
  EXPECT_EQ(launched.back()->componentTag, "zq-batch-user-group-connector-slideout");
  EXPECT_EQ(launched.back()->payload, R"({"@class":"TavrixFile","ids":[1001,1002,1003,1004]})");
  // Moves the target from the selected files to the selected folder. For one record the payload
  // carries its label and a single id instead of a list.
  s.doUpdateFocus(FileSystemFocusMode::folders);
  run(s.ON_UsersClick(en()));
  EXPECT_EQ(launched.back()->componentTag, "zq-user-connector-slideout");
  EXPECT_EQ(launched.back()->payload, R"({"@class":"TavrixFolder","label":"Shop","@rid":10})");
}

TEST_F(FileSystemCommandsTest, DeletingFiveFilesCountsThemAndCancelLeavesTheRest) {
  auto& s = openWithFiles({"pdf", "pdf", "pdf", "pdf", "pdf"}, {"admin"});
  std::vector<std::string> shown;
  std::shared_ptr<ZQDeletingFilesProgress> progress;
  bool cancelAfterSecond = false;
  // Stands in for the progress dialog and runs the real deletion. The progress is kept outside the
  // callback so that it lives until the deletion has finished.
  dialogs->deletingAnswer = [&](const FileSystemIds& ids) {
    progress = std::make_shared<ZQDeletingFilesProgress>(client, kCustomer, ids, [](std::exception_ptr) {});
    // The first text is taken before the listener is added, so five files give six texts, from "0
    // / 5" to "5 / 5".
    shown = {progress->progressText()};
    progress->addListener([&] {
      shown.push_back(progress->progressText());
      // Cancels at two processed files. Asking for cancelled() keeps a further notice at that
      // count from cancelling again.
      if (cancelAfterSecond && progress->processed() == 2 && !progress->cancelled()) progress->cancel();
    });
    return progress->run();
  };
  // One answer for each of the two deletions in this test.
  dialogs->answers = {"yes", "yes"};
  s.ON_FileSelectionChanged({1001, 1002, 1003, 1004, 1005});
  run(s.ON_DeleteFilesClick(en()));
  EXPECT_EQ(dialogs->questions.at(0).text, "Delete 5 files");
  EXPECT_THAT(shown, ElementsAre("0 / 5", "1 / 5", "2 / 5", "3 / 5", "4 / 5", "5 / 5"));
  EXPECT_EQ(records.count("TavrixFile"), 0u);
  EXPECT_EQ(locksHeld(), 0u);

  for (std::int64_t id = 2001; id <= 2005; ++id) records.seed("TavrixFile", json(*file(id, {}, 10)));
  // The new files are on the service only; they must be in the cache before the command can work
  // on them.
  settle(files->fetch(Value(10)));
  cancelAfterSecond = true;
  s.ON_FileSelectionChanged({2001, 2002, 2003, 2004, 2005});
  run(s.ON_DeleteFilesClick(en()));
  // Two of the five were deleted before the cancel took effect, which leaves three.
  EXPECT_EQ(records.count("TavrixFile"), 3u);
  EXPECT_EQ(locksHeld(), 0u) << "the files left are unlocked";
}

TEST_F(FileSystemCommandsTest, NoUnlocksTheSelectionAndOneFileGoesWholeToTheService) {
  auto& s = openWithFiles({"pdf", "pdf"}, {"admin"});
  s.ON_FileSelectionChanged({1001});
  // The refusal must give back the lock on the selected file and leave both records alone.
  dialogs->answers = {"no"};
  run(s.ON_DeleteFileClick(en()));
  EXPECT_EQ(dialogs->questions.back().text, "Delete file 'file 1001'");
  EXPECT_EQ(locksHeld(), 0u);
  EXPECT_EQ(records.count("TavrixFile"), 2u);
  dialogs->answers = {"yes"};
  // The selection survived the "no", so the same file is deleted without selecting it again.
  run(s.ON_DeleteFileClick(en()));
  // A single file goes straight to the persister; no progress dialog is set up in this test.
  EXPECT_EQ(calls("tavrixFilePersister", "delete"), 1u);
  EXPECT_EQ(records.count("TavrixFile"), 1u);
}

TEST_F(FileSystemCommandsTest, AFolderWithUncachedContentIsNotEmpty) {
  seedFolder(10, std::nullopt, "Shop");
  seedFolder(12, std::nullopt, "Empty");
  startAs({"admin"});
  auto& s = open();
  records.seed("TavrixFile", json(*file(1001, {}, 10)));  // on the service only
  s.ON_FolderSelectionChanged({});
  run(s.ON_FolderSelectionChanged({10}));
  files->dispose();
  dialogs->answers = {"yes", "yes"};
  // The cache does not know of the file; the service does.
  files = std::make_shared<FilesStore>(client, bus, model);
  // The first state was opened on the store that has just been replaced, so it is ended and a new
  // one opened on the empty store.
  state->dispose();
  auto& t = open();
  run(t.ON_FolderSelectionChanged({12}));
  t.ON_FolderSelectionChanged({});
  run(t.ON_FolderSelectionChanged({10}));
  run(t.ON_DeleteFolderClick(en()));
  // The refusal also returns the folder's lock. Folder 12 below has no content and really goes.
  EXPECT_THAT(errors, ElementsAre("Folder is not empty"));
  EXPECT_EQ(locksHeld(), 0u);
  run(t.ON_FolderSelectionChanged({12}));
  run(t.ON_DeleteFolderClick(en()));
  EXPECT_FALSE(records.find("TavrixFolder", 12).has_value());
}

TEST_F(FileSystemCommandsTest, TheRecursiveDeleteReportsAndTalksBack) {
  seedFolder(10, std::nullopt, "Shop");
  seedFolder(11, 10, "Sub");
  records.seed("TavrixFile", json(*file(1001, {}, 11)));
  // The file's content gives the question its size: 1500 bytes read as 1.5 KB.
  storage.files[storage.filePath(kCustomer, 1001)] = std::string(1500, 'x');
  startAs({"dev"});
  auto& s = open();
  run(s.ON_FolderSelectionChanged({10}));
  std::vector<std::string> status;
  subscriptions.push_back(bus.on<StatusMessageEvent>().listen(
      [&](const std::shared_ptr<const StatusMessageEvent>& e) { status.push_back(e->name + ":" + e->message); }));
  dialogs->answers = {"yes"};
  auto deleting = s.ON_DeleteFolderRecursiveClick(en());
  // The command is started but not yet run to its end, so the question can be checked once the
  // first talkback shows that deleting has begun.
  pumpWithClock([&] { return !storage.talkbacks.empty(); });
  // The count includes the folder itself: "Shop" and "Sub" make two.
  EXPECT_EQ(dialogs->questions.at(0).text, "Delete folder 'Shop' recursive\n(2 Folders, 1 File, 1.5 KB)");
  run(deleting);
  EXPECT_FALSE(s.talkbackAddress().has_value());
  EXPECT_EQ(records.count("TavrixFolder"), 0u);
  EXPECT_EQ(records.count("TavrixFile"), 0u);
  // One file and two folders went and three talkbacks came, the file's first.
  ASSERT_EQ(storage.talkbacks.size(), 3u);
  EXPECT_THAT(storage.talkbacks[0], HasSubstr(" Deleted file file 1001"));
  EXPECT_THAT(status, ElementsAre("delete-folder:")) << "the status line is cleared at the end";
}

TEST_F(FileSystemCommandsTest, TalkbacksOfTheRunningTaskReachTheStatusLine) {
  seedFolder(10, std::nullopt, "Shop");
  startAs({"dev"});
  auto& s = open();
  run(s.ON_FolderSelectionChanged({10}));
  std::vector<std::string> status;
  subscriptions.push_back(bus.on<StatusMessageEvent>().listen(
      [&](const std::shared_ptr<const StatusMessageEvent>& e) { status.push_back(e->name + ":" + e->message); }));
  // Holding the service's reply keeps the task running for as long as the test needs.
  std::optional<fake::Reply> held;
  service.handleAsync("tavrixFolderPersister", "deleteRecursiveById", [&](const fake::CallRequest& r, fake::Reply reply) {
    fake::Json result{{"__className__", "TavrixDeleteRecursiveResult"}, {"files", 0}, {"folders", 1}, {"bytes", 0}};
    // The command calls twice: first for a report that fills the question, answered at once, then
    // for the deletion, whose reply is held.
    if (r.arguments.value("reportOnly", true)) return reply.result(result);
    held = reply;
  });
  dialogs->answers = {"yes"};
  auto deleting = s.ON_DeleteFolderRecursiveClick(en());
  // From here the deletion is under way and the state has a talkback address to listen for.
  pumpWithClock([&] { return held.has_value(); });
  ASSERT_TRUE(s.talkbackAddress().has_value());
  EXPECT_FALSE(s.gates().deleteAny) << "withdrawn while the task runs";
  auto message = [&](const std::string& address, const std::string& text) {
    return TavrixEntityTalkback::create(
        {.id = 0, .customerId = kCustomer, .className = "TavrixFolder", .message = text, .talkbackAddress = address});
  };
  // Of the three messages one may reach the status line. This one has a foreign address, and the
  // last comes when the address has already been cleared.
  push(message("another address", "not ours"));
  push(message(*s.talkbackAddress(), "Deleted file x"));
  deliver();
  held->result(fake::Json{{"__className__", "TavrixDeleteRecursiveResult"}, {"files", 0}, {"folders", 1}, {"bytes", 0}});
  run(deleting);
  push(message("late", "after the end"));
  deliver();
  // The empty message at the end clears the line.
  EXPECT_THAT(status, ElementsAre("delete-folder:Deleted file x", "delete-folder:"));
  EXPECT_FALSE(s.talkbackAddress().has_value());
  EXPECT_TRUE(s.gates().deleteAny);
}

TEST_F(FileSystemCommandsTest, DownloadsAskThePackagingQuestionOnlyForSeveralFiles) {
  auto& s = openWithFiles({"pdf", "pdf"});
  storage.files[storage.filePath(kCustomer, 1001)] = "one";
  storage.files[storage.filePath(kCustomer, 1002)] = "two";
  s.ON_FileSelectionChanged({1001});
  run(s.ON_DownloadClick(en()));
  EXPECT_THAT(dialogs->questions, IsEmpty());
  ASSERT_EQ(downloads.size(), 1u);
  ASSERT_TRUE(downloads[0]);
  s.ON_FileSelectionChanged({1001, 1002});
  // "no" declines the packaging, not the download: the number of downloads still rises to two.
  dialogs->answers = {"no"};
  run(s.ON_DownloadClick(en()));
  ASSERT_EQ(dialogs->questions.size(), 1u);
  EXPECT_EQ(dialogs->questions[0].title, "Parcelo");
  EXPECT_EQ(downloads.size(), 2u);
  EXPECT_FALSE(s.talkbackAddress().has_value());
  s.ON_FileSelectionChanged({});
  run(s.ON_DownloadClick(en()));
  EXPECT_THAT(errors, ElementsAre("Select something first"));
}

// The service writes reports and talkbacks of its long tasks in the
// formatting locale that the user chose, not in the bare language.
TEST_F(FileSystemCommandsTest, LongTasksAreAskedForInTheFormattingLocale) {
  // The texts passed to the commands are English, so "nl_NL" in a call can come from this setting
  // alone.
  DefaultLocale::setDefaultLocale("nl_NL");
  auto& s = openWithFiles({"pdf", "pdf"});
  seedFolder(11, 10, "Sub");
  storage.files[storage.filePath(kCustomer, 1001)] = "one";
  storage.files[storage.filePath(kCustomer, 1002)] = "two";
  s.ON_FileSelectionChanged({1001, 1002});
  s.doUpdateFocus(FileSystemFocusMode::files);
  dialogs->answers = {"no"};
  run(s.ON_DownloadClick(en()));
  s.doUpdateFocus(FileSystemFocusMode::folders);
  run(s.ON_DownloadClick(en()));
  // The question needs the service's report, so a call with the locale is made even though the
  // answer is "no".
  dialogs->answers = {"no"};
  run(s.ON_DeleteFolderRecursiveClick(en()));
  // The default locale is shared by the whole process and would otherwise carry over into later
  // tests.
  DefaultLocale::resetDefaultLocale();
  std::vector<std::string> asked;
  for (const auto& call : service.calls()) {
    // The quotes are part of the search, so a longer method name that contains one of these does
    // not match.
    for (const char* method : {"\"createFromFileIds\"", "\"createFromFolderId\"", "\"deleteRecursiveById\""}) {
      if (call.body.find(method) == std::string::npos) continue;
      asked.push_back(std::string(method) + " " + fake::Json::parse(call.body).value("locale", ""));
    }
  }
  EXPECT_THAT(asked, ElementsAre("\"createFromFileIds\" nl_NL", "\"createFromFolderId\" nl_NL",
                                 "\"deleteRecursiveById\" nl_NL"));
}

// A command that waits for the service keeps its language when the texts
// of the view that started it are replaced meanwhile (a rebuild of the
// frame makes new ones).
TEST_F(FileSystemCommandsTest, ACommandKeepsItsLanguageWhenTheViewsTextsAreReplaced) {
  auto& s = openWithFiles({"pdf", "pdf"});
  seedFolder(11, 10, "Sub");
  std::optional<fake::Reply> report, archive;
  service.handleAsync("tavrixFolderPersister", "deleteRecursiveById",
                      [&](const fake::CallRequest&, fake::Reply reply) { report = reply; });
  service.handleAsync("tavrixTempFile", "createFromFileIds",
                      [&](const fake::CallRequest&, fake::Reply reply) { archive = reply; });

  // Held by pointer so that the test can destroy the texts while the command waits. A command that
  // kept a reference to them would then read freed memory.
  auto texts = std::make_unique<TavrixTextNl>();
  dialogs->answers = {"no"};
  auto deleting = s.ON_DeleteFolderRecursiveClick(*texts);
  // Once the request has arrived the command is waiting for its answer, which is the moment to
  // take the texts away.
  pumpWithClock([&] { return report.has_value(); });
  texts.reset();
  report->result(fake::Json{{"__className__", "TavrixDeleteRecursiveResult"}, {"files", 0}, {"folders", 1}, {"bytes", 0}});
  run(deleting);
  ASSERT_EQ(dialogs->questions.size(), 1u);
  EXPECT_EQ(dialogs->questions[0].text, "Verwijder map 'Shop' recursief\n(1 Map, 0 Bestanden, 0 B)");

  s.ON_FileSelectionChanged({1001, 1002});
  s.doUpdateFocus(FileSystemFocusMode::files);
  texts = std::make_unique<TavrixTextNl>();
  dialogs->answers = {"no"};
  auto downloading = s.ON_DownloadClick(*texts);
  pumpWithClock([&] { return archive.has_value(); });
  texts.reset();
  // A null result means that there is no archive. The command must then find the Dutch message
  // without the texts it was started with.
  archive->result(nullptr);
  run(downloading);
  EXPECT_THAT(errors, ElementsAre("Er is niets te downloaden"));
}

TEST_F(FileSystemCommandsTest, JsonExportWritesTheCleanedRecords) {
  seedDefinitionNamed(801, "name");
  auto& s = openWithFiles({"pdf", "pdf"}, {"dev"});
  s.ON_FileSelectionChanged({1002});
  run(s.ON_JsonExportClick(en()));
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0].first, "Bakery_files_2025-03-07_14-05-09-123456.json");
  auto document = jsonDecode(saved[0].second);
  ASSERT_TRUE(document.isList());
  // Two files are in the folder, but the export holds the selected one alone.
  ASSERT_EQ(document.asList()->size(), 1u);
  auto record = (*document.asList())[0].asMap();
  EXPECT_EQ(record->get("@class"), Value("TavrixFile"));
  EXPECT_EQ(record->get("name"), Value("file 1002"));
  // Ids, version, owner, parent and creation time belong to the stored record and are left out;
  // the class, the name and the lists stay.
  for (const char* gone : {"id", "version", "customerId", "parentId", "createdAt"}) EXPECT_FALSE(record->contains(gone));
  EXPECT_TRUE(record->get("metadata").isList());
  EXPECT_TRUE(record->get("userGroupIds").isList());
  // A line break and two spaces before the record: the file is written indented.
  EXPECT_THAT(saved[0].second, HasSubstr("\n  {"));
}

TEST_F(FileSystemCommandsTest, AContentLinkChainEndsAtARecordSeenBefore) {
  seedFolder(10, std::nullopt, "Shop");
  auto a = file(1001, {}, 10);
  // The two files point at each other: 1001 leads to 1002 and that back to 1001. Without a stop at
  // a record already seen, following the links would never end.
  a->belongsToClass = "TavrixFile";
  a->belongsToId = 1002;
  auto b = file(1002, {}, 10);
  b->belongsToClass = "TavrixFile";
  b->belongsToId = 1001;
  records.seed("TavrixFile", json(*a));
  records.seed("TavrixFile", json(*b));
  startAs({});
  auto& s = open();
  run(s.ON_FolderSelectionChanged({10}));
  run(s.ON_FileItemContent(1001, "file 1001", "pdf", en()));
  EXPECT_THAT(launched, IsEmpty());
  EXPECT_THAT(errors, ElementsAre("Physical file 'file 1001' does not exist"));
  // With content stored under 1001, the same click opens the viewer for that id.
  storage.files[storage.filePath(kCustomer, 1001)] = "bytes";
  run(s.ON_FileItemContent(1001, "file 1001", "pdf", en()));
  ASSERT_EQ(launched.size(), 1u);
  EXPECT_EQ(launched[0]->componentTag, "zq-file-content-viewer-pdf-slideout");
  EXPECT_EQ(launched[0]->payload, "1001");
}

// A folder's and a file's information and a file's content open as viewers
// beside the lists, which a click beside them closes: not modal.
TEST_F(FileSystemCommandsTest, TheViewersOpenBesideTheListsNotModal) {
  auto& s = openWithFiles({"pdf"});
  storage.files[storage.filePath(kCustomer, 1001)] = "bytes";
  s.ON_FolderItemInfo(10);
  s.ON_FileItemInfo(1001);
  // Asks the service whether the content exists before it launches, so it has to be waited for;
  // the two information viewers launch at once.
  run(s.ON_FileItemContent(1001, "file 1001", "pdf", en()));
  ASSERT_EQ(launched.size(), 3u) << ::testing::PrintToString(errors);
  for (const auto& info : launched) {
    EXPECT_EQ(info->parentId, kAppId) << info->componentTag;
    EXPECT_FALSE(info->modal) << info->componentTag;
    EXPECT_FALSE(info->fullWidth) << info->componentTag;
  }
  EXPECT_EQ(launched[0]->componentTag, "zq-folder-record-viewer-slideout");
  EXPECT_EQ(launched[1]->componentTag, "zq-file-record-viewer-slideout");
  EXPECT_EQ(launched[1]->pushValue, "{\"readOnly\":true}");
  EXPECT_EQ(launched[2]->componentTag, "zq-file-content-viewer-pdf-slideout");
}

// The list hands the file's name and viewer type over in texts of its own,
// which are gone by the time the service has answered the existence check.
TEST_F(FileSystemCommandsTest, AContentActionOpensTheViewerAfterTheListsTextsAreGone) {
  seedFolder(10, std::nullopt, "Shop");
  records.seed("TavrixFile", json(*file(1001, {}, 10)));
  storage.files[storage.filePath(kCustomer, 1001)] = "bytes";
  startAs({});
  auto& s = open();
  run(s.ON_FolderSelectionChanged({10}));
  // Kept on the heap so that both texts can be destroyed between the start of the command and its
  // end.
  auto name = std::make_unique<std::string>("file 1001");
  auto type = std::make_unique<std::string>("spreadsheet");
  auto opening = s.ON_FileItemContent(1001, *name, *type, en());
  // The command has started but not finished. It needs copies of both texts, since the type still
  // decides which viewer opens.
  name.reset();
  type.reset();
  run(opening);
  ASSERT_EQ(launched.size(), 1u) << ::testing::PrintToString(errors);
  EXPECT_EQ(launched[0]->componentTag, "zq-file-content-viewer-spreadsheet-slideout");
  EXPECT_EQ(launched[0]->payload, "1001");
  EXPECT_FALSE(launched[0]->fullWidth);
}

TEST_F(FileSystemCommandsTest, TheDrawerNamesShopsInTheDnaFolderAndIsEmptyWhileBusy) {
  // The folder's name makes the difference: inside "DNA" the entries speak of shops.
  seedFolder(20, std::nullopt, "DNA");
  records.seed("TavrixFile", json(*file(2001, {}, 20)));
  startAs({"admin"});
  auto& s = open();
  run(s.ON_FolderSelectionChanged({20}));
  s.ON_FileSelectionChanged({2001});
  std::vector<std::string> labels;
  for (const auto& item : s.drawerItems(en())) {
    labels.push_back(item.label);
    // Two leading spaces mark a sub-item, so it cannot be mistaken for a main entry with the same
    // label.
    for (const auto& sub : item.subItems) labels.push_back("  " + sub.label);
  }
  EXPECT_THAT(labels, ::testing::Contains("Create shop"));
  EXPECT_THAT(labels, ::testing::Contains("  Delete shop"));
  // Left unfinished on purpose: while the selection is still changing the drawer offers nothing.
  auto changing = s.ON_FolderSelectionChanged({20});
  EXPECT_THAT(s.drawerItems(en()), IsEmpty());
  // Finishes the change, so that no task is left waiting when the test ends.
  run(changing);
}

TEST_F(FileSystemCommandsTest, TouchUpWithoutFormulaFieldsSaysAllIsUpToDate) {
  auto& s = openWithFiles({"pdf", "pdf"}, {"manager"});
  // Neither file has a calculated field, so the command ends with a message and asks nothing.
  s.ON_FileSelectionChanged({1001, 1002});
  run(s.ON_FormulasTouchUpClick(en()));
  EXPECT_THAT(oks, ElementsAre("All calculated fields are up-to-date"));
  EXPECT_THAT(dialogs->questions, IsEmpty());
}

TEST_F(FileSystemCommandsTest, FormatSendsBlocksFilesAndOpensTheFormatterForLettrixFiles) {
  auto& s = openWithFiles({"blocks", "lettrix", "lettrix"}, {"manager"});
  // The third file is locked by another user and drops out, while the other two are still handled.
  // Edit, in contrast, refuses the whole selection.
  locks.lock(kCustomer, "TavrixFile", 1003, 4242);
  s.ON_FileSelectionChanged({1001, 1002, 1003});
  run(s.ON_PdfTemplatesFormatClick(en()));
  // The selection splits by file type: the blocks file 1001 goes to the service for rebuilding,
  // the lettrix file 1002 to the formatter.
  EXPECT_THAT(storage.operations, ElementsAre("blocks 1001"));
  EXPECT_THAT(dialogs->snacks, ElementsAre("Rebuilding PDF files on the server..."));
  ASSERT_EQ(dialogs->formatter.size(), 1u);
  EXPECT_THAT(dialogs->formatter[0], ElementsAre(1002));
}

}  // namespace
}  // namespace tavrix::testing
