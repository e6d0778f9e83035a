// The dialogs page's state against the fake service, its dialogs answering
// at once: the buttons' tags and when they are enabled; how each answer moves
// the selected folder and file (an answer of none keeps them); the log lines;
// the pickers work on a copy of the cached folder, which only a successful
// save changes; a selected record missing from its cache is reported and
// opens nothing.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "appkit/dialogs/field_select/zq_field_select_dialog.h"
#include "appkit/dialogs/yes_no/zq_yes_no_dialog.h"
#include "applications/gallery/pages/zq_test_co_dialogs_state.h"
#include "core/events/app_events.h"
#include "core/models/record_stores/files_store.h"
#include "core/models/record_stores/folders_store.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "engine/log/logger.h"
#include "metadata/zq_metadata_tab_media.h"
#include "protocol/records/tavrix_file.h"
#include "protocol/records/tavrix_folder.h"
#include "tests/core/record_stores/store_fixture.h"

namespace tavrix {
namespace {

using engine::async::Future;
using Dialog = ZQTestCoDialogsState::Dialog;

// Wraps an object in a shared pointer that never deletes it. The page state wants shared pointers,
// while the fixture holds the stores, the bus and the client as plain members, so those must
// outlive the state.
template <class T>
std::shared_ptr<T> sharedView(T& value) {
  return std::shared_ptr<T>(&value, [](T*) {});
}

// A future that already holds its value, so a dialog is answered the moment it is opened. An empty
// optional is a dialog closed without an answer. Callers that pass a plain value have to name T,
// because it cannot be deduced through the optional.
template <class T>
Future<std::optional<T>> answered(std::optional<T> value) {
  return Future<std::optional<T>>::value(std::move(value));
}

class TestCoDialogsStateTest : public testing::StoreFixture {
 protected:
  TestCoDialogsStateTest() {
    service.allowUnscriptedCalls();
    signIn();
    deliver();
    // The lines under test are logged at INFO. The destructor sets the level back, as it holds for
    // the whole process.
    engine::log::setRootLevel(engine::log::Level::INFO);
    logHandler = engine::log::addHandler([this](const engine::log::LogRecord& r) {
      if (r.loggerName == "ZQTestCoDialogs") logged.push_back(r.message);
    });
    errors = bus.on<SimpleErrorEvent>().listen(
        [this](const std::shared_ptr<const SimpleErrorEvent>& e) { reported.push_back(e->message); });
    shop = records.seedFolder(7, "Shop")["id"].get<std::int64_t>();
    auto file = recordJson(EntityClass::TavrixFile, 0, 7, shop, "Flyer.pdf");
    // Seeded without an id, so that the fake service gives one, which is then read from the seeded
    // record.
    file.erase("id");
    flyer = records.seed("TavrixFile", file)["id"].get<std::int64_t>();
    // Fetching brings the folder and the file into the stores' caches, where the page state looks
    // up what is selected. Without this the pickers and the overwrite dialog would report a
    // missing record instead of opening.
    settle(folders.fetchById(Value(shop)));
    settle(files.fetchById(Value(flyer)));
  }
  ~TestCoDialogsStateTest() override {
    // The handler and the subscription refer to this fixture and go first. The state is disposed
    // before the stores it works on, and the definitions come last because the folders store was
    // built on them.
    engine::log::removeHandler(logHandler);
    engine::log::setRootLevel(engine::log::Level::WARNING);
    errors.cancel();
    if (state) state->dispose();
    files.dispose();
    folders.dispose();
    definitions.dispose();
  }
  // Left out of the constructor so that a test can fill in its openers before the state is given
  // them.
  void make() {
    state = std::make_unique<ZQTestCoDialogsState>(
        ZQTestCoDialogsServices{.client = sharedView(client),
                                .files = sharedView(files),
                                .folders = sharedView(folders),
                                .bus = sharedView(bus)},
        openers);
  }
  // Makes the state at the first dialog and keeps it for the following ones, so several runs in
  // one test act on one page and build on each other's selection.
  void run(Dialog dialog) {
    if (!state) make();
    settle(state->open(dialog));
    deliver();
  }
  // -1 means that nothing is selected. The file id below follows the same rule.
  std::int64_t folderId() const { return state->folderId()->value(); }
  std::int64_t fileId() const { return state->fileId()->value(); }

