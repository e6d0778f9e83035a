// The commands that lock records before they act, against the fake service:
// in whose name they lock, that they act on the records they locked, the
// questions and what each answer leaves locked, and the connectors.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "appkit/dialogs/zq_deleting_files_progress.h"
#include "core/models/record_stores/files_store.h"
#include "core/models/record_stores/folders_store.h"
#include "protocol/records/tavrix_user.h"
#include "tests/applications/zq_file_system_app/file_system_fixture.h"

namespace tavrix::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The tests compare two sides: what the application launched, asked or reported, and which locks
// and records the fake service holds afterwards.
class FileSystemRecordCommandsTest : public FileSystemFixture {
 public:
  // Folder 10 named as given, holding files 1001 ... 1000+n, opened by a
  // user of the groups given, the folder selected.
  ZQFileSystemAppState& openFolder(const std::string& name, int n, const std::vector<std::string>& groupNames) {
    seedFolder(10, std::nullopt, name);
    // With n = 0 the folder is simply empty, as the recursive question uses it.
    for (int i = 1; i <= n; ++i) records.seed("TavrixFile", json(*file(1000 + i, {}, 10)));
    startAs(groupNames);
    auto& s = open();
    run(s.ON_FolderSelectionChanged({10}));
    return s;
  }
  // Counts the locks of all holders, so a lock placed for another user is included.
  std::size_t locksHeld() const { return locks.locks().size(); }
  // The deleting-files dialog as the view runs it.
  void deleteInTheDialog() {
    // Replaces the canned answer of the fake dialog with a real deletion run, so files are deleted
    // one by one through the service.
    dialogs->deletingAnswer = [this](const FileSystemIds& ids) {
      auto progress = std::make_shared<ZQDeletingFilesProgress>(client, kCustomer, ids,
                                                                [this](std::exception_ptr) { ++reported; });
      // The continuation passes the answer through unchanged. It is there for its capture, which
      // keeps the progress object alive until the run has ended; otherwise the last reference
      // would go when this function returns.
      return progress->run().then([progress](const std::string& answer) { return answer; });
    };
  }
};

TEST_F(FileSystemRecordCommandsTest, AnImpersonatedUserHoldsTheLocks) {
  auto& s = openFolder("Shop", 3, {"admin"});
  auto other = IDatabaseObject::forClass<TavrixUser>(EntityClass::TavrixUser);
  other->id = 77;
  other->customerId = kCustomer;
  other->name = "Bert";
  model->setImpersonateUser(other);
  s.ON_FileSelectionChanged({1001, 1002});
  // Copy-to keeps its locks for the slide-out it opens, so both can still be inspected after the
  // command has finished.
  run(s.ON_CopyToClick(en()));
  ASSERT_EQ(locksHeld(), 2u);
  // The key is customer, class and record id, and the mapped value is the holder's user id. It has
  // to be 77, the impersonated user, and not the one who is logged in.
  for (const auto& [key, holder] : locks.locks()) EXPECT_EQ(holder, 77) << std::get<2>(key);
  s.ON_FileSelectionChanged({1003});
  // A single record is locked by another service call than several are, so the holder is checked
  // on this path too.
  run(s.ON_EditClick(en()));
  EXPECT_EQ(locks.locks().at({kCustomer, "TavrixFile", 1003}), 77);
}

// The ids are taken once: a selection changed while the lock call is under
// way changes neither what is deleted nor what is unlocked.
TEST_F(FileSystemRecordCommandsTest, ACommandActsOnTheRecordsItLockedWhateverTheSelectionDoes) {
  auto& s = openFolder("Shop", 4, {"admin"});
  // The fake's own handler is kept so that the wrapper below can change the selection first and
  // then still lock properly.
  auto lockMultiple = service.handler("tavrixEntityLocks", "lockMultiple");
  bool changeSelection = true;
  service.handleAsync("tavrixEntityLocks", "lockMultiple", [&](const fake::CallRequest& r, fake::Reply reply) {
    // The selection moves to files that were not locked. A command that read the selection again
    // after the reply would ask about, delete or unlock 1003 and 1004.
    if (changeSelection) s.ON_FileSelectionChanged({1003, 1004});
    reply.result(lockMultiple(r));
  });
  deleteInTheDialog();
  dialogs->answers = {"yes"};
  s.ON_FileSelectionChanged({1001, 1002});
  run(s.ON_DeleteFilesClick(en()));
  EXPECT_EQ(dialogs->questions.at(0).text, "Delete 2 files");
  EXPECT_THAT(dialogs->deleting, ElementsAre(FileSystemIds{1001, 1002}));
  // The file locked at the start is gone, and the one selected during the call is untouched.
  EXPECT_FALSE(records.find("TavrixFile", 1001).has_value());
  EXPECT_TRUE(records.find("TavrixFile", 1003).has_value());
  // "no": the locked records are given back, not the ones selected now.
  dialogs->answers = {"no"};
  s.ON_FileSelectionChanged({1003});
  run(s.ON_DeleteFilesClick(en()));
  // Covers both runs: neither the deleted files nor the one spared by "no" may leave a lock
  // behind.
  EXPECT_EQ(locksHeld(), 0u);
}

