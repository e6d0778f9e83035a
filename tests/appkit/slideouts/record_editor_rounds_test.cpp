// The record editors' rounds against the fake service: payloads, the name
// rule, validate and save, next and edit-next, the DNA region, the lock
// release, the viewer's record, and the validation summary.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "appkit/slideouts/zq_file_preview_pages.h"
#include "appkit/slideouts/zq_file_record_editor_round.h"
#include "appkit/slideouts/zq_folder_record_editor_round.h"
#include "appkit/slideouts/zq_record_viewer_model.h"
#include "appkit/slideouts/zq_slideout_records.h"
#include "appkit/slideouts/zq_validation_summary.h"
#include "protocol/messages/tavrix_entity_changed.h"
#include "protocol/messages/tavrix_preview_changed.h"
#include "protocol/messages/tavrix_validation_error.h"
#include "protocol/messages/tavrix_validation_result.h"
#include "core/reactive/navigator_key.h"
#include "core/services/file_io.h"
#include "core/reactive/zq_provider.h"
#include "engine/view/layout_views.h"
#include "tests/appkit/slideouts/slideouts_fixture.h"

namespace tavrix::testing {
namespace {

using Strings = std::vector<std::string>;

// Builds an error for the given path, where nullopt leaves the path out. The message is the same
// everywhere, as the count under test depends on the paths.
std::shared_ptr<TavrixValidationError> error(std::optional<std::string> path) {
  return TavrixValidationError::create({.instancePath = std::move(path), .message = "wrong"});
}

// Errors on one named field count once, however many there are. An error with no path, or an empty
// one, still counts as an invalid field, so a refused record cannot show a count of zero:
// {"/name", none} gives 2.
TEST(ValidationSummaryTest, CountsDistinctFieldsAndErrorsWithoutPath) {
  struct Case {
    const char* name;
    std::vector<std::optional<std::string>> paths;
    std::size_t count;
  };
  for (const auto& c : std::vector<Case>{
           {"none", {}, 0},
           {"two errors on one field count once", {"/name", "/name"}, 1},
           {"two fields", {"/name", "/sortKey"}, 2},
           {"an error without path is an invalid field", {std::nullopt}, 1},
           {"an empty path too", {std::string("")}, 1},
           {"beside a named field", {"/name", std::nullopt}, 2},
       }) {
    auto report = TavrixValidationResult::create({.report = std::vector<std::shared_ptr<TavrixValidationError>>{}});
    for (const auto& p : c.paths) report->report.push_back(error(p));
    EXPECT_EQ(ZQValidationSummary::invalidFieldCount(*report), c.count) << c.name;
  }
}

// The comparison is case-sensitive and looks at the text after the last dot: "archive.pdf.zip"
// ends in "zip" and fails. A name without a dot counts as a whole, which is why "pdf" passes and
// "flyer" does not.
TEST(ValidationSummaryTest, PdfNameRule) {
  struct Case {
    const char* name;
    bool passes;
  };
  for (const auto& c : std::vector<Case>{{"flyer.pdf", true},
                                         {"x.PDF", false},
                                         {"flyer.PDF", false},
                                         {"pdf", true},
                                         {"flyer", false},
                                         {"archive.pdf.zip", false},
                                         {"", false}}) {
    EXPECT_EQ(ZQValidationSummary::hasPdfExtension(c.name), c.passes) << c.name;
  }
}

TEST(SlideoutRecordsTest, ContextAndPushValue) {
  auto folder = IDatabaseObject::forClass<TavrixFolder>(EntityClass::TavrixFolder);
  folder->name = "Flyers";
  // A folder without a parent is written from the root, "/Flyers". As soon as it has a parent, the
  // part above it is shortened to "...", without looking up that parent's name.
  EXPECT_EQ(ZQSlideoutRecords::contextText(*folder), "/Flyers");
  folder->parentId = 3;
  EXPECT_EQ(ZQSlideoutRecords::contextText(*folder), ".../Flyers");
  // Only a JSON object whose readOnly is the boolean true makes the slide-out read-only. Plain
  // text that is not JSON and the string "yes" both give false, and neither may throw.
  EXPECT_TRUE(ZQSlideoutRecords::readOnlyOfPushValue("{\"readOnly\":true}"));
  EXPECT_FALSE(ZQSlideoutRecords::readOnlyOfPushValue("readOnly"));
  EXPECT_FALSE(ZQSlideoutRecords::readOnlyOfPushValue("{\"readOnly\":\"yes\"}"));
}

TEST(VolatileDownloadTest, NameCarriesTheLocalTime) {
  // Built as a local time, since the name is meant to show the user's own clock; single digits are
  // padded, so 5 March, 7 minutes and 9 seconds become 03-05, 07 and 09.
  const auto at = DateTime::local(2024, 3, 5, 14, 7, 9);
  EXPECT_EQ(ZQFileRecordEditorRound::volatileDownloadName("flyer.pdf", at), "flyer-2024-03-05 14:07:09.pdf");
  // A name without a dot serves as both parts: "flyer" stands before the time and again as the
  // extension after it. With several dots the last one splits, so "a.b.pdf" keeps "a.b" in front.
  EXPECT_EQ(ZQFileRecordEditorRound::volatileDownloadName("flyer", at), "flyer-2024-03-05 14:07:09.flyer");
  EXPECT_EQ(ZQFileRecordEditorRound::volatileDownloadName("a.b.pdf", at), "a.b-2024-03-05 14:07:09.pdf");
}

// Fixture of the file editor's rounds. The helpers give a test a round with a form, or a record
// the store already holds; folder 10 is the parent of those records.
class FileEditorRoundTest : public SlideoutsFixture {
 public:
  void SetUp() override {
    seedFolder(10, std::nullopt, "Templates");
    startSession();
  }
  // Makes a round over the payload and connects it to the fixture's form. It also replaces the
  // fixture's `data`, so a test has to make its edits after this call.
  std::unique_ptr<ZQFileRecordEditorRound> round(std::shared_ptr<TavrixFile> payload, bool editNext = false,
                                                 ZQFileRecordEditorVariant variant = ZQFileRecordEditorVariant::file) {
    auto r = std::make_unique<ZQFileRecordEditorRound>(services(), info(editNext), payload, variant);
    r->setForm(form());
    // The form works on a clone: a test plays the user's edits on `data` while the payload keeps
    // the original values. The cancel test needs both, as it expects the original name to be
    // written back.
    data = payload->clone();
    return r;
  }
  // Seeds a file in folder 10 and returns the object the store holds after a fetch, not the seeded
  // one, so the editor starts from a record as the service delivered it.
  std::shared_ptr<TavrixFile> stored(std::int64_t id, const std::string& name, const std::string& type) {
    auto f = file(id, {}, 10);
    f->name = name;
    f->fileType = type;
    seedFile(f);
    settle(files->fetchById(Value(id)));
    return files->findById(id);
  }
};

TEST_F(FileEditorRoundTest, PayloadIdTheStoreLacksOpensAnEmptyRecordThatSaveInserts) {
  auto parameters = ValueMap::make({{"payload", Value("4711")}});
  // The id arrives as text and no file 4711 was seeded. The lookup then gives an empty record
  // instead of null, so the editor can open on it.
  auto payload = ZQSlideoutRecords::payload<TavrixFile>(parameters.get(), *files, {.acceptMap = true});
  EXPECT_TRUE(payload->isEmpty());
  auto editor = round(payload);
  data->name = "new.txt";
  const auto before = records.count("TavrixFile");
  editor->save(en);
  finish();
  // The empty record has no stored counterpart, so save inserts. The count of stored files and the
  // single insert call together rule out an update or a second insert.
  EXPECT_EQ(records.count("TavrixFile"), before + 1);
  EXPECT_EQ(takeEvents(), Strings{"stop editor"});
  EXPECT_EQ(callsOf("tavrixFilePersister", "insert").size(), 1u);
}

// Whether a name must end in .pdf depends on the file type and on the round. The cases run each
// combination through a save or a validate and expect either one refusal or none.
TEST_F(FileEditorRoundTest, NameRuleOnSaveAndValidate) {
  struct Case {
    const char* type;
    const char* name;
    bool onSave;
    bool refused;
  };
  // "blocks" is held to the rule in both rounds and "lettrix" already on validate. "imposition"
  // may still be validated as "flyer" but not saved under it, and a file of type "pdf" may be
  // saved under any name here.
  for (const auto& c : std::vector<Case>{{"blocks", "x.PDF", true, true},
                                         {"blocks", "pdf", true, false},
                                         {"lettrix", "flyer", false, true},
                                         {"blocks", "flyer", false, true},
                                         {"imposition", "flyer", false, false},
                                         {"imposition", "flyer", true, true},
                                         {"pdf", "flyer", true, false}}) {
    auto payload = IDatabaseObject::forClass<TavrixFile>(EntityClass::TavrixFile);
    payload->customerId = kCustomer;
    payload->parentId = 10;
    payload->name = c.name;
    payload->fileType = c.type;
    auto editor = round(payload);
    if (c.onSave) {
      editor->save(en);
    } else {
      editor->validate(en);
    }
    finish();
    const auto events = takeEvents();
    const std::string what = std::string(c.type) + " " + c.name + (c.onSave ? " save" : " validate");
    if (c.refused) {
      EXPECT_EQ(events, Strings{"error 1 invalid field"}) << what;
      // Asserted first, as the lines below read entry 0. The refusal carries the path "/name", so
      // it counts as one invalid field like an error from the service.
      ASSERT_EQ(editor->report()->report.size(), 1u) << what;
      EXPECT_EQ(editor->report()->report[0]->instancePath, "/name") << what;
      EXPECT_EQ(editor->report()->report[0]->message, "Filename should end with '.pdf'.") << what;
      EXPECT_FALSE(editor->canSave()) << what;
    } else {
      // A round that passes ends differently: a save closes the editor without a message, while a
      // validate reports success and leaves it open.
      EXPECT_EQ(events, c.onSave ? Strings{"stop editor"} : Strings{"ok All fields are valid"}) << what;
    }
    editor->dispose();
  }
}

TEST_F(FileEditorRoundTest, DutchRuleText) {
  auto payload = IDatabaseObject::forClass<TavrixFile>(EntityClass::TavrixFile);
  payload->customerId = kCustomer;
  payload->name = "x.PDF";
  payload->fileType = "blocks";
  auto editor = round(payload);
  // The language comes from the texts handed to save(): the Dutch ones change both the summary on
  // the bus and the message kept in the report.
  editor->save(nl);
  finish();
  EXPECT_EQ(takeEvents(), Strings{"error 1 foutief veld"});
  EXPECT_EQ(editor->report()->report[0]->message, "Bestandsnaam moet eindigen op '.pdf'.");
}

TEST_F(FileEditorRoundTest, ValidateCleanRecordAndSaveStaysOffUntilAChange) {
  // "flyer.txt" does not end in .pdf, which a file of type "pdf" is allowed, so the validation can
  // pass.
  auto editor = round(stored(500, "flyer.txt", "pdf"));
  EXPECT_FALSE(editor->canSave());
  editor->validate(en);
  // Busy is set as soon as validate() returns, before the service has answered; finish() then lets
  // the answer in.
  EXPECT_TRUE(editor->busy());
  finish();
  EXPECT_EQ(takeEvents(), Strings{"ok All fields are valid"});
  EXPECT_FALSE(editor->canSave());
  // Only a change turns saving on. The validation that just passed did not, as an unchanged record
  // has nothing to save.
  editor->valueChanged("name", en);
  EXPECT_TRUE(editor->canSave());
}

TEST_F(FileEditorRoundTest, SaveOfAStoredRecordUpdatesSynchronisesClosesAndAsksForTheNext) {
  auto editor = round(stored(501, "flyer.txt", "pdf"), true);
  data->name = "poster.txt";
  // The second argument asks for the next record. It works here because the round was also made
  // with edit-next; NextClosesWithoutACallAndEditNextNeedsTheDescription shows the flag alone is
  // not enough.
  editor->save(en, true);
  finish();
  // The order matters to the host: the editor is stopped first, and only then is the next record
  // asked for, by the id of the one just saved.
  EXPECT_EQ(takeEvents(), (Strings{"stop editor", "next fs 501"}));
  EXPECT_EQ(records.find("TavrixFile", 501)->value("name", ""), "poster.txt");
  // The update is followed by one synchronisation of the record's fields, which the fake notes
  // separately from the persister's calls.
  EXPECT_EQ(editing.calls, Strings{"syncFieldsById 501"});
}

TEST_F(FileEditorRoundTest, NextClosesWithoutACallAndEditNextNeedsTheDescription) {
  for (bool asked : {true, false}) {
    auto editor = round(stored(502, "flyer.txt", "pdf"), asked);
    // Taken just before next(), so that an equal number afterwards proves that moving on neither
    // saves nor validates anything.
    const auto callsBefore = service.calls().size();
    editor->next();
    EXPECT_EQ(takeEvents(), asked ? (Strings{"stop editor", "next fs 502"}) : Strings{"stop editor"});
    EXPECT_EQ(service.calls().size(), callsBefore);
    editor->save(en, true);
    finish();
    const auto events = takeEvents();
    // Only the requests for a next record are counted. Without edit-next in the description the
    // save still runs, but its second argument has no effect.
    EXPECT_EQ(std::count(events.begin(), events.end(), "next fs 502"), asked ? 1 : 0);
    editor->dispose();
  }
}

// The fields of a region carry its name as a prefix. A change of region takes out the definitions
// of the old region, puts in those of the new one and leaves the others alone.
TEST_F(FileEditorRoundTest, RegionChangeSwapsRegionFieldsAndSortKey) {
  auto shop = stored(503, "Bakker", "pdf");
  addDefinition(91, "noord_opening", "TextInput");
  addDefinition(92, "zuid_opening", "TextInput");
  addDefinition(93, "zuid_manager", "TextInput");
  settle(definitions->fetchById(Value(91)));
  settle(definitions->fetchById(Value(92)));
  settle(definitions->fetchById(Value(93)));
  // 91 belongs to "noord" and 7 to no region. After the change to "zuid", 91 is gone, 7 stays in
  // front, and 92 and 93 are added behind it.
  shop->metadataDefinitionIds = std::vector<std::int64_t>{91, 7};
  shop->setField("regio", Value("noord"));
  // Made by hand and not with round(), because the region behaviour is tested with services(true).
  // The form and its data therefore have to be set here too.
  auto editor = std::make_unique<ZQFileRecordEditorRound>(services(true), info(), shop);
  editor->setForm(form());
  data = shop->clone();
  data->setField("regio", Value("zuid"));
  // The new region is put in the field's editor as well as in the form's data, as it would be
  // after the user picked it. Both must be in place before valueChanged() runs.
  editors.emplace("regio", FormEditor(Value("zuid")));
  editor->valueChanged("regio", en);
  EXPECT_EQ(editor->record()->metadataDefinitionIds, (std::vector<std::int64_t>{7, 92, 93}));
  // The sort key is the name in capitals followed by the region as it is written: "Bakker" and
  // "zuid" give "BAKKERzuid".
  EXPECT_EQ(editor->record()->sortKey, "BAKKERzuid");
}

TEST_F(FileEditorRoundTest, NameChangeSetsTheSortKeyEditor) {
  auto shop = stored(504, "bakker", "pdf");
  auto editor = std::make_unique<ZQFileRecordEditorRound>(services(true), info(), shop);
  editor->setForm(form());
  data = shop->clone();
  editors.emplace("name", FormEditor(Value("bäcker oost")));
  editors.emplace("regio", FormEditor(Value("noord")));
  // Starts empty, so the text found afterwards can only come from the change of the name.
  editors.emplace("sortKey", FormEditor(Value("")));
  editor->valueChanged("name", en);
  // Capitals go beyond ASCII, "bäcker" becoming "BÄCKER", and the region is added without a space
  // or a change of case.
  EXPECT_EQ(editors.at("sortKey").getValue(), Value("BÄCKER OOSTnoord"));
}

// Disposing a round gives the record's lock back with one call, but only when there is a signed-in
// session and a connection to send it over. The call log runs on through the three blocks, so the
// count stays at 1 after the first.
TEST_F(FileEditorRoundTest, LockIsReleasedOnlyWhileSignedInAndConnected) {
  {
    auto fresh = IDatabaseObject::forClass<TavrixFile>(EntityClass::TavrixFile);
    auto editor = round(fresh);
    editor->dispose();
    settleCalls();
    auto unlocks = callsOf("tavrixEntityLocks", "unlock");
    ASSERT_EQ(unlocks.size(), 1u);
    // A record that was never stored has no id, and its release is sent with 0.
    EXPECT_EQ(unlocks[0]["recordId"], 0);
    EXPECT_EQ(unlocks[0]["className"], "TavrixFile");
  }
  {
    auto editor = round(stored(505, "a.txt", "pdf"));
    // Switched off after the round was made and before dispose(), so the missing connection is the
    // only thing that can hold the call back.
    model->setHasConnection(false);
    editor->dispose();
    settleCalls();
    EXPECT_EQ(callsOf("tavrixEntityLocks", "unlock").size(), 1u) << "no unlock without a connection";
  }
  {
    // The connection is restored first, so that in this block the sign-out alone explains why no
    // unlock is sent.
    model->setHasConnection(true);
    auto editor = round(stored(507, "b.txt", "pdf"));
    settle(session->signOutDevice());
    ASSERT_FALSE(model->isSignedIn());
    editor->dispose();
    settleCalls();
    EXPECT_EQ(callsOf("tavrixEntityLocks", "unlock").size(), 1u) << "no unlock after a sign-out";
  }
}

// The download of a volatile edit: nothing rendered yet says so; after a
// refresh the rendering lands in the downloads folder under the dated name.
TEST_F(FileEditorRoundTest, VolatileDownloadWritesTheRenderingIntoTheDownloadsFolder) {
  const std::string downloads = ::testing::TempDir() + "volatile-downloads";
  // Clears what an earlier run left behind, so the file found later is the one written here.
  std::filesystem::remove_all(downloads);
  std::filesystem::create_directories(downloads);
  // The downloads folder is set on a shared instance, which outlives this test; the line near the
  // end sets it back to none for the tests that follow.
  FileIo::instance().setDownloadsDirectory(downloads);
  auto editor = round(stored(509, "flyer.pdf", "blocks"));
  // Before a refresh there is no rendering. The call then returns no path and puts an error with
  // the file's name on the bus, instead of writing an empty file.
  EXPECT_EQ(settle(editor->downloadVolatile(en, "campaign")), std::nullopt);
  EXPECT_EQ(takeEvents(), Strings{"error Physical file 'flyer.pdf' does not exist"});

  editor->refresh(en);
  finish();
  // Throws away the events of the refresh, which are not the subject here.
  takeEvents();
  auto path = settle(editor->downloadVolatile(en, "campaign"));
  ASSERT_TRUE(path.has_value());
  const std::string name = std::filesystem::path(*path).filename().string();
  // The time in the middle of the name depends on the clock, so only the two ends are compared.
  // rfind with position 0 is a test for a prefix: it gives 0 only when the name begins with
  // "flyer-".
  EXPECT_EQ(name.rfind("flyer-", 0), 0u) << name;
  EXPECT_EQ(name.substr(name.size() - 4), ".pdf") << name;
  std::ifstream in(*path);
  std::string first;
  std::getline(in, first);
  // The first line of the written file is a PDF header, so the content of the rendering arrived
  // and not just a file of the right name.
  EXPECT_EQ(first, "%PDF-1.4");
  FileIo::instance().setDownloadsDirectory(std::nullopt);
  editor->dispose();
}

// A failed release of the lock is reported by the file editor, not by the
// folder editor.
TEST_F(FileEditorRoundTest, FailedUnlockOfAFileIsReported) {
  service.handle("tavrixEntityLocks", "unlock",
                 [](const fake::CallRequest&) -> fake::Json { throw fake::ServiceFailure::exception(1, "locks are down"); });
  // The error reporting reaches the bus above the root navigator.
  auto shared = std::shared_ptr<EventBus>(std::shared_ptr<void>(), &bus);
  // The shared pointer only points at the fixture's bus and does not own it, so dropping the
  // provider does not delete the bus. The provider has to be shown before the round fails, or the
  // error would find no bus to go to.
  show(ZQProvider<EventBus>::make({.create = [shared](engine::view::BuildContext&) { return shared; },
                                   .child = engine::view::SizedBox({.key = navigatorKey(), .width = 1, .height = 1})}));
  auto editor = round(stored(508, "c.txt", "pdf"));
  editor->dispose();
  finish();
  // Taking the events also empties the list, so what is checked for the folder below cannot be
  // left over from the file.
  EXPECT_EQ(takeEvents().size(), 1u);
  auto folder = IDatabaseObject::forClass<TavrixFolder>(EntityClass::TavrixFolder);
  folder->id = 20;
  folder->customerId = kCustomer;
  ZQFolderRecordEditorRound folderEditor(services(), info(), folder);
  folderEditor.dispose();
  finish();
  // The second unlock proves that the folder editor did try and did fail. Without this check, the
  // empty list of events below could also mean that no call was made.
  EXPECT_EQ(callsOf("tavrixEntityLocks", "unlock").size(), 2u);
  EXPECT_EQ(takeEvents(), Strings{}) << "a folder's unlock failure is not reported";
}

TEST_F(FileEditorRoundTest, EmailVariantHasNoNameRuleAndNoEditNext) {
  // "mail.PDF" would be refused for a "blocks" file, and the round is made with edit-next. The
  // e-mail variant still saves and synchronises, closes, and asks for no next record.
  auto payload = stored(506, "mail.PDF", "email");
  auto editor = round(payload, true, ZQFileRecordEditorVariant::email);
  editor->save(en, true);
  finish();
  EXPECT_EQ(takeEvents(), Strings{"stop editor"});
  EXPECT_EQ(editing.calls, Strings{"syncFieldsById 506"});
}

TEST_F(FileEditorRoundTest, BlocksPreviewsLoadAndRefreshRendersIntoVolatileStorage) {
  auto blocks = stored(507, "flyer.pdf", "blocks");
  // Three pages for the version that is stored, each with its own number, so the count and the
  // titles below have something to tell apart.
  for (int i = 0; i < 3; ++i) editing.previews[{0, 507}].push_back(fake::FakeRecordEditing::pagePicture(60, 80, 0xFF0000, i + 1));
  auto editor = round(blocks);
  ASSERT_TRUE(editor->hasPreviews());
  editor->start();
  finish();
  EXPECT_EQ(editor->previews().count(), 3);
  // The generation counts the loads of the pages: 1 after start() and 2 after the refresh. It is
  // part of every page address checked here as cacheBuster, so pages loaded again get new
  // addresses and old pictures are not shown for them.
  EXPECT_EQ(editor->previews().generation(), 1);
  auto first = editor->previews().pageAddress(0);
  ASSERT_TRUE(first);
  EXPECT_NE(first->find("&cacheBuster=1"), std::string::npos);
  // The page index counts from 0 and the title from 1: index 1 of three pages reads [2/3].
  EXPECT_EQ(editor->previews().title("flyer.pdf", 1), "flyer.pdf [2/3]");
  editor->refresh(en);
  // Time moves on in steps with the calls settled in between, because a timer may start a call
  // whose answer sets the next timer. One long step would not let them take turns.
  for (int i = 0; i < 4; ++i) {
    advance(600);
    settleCalls();
  }
  // The session puts the service's message on the bus.
  push(TavrixPreviewChanged::create({.id = 507, .version = 1, .customerId = kCustomer, .className = "TavrixFile"}));
  finish();
  // After the refresh the pages come from volatile storage, where the rendering of the unsaved
  // edits lies, and no longer from the stored file.
  EXPECT_EQ(editor->previews().storage(), TavrixFileStorageEnum::volatile_);
  EXPECT_EQ(editing.calls, Strings{"toVolatilePDF 507"});
  EXPECT_FALSE(editor->busy()) << "the service's preview-changed message reloads the pages";
  EXPECT_EQ(editor->previews().generation(), 2);
  editor->dispose();
}

// A change's refresh falls due while the user validates and then saves:
// it waits for the rounds, and the save takes it along, so the user's
// press is never lost to it and nothing renders beside the save.
TEST_F(FileEditorRoundTest, TheUsersRoundsGoBeforeAChangesRefresh) {
  auto editor = round(stored(510, "poster.pdf", "lettrix"), true);
  data->name = "poster-2.pdf";
  editor->valueChanged("name", en);
  // The change starts the clock of its refresh. After 800 the validation begins, and the two steps
  // of 300 bring the time to 1400, so the refresh falls due while the user's round has the editor.
  advance(800);
  editor->validate(en);
  for (int i = 0; i < 2; ++i) {
    advance(300);
    settleCalls();
  }
  ASSERT_FALSE(editor->busy()) << "the validation answered";
  EXPECT_EQ(takeEvents(), Strings{"ok All fields are valid"});
  editor->save(en, true);
  // Checked before finish(): the save has to be under way at once and may not wait behind the
  // refresh.
  EXPECT_TRUE(editor->busy()) << "the press is taken";
  finish();
  EXPECT_EQ(takeEvents(), (Strings{"stop editor", "next fs 510"}));
  // The list holds the synchronisation and no toVolatilePDF, so the change's refresh did not
  // render beside the save or after it.
  EXPECT_EQ(editing.calls, Strings{"syncFieldsById 510"});
}

// A refresh waits for the service's preview-changed message; when it never
// comes, the refresh loads the pages itself after a while, and the footer
// is back.
TEST_F(FileEditorRoundTest, ARefreshWhosePreviewMessageIsLostEndsItsBusyState) {
  // Both variants wait for the same message, so both need the same way out when it does not come.
  for (auto variant : {ZQFileRecordEditorVariant::file, ZQFileRecordEditorVariant::email}) {
    SCOPED_TRACE(variant == ZQFileRecordEditorVariant::file ? "blocks" : "e-mail");
    // The fake's list of calls runs on between the variants; without clearing it, the second pass
    // would still see the rendering of the first.
    editing.calls.clear();
    auto editor = round(stored(511, "flyer.pdf", variant == ZQFileRecordEditorVariant::file ? "blocks" : "email"),
                        false, variant);
    editor->start();
    finish();
    editor->refresh(en);
    for (int i = 0; i < 4; ++i) {
      advance(600);
      settleCalls();
    }
    EXPECT_EQ(editing.calls, Strings{"toVolatilePDF 511"});
    EXPECT_TRUE(editor->busy()) << "waiting for the service's message";
    // No preview-changed message is pushed in this test, so the wait has to run out. Using the
    // round's own constant keeps the test right when the wait is changed.
    advance(ZQFileRecordEditorRound::kPreviewWait);
    finish();
    EXPECT_FALSE(editor->busy());
    editor->dispose();
  }
}

// Save of a stored record whose service calls fail or refuse: the user's
// values stay in the form, busy ends and the slide-out stays open.
struct SaveFailureCase {
  const char* name;
  const char* endpoint;
  const char* method;
  bool refuses;  // answers false instead of failing
  // The exact event expected, or null when any text that begins with "error " will do, as for the
  // cases where the call itself fails.
  const char* event;
};

// GoogleTest finds this function by the type of its argument and prints the case's name in its
// messages, instead of the raw bytes of the struct.
void PrintTo(const SaveFailureCase& c, std::ostream* os) { *os << c.name; }

// The base fixture is a plain one, so the parameter comes in through the separate interface class;
// TEST_P needs both.
class FileSaveFailureTest : public FileEditorRoundTest, public ::testing::WithParamInterface<SaveFailureCase> {};

TEST_P(FileSaveFailureTest, KeepsTheSlideoutOpenWithTheEdits) {
  const auto& c = GetParam();
  // The flag is copied into the handler, which then needs nothing from the case. Answering false
  // and throwing are different paths: the first is a refusal by a working service, the second a
  // failed call.
  service.handle(c.endpoint, c.method, [refuses = c.refuses](const fake::CallRequest&) -> fake::Json {
    if (refuses) return false;
    throw fake::ServiceFailure::exception(1, "down");
  });
  auto editor = round(stored(520, "flyer.txt", "pdf"), true);
  data->name = "poster.txt";
  // A change has to be announced before the save, as it is what turns saving on; canSave() at the
  // end then shows that the failure has not turned it off again.
  editor->valueChanged("name", en);
  editor->save(en, true);
  finish();
  const auto events = takeEvents();
  // Exactly one event: the error, with neither "stop editor" nor a request for the next record,
  // although the save asked for one.
  ASSERT_EQ(events.size(), 1u) << c.name;
  if (c.event) {
    EXPECT_EQ(events[0], c.event) << c.name;
  } else {
    EXPECT_EQ(events[0].rfind("error ", 0), 0u) << c.name << ": " << events[0];
  }
  EXPECT_FALSE(editor->busy()) << c.name;
  // The round keeps the edited name and does not fall back to "flyer.txt", so a second try sends
  // the user's values.
  EXPECT_EQ(editor->record()->name, "poster.txt") << c.name;
  EXPECT_TRUE(editor->canSave()) << c.name << ": the user can try again";
  // In three of the four cases the round ends before the synchronisation, so nothing may be noted.
  // The case where syncFieldsById itself fails gets that far and is left out of this check.
  if (c.refuses || std::string(c.method) != "syncFieldsById") {
    EXPECT_TRUE(editing.calls.empty()) << c.name << ": nothing is synchronised";
  }
  editor->dispose();
}

INSTANTIATE_TEST_SUITE_P(
    Calls, FileSaveFailureTest,
    ::testing::Values(SaveFailureCase{"validate fails", "tavrixFilePersister", "validate", false, nullptr},
                      SaveFailureCase{"update fails", "tavrixFilePersister", "update", false, nullptr},
                      SaveFailureCase{"update refused", "tavrixFilePersister", "update", true,
                                      "error 'poster.txt' was not saved"},
                      SaveFailureCase{"synchronisation fails", "tavrixFilePersister", "syncFieldsById", false,
                                      nullptr}),
    [](const ::testing::TestParamInfo<SaveFailureCase>& info) {
      // GoogleTest takes only letters, digits and underscores in the name of a case, so "update
      // refused" becomes "update_refused".
      std::string name = info.param.name;
      std::replace(name.begin(), name.end(), ' ', '_');
      return name;
    });

// Cancel writes the original record back only for a "blocks" template whose
// version the service changed meanwhile: by update for a stored record, by
// insert for one without id.
TEST_F(FileEditorRoundTest, CancelWritesBackOnlyAChangedBlocksTemplate) {
  struct Case {
    const char* name;
    const char* type;
    bool stored;
    bool versionChanged;
    const char* write;  // the method called, or none
  };
  std::int64_t id = 530;
  for (const auto& c : std::vector<Case>{{"a file without previews", "pdf", true, true, nullptr},
                                         {"a template of the same version", "blocks", true, false, nullptr},
                                         {"a changed stored template", "blocks", true, true, "update"},
                                         {"a changed new template", "blocks", false, true, "insert"}}) {
    std::shared_ptr<TavrixFile> payload;
    if (c.stored) {
      // Counted up before use, so the three stored cases get files 531, 532 and 533 and none meets
      // a record that an earlier case has changed.
      payload = stored(++id, "flyer.pdf", c.type);
    } else {
      payload = IDatabaseObject::forClass<TavrixFile>(EntityClass::TavrixFile);
      payload->customerId = kCustomer;
      payload->parentId = 10;
      payload->name = "flyer.pdf";
      payload->fileType = c.type;
    }
    auto editor = round(payload);
    // An edit that must not survive: the record written back is checked for "flyer.pdf", so
    // sending the form's data instead of the original would show.
    data->name = "edited.pdf";
    // Plays a version that moved on while the editor was open. The payload keeps its own version,
    // and the difference between the two is what makes cancel write.
    if (c.versionChanged) data->version = payload->version + 4;
    // The validation makes the round take in the form's data, and with it the raised version,
    // before cancel() compares.
    editor->validate(en);
    finish();
    takeEvents();
    // The log of calls runs on through the cases, so each case counts only what its own cancel()
    // adds.
    const auto updates = callsOf("tavrixFilePersister", "update").size();
    const auto inserts = callsOf("tavrixFilePersister", "insert").size();
    editor->cancel();
    finish();
    EXPECT_EQ(takeEvents(), Strings{"stop editor"}) << c.name;
    const auto newUpdates = callsOf("tavrixFilePersister", "update");
    const auto newInserts = callsOf("tavrixFilePersister", "insert");
    EXPECT_EQ(newUpdates.size() - updates, c.write && std::string(c.write) == "update" ? 1u : 0u) << c.name;
    EXPECT_EQ(newInserts.size() - inserts, c.write && std::string(c.write) == "insert" ? 1u : 0u) << c.name;
    if (c.write) {
      // Guards back() below, which may not be called on an empty list.
      ASSERT_FALSE((std::string(c.write) == "update" ? newUpdates : newInserts).empty()) << c.name;
      const auto& sent = std::string(c.write) == "update" ? newUpdates.back() : newInserts.back();
      const auto& file = sent.at("file");
      EXPECT_EQ(file.value("name", ""), "flyer.pdf") << c.name << ": the original is written back";
      // The old content goes back under the new number: a payload of version 1 is sent as version
      // 5. Sent under its own version it would be older than what the service already has.
      EXPECT_EQ(file.value("version", 0), payload->version + 4) << c.name << ": under the service's version";
    }
    editor->dispose();
  }
}

// Unticking "active" makes the form's data the record at once, so that the
// rows that follow the active state are drawn disabled.
TEST_F(FileEditorRoundTest, AnActiveChangeTakesTheFormsData) {
  auto editor = round(stored(540, "flyer.txt", "pdf"));
  int notified = 0;
  editor->addListener([&] { ++notified; });
  // Both the form's data and the field's editor get the new value, as after a click on the check
  // box. No save or validate follows: valueChanged() alone has to update the record.
  data->active = false;
  editors.emplace("active", FormEditor(Value(false)));
  editor->valueChanged("active", en);
  EXPECT_FALSE(editor->record()->active);
  // The listener is what makes the rows redraw. At least one call is needed; how many there are is
  // left open.
  EXPECT_GE(notified, 1);
  editor->valueChanged("name", en);
  EXPECT_FALSE(editor->record()->active) << "another field leaves the record";
  editor->dispose();
}

// An e-mail record the store does not hold has nothing to render: its
// refresh gives the footer back instead of leaving it off for good.
TEST_F(FileEditorRoundTest, ARefreshOfAnUnsavedRecordEndsItsBusyState) {
  // The "blocks" file and the e-mail are both without an id, so neither has a stored file that
  // could be rendered.
  for (auto variant : {ZQFileRecordEditorVariant::file, ZQFileRecordEditorVariant::email}) {
    auto payload = IDatabaseObject::forClass<TavrixFile>(EntityClass::TavrixFile);
    payload->customerId = kCustomer;
    payload->parentId = 10;
    payload->name = "welcome";
    payload->fileType = variant == ZQFileRecordEditorVariant::file ? "blocks" : "email";
    auto editor = round(payload, false, variant);
    editor->start();
    finish();
    editor->refresh(en);
    finish();
    // No preview message is pushed and the wait is not run out here, so busy has to end because
    // there is nothing to wait for.
    EXPECT_FALSE(editor->busy());
    EXPECT_TRUE(editing.calls.empty()) << "nothing is rendered";
    editor->dispose();
  }
}

// After inserting a new Lettrix template without a generator on the
// service's queue, the formatter builds its PDF files; the slide-out closes
// when the formatter is done. A queue that cannot be asked is taken as one
// without a generator: the record is stored, so the slide-out still closes
// and a second Save cannot insert it again.
TEST_F(FileEditorRoundTest, ANewTemplateWithoutAGeneratorGoesToTheFormatter) {
  // The pass without a consumer comes first, because the failing handler set for the second pass
  // is not taken away again.
  for (bool countFails : {false, true}) {
    SCOPED_TRACE(countFails ? "the count fails" : "no consumer");
    if (countFails) {
      service.handle("tavrixRabbitMq", "getConsumerCount",
                     [](const fake::CallRequest&) -> fake::Json { throw fake::ServiceFailure::exception(1, "down"); });
    }
    auto payload = IDatabaseObject::forClass<TavrixFile>(EntityClass::TavrixFile);
    payload->customerId = kCustomer;
    payload->parentId = 10;
    payload->name = "poster.pdf";
    payload->fileType = "lettrix";
    auto editor = round(payload, true);
    std::vector<std::int64_t> formatted;
    auto closing = std::make_shared<engine::async::Completer<void>>();
    editor->openFormatter = [&](std::int64_t id) {
      formatted.push_back(id);
      return closing->future();
    };
    const auto inserts = callsOf("tavrixFilePersister", "insert").size();
    editor->save(en, true);
    finish();
    ASSERT_EQ(formatted.size(), 1u);
    // The formatter needs the id the insert gave out. The payload had none, so a positive number
    // shows that the record was stored first.
    EXPECT_GT(formatted[0], 0);
    EXPECT_EQ(callsOf("tavrixFilePersister", "insert").size(), inserts + 1);
    const auto before = takeEvents();
    // The record is stored by now, yet the editor has to stay. Closing it here would end the
    // slide-out under the running formatter.
    EXPECT_EQ(std::count(before.begin(), before.end(), "stop editor"), 0) << "open while the formatter runs";
    closing->complete();
    finish();
    const auto after = takeEvents();
    EXPECT_EQ(std::count(after.begin(), after.end(), "stop editor"), 1);
    // The service is not asked to rebuild the template, as the formatter has already built its
    // files.
    EXPECT_TRUE(callsOf("tavrixLettrix", "update").empty());
    editor->dispose();
  }
}

// Fixture with a generator on the queue: the counterpart of the formatter test above, where there
// was no consumer or the count failed.
class LettrixGeneratorTest : public FileEditorRoundTest {
 public:
  // The queue's answers are set before the base class starts the session, so they are there when
  // the configuration asks for them. settleCalls() then lets those answers arrive before a test
  // begins.
  void SetUp() override {
    service.handle("tavrixRabbitMq", "enabled", [](const fake::CallRequest&) -> fake::Json { return true; });
    editing.consumers["lettrixGenerator"] = 2;
    FileEditorRoundTest::SetUp();
    settleCalls();
  }
};

// With a generator on the queue the service rebuilds the new template's PDF
// files and the snack bar says so; the slide-out closes at once.
TEST_F(LettrixGeneratorTest, ANewTemplateIsRebuiltOnTheService) {
  // If the generator were not seen as available, the save would take the path of the formatter and
  // the checks below would fail for another reason.
  ASSERT_TRUE(config->lettrixGeneratorAvailable());
  for (const TavrixText* texts : {&en, &nl}) {
    auto payload = IDatabaseObject::forClass<TavrixFile>(EntityClass::TavrixFile);
    payload->customerId = kCustomer;
    payload->parentId = 10;
    payload->name = "poster.pdf";
    payload->fileType = "lettrix";
    auto editor = round(payload);
    bool formatter = false;
    std::vector<std::string> messages;
    // Gives back a future that is already complete, so that a wrong call is noted in the flag and
    // does not hold up the test.
    editor->openFormatter = [&](std::int64_t) {
      formatter = true;
      return engine::async::Future<void>::value();
    };
    editor->showMessage = [&](const std::string& m) { messages.push_back(m); };
    editor->save(*texts);
    finish();
    EXPECT_FALSE(formatter);
    // One message in the language of the texts given to save(). It takes the place of the
    // formatter, as the rebuilding goes on after the slide-out has closed.
    EXPECT_EQ(messages, Strings{texts == &en ? "Rebuilding PDF files on the server..."
                                             : "PDF-bestanden opnieuw opbouwen op de server..."});
    EXPECT_EQ(takeEvents(), Strings{"stop editor"});
    editor->dispose();
  }
}

class FolderEditorRoundTest : public SlideoutsFixture {
 public:
  void SetUp() override {
    seedFolder(20, std::nullopt, "Root");
    seedFolder(21, 20, "Flyers");
    startSession();
    settle(folders->fetchById(Value(21)));
  }
};

// The id decides between the two calls: none and 0, as a duplicate has, both insert, and only a
// positive id updates.
TEST_F(FolderEditorRoundTest, InsertsNewAndUpdatesStoredFolders) {
  struct Case {
    const char* name;
    std::optional<std::int64_t> id;
    const char* method;
  };
  for (const auto& c : std::vector<Case>{{"new", std::nullopt, "insert"},
                                         {"duplicate", 0, "insert"},
                                         {"stored", 21, "update"}}) {
    // Only a positive id is looked up in the store. The other two cases start from an empty
    // folder, and the line below then gives the duplicate its 0.
    auto payload = c.id && *c.id > 0 ? folders->findById(*c.id)
                                     : IDatabaseObject::forClass<TavrixFolder>(EntityClass::TavrixFolder);
    if (c.id) payload->id = c.id;
    payload->name = "Posters";
    payload->customerId = kCustomer;
    payload->parentId = 20;
    auto editor = std::make_unique<ZQFolderRecordEditorRound>(services(), info(), payload);
    editor->setForm(form());
    data = payload->copyWith();
    const auto before = callsOf("tavrixFolderPersister", c.method).size();
    editor->save(en);
    finish();
    EXPECT_EQ(callsOf("tavrixFolderPersister", c.method).size(), before + 1) << c.name;
    EXPECT_EQ(takeEvents(), Strings{"stop editor"}) << c.name;
    // The editor shows where the folder lies: its parent, folder 20, has no parent of its own, so
    // its context is "/Root".
    EXPECT_EQ(editor->parent()->getField("context"), Value("/Root")) << c.name;
    editor->dispose();
  }
}

// An update the service answers with false kept the folder as it was: the
// editor says so and stays open.
TEST_F(FolderEditorRoundTest, AnUpdateAnsweredFalseKeepsTheEditorOpen) {
  // An answer of false is no failed call, so nothing is thrown; the editor has to look at the
  // value itself to notice that the update was refused.
  service.handle("tavrixFolderPersister", "update", [](const fake::CallRequest&) -> fake::Json { return false; });
  for (const TavrixText* texts : {&en, &nl}) {
    auto payload = folders->findById(21);
    auto editor = std::make_unique<ZQFolderRecordEditorRound>(services(), info(), payload);
    editor->setForm(form());
    data = payload->copyWith();
    data->name = "Posters";
    editor->save(*texts);
    finish();
    EXPECT_EQ(takeEvents(), Strings{texts == &en ? "error 'Posters' was not saved" : "error 'Posters' is niet opgeslagen"});
    // The round has ended, so the user can change something and try again.
    EXPECT_FALSE(editor->busy());
    editor->dispose();
  }
}

TEST_F(FolderEditorRoundTest, AReportWithoutInstancePathsRefusesAndSaysSo) {
  // The service refuses with an error that names no field. A check that looked only for paths
  // would take this report for a clean one and save.
  service.handle("tavrixFolderPersister", "validate", [](const fake::CallRequest&) -> fake::Json {
    return fake::Json{{"__className__", "TavrixValidationResult"},
                      {"report", fake::Json::array({{{"__className__", "TavrixValidationError"}, {"message", "no"}}})}};
  });
  auto payload = folders->findById(21);
  auto editor = std::make_unique<ZQFolderRecordEditorRound>(services(), info(), payload);
  editor->setForm(form());
  data = payload->copyWith();
  editor->save(en);
  finish();
  EXPECT_EQ(takeEvents(), Strings{"error 1 invalid field"});
  // The refusal has to stop the round before the update, not just be shown beside it.
  EXPECT_TRUE(callsOf("tavrixFolderPersister", "update").empty());
  EXPECT_TRUE(editor->hasErrors());
}

class ViewerModelTest : public SlideoutsFixture {
 public:
  void SetUp() override {
    // The three fields the viewer adds as system fields. Their definitions have to exist, as the
    // viewer shows them by id: 1, 2 and 3.
    addDefinition(1, "active", "CheckBox");
    addDefinition(2, "name", "TextInput");
    addDefinition(3, "sortKey", "TextInput");
    seedFolder(30, std::nullopt, "Media");
    startSession();
  }
};

TEST_F(ViewerModelTest, ShowsSystemFieldsUntilANewerVersionArrives) {
  auto shown = file(600, {}, 30);
  seedFile(shown);
  settle(files->fetchById(Value(600)));
  ZQRecordViewerModel viewer({.store = files, .folders = folders, .definitions = definitions},
                             files->findById(600), "{\"readOnly\":true}");
  viewer.start();
  // The file has no definitions of its own, so the viewer fills in those of the system fields for
  // its first view.
  EXPECT_EQ(viewer.record()->metadataDefinitionIds, (std::vector<std::int64_t>{1, 2, 3}));
  EXPECT_TRUE(viewer.readOnly());
  EXPECT_EQ(viewer.parent()->getField("context"), Value("/Media"));
  records.change("TavrixFile", 600, [](fake::Json& j) { j["name"] = "renamed"; });
  // The message carries only the id, the version and where the record lies, not the new name. To
  // show "renamed" the viewer needs the record the store fetches after it.
  push(TavrixEntityChanged::create(
      {.id = 600, .customerId = kCustomer, .version = 2, .parentId = 30, .className = "TavrixFile"}));
  pump([&] { return viewer.record()->version == 2; });
  EXPECT_EQ(viewer.record()->name, "renamed");
  // Absent and empty are both accepted, since either means that the system fields were not added
  // to the newer record.
  EXPECT_FALSE(viewer.record()->metadataDefinitionIds.has_value() &&
               !viewer.record()->metadataDefinitionIds->empty())
      << "the stored record is shown as the store holds it";
  viewer.dispose();
}

// While the history navigator shows an older version, a change of another
// record leaves it on screen; a newer version of the record itself replaces
// it, without the older versions' differences.
TEST_F(ViewerModelTest, AnOlderVersionStaysUntilTheRecordItselfChanges) {
  for (std::int64_t id : {610, 611}) {
    seedFile(file(id, {}, 30));
    settle(files->fetchById(Value(id)));
  }
  ZQRecordViewerModel viewer({.store = files, .folders = folders, .definitions = definitions}, files->findById(610));
  viewer.start();
  // A copy is changed, because writing to the viewer's own record would change the one the store
  // may share with it.
  auto older = ZQSlideoutRecords::copyOf(*viewer.record());
  older->version = 0;
  older->name = "older";
  // The report is empty but not null, so the check for null further down can tell a report that
  // was kept from one that was dropped.
  viewer.showVersion(older, std::make_shared<const nlohmann::ordered_json>(nlohmann::ordered_json::array()));
  records.change("TavrixFile", 611, [](fake::Json& j) { j["name"] = "other"; });
  push(TavrixEntityChanged::create(
      {.id = 611, .customerId = kCustomer, .version = 2, .parentId = 30, .className = "TavrixFile"}));
  // Waits until the store holds the other file's new version. Checking sooner would prove nothing,
  // as the change would not have reached the viewer yet.
  pump([&] { return files->findById(611)->version == 2; });
  EXPECT_EQ(viewer.record()->name, "older") << "another record's change";
  EXPECT_NE(viewer.historyReport(), nullptr);
  records.change("TavrixFile", 610, [](fake::Json& j) { j["name"] = "newest"; });
  push(TavrixEntityChanged::create(
      {.id = 610, .customerId = kCustomer, .version = 2, .parentId = 30, .className = "TavrixFile"}));
  pump([&] { return viewer.record()->version == 2; });
  EXPECT_EQ(viewer.record()->name, "newest");
  // The report described the older version against its neighbour; beside the newest record it
  // would mark differences that are not on screen.
  EXPECT_EQ(viewer.historyReport(), nullptr);
  viewer.dispose();
}

// Below the "DNA" root the file editor lays its form out in tabs at any
// depth; the viewer only for a file that lies in the root folder itself.
TEST_F(ViewerModelTest, TabsBelowTheDnaRoot) {
  seedFolder(40, std::nullopt, "DNA");
  seedFolder(41, 40, "Noord");
  settle(folders->fetchById(Value(40)));
  settle(folders->fetchById(Value(41)));
  struct Case {
    std::int64_t id;
    std::int64_t parent;
    bool editorTabs, viewerTabs;
  };
  // File 620 lies in "DNA" itself, 621 one folder deeper in "Noord", and 622 in "Media". The
  // middle one separates the two rules: the editor shows tabs for it and the viewer does not.
  for (const auto& c : std::vector<Case>{{620, 40, true, true}, {621, 41, true, false}, {622, 30, false, false}}) {
    seedFile(file(c.id, {}, c.parent));
    settle(files->fetchById(Value(c.id)));
    auto shown = files->findById(c.id);
    ZQFileRecordEditorRound editor(services(true), info(), shown);
    editor.start();
    ZQRecordViewerModel viewer(
        {.store = files, .folders = folders, .definitions = definitions, .hasLabelDocuments = true}, shown);
    viewer.start();
    // Both find the root by walking up the folders, which may take calls; the layout is only read
    // once these have ended.
    finish();
    EXPECT_EQ(editor.withTabs(), c.editorTabs) << c.id;
    EXPECT_EQ(viewer.withTabs(), c.viewerTabs) << c.id;
    EXPECT_FALSE(viewer.busy()) << c.id;
    // The name is that of the topmost folder, not of the parent: 621 lies in "Noord" and still
    // gives "DNA".
    EXPECT_EQ(viewer.rootFolderName(), c.parent == 30 ? "Media" : "DNA") << c.id;
    viewer.dispose();
    editor.dispose();
  }
}

}  // namespace
}  // namespace tavrix::testing