  // Has to stand before the folders store, whose constructor takes it: members are initialised in
  // the order in which they are declared.
  MetadataDefinitionsStore definitions{client, bus, user};
  FoldersStore folders{client, bus, nullptr, user, definitions};
  FilesStore files{client, bus, user};
  ZQTestCoDialogsOpeners openers;
  std::unique_ptr<ZQTestCoDialogsState> state;
  std::vector<std::string> logged, reported;
  engine::log::HandlerId logHandler = 0;
  engine::async::StreamSubscription errors;
  std::int64_t shop = 0, flyer = 0;
};

TEST_F(TestCoDialogsStateTest, AFreshPageSelectsNothingAndEnablesOnlyTheDialogsThatNeedNoSelection) {
  struct Row {
    Dialog dialog;
    const char* tag;
    bool enabled;
  };
  // The five disabled dialogs work on a selection: the overwrite dialog on a file, the other four
  // on a folder.
  const Row rows[] = {
      {Dialog::fieldSelect, "zq-field-select-dialog", true},
      {Dialog::fileOverwrite, "zq-file-overwrite-dialog", false},
      {Dialog::fileSelect, "zq-file-select-dialog", true},
      {Dialog::fileUpload, "zq-file-upload-dialog", false},
      {Dialog::fixedFolderFileSelect, "zq-fixed-folder-file-select-dialog", false},
      {Dialog::folderSelect, "zq-folder-select-dialog", true},
      {Dialog::metadataDefinitionsPicker, "zq-metadata-definitions-picker-dialog", false},
      {Dialog::userGroupsPicker, "zq-user-groups-picker-dialog", false},
      {Dialog::yesNo, "zq-yes-no-dialog", true},
  };
  make();
  EXPECT_EQ(folderId(), -1);
  EXPECT_EQ(fileId(), -1);
  // Stops the test on a different count, because the loop indexes both lists together.
  ASSERT_EQ(ZQTestCoDialogsState::dialogs().size(), std::size(rows));
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE(rows[i].tag);
    EXPECT_EQ(ZQTestCoDialogsState::dialogs()[i], rows[i].dialog) << "in the order of the buttons";
    EXPECT_EQ(ZQTestCoDialogsState::label(rows[i].dialog), rows[i].tag);
    EXPECT_EQ(state->enabled(rows[i].dialog), rows[i].enabled);
  }
}

TEST_F(TestCoDialogsStateTest, AChosenFolderClearsTheFileAndAFolderDialogWithoutAnAnswerKeepsBoth) {
  std::vector<ZQFolderSelectDialogParams> asked;
  std::optional<std::int64_t> next = shop;
  openers.folderSelect = [&](const ZQFolderSelectDialogParams& p) {
    asked.push_back(p);
    return answered(next);
  };
  // The flyer lies in the shop folder, so this answer selects the folder as well.
  openers.fileSelect = [&](const ZQFileSelectDialogParams&) { return answered<std::int64_t>(flyer); };
  // A file has to be selected first, or there would be nothing for the folder dialog to clear.
  run(Dialog::fileSelect);
  ASSERT_EQ(fileId(), flyer);
  run(Dialog::folderSelect);
  EXPECT_EQ(asked.back().folderId, shop) << "the folder the file moved the selection to";
  EXPECT_EQ(folderId(), shop);
  EXPECT_EQ(fileId(), -1);
  // With the file gone the overwrite dialog is disabled again, while the dialogs that need a
  // folder stay enabled.
  EXPECT_FALSE(state->enabled(Dialog::fileOverwrite));
  for (Dialog needsFolder : {Dialog::fileUpload, Dialog::fixedFolderFileSelect, Dialog::metadataDefinitionsPicker,
                             Dialog::userGroupsPicker}) {
    EXPECT_TRUE(state->enabled(needsFolder));
  }
  // Selects the file again, so that the dialog without an answer has both a folder and a file to
  // keep.
  run(Dialog::fileSelect);
  // The opener reads this variable at each call, so the change holds for the dialogs opened from
  // here on.
  next = std::nullopt;
  run(Dialog::folderSelect);
  EXPECT_EQ(folderId(), shop) << "not 0";
  EXPECT_EQ(fileId(), flyer);
  EXPECT_EQ(logged.back(), "ZQTestCoDialogsState.ON_ZQFolderSelectDialog(FOLDER SELECT DIALOG RETURNED null)");
}

TEST_F(TestCoDialogsStateTest, TheFileDialogsSetTheFileAndOnlyACachedFileMovesTheFolder) {
  // One after the other on one page.
  struct Step {
    Dialog dialog;
    std::optional<std::int64_t> answered;
    std::int64_t file, folder;
    std::string line;
  };
  // Each step starts from the selection the one before it left. The third answers 4242, which no
  // store holds: the file becomes 4242, but with no record to tell its folder the selection stays
  // on the shop. The fourth brings the flyer back, and the fifth shows that no answer keeps it.
  const Step steps[] = {
      {Dialog::fileSelect, flyer, flyer, shop, "FILE SELECT DIALOG RETURNED " + std::to_string(flyer)},
      {Dialog::fileSelect, std::nullopt, flyer, shop, "FILE SELECT DIALOG RETURNED null"},
      {Dialog::fileSelect, 4242, 4242, shop, "FILE SELECT DIALOG RETURNED 4242"},
      {Dialog::fixedFolderFileSelect, flyer, flyer, shop, "FIXED FOLDER FILE SELECT DIALOG RETURNED " + std::to_string(flyer)},
      {Dialog::fixedFolderFileSelect, std::nullopt, flyer, shop, "FIXED FOLDER FILE SELECT DIALOG RETURNED null"},
  };
  std::optional<std::int64_t> next;
  std::vector<ZQFileSelectDialogParams> asked;
  std::vector<ZQFixedFolderSelectDialogParams> fixedAsked;
  openers.fileSelect = [&](const ZQFileSelectDialogParams& p) {
    asked.push_back(p);
    return answered(next);
  };
  openers.fixedFolderFileSelect = [&](const ZQFixedFolderSelectDialogParams& p) {
    fixedAsked.push_back(p);
    return answered(next);
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.line);
    next = step.answered;
    run(step.dialog);
    EXPECT_EQ(fileId(), step.file);
    EXPECT_EQ(folderId(), step.folder);
    EXPECT_EQ(logged.back(), "ZQTestCoDialogsState.ON_Z" + std::string(step.dialog == Dialog::fileSelect
                                                                           ? "QFileSelectDialog("
                                                                           : "QFixedFolderFileSelectDialog(") +
                                 step.line + ")");
  }
  ASSERT_EQ(asked.size(), 3u);
  // The first dialog is opened before anything is chosen and gets -1 for both file and folder. The
  // second already gets the flyer.
  EXPECT_EQ(asked[0].fileId, -1);
  EXPECT_EQ(asked[1].fileId, flyer);
  EXPECT_EQ(asked[0].startFolderId, -1);
  ASSERT_EQ(fixedAsked.size(), 2u);
  EXPECT_EQ(fixedAsked[0].fixedFolderId, shop);
  // The dialog is given the id from the third step, although that file is not cached.
  EXPECT_EQ(fixedAsked[0].preselected, std::vector<std::int64_t>{4242});
  EXPECT_EQ(fixedAsked[0].columns, std::vector<std::string>{"name"});
}