TEST_F(FileSystemRecordCommandsTest, TheDeleteQuestionsNameFilesOrShopsInTheUsersLanguage) {
  seedFolder(20, std::nullopt, "DNA");
  // File ids are the folder id times 100 plus a counter, so folder 20 holds 2001 to 2005. The loop
  // over the cases relies on this to build its selections.
  for (int i = 1; i <= 5; ++i) records.seed("TavrixFile", json(*file(2000 + i, {}, 20)));
  auto& s = openFolder("Shop", 5, {"admin"});
  struct Case {
    std::int64_t folder;
    int selected;
    bool dutch;
    const char* question;
  };
  // The folder decides between files and shops, the text set decides the language, and a single
  // record is named while several are counted.
  for (const Case& c : std::vector<Case>{{10, 5, false, "Delete 5 files"},
                                         {10, 5, true, "Verwijder 5 bestanden"},
                                         {20, 3, false, "Delete 3 shops"},
                                         {20, 3, true, "Verwijder 3 winkels"},
                                         {20, 1, true, "Verwijder winkel 'file 2001'"},
                                         {10, 1, false, "Delete file 'file 1001'"}}) {
    run(s.ON_FolderSelectionChanged({c.folder}));
    // Stops here if the folder is not recognised, since the noun expected in the question depends
    // on it.
    ASSERT_EQ(s.isDnaFolder(), c.folder == 20);
    FileSystemIds ids;
    for (int i = 1; i <= c.selected; ++i) ids.push_back(c.folder * 100 + i);
    s.ON_FileSelectionChanged(ids);
    // Earlier questions stay in the list, so it is emptied to let index 0 be the question of this
    // case.
    dialogs->questions.clear();
    dialogs->answers = {"no"};
    const TavrixText& texts = c.dutch ? appTextNL() : en();
    // The two commands word their questions differently: this one names the file, the other gives
    // a count even for one file.
    run(c.selected == 1 ? s.ON_DeleteFileClick(texts) : s.ON_DeleteFilesClick(texts));
    ASSERT_EQ(dialogs->questions.size(), 1u) << c.question;
    EXPECT_EQ(dialogs->questions[0].text, c.question);
    EXPECT_EQ(dialogs->questions[0].title, c.dutch ? "Verwijderen" : "Delete");
    EXPECT_EQ(dialogs->questions[0].icon, material::ZQIcons::trash);
    EXPECT_EQ(locksHeld(), 0u) << "\"no\" gives the locks back: " << c.question;
  }
  // Five files in each folder were seeded, and six times "no" has removed none of them.
  EXPECT_EQ(records.count("TavrixFile"), 10u);
}

TEST_F(FileSystemRecordCommandsTest, AFailedDeletionInTheDialogStopsTheRunAndUnlocks) {
  auto& s = openFolder("Shop", 5, {"admin"});
  auto deleteById = service.handler("tavrixFilePersister", "deleteById");
  // Only 1003 fails; the other ids go on to the kept handler, so 1001 and 1002 really disappear
  // from the records.
  service.handle("tavrixFilePersister", "deleteById", [&](const fake::CallRequest& r) -> fake::Json {
    if (r.intArgument("id") == 1003) throw fake::ServiceFailure::exception(1, "the file is in use");
    return deleteById(r);
  });
  deleteInTheDialog();
  dialogs->answers = {"yes"};
  s.ON_FileSelectionChanged({1001, 1002, 1003, 1004, 1005});
  run(s.ON_DeleteFilesClick(en()));
  EXPECT_EQ(reported, 1);
  EXPECT_EQ(records.count("TavrixFile"), 3u) << "the files after the failing one stay";
  // 1001 and 1002 succeed and 1003 fails, which makes three calls. 1004 and 1005 are not tried, so
  // 5 - 2 = 3 files remain.
  EXPECT_EQ(calls("tavrixFilePersister", "deleteById"), 3u);
  // The locks of the files that were not deleted, including the two not tried, have to be given
  // back as well.
  EXPECT_EQ(locksHeld(), 0u);
}