TEST_F(TestCoDialogsStateTest, TheQuestionAndTheUploadLogWhatTheyAnswered) {
  std::vector<ZQYesNoDialogOptions> asked;
  std::optional<std::string> said = "no";
  openers.yesNo = [&](const ZQYesNoDialogOptions& p) {
    asked.push_back(p);
    return answered(said);
  };
  // The upload dialog answers with a text, so this is the word "true" and not a flag.
  openers.fileUpload = [&](const ZQFileUploadDialogParams&) { return answered<std::string>("true"); };
  run(Dialog::yesNo);
  said = std::nullopt;
  run(Dialog::yesNo);
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0].title(), "caption");
  EXPECT_EQ(asked[0].question(), "message");
  EXPECT_EQ(asked[0].icon, material::ZQIcons::customer);
  EXPECT_FALSE(asked[0].iconColor);
  EXPECT_FALSE(asked[0].exportText);
  // The whole log is compared, so opening a dialog must not write a line of its own: one line for
  // each answer, and null for none.
  EXPECT_EQ(logged, (std::vector<std::string>{"ZQTestCoDialogsState.ON_ZQYesNoDialog(YES NO DIALOG RETURNED no)",
                                              "ZQTestCoDialogsState.ON_ZQYesNoDialog(YES NO DIALOG RETURNED null)"}));
  // No folder is selected here, so enabled() is false for this dialog, yet open() runs it. The
  // flag is for the button and is not consulted by the call.
  run(Dialog::fileUpload);
  EXPECT_EQ(logged.back(), "ZQTestCoDialogsState.ON_ZQFileUploadDialog(FILE UPLOAD DIALOG RETURNED true)");
}