TEST_F(FileSystemRecordCommandsTest, AFolderNamedByADnaLinkIsAskedAboutByTheShopsName) {
  // The shop's name is the value of this field. File 2001 refers to definition 820 and has a
  // value, file 2002 has neither.
  seedDefinitionNamed(820, "filiaalnaam");
  seedFolder(20, std::nullopt, "DNA");
  auto shop = file(2001, {820}, 20);
  shop->setField("filiaalnaam", Value("Winkel Centrum"));
  records.seed("TavrixFile", json(*shop));
  records.seed("TavrixFile", json(*file(2002, {}, 20)));
  // The digits in the folder name are the id of the linked file, so this folder is shown as Winkel
  // Centrum and the next one has nothing to show.
  seedFolder(30, std::nullopt, "#dna:2001;");
  seedFolder(31, std::nullopt, "#dna:2002;");
  startAs({"admin"});
  auto& s = open();
  // One answer for each of the two questions, in the order in which they are asked.
  dialogs->answers = {"no", "no"};
  run(s.ON_FolderSelectionChanged({30}));
  run(s.ON_DeleteFolderClick(appTextNL()));
  run(s.ON_FolderSelectionChanged({31}));
  run(s.ON_DeleteFolderClick(en()));
  ASSERT_EQ(dialogs->questions.size(), 2u);
  EXPECT_EQ(dialogs->questions[0].text, "Verwijder  map 'Winkel Centrum'");
  EXPECT_EQ(dialogs->questions[1].text, "Delete folder '#dna:2002;'") << "an empty description keeps the name";
  EXPECT_EQ(locksHeld(), 0u);
  // The DNA folder and the two linked ones are all still there.
  EXPECT_EQ(records.count("TavrixFolder"), 3u);
}

TEST_F(FileSystemRecordCommandsTest, TheRecursiveQuestionCountsWhatTheServiceWouldRemove) {
  struct Case {
    int folders, files;
    std::int64_t bytes;
    const char* counts;
  };
  auto& s = openFolder("Shop", 0, {"dev"});
  // One is singular, zero and more are plural. Sizes step by 1000 and not 1024: 1500 bytes are 1.5
  // KB and 2500000 are 2.5 MB.
  for (const Case& c : std::vector<Case>{{0, 0, 0, "(0 Folders, 0 Files, 0 B)"},
                                         {1, 1, 1500, "(1 Folder, 1 File, 1.5 KB)"},
                                         {3, 12, 2500000, "(3 Folders, 12 Files, 2.5 MB)"}}) {
    // The case is captured by value, because the handler stays registered after the table of cases
    // is gone.
    service.handle("tavrixFolderPersister", "deleteRecursiveById", [c](const fake::CallRequest&) -> fake::Json {
      return {{"__className__", "TavrixDeleteRecursiveResult"}, {"files", c.files}, {"folders", c.folders},
              {"bytes", c.bytes}};
    });
    dialogs->questions.clear();
    dialogs->answers = {"no"};
    run(s.ON_DeleteFolderRecursiveClick(en()));
    ASSERT_EQ(dialogs->questions.size(), 1u);
    EXPECT_EQ(dialogs->questions[0].text, std::string("Delete folder 'Shop' recursive\n") + c.counts);
    EXPECT_EQ(locksHeld(), 0u);
    EXPECT_FALSE(s.busy());
  }
  // Each of the three cases made one call for its report. A further call would mean that a removal
  // went ahead after "no".
  EXPECT_EQ(calls("tavrixFolderPersister", "deleteRecursiveById"), 3u) << "only the reports were asked for";
  // A failed report asks nothing and gives the lock back.
  service.handle("tavrixFolderPersister", "deleteRecursiveById", [](const fake::CallRequest&) -> fake::Json {
    throw fake::ServiceFailure::exception(1, "no report");
  });
  dialogs->questions.clear();
  run(s.ON_DeleteFolderRecursiveClick(en()));
  EXPECT_THAT(dialogs->questions, IsEmpty());
  EXPECT_EQ(reported, 1);
  // Busy has to be cleared on the failing path as well, and the folder's lock released, although
  // no question was reached.
  EXPECT_FALSE(s.busy());
  EXPECT_EQ(locksHeld(), 0u);
}

TEST_F(FileSystemRecordCommandsTest, NoCommandLocksOrOpensARecordLockedByAnother) {
  auto& s = openFolder("Shop", 3, {"admin"});
  // Only 1001 is held by the other user. 1002 is free, so a command that locked what it could get
  // would show up as a second lock at the end.
  locks.lock(kCustomer, "TavrixFile", 1001, 4242);
  s.ON_FileSelectionChanged({1001, 1002});
  using Command = engine::async::Future<void> (ZQFileSystemAppState::*)(const TavrixText&);
  // All eight commands share one signature, so they can run through the same checks. A new command
  // that locks its records belongs in this list.
  for (Command command : std::vector<Command>{&ZQFileSystemAppState::ON_CopyToClick, &ZQFileSystemAppState::ON_MoveToClick,
                                              &ZQFileSystemAppState::ON_MetadataClick, &ZQFileSystemAppState::ON_UsersClick,
                                              &ZQFileSystemAppState::ON_UserGroupsClick, &ZQFileSystemAppState::ON_EditClick,
                                              &ZQFileSystemAppState::ON_DeleteFilesClick, &ZQFileSystemAppState::ON_DuplicateClick}) {
    // Emptied for each command, so that each one has to give the message itself, and exactly once.
    errors.clear();
    run((s.*command)(en()));
    EXPECT_THAT(errors, ElementsAre("Item is locked"));
  }
  // Refused before anything is shown: no slide-out was opened and no delete question asked.
  EXPECT_THAT(launched, IsEmpty());
  EXPECT_THAT(dialogs->questions, IsEmpty());
  EXPECT_EQ(locksHeld(), 1u) << "only the other user's lock";
}

// Each slide-out keeps the locks until it closes, so every command here
// takes records of its own.
TEST_F(FileSystemRecordCommandsTest, MoveAndTheConnectorsOpenTheirSlideoutsWithTheLockedRecords) {
  auto& s = openFolder("Shop", 5, {"admin"});
  s.ON_FileSelectionChanged({1001, 1002, 1003});
  run(s.ON_MoveToClick(en()));
  ASSERT_EQ(launched.size(), 1u);
  EXPECT_EQ(launched[0]->componentTag, "zq-file-copy-to-slideout");
  // The mode in the payload tells the slide-out that this is a move, and the ids are listed in the
  // order of the selection.
  EXPECT_EQ(launched[0]->payload, R"({"recordIds":[1001,1002,1003],"mode":"move"})");
  EXPECT_EQ(launched[0]->parentId, kAppId);
  EXPECT_TRUE(launched[0]->modal);
  s.ON_FileSelectionChanged({1004, 1005});
  run(s.ON_MetadataClick(en()));
  // Several records go to the batch connector with a bare list of ids; the single folder further
  // down goes to another slide-out, with its label.
  EXPECT_EQ(launched.back()->componentTag, "zq-batch-metadata-connector-slideout");
  EXPECT_EQ(launched.back()->payload, R"({"@class":"TavrixFile","ids":[1004,1005]})");
  // One folder: its name and id; the file pane's selection is not asked about.
  s.doUpdateFocus(FileSystemFocusMode::folders);
  run(s.ON_MetadataClick(en()));
  EXPECT_EQ(launched.back()->componentTag, "zq-metadata-connector-slideout");
  EXPECT_EQ(launched.back()->payload, R"({"@class":"TavrixFolder","label":"Shop","@rid":10})");
  EXPECT_EQ(launched.size(), 3u);
  // Three files from the move, two from the batch and folder 10 from the last command make six.
  EXPECT_EQ(locksHeld(), 6u) << "the slide-outs give them back";
  // A record held by an open slide-out is locked for the next command.
  run(s.ON_UserGroupsClick(en()));
  // The focus is still on folder 10, which the metadata slide-out holds. A lock of the same user
  // blocks the command just as another user's would.
  EXPECT_THAT(errors, ElementsAre("Item is locked"));
  EXPECT_EQ(launched.size(), 3u);
}