TEST_F(TestCoDialogsStateTest, CancellingTheFieldSelectionRestoresTheFieldsAndApplyingKeepsTheLastChange) {
  bool apply = false;
  std::vector<std::string> opened;
  // Behaves as the dialog does: it reports each change while it is open and, when cancelled,
  // reports the fields it was opened with. The state takes over the latest report each time, so it
  // needs no undo of its own. When cancelled the list goes from empty to [name, size], then [size,
  // name], and back to empty.
  openers.fieldSelect = [&](const ZQFieldSelectDialogParams& p) {
    EXPECT_EQ(p.cookieSettingsName, "zq-field-select-dialog-cookie");
    EXPECT_EQ(p.entityClass, "TavrixFile");
    EXPECT_EQ(p.maxItems, 0);
    // A copy, as the parameters belong to the call and the list is compared after it.
    opened = p.fields;
    p.onFieldsChanged({"name", "size"});
    p.onFieldsReordered({"size", "name"});
    if (!apply) p.onFieldsChanged(p.fields);
    return answered<bool>(apply);
  };
  run(Dialog::fieldSelect);
  EXPECT_TRUE(state->selectedFields().empty());
  EXPECT_EQ(logged.back(), "ZQTestCoDialogsState.ON_ZQFieldSelectDialog(FIELD SELECT DIALOG RETURNED false, [])");
  apply = true;
  run(Dialog::fieldSelect);
  // The reordering was the last report, so its order is the one that is kept.
  EXPECT_EQ(state->selectedFields(), (std::vector<std::string>{"size", "name"}));
  EXPECT_EQ(logged.back(),
            "ZQTestCoDialogsState.ON_ZQFieldSelectDialog(FIELD SELECT DIALOG RETURNED true, [size, name])");
  run(Dialog::fieldSelect);
  EXPECT_EQ(opened, (std::vector<std::string>{"size", "name"})) << "opened with the kept fields";
}

TEST_F(TestCoDialogsStateTest, APickerEditsACopyThatOnlyASuccessfulSaveWritesIntoTheCache) {
  std::optional<bool> closing = false;
  std::shared_ptr<IDatabaseObject> given;
  openers.folderSelect = [&](const ZQFolderSelectDialogParams&) { return answered<std::int64_t>(shop); };
  openers.metadataDefinitionsPicker = [&](const std::shared_ptr<IDatabaseObject>& folder) {
    // Keeps the picker's folder alive after the dialog has closed, so that comparing its address
    // with the cached one means something.
    given = folder;
    // The picker changes the folder it was given before its answer is known. If that were the
    // cached record, cancelling could not take the change back.
    folder->metadataDefinitionIds = std::vector<std::int64_t>{11, 12};
    return answered(closing);
  };
  openers.userGroupsPicker = [&](const std::shared_ptr<IDatabaseObject>& folder) {
    folder->userGroupIds = std::vector<std::int64_t>{3};
    return answered<bool>(true);
  };
  run(Dialog::folderSelect);
  const auto cached = folders.findById(shop);
  ASSERT_TRUE(cached);
  // The ids are copied, so that a change made in place in the cached folder would show up in the
  // comparisons below.
  const auto before = cached->metadataDefinitionIds;

  run(Dialog::metadataDefinitionsPicker);
  EXPECT_NE(given.get(), cached.get()) << "the picker gets a copy";
  EXPECT_EQ(folders.findById(shop)->metadataDefinitionIds, before) << "cancelled: the cache as it was";
  // A cancelled picker must not call the service at all.
  EXPECT_EQ(calls("tavrixFolderPersister", "update"), 0u);
  EXPECT_EQ(logged.back(),
            "ZQTestCoDialogsState.ON_ZQMetadataDefinitionsPickerDialog(METADATA DEFINITION PICKER DIALOG RETURNED false)");

  // Makes the service refuse the update, so that the picker is confirmed but the save fails.
  service.handle("tavrixFolderPersister", "update", [](const fake::CallRequest&) -> fake::Json {
    throw fake::ServiceFailure::exception(3, "refused");
  });
  closing = true;
  run(Dialog::metadataDefinitionsPicker);
  // The failure is reported over the event bus, so the test waits for the event before it looks at
  // the cache and the log.
  pump([&] { return !reported.empty(); });
  EXPECT_EQ(reported, std::vector<std::string>{"Folder 'Shop' was not saved"});
  EXPECT_EQ(folders.findById(shop)->metadataDefinitionIds, before) << "a failed save leaves the cache";
  // Guards the index arithmetic below: the size is unsigned, and subtracting 3 from a smaller
  // number would wrap round.
  ASSERT_GE(logged.size(), 3u);
  // The confirmed picker leaves three lines in this order: the answer, the ids that were picked,
  // and the failure of the save.
  EXPECT_EQ(logged[logged.size() - 3],
            "ZQTestCoDialogsState.ON_ZQMetadataDefinitionsPickerDialog(METADATA DEFINITION PICKER DIALOG RETURNED true)");
  EXPECT_EQ(logged[logged.size() - 2], "ZQTestCoDialogsState.ON_ZQMetadataDefinitionsPickerDialog(selected ids: [11, 12])");
  EXPECT_EQ(logged.back(), "ZQTestCoDialogsState.savePicked(Folder 'Shop' was not saved)");

  service.handle("tavrixFolderPersister", "update", [](const fake::CallRequest&) -> fake::Json { return true; });
  // The answer is still true from the step before. Only the service behaves differently now.
  run(Dialog::metadataDefinitionsPicker);
  EXPECT_EQ(folders.findById(shop)->metadataDefinitionIds, (std::vector<std::int64_t>{11, 12}));
  run(Dialog::userGroupsPicker);
  EXPECT_EQ(folders.findById(shop)->userGroupIds, std::vector<std::int64_t>{3});
  EXPECT_EQ(logged.back(), "ZQTestCoDialogsState.ON_ZQUserGroupsPickerDialog(selected ids: [3])");
  // One refused update and two accepted ones. The cancelled picker adds none.
  EXPECT_EQ(calls("tavrixFolderPersister", "update"), 3u);
  EXPECT_EQ(reported.size(), 1u);
}