TEST_F(FileSystemRecordCommandsTest, AConnectorOnAnUncachedRecordOpensNothingAndGivesTheLockBack) {
  auto& s = openFolder("Shop", 1, {"admin"});
  // This id is seeded nowhere, so there is no record to open a slide-out with. As no slide-out
  // will give the lock back, the command has to leave none.
  s.ON_FileSelectionChanged({4711});
  run(s.ON_UsersClick(en()));
  EXPECT_THAT(launched, IsEmpty());
  EXPECT_EQ(locksHeld(), 0u);
}

TEST_F(FileSystemRecordCommandsTest, AFailedLockCallEndsTheCommandWithTheServicesMessage) {
  auto& s = openFolder("Shop", 2, {"admin"});
  s.ON_FileSelectionChanged({1001});
  // Edit first asks whether the record is locked and then takes the lock. The first half fails at
  // the question, the second half at the taking.
  service.handle("tavrixEntityLocks", "isLocked", [](const fake::CallRequest&) -> fake::Json {
    throw fake::ServiceFailure::exception(1, "no answer");
  });
  run(s.ON_EditClick(en()));
  EXPECT_EQ(reported, 1);
  EXPECT_EQ(calls("tavrixEntityLocks", "lock"), 0u) << "nothing goes on";
  // From here the question is answered with "not locked", so the command gets as far as the lock
  // call, which then fails.
  service.handle("tavrixEntityLocks", "isLocked", [](const fake::CallRequest&) -> fake::Json {
    return {{"__className__", "TavrixEntityLocksIsLockedResult"}, {"locked", false}, {"lockedBy", 0}};
  });
  service.handle("tavrixEntityLocks", "lock", [](const fake::CallRequest&) -> fake::Json {
    throw fake::ServiceFailure::exception(1, "taken just now");
  });
  run(s.ON_EditClick(en()));
  EXPECT_EQ(reported, 2);
  EXPECT_THAT(launched, IsEmpty());
  // An unlock here would be for a lock that was not obtained.
  EXPECT_EQ(calls("tavrixEntityLocks", "unlock"), 0u) << "no lock was taken";
  // Failures of the service are counted in reported; errors holds messages such as "Item is
  // locked", and none of those applies here.
  EXPECT_THAT(errors, IsEmpty());
}

TEST_F(FileSystemRecordCommandsTest, OneFileOfDeleteFilesGoesWithoutTheDialogAndAFolderWithAChildStays) {
  seedFolder(12, std::nullopt, "Archief");
  // Folder 12 gets a child that the application does not load, so an answer taken from the store
  // alone would call 12 empty.
  seedFolder(13, 12, "2024");
  auto& s = openFolder("Shop", 2, {"admin"});
  s.ON_FileSelectionChanged({1001});
  dialogs->answers = {"yes"};
  run(s.ON_DeleteFilesClick(en()));
  EXPECT_EQ(dialogs->questions.at(0).text, "Delete 1 file");
  // With a single id the file is deleted directly, as the one deleteById call below shows, and the
  // progress dialog is not opened.
  EXPECT_THAT(dialogs->deleting, IsEmpty());
  EXPECT_EQ(calls("tavrixFilePersister", "deleteById"), 1u);
  EXPECT_EQ(records.count("TavrixFile"), 1u);
  EXPECT_EQ(calls("tavrixEntityLocks", "unlockMultiple"), 0u) << "nothing to give back after a deletion";
  // The folder's child is on the service only: the service is asked.
  ASSERT_FALSE(folders->findById(13));
  s.doUpdateFocus(FileSystemFocusMode::folders);
  // Makes folder 12 the target of the delete command in place of folder 10, which openFolder had
  // selected.
  run(s.ON_FolderSelectionChanged({12}));
  dialogs->answers = {"yes"};
  run(s.ON_DeleteFolderClick(en()));
  // The answer was "yes", but the child still stops the deletion, and the lock on 12 is given
  // back.
  EXPECT_THAT(errors, ElementsAre("Folder is not empty"));
  EXPECT_TRUE(records.find("TavrixFolder", 12).has_value());
  EXPECT_EQ(locks.locks().count({kCustomer, "TavrixFolder", 12}), 0u);
}

// The drawer as the user's groups, the read-only flag and the selection
// leave it, label by label.
TEST_F(FileSystemRecordCommandsTest, TheDrawerOffersWhatTheUserMayDo) {
  seedFolder(10, std::nullopt, "Shop");
  records.seed("TavrixFile", json(*file(1001, {}, 10)));
  records.seed("TavrixFile", json(*file(1002, {}, 10)));
  startAs({"manager"});
  // Flattens the drawer into one list, with sub-items indented by two spaces so that an item
  // cannot be mistaken for a heading.
  auto labels = [&](ZQFileSystemAppState& s) {
    std::vector<std::string> out;
    for (const auto& item : s.drawerItems(en())) {
      out.push_back(item.label);
      for (const auto& sub : item.subItems) out.push_back("  " + sub.label);
    }
    return out;
  };
  auto& readOnly = open(R"({"readOnly":true})");
  run(readOnly.ON_FolderSelectionChanged({10}));
  readOnly.ON_FileSelectionChanged({1001});
  // The match is on the whole list and its order. Only the download is left, and the menu icon is
  // off although the drawer is not empty.
  EXPECT_THAT(labels(readOnly), ElementsAre("Transfer", "  Download"));
  EXPECT_FALSE(readOnly.gates().menuIconEnabled);
  // The read-only application is disposed before a second one is opened in the same fixture;
  // readOnly is not used after this.
  state->dispose();
  auto& s = open();
  run(s.ON_FolderSelectionChanged({10}));
  s.ON_FileSelectionChanged({1001, 1002});
  // A manager gets no delete, copy, move or JSON entries, in line with the roles. An item that is
  // added or moved in the drawer has to be changed here too.
  EXPECT_THAT(labels(s), ElementsAre("Edit", "Add file", "Transfer", "  Upload", "  Download", "Import/Export",
                                     "  Export spreadsheet", "Management", "  Metadata", "  Users", "  User-groups",
                                     "  Touch-up formulas", "  Shop item duplicates report", "PDF templates", "  Format",
                                     "  Replace template"))
      << "first read inside the root folder \"Shop\", the duplicates report is offered";
  EXPECT_TRUE(s.gates().menuIconEnabled);
}

TEST_F(FileSystemRecordCommandsTest, EditAndAddOfFoldersAndEditNextOfALonelyFile) {
  seedFolder(10, std::nullopt, "Shop");
  seedFolder(11, 10, "Posters");
  records.seed("TavrixFile", json(*file(1101, {}, 11)));
  startAs({});
  auto& s = open();
  run(s.ON_FolderSelectionChanged({10}));
  // The first call only selects 10; this one goes into it, which makes 10 the listed parent that
  // Add needs.
  run(s.ON_ChildFolderClick(10));
  ASSERT_EQ(s.parentFolderId(), 10);
  // Add with no folder selected: under the listed folder.
  run(s.ON_FolderSelectionChanged({}));
  // With no selection the new folder takes its parent from the listed folder, 10, and the name
  // "Folder" from the texts.
  s.ON_AddClick(en());
  ASSERT_EQ(launched.size(), 1u);
  EXPECT_EQ(launched[0]->componentTag, "zq-folder-record-editor-slideout");
  // The payload is parsed and not compared as text, so only the two values that matter here are
  // fixed.
  auto added = JsonObjectV2::fromJsonString(launched[0]->payload);
  EXPECT_EQ(added->getString("name"), "Folder");
  EXPECT_EQ(added->getInteger("parentId"), 10);
  // Edit of a folder: its editor, locked.
  run(s.ON_FolderSelectionChanged({11}));
  run(s.ON_EditClick(en()));
  EXPECT_EQ(launched.back()->componentTag, "zq-folder-record-editor-slideout");
  EXPECT_EQ(JsonObjectV2::fromJsonString(launched.back()->payload)->getInteger("id"), 11);
  // The editor keeps the lock while it is open, so it is still there after the command.
  EXPECT_EQ(locks.locks().count({kCustomer, "TavrixFolder", 11}), 1u);
  // The only file of its list: no "edit next".
  s.ON_FilesPagingChanged({1101}, {1101});
  // The list given just before contains only this file, so there is no next one to go on to and
  // requestEditNext stays unset.
  s.ON_FileSelectionChanged({1101});
  run(s.ON_EditClick(en()));
  EXPECT_EQ(launched.back()->componentTag, "zq-file-record-editor-slideout");
  EXPECT_FALSE(launched.back()->requestEditNext);
}

}  // namespace
}  // namespace tavrix::testing