TEST_F(TestCoDialogsStateTest, ASelectedRecordMissingFromItsCacheIsReportedAndOpensNothing) {
  int opened = 0;
  // Neither 987 nor 654 was seeded or fetched, so no store can hold them.
  openers.folderSelect = [&](const ZQFolderSelectDialogParams&) { return answered<std::int64_t>(987); };
  openers.fileSelect = [&](const ZQFileSelectDialogParams&) { return answered<std::int64_t>(654); };
  openers.metadataDefinitionsPicker = [&](const std::shared_ptr<IDatabaseObject>&) {
    ++opened;
    return answered<bool>(true);
  };
  // Both pickers share the counter, so a call of either would show.
  openers.userGroupsPicker = openers.metadataDefinitionsPicker;
  openers.fileOverwrite = [&](const ZQFileOverwriteDialogPayload&, int) {
    ++opened;
    return answered<ZQFileOverwriteDialogPayload>(std::nullopt);
  };
  // Choosing an id that is not cached succeeds without a report. The gap only shows when a later
  // dialog needs the record itself.
  run(Dialog::folderSelect);
  run(Dialog::metadataDefinitionsPicker);
  run(Dialog::userGroupsPicker);
  run(Dialog::fileSelect);
  run(Dialog::fileOverwrite);
  EXPECT_EQ(opened, 0);
  // Two reports for the folder, one from each picker, and one for the file from the overwrite
  // dialog.
  EXPECT_EQ(reported, (std::vector<std::string>{"Folder 987 is not in the cache", "Folder 987 is not in the cache",
                                                "File 654 is not in the cache"}));
}

TEST_F(TestCoDialogsStateTest, TheOverwriteDialogAsksAboutTheSelectedFileInTheSelectedFolder) {
  std::vector<std::pair<ZQFileOverwriteDialogPayload, int>> asked;
  openers.fileSelect = [&](const ZQFileSelectDialogParams&) { return answered<std::int64_t>(flyer); };
  openers.fileOverwrite = [&](const ZQFileOverwriteDialogPayload& p, int count) {
    asked.emplace_back(p, count);
    // The decision is made on a copy, so the question kept in the list stays as it was asked.
    auto decided = p;
    decided.skip = true;
    decided.targetName = "Flyer.pdf";
    return answered(std::optional(decided));
  };
  // Only the file is chosen. The folder follows from it, which is why both folder ids below are
  // the shop's.
  run(Dialog::fileSelect);
  run(Dialog::fileOverwrite);
  ASSERT_EQ(asked.size(), 1u);
  const auto& [question, count] = asked[0];
  EXPECT_EQ(count, 1);
  EXPECT_EQ(question.sourceFolderId, shop);
  EXPECT_EQ(question.parentId, shop);
  ASSERT_TRUE(question.sourceFile);
  EXPECT_EQ(question.sourceFile->id, flyer);
  // The question arrives undecided, with all flags false and no target name. The true flag and the
  // name in the log line come from the answer.
  EXPECT_FALSE(question.all || question.rename || question.overwrite || question.skip || question.cancel);
  EXPECT_EQ(question.targetName, "");
  EXPECT_EQ(logged.back(),
            "ZQTestCoDialogsState.ON_ZQFileOverwriteDialog(FILE OVERWRITE DIALOG RETURNED ZQFileOverwriteDialogPayload("
            "all=false, rename=false, overwrite=false, skip=true, cancel=false, targetName=Flyer.pdf))");
}

}  // namespace
}  // namespace tavrix
