// The batch record editor, copy-to and template replacement runs against the
// fake service on virtual time: the common fields, the uniform value, the
// paste, validation and saving of copies, copying and moving with name
// clashes, the template replacement, and the release of the locks.

#include <gtest/gtest.h>

#include "appkit/dialogs/zq_file_overwrite_dialog_model.h"
#include "appkit/slideouts/zq_batch_paste.h"
#include "appkit/slideouts/zq_batch_record_editor_model.h"
#include "appkit/slideouts/zq_file_copy_to_run.h"
#include "appkit/slideouts/zq_lettrix_definition_replace_run.h"
#include "core/json/json_blob.h"
#include "core/labels/label_translations.h"
#include "core/models/shared/app_helpers.h"
#include "protocol/messages/tavrix_validation_result.h"
#include "protocol/records/tavrix_lettrix_definition.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "tests/appkit/slideouts/slideouts_fixture.h"
#include "tests/support/fake_service/fake_service.h"

namespace tavrix::testing {
namespace {

using Strings = std::vector<std::string>;
using Ids = std::vector<std::int64_t>;

// ---- The paste's parsing ----

TEST(BatchPasteTest, RowsOfTheText) {
  // A line is trimmed before it is split: "a\t" becomes "a", has no tab left and gives no row.
  // From a longer line the first and last cells count, so "a\tx\t3" gives ("a", "3"). `multiple`
  // is what hasMultipleTabs() should say of the same raw text.
  struct Case {
    const char* name;
    const char* text;
    std::vector<std::pair<std::string, std::string>> rows;
    bool multiple;
  };
  for (const auto& c : std::vector<Case>{
           {"two columns", "a\t1\nb\t2", {{"a", "1"}, {"b", "2"}}, false},
           {"spaces around a tab go", "a   \t   1", {{"a", "1"}}, false},
           {"no tab, no row", "a 1\nb\t2", {{"b", "2"}}, false},
           {"an empty value cell goes with the trimming", "a\t\nb\t2", {{"b", "2"}}, false},
           {"three columns: first and last", "a\tx\t3", {{"a", "3"}}, true},
           {"carriage returns", "a\t1\r\nb\t2\r\n", {{"a", "1"}, {"b", "2"}}, false},
           {"a header is a row", "Name\tValue\na\t1", {{"Name", "Value"}, {"a", "1"}}, false},
           {"empty", "", {}, false},
       }) {
    auto pasted = ZQBatchPaste::parse(c.text);
    std::vector<std::pair<std::string, std::string>> rows;
    for (const auto& r : pasted.rows()) rows.emplace_back(r.name, r.value);
    EXPECT_EQ(rows, c.rows) << c.name;
    EXPECT_EQ(ZQBatchPaste::hasMultipleTabs(c.text), c.multiple) << c.name;
  }
  // Both names are equal once case is ignored, so only the order of the rows can decide which
  // value is found.
  auto pasted = ZQBatchPaste::parse("Flyer\t1\nflyer\t2");
  ASSERT_NE(pasted.find("  FLYER "), nullptr);
  EXPECT_EQ(pasted.find("  FLYER ")->value, "1") << "trimmed, any case, the first row wins";
}

// ---- The batch record editor ----

class BatchEditorTest : public SlideoutsFixture {
 public:
  // The tests give files these ids as plain numbers, such as {5, 7, 9}. The last three stand for
  // definitions that may not be offered: one for its type, one for being inactive, one for its
  // empty settings.
  static constexpr std::int64_t kColour = 5, kSize = 7, kAmount = 9, kReviewers = 11, kOld = 12, kBare = 13;

  void SetUp() override {
    seedFolder(10, std::nullopt, "Shop");
    editable(kColour, "colour", "TextInput");
    editable(kSize, "size", "TextInput");
    editable(kAmount, "amount", "TextInput");
    editable(kReviewers, "reviewers", "ParallelReviewers");
    auto old = editable(kOld, "old", "TextInput", false);
    (void)old;
    // Not made through editable(), which would put a default value into the settings. An empty
    // settings blob is the very reason this definition is left out.
    auto bare = definition(kBare, "bare", "TextInput");
    bare->batchEditable = true;
    bare->settings = JsonBlob::create();
    seed(bare);
    startSession();
  }
  // Seeds a definition that may be offered: marked as batch editable and with settings that hold
  // something.
  std::shared_ptr<TavrixMetadataDefinition> editable(std::int64_t id, const std::string& name, const std::string& type,
                                                     bool active = true) {
    auto d = definition(id, name, type, std::nullopt, active);
    d->batchEditable = true;
    d->settings = JsonBlob::fromMap(Value::map({{"defaultValue", Value("none")}}));
    seed(d);
    return d;
  }
  // An empty colour leaves the field unset instead of storing an empty string, for tests that look
  // only at the definitions.
  void seedBatchFile(std::int64_t id, Ids definitionIds, const std::string& colour, const std::string& type = "pdf") {
    auto f = file(id, std::move(definitionIds), 10);
    f->fileType = type;
    if (!colour.empty()) f->setField("colour", Value(colour));
    seedFile(f);
  }
  // The batch of the files with "colour" to become "red", validated.
  std::unique_ptr<ZQBatchRecordEditorModel> validatedAsRed(Ids ids) {
    // Takes the events of the validation away before it returns, so the caller sees only what its
    // own save reports.
    auto batch = editor(std::move(ids));
    batch->chooseField("colour");
    batch->setUniformValue(Value("red"));
    batch->validate(en);
    finish();
    takeEvents();
    return batch;
  }
  // Opens the editor as a caller would, with the ids and field names in the parameters, and lets
  // the start finish, so the common definitions are known on return. The component id "batch"
  // comes back in the "stop batch" event and as the formatter's caller id.
  std::unique_ptr<ZQBatchRecordEditorModel> editor(Ids ids, std::vector<std::string> fields = {}) {
    auto parameters = std::make_shared<ZQBatchRecordEditorParameters>();
    parameters->setEntityClass(EntityClass::TavrixFile);
    parameters->setRecordIds(ids);
    parameters->setFields(fields);
    auto model = std::make_unique<ZQBatchRecordEditorModel>(
        ZQBatchRecordEditorServices{.session = sessionServices(),
                                    .store = files,
                                    .locale = [] { return std::string("en_US"); },
                                    .launch = [this](ZQApplicationInfoPtr info) { launched.push_back(info); },
                                    .newUuid = [] { return std::string("uuid-1"); }},
        ZQApplicationInfo::make({.parentId = std::string("fs"), .componentId = "batch"}), parameters);
    model->start(en);
    finish();
    return model;
  }
  static Strings names(const std::vector<ZQBatchRecordEditorModel::Definition>& definitions) {
    Strings out;
    for (const auto& d : definitions) out.push_back(d->name);
    return out;
  }
  // The ids in the order sent, read from the calls and not from the outcome: an update that failed
  // or was answered with false is listed too.
  Ids updatedIds() {
    Ids out;
    for (const auto& call : callsOf("tavrixFilePersister", "update")) out.push_back(call["file"]["id"].get<std::int64_t>());
    return out;
  }

  // What the model asked to launch. Nothing is started, so a test can read the payload.
  std::vector<ZQApplicationInfoPtr> launched;
};

TEST_F(BatchEditorTest, OffersTheCommonBatchEditableFieldsInNameOrder) {
  struct Case {
    const char* name;
    std::vector<Ids> lists;
    Strings offered;
  };
  std::int64_t next = 2000;
  // The offered fields are the intersection of the lists, sorted by name: {5, 7, 9}, {9, 5} and
  // {5, 9, 11} share 5 and 9, which are "colour" and "amount", and "amount" comes first. An empty
  // list makes the intersection empty.
  for (const auto& c : std::vector<Case>{
           {"[5, 7, 9], [9, 5], [5, 9, 11]", {{5, 7, 9}, {9, 5}, {5, 9, 11}}, {"amount", "colour"}},
           {"never ParallelReviewers, inactive or without settings",
            {{11, 12, 13, 5}, {5, 11, 12, 13}},
            {"colour"}},
           {"a record without definitions", {{5, 9}, {}}, {}},
       }) {
    Ids ids;
    for (const auto& list : c.lists) {
      // The ids run on across the cases, because files seeded for an earlier case are still in the
      // service.
      seedBatchFile(next, list, "");
      ids.push_back(next++);
    }
    auto batch = editor(ids);
    EXPECT_EQ(names(batch->definitions()), c.offered) << c.name;
    // The error is there exactly when nothing is offered.
    EXPECT_EQ(batch->inputError().empty(), !c.offered.empty()) << c.name;
    if (c.offered.empty()) {
      EXPECT_EQ(batch->inputError(), "There are no metadata definitions marked as 'batch editable'.");
      EXPECT_FALSE(batch->canValidate()) << c.name;
    }
  }
}

TEST_F(BatchEditorTest, FieldNamesOfTheOpenerAndTheSavedChoices) {
  seedBatchFile(2001, {5, 7}, "a");
  // Only "colour" is both named here and usable. "size" is common to the batch as well but was not
  // named by the opener.
  auto batch = editor({2001}, {"colour", "reviewers", "old", "bare", "unknown"});
  EXPECT_EQ(batch->fieldNames(), Strings{"colour"});
  // The saved choice "selected" narrows the offer from "colour" and "size" to the opener's
  // "colour".
  batch->applySettings(*JsonObjectV2::fromJsonString(R"({"fields":"selected","mode":"unique"})"));
  EXPECT_EQ(batch->editorMode(), ZQBatchRecordEditorMode::unique);
  EXPECT_EQ(names(batch->offeredDefinitions()), Strings{"colour"});
  auto without = editor({2001});
  without->applySettings(*JsonObjectV2::fromJsonString(R"({"fields":"selected"})"));
  EXPECT_EQ(without->fieldsMode(), ZQBatchRecordEditorFields::all) << "no fields: every common definition";
}

TEST_F(BatchEditorTest, ChoosingAFieldTakesTheMostCommonValue) {
  struct Case {
    const char* name;
    Strings values;
    std::string common;
  };
  std::int64_t next = 2100;
  // In the second case "b" and "a" occur once each, and the tie goes to the value met first in
  // batch order.
  for (const auto& c : std::vector<Case>{{"a, b, a", {"a", "b", "a"}, "a"}, {"b, a: the first", {"b", "a"}, "b"}}) {
    Ids ids;
    for (const auto& v : c.values) {
      seedBatchFile(next, {5}, v);
      ids.push_back(next++);
    }
    auto batch = editor(ids);
    batch->chooseField("colour");
    EXPECT_EQ(batch->uniformValue(), Value(c.common)) << c.name;
    // The record behind the uniform editor carries just the chosen definition, so its form has
    // this one field.
    EXPECT_EQ(batch->dummyRecord()->metadataDefinitionIds, std::optional(Ids{5})) << c.name;
  }
}

TEST_F(BatchEditorTest, ValidationWithoutChangeAndEveryChangeOfTheValueAfterIt) {
  seedBatchFile(2201, {5}, "a");
  seedBatchFile(2202, {5}, "a");
  auto batch = editor({2201, 2202});
  batch->chooseField("colour");
  // Choosing the field took over "a", which both files already hold. With nothing to change,
  // validation succeeds on its own and sends no call.
  batch->validate(en);
  finish();
  EXPECT_EQ(takeEvents(), Strings{"ok Validated"});
  EXPECT_TRUE(callsOf("tavrixFilePersister", "validate").empty());
  EXPECT_TRUE(batch->canSave());
  // A new value needs a validation of its own.
  batch->setUniformValue(Value("b"));
  // Any new value withdraws the earlier validation, otherwise a value that was not checked could
  // be saved.
  EXPECT_FALSE(batch->canSave());
  batch->setUniformValue(Value("a"));
  batch->validate(en);
  finish();
  takeEvents();
  // The value is "a" again, as in both files, so saving sends no update and only closes the
  // slide-out.
  batch->save(en);
  finish();
  EXPECT_EQ(takeEvents(), Strings{"stop batch"});
  EXPECT_TRUE(updatedIds().empty());
  EXPECT_TRUE(launched.empty());
}

TEST_F(BatchEditorTest, SavingSendsCopiesInBatchOrderThenLaunchesTheFormatter) {
  seedBatchFile(2301, {5}, "a", "lettrix");
  seedBatchFile(2302, {5}, "a", "pdf");
  seedBatchFile(2303, {5}, "a", "lettrix");
  auto batch = editor({2301, 2302, 2303});
  // Taken before the change, to show below that the model edits copies and not the record the
  // store hands out.
  auto held = files->findById(2302);
  batch->chooseField("colour");
  batch->setUniformValue(Value("red"));
  batch->validate(en);
  finish();
  // One call for each file, as all three change from "a" to "red".
  EXPECT_EQ(callsOf("tavrixFilePersister", "validate").size(), 3u);
  ASSERT_TRUE(batch->canSave());
  batch->save(en);
  // Looked at before finish(), while the updates are still under way. A model that wrote into the
  // store's record would show "red" here already.
  EXPECT_EQ(held->getField("colour"), Value("a")) << "the store's record holds no unsaved value";
  finish();
  EXPECT_EQ(updatedIds(), (Ids{2301, 2302, 2303}));
  for (const auto& call : callsOf("tavrixFilePersister", "update")) {
    EXPECT_FALSE(call["withThumbnailsAndPreviews"].get<bool>());
  }
  // The validation's event was not taken earlier, so it stands before the stop.
  EXPECT_EQ(takeEvents(), (Strings{"ok Validated", "stop batch"}));
  ASSERT_EQ(launched.size(), 1u);
  EXPECT_EQ(launched[0]->componentTag, "zq-lettrix-formatter-dialog");
  auto payload = LettrixFormatterDialogPayload::fromJsonString(launched[0]->payload);
  // Only files of the type "lettrix" go to the formatter. 2302 is a pdf: it is saved with the
  // others but left out here.
  EXPECT_EQ(payload.records, (Ids{2301, 2303}));
  EXPECT_EQ(payload.callerId, "batch");
  EXPECT_TRUE(payload.withCloseButton);
}

// An update that the service answers with false saved nothing: the save
// stops at that record as at a failing call, and says which one.
TEST_F(BatchEditorTest, AnUpdateAnsweredFalseStopsTheSave) {
  seedBatchFile(2451, {5}, "a");
  seedBatchFile(2452, {5}, "a");
  auto batch = validatedAsRed({2451, 2452});
  // Replaced only after the validation. The answer is a normal one, not a failure, so the model
  // has to look at the value itself to notice that nothing was saved.
  service.handle("tavrixFilePersister", "update", [](const fake::CallRequest&) -> fake::Json { return false; });
  batch->save(en);
  finish();
  EXPECT_FALSE(batch->busy());
  EXPECT_EQ(takeEvents(), Strings{"error 'file 2451' was not saved"}) << "the slide-out stays";
  EXPECT_EQ(updatedIds(), Ids{2451}) << "the records after it are not sent";
  EXPECT_TRUE(launched.empty());
}

TEST_F(BatchEditorTest, FailingCallsAreReportedAndClearBusy) {
  seedBatchFile(2401, {5}, "a");
  seedBatchFile(2402, {5}, "a");
  auto batch = validatedAsRed({2401, 2402});
  // Here the call itself fails, unlike the answer false. The outcome for the batch is the same:
  // one error, and no update for 2402.
  service.handle("tavrixFilePersister", "update", [](const fake::CallRequest&) -> fake::Json {
    throw fake::ServiceFailure::exception(1, "disk full");
  });
  batch->save(en);
  finish();
  EXPECT_FALSE(batch->busy());
  auto events = takeEvents();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_TRUE(events[0].starts_with("error ")) << events[0];
  EXPECT_EQ(updatedIds().size(), 1u) << "the records after the failing one are not sent";
  for (auto id : Ids{2401, 2402}) {
    EXPECT_EQ(files->findById(id)->getField("colour"), Value("a")) << "the store never holds an unsaved value";
  }
  service.handle("tavrixFilePersister", "validate", [](const fake::CallRequest&) -> fake::Json {
    throw fake::ServiceFailure::exception(1, "down");
  });
  // A value that differs from the files' "a" is needed, since an unchanged one would be validated
  // without a call and could not fail.
  batch->setUniformValue(Value("blue"));
  batch->validate(en);
  finish();
  EXPECT_FALSE(batch->busy());
  EXPECT_FALSE(batch->canSave());
  // Both files would fail, yet one error comes: the validation ends at the first failing call.
  EXPECT_EQ(takeEvents().size(), 1u);
}

TEST_F(BatchEditorTest, FailingRecordsEachGiveAnErrorAndTheLastReportStays) {
  seedBatchFile(2501, {5}, "a");
  seedBatchFile(2502, {5}, "a");
  seedBatchFile(2503, {5}, "a");
  service.handle("tavrixFilePersister", "validate", [](const fake::CallRequest& r) -> fake::Json {
    fake::Json report = fake::Json::array();
    const auto id = r.arguments["file"]["id"].get<std::int64_t>();
    // The number of errors depends on the file: one for 2501, none for 2502, two for 2503. So a
    // valid record stands between two failing ones.
    for (int i = 0; i < (id == 2503 ? 2 : id == 2501 ? 1 : 0); ++i) {
      report.push_back({{"__className__", "TavrixValidationError"},
                        {"instancePath", i == 0 ? "/colour" : "/size"},
                        {"schemaPath", "/properties/colour"},
                        {"message", "wrong " + std::to_string(id)}});
    }
    return fake::Json{{"__className__", "TavrixValidationResult"}, {"report", report}};
  });
  auto batch = editor({2501, 2502, 2503});
  batch->chooseField("colour");
  batch->setUniformValue(Value("red"));
  batch->validate(en);
  finish();
  // The valid record 2502 adds no event of its own, and it does not stop the batch from going on
  // to 2503.
  EXPECT_EQ(takeEvents(), (Strings{"error 1 invalid field", "error 2 invalid fields"}));
  // The two errors of 2503, the last record, and not the sum of three.
  EXPECT_EQ(batch->report()->report.size(), 2u);
  EXPECT_FALSE(batch->canSave());
}

TEST_F(BatchEditorTest, PasteFillsTheRowsEditorsAndSummarises) {
  seedBatchFile(2601, {5}, "a");
  seedBatchFile(2602, {5}, "b");
  seedBatchFile(2603, {5}, "c");
  auto batch = editor({2601, 2602, 2603});
  // Pasting belongs to the unique mode, in which every record has a value of its own.
  batch->applySettings(*JsonObjectV2::fromJsonString(R"({"mode":"unique"})"));
  batch->chooseField("colour");
  // One editor per record under the model's own key text. The map has to outlive the model's use
  // of it, because setEditors() is given a function that returns pointers into it.
  std::map<std::string, FormEditor> rowEditors;
  for (auto id : Ids{2601, 2602, 2603}) {
    rowEditors.emplace(batch->editorKeyText(id), FormEditor(files->findById(id)->getField("colour")));
  }
  batch->setEditors([&rowEditors](const std::string& key) -> IMetadataEditorState* {
    auto it = rowEditors.find(key);
    return it == rowEditors.end() ? nullptr : &it->second;
  });
  EXPECT_TRUE(batch->showsPasteButton());
  // The names match trimmed and in any case, so " FILE 2601 " finds "file 2601" and changes it
  // from "a" to "red". "file 2602" already holds "b". "nobody" matches no record, and "file 2603"
  // gets no row.
  batch->paste(engine::async::Future<std::string>::value(" FILE 2601 \tred\nfile 2602\tb\nnobody\tx"), en);
  finish();
  // A row that matched without changing anything does not count as pasted, so 2602 is missing.
  EXPECT_EQ(batch->pastedRecordIds(), Ids{2601});
  EXPECT_TRUE(batch->wasPasted(2601));
  EXPECT_FALSE(batch->canSave()) << "a paste is validated again before Save";
  // Only the changed record is sent for validation.
  EXPECT_EQ(callsOf("tavrixFilePersister", "validate").size(), 1u);
  auto events = takeEvents();
  ASSERT_EQ(events.size(), 1u);
  // The total counts the rows of the paste and not the records of the batch: the empty paste below
  // says "0 out of 0" for the same three records.
  EXPECT_EQ(events[0],
            "error Data pasted\nPasted data for file 2603 has no target match\nfile 2601: Value changed from 'a' to "
            "'red' for value 'red'\nfile 2602: No change for value 'b', pasted 'b'\nPasted 1 out of 3 items");

  // Empty text is no failure of the clipboard: the summary still comes, with its own opening
  // lines.
  batch->paste(engine::async::Future<std::string>::value(""), en);
  finish();
  events = takeEvents();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_TRUE(events[0].starts_with("error Pasted data is empty\nNothing to do.\n")) << events[0];
  EXPECT_TRUE(events[0].ends_with("Pasted 0 out of 0 items")) << events[0];

  // A failing read ends in the exception's own text, without a summary.
  batch->paste(engine::async::Future<std::string>::error(std::runtime_error("no clipboard")), en);
  finish();
  EXPECT_FALSE(batch->busy()) << "a failed read clears busy";
  EXPECT_EQ(takeEvents(), Strings{"error no clipboard"});
}

TEST_F(BatchEditorTest, DisposingReleasesEveryLockOnceWhileSignedIn) {
  seedBatchFile(2701, {5}, "a");
  seedBatchFile(2702, {5}, "a");
  // The locks are set by hand for the fixture's user, so that there is something to release.
  locks.lock(kCustomer, "TavrixFile", 2701, kUser);
  locks.lock(kCustomer, "TavrixFile", 2702, kUser);
  auto batch = editor({2701, 2702});
  // Both dispose() and the destructor run, and still only one unlock call may go out.
  batch->dispose();
  batch.reset();
  finish();
  auto calls = callsOf("tavrixEntityLocks", "unlockMultiple");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0]["recordIds"], fake::Json::array({2701, 2702}));
  EXPECT_EQ(calls[0]["className"], "TavrixFile");
  EXPECT_TRUE(locks.locks().empty());

  auto again = editor({2701});
  // The sign-out comes before dispose(), so the model has to notice by itself that the user is
  // gone and send nothing.
  settle(session->signOutDevice());
  ASSERT_FALSE(model->isSignedIn());
  again->dispose();
  settleCalls();
  // The calls are counted over the whole test, so the 1 is still the call of the first editor.
  EXPECT_EQ(callsOf("tavrixEntityLocks", "unlockMultiple").size(), 1u) << "no unlock after a sign-out";
}

// ---- Copy-to ----

TEST(CopyToNamesTest, CaptionsAndNumberedNames) {
  EXPECT_EQ(ZQFileCopyToRun::caption(CopyMoveMode::copy, 1, appTextEN()), "Copy one file");
  EXPECT_EQ(ZQFileCopyToRun::caption(CopyMoveMode::move, 3, appTextEN()), "Move 3 files");
  // Zero takes the plural wording, as any number other than one does here.
  EXPECT_EQ(ZQFileCopyToRun::caption(CopyMoveMode::copy, 0, appTextNL()), "Kopieer 0 bestanden");
  // An unknown mode is worded as a move.
  EXPECT_EQ(ZQFileCopyToRun::caption(CopyMoveMode::unknown, 1, appTextNL()), "Eén bestand verplaatsen");
  EXPECT_EQ(copyMoveModeByName("copy"), CopyMoveMode::copy);
  // The name must match in case too: "Move" is not "move" and gives unknown.
  EXPECT_EQ(copyMoveModeByName("Move"), CopyMoveMode::unknown);
  struct Case {
    const char* name;
    int n;
    const char* numbered;
  };
  // The number goes before the last dot, and a number already at the end of the stem is replaced.
  // For "x(1).y(2).pdf" the stem "x(1).y(2)" loses its "(2)" but keeps the inner "(1)", which
  // gives "x(1).y (1).pdf". In ".hidden" the stem is empty, so the number comes first.
  for (const auto& c : std::vector<Case>{{"report", 1, "report (1)"},
                                         {"README", 1, "README (1)"},
                                         {"report.pdf", 1, "report (1).pdf"},
                                         {"report (1).pdf", 2, "report (2).pdf"},
                                         {"a.tar.gz", 1, "a.tar (1).gz"},
                                         {"x(1).y(2).pdf", 1, "x(1).y (1).pdf"},
                                         {"x(1).y(2).pdf", 3, "x(1).y (3).pdf"},
                                         {".hidden", 1, " (1).hidden"},
                                         {"name.", 1, "name (1)."}}) {
    EXPECT_EQ(ZQFileCopyToRun::numberedName(c.name, c.n), c.numbered) << c.name;
  }
}

class CopyToTest : public SlideoutsFixture {
 public:
  void SetUp() override {
    seedFolder(10, std::nullopt, "Source");
    seedFolder(20, std::nullopt, "Target");
    startSession();
    // Loads the seeded folders into the folder store, which otherwise knows nothing of records put
    // straight into the service.
    settle(folders->fetch(std::nullopt));
  }
  void seedNamed(std::int64_t id, std::int64_t parent, const std::string& name) {
    auto f = file(id, {}, parent);
    f->name = name;
    seedFile(f);
  }
  // Every file is fetched into the store first, since the run is given ids only. The question is
  // answered at once with `answer`, and `asked` keeps its words, for example "a.pdf of 1 from 10
  // to 20".
  std::unique_ptr<ZQFileCopyToRun> run(Ids ids, CopyMoveMode mode) {
    for (auto id : ids) settle(files->fetchById(Value(id)));
    return std::make_unique<ZQFileCopyToRun>(
        ZQFileCopyToServices{.session = sessionServices(),
                             .ask = [this](const ZQFileOverwriteDialogPayload& q, int fileCount) {
                               asked.push_back(q.sourceFile->name + " of " + std::to_string(fileCount) + " from " +
                                               std::to_string(q.sourceFolderId) + " to " + std::to_string(q.parentId));
                               return engine::async::Future<std::optional<ZQFileOverwriteDialogPayload>>::value(answer);
                             }},
        ZQApplicationInfo::make({.componentId = "copy"}), ids, mode);
  }
  // The names of the files in the folder.
  Strings namesIn(std::int64_t folder) {
    // Reads the service's own records and not the store, so it shows what was really copied or
    // deleted. The names are sorted, so the order of the records does not matter.
    Strings out;
    for (const auto& r : records.records("TavrixFile")) {
      if (r.value("parentId", fake::Json(0)) == folder) out.push_back(r["name"]);
    }
    std::sort(out.begin(), out.end());
    return out;
  }
  // Keeps only the calls that change files, in the order sent, and leaves out reads and name
  // checks. The list grows over the whole test.
  Strings methods() {
    Strings out;
    for (const auto& call : service.calls()) {
      if (call.path.find("tavrixFilePersister") == std::string::npos) continue;
      auto body = nlohmann::json::parse(call.body, nullptr, false);
      const std::string m = body.value("method", "");
      if (m == "copy" || m == "deleteById") out.push_back(m);
    }
    return out;
  }

  // Empty until a test sets it, which is how the run sees a question closed without a decision.
  std::optional<ZQFileOverwriteDialogPayload> answer;
  Strings asked;
};

TEST_F(CopyToTest, TheRunIsOfferedForAnotherFolderAndAMoveRemovesTheSource) {
  seedNamed(3001, 10, "a.pdf");
  seedNamed(3002, 10, "b.pdf");
  auto move = run({3001, 3002}, CopyMoveMode::move);
  EXPECT_EQ(move->sourceFolderId(), 10);
  EXPECT_FALSE(move->canRun()) << "the target is the source at first";
  move->setTarget(20);
  EXPECT_TRUE(move->canRun());
  move->run(en);
  finish();
  EXPECT_EQ(namesIn(20), (Strings{"a.pdf", "b.pdf"}));
  EXPECT_TRUE(namesIn(10).empty());
  // Each source is deleted after its own copy and before the next file is copied. The delete has
  // to come second, or a failing copy would lose the file.
  EXPECT_EQ(methods(), (Strings{"copy", "deleteById", "copy", "deleteById"}));
  EXPECT_EQ(takeEvents(), Strings{"stop copy"});
  EXPECT_TRUE(asked.empty());
}

TEST_F(CopyToTest, ClashesAnsweredByTheOverwriteQuestion) {
  struct Case {
    const char* name;
    ZQFileOverwriteDialogPayload answer;
    Strings target;
    Strings methods;
  };
  std::int64_t id = 3100;
  for (const auto& c : std::vector<Case>{
           {"rename with a typed name copies under exactly that name",
            {.rename = true, .targetName = "typed.pdf"},
            {"a.pdf", "typed.pdf"},
            {"copy"}},
           {"rename for all takes numbered names",
            {.all = true, .rename = true, .targetName = "ignored.pdf"},
            {"a (1).pdf", "a.pdf"},
            {"copy"}},
           {"overwrite copies first, then removes the file it replaces",
            {.overwrite = true},
            {"a.pdf"},
            {"copy", "deleteById"}},
           {"skip leaves the file", {.skip = true}, {"a.pdf"}, {}},
       }) {
    SCOPED_TRACE(c.name);
    // A target folder of its own for each case.
    const std::int64_t target = 200 + id;
    seedFolder(target, std::nullopt, "Target " + std::to_string(id));
    settle(folders->fetch(std::nullopt));
    seedNamed(++id, 10, "a.pdf");
    seedNamed(id + 1000, target, "a.pdf");
    answer = c.answer;
    // methods() covers the earlier cases too, so only the calls after this count are compared.
    const std::size_t before = methods().size();
    auto copy = run({id}, CopyMoveMode::copy);
    copy->setTarget(target);
    copy->run(en);
    finish();
    // With "rename" alone the typed name is used. With "all" as well, the typed "ignored.pdf" is
    // dropped and the first free number gives "a (1).pdf".
    EXPECT_EQ(namesIn(target), c.target);
    EXPECT_EQ(asked.back(), "a.pdf of 1 from 10 to " + std::to_string(target)) << "the question's file and folders";
    const auto all = methods();
    EXPECT_EQ(Strings(all.begin() + static_cast<std::ptrdiff_t>(before), all.end()), c.methods);
    EXPECT_EQ(takeEvents(), Strings{"stop copy"});
  }
}

// The overwrite dialog's own decisions, as its buttons take them, answer the
// run's question: a typed free name, a suggested one, and an overwrite.
TEST_F(CopyToTest, TheOverwriteDialogsDecisionsDriveTheRun) {
  struct Case {
    const char* name;
    std::function<void(ZQFileOverwriteDialogModel&, std::string& input)> answer;
    Strings target;
  };
  std::int64_t id = 3500;
  for (const auto& c : std::vector<Case>{
           {"a typed free name",
            [](ZQFileOverwriteDialogModel& m, std::string& input) {
              input = "b.pdf";
              // The rename waits for the check of the typed name, since it is only enabled once
              // the name is known to be free.
              m.ON_Input(input).then([&m] {
                EXPECT_TRUE(m.renameEnabled()) << "a free name";
                m.ON_RenameClick();
              });
            },
            {"a.pdf", "b.pdf"}},
           {"the suggested name",
            [](ZQFileOverwriteDialogModel& m, std::string&) {
              // Rename is offered once the suggestion has been checked.
              m.ON_SuggestClick().then([&m] {
                engine::async::Timer::run(engine::async::Millis(ZQFileOverwriteDialogModel::kCheckDelayMillis * 3),
                                          [&m] { m.ON_RenameClick(); });
              });
            },
            {"a (1).pdf", "a.pdf"}},
           {"overwrite", [](ZQFileOverwriteDialogModel& m, std::string&) { m.ON_OverwriteClick(); }, {"a.pdf"}},
       }) {
    SCOPED_TRACE(c.name);
    const std::int64_t target = 200 + id;
    seedFolder(target, std::nullopt, "Target " + std::to_string(id));
    settle(folders->fetch(std::nullopt));
    seedNamed(++id, 10, "a.pdf");
    seedNamed(id + 1000, target, "a.pdf");
    // Held outside the question's function, because the dialog has to live on until its decision
    // arrives, long after that function has returned.
    std::shared_ptr<ZQFileOverwriteDialogModel> dialog;
    // Takes the place of the dialog's text field. The functions for reading and for setting the
    // text share it.
    auto input = std::make_shared<std::string>();
    settle(files->fetchById(Value(id)));
    ZQFileCopyToServices services{.session = sessionServices(),
                                  .ask = [&](ZQFileOverwriteDialogPayload question, int fileCount) {
                                    // The client belongs to the fixture. The pointer made from an
                                    // empty shared_ptr refers to it without owning it, so the
                                    // dialog does not delete it.
                                    dialog = std::make_shared<ZQFileOverwriteDialogModel>(
                                        ZQFileOverwriteDialogServices{.client = std::shared_ptr<Client>(
                                                                          std::shared_ptr<Client>(), &client),
                                                                      .user = model,
                                                                      .locale = [] { return std::string("en_US"); }},
                                        std::move(question), fileCount);
                                    *input = dialog->sourceName();
                                    // The input has to be connected before the case's steps run,
                                    // because they type into it or let the dialog fill it in.
                                    dialog->setInput({.text = [input] { return *input; },
                                                      .setText = [input](const std::string& t) { *input = t; }});
                                    c.answer(*dialog, *input);
                                    return dialog->decided().then(
                                        [](const ZQFileOverwriteDialogPayload& p) { return std::optional(p); });
                                  }};
    auto copy = std::make_unique<ZQFileCopyToRun>(services, ZQApplicationInfo::make({.componentId = "copy"}), Ids{id},
                                                  CopyMoveMode::copy);
    copy->setTarget(target);
    copy->run(en);
    // More than one round, since the name checks wait on timers and each answer leads to further
    // calls.
    for (int i = 0; i < 3; ++i) finish();
    EXPECT_EQ(namesIn(target), c.target);
    EXPECT_EQ(takeEvents(), Strings{"stop copy"});
    dialog->dispose();
  }
}

TEST_F(CopyToTest, CancelEndsTheRunAfterThatFileAndEveryFileIsUnlocked) {
  seedNamed(3201, 10, "a.pdf");
  seedNamed(3202, 10, "b.pdf");
  seedNamed(3203, 20, "a.pdf");
  for (auto id : {3201, 3202}) locks.lock(kCustomer, "TavrixFile", id, kUser);
  // Only "a.pdf" clashes. "b.pdf" could be copied without a question, so its absence from the
  // target shows that the cancel ended the whole run and not just this file.
  answer = ZQFileOverwriteDialogPayload{.cancel = true};
  auto copy = run({3201, 3202}, CopyMoveMode::copy);
  copy->setTarget(20);
  copy->run(en);
  finish();
  EXPECT_EQ(namesIn(20), Strings{"a.pdf"}) << "b.pdf is not touched";
  EXPECT_EQ(takeEvents(), Strings{"stop copy"});
  // The locks are looked at after dispose(), and they include that of "b.pdf", which the run did
  // not reach.
  copy->dispose();
  finish();
  EXPECT_TRUE(locks.locks().empty());
}

TEST_F(CopyToTest, CancelBeforeARunClosesAndAWrongModeReadsAsAMove) {
  seedNamed(3251, 10, "a.pdf");
  auto copy = run({3251}, copyMoveModeByName("duplicate"));
  EXPECT_EQ(copy->mode(), CopyMoveMode::unknown);
  // No run is under way, so cancel closes the slide-out directly and no file call is made.
  copy->cancel();
  EXPECT_EQ(takeEvents(), Strings{"stop copy"});
  EXPECT_TRUE(methods().empty());
}

TEST_F(CopyToTest, FailuresAreReportedAndTheRunGoesOn) {
  seedNamed(3301, 10, "a.pdf");
  seedNamed(3302, 10, "b.pdf");
  // The fake's own handler is fetched before it is replaced, so that the new one can pass every
  // file but 3301 on to it.
  const auto copying = service.handler("tavrixFilePersister", "copy");
  service.handle("tavrixFilePersister", "copy", [copying](const fake::CallRequest& r) -> fake::Json {
    if (r.intArgument("fileId") == 3301) throw fake::ServiceFailure::exception(1, "no room");
    return copying(r);
  });
  auto copy = run({3301, 3302}, CopyMoveMode::copy);
  copy->setTarget(20);
  copy->run(en);
  finish();
  EXPECT_EQ(namesIn(20), Strings{"b.pdf"});
  auto events = takeEvents();
  // The error comes first, and the slide-out still closes at the end of the run.
  ASSERT_EQ(events.size(), 2u);
  EXPECT_TRUE(events[0].starts_with("error ")) << "a failed copy without a clash is reported";
  EXPECT_EQ(events[1], "stop copy");
}

TEST_F(CopyToTest, AllNumberedNamesTakenSkipsTheFile) {
  seedNamed(3401, 10, "a");
  seedNamed(3402, 20, "a");
  // Every name is reported as taken, so no number can give a free one.
  service.handle("tavrixFilePersister", "existsByName", [](const fake::CallRequest&) -> fake::Json { return true; });
  answer = ZQFileOverwriteDialogPayload{.all = true, .rename = true};
  auto copy = run({3401}, CopyMoveMode::copy);
  copy->setTarget(20);
  copy->run(en);
  // 255 calls, one after another.
  for (int i = 0; i < 8; ++i) finish();
  // The search for a number ends after 255 tries; without a limit it would not end here.
  EXPECT_EQ(callsOf("tavrixFilePersister", "existsByName").size(), 255u);
  EXPECT_TRUE(methods().empty()) << "never copied under a taken name";
  auto events = takeEvents();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0], "error No free name for 'a': the file was skipped");
}

// ---- Template replacement ----

TEST(DefinitionReplaceNameTest, PdfExtension) {
  // An extension in capitals counts as present, while a bare "pdf" without a dot is just a name
  // and gets one.
  EXPECT_EQ(ZQLettrixDefinitionReplaceRun::withPdfExtension("flyer"), "flyer.pdf");
  EXPECT_EQ(ZQLettrixDefinitionReplaceRun::withPdfExtension("flyer.PDF"), "flyer.PDF");
  EXPECT_EQ(ZQLettrixDefinitionReplaceRun::withPdfExtension("pdf"), "pdf.pdf");
}

class DefinitionReplaceTest : public SlideoutsFixture {
 public:
  void SetUp() override {
    seedFolder(10, std::nullopt, "Templates");
    startSession();
  }
  // Fetches the file as well, because the run finds its files through the store.
  void seedTyped(std::int64_t id, const std::string& name, const std::string& type) {
    auto f = file(id, {}, 10);
    f->name = name;
    f->fileType = type;
    seedFile(f);
    settle(files->fetchById(Value(id)));
  }
  // The page text names the owner, so a definition copied from 4000 can be recognised by "A4 of
  // 4000" wherever it ends up.
  void seedDefinition(std::int64_t belongsTo, std::optional<std::int64_t> id = std::nullopt) {
    auto d = IDatabaseObject::forClass<TavrixLettrixDefinition>(EntityClass::TavrixLettrixDefinition);
    d->id = id;
    d->customerId = kCustomer;
    d->belongsToId = belongsTo;
    d->definition = JsonBlob::fromMap(Value::map({{"page", Value("A4 of " + std::to_string(belongsTo))}}));
    records.seed("TavrixLettrixDefinition", json(*d));
  }
  std::unique_ptr<ZQLettrixDefinitionReplaceRun> replace(Ids ids) {
    return std::make_unique<ZQLettrixDefinitionReplaceRun>(
        ZQLettrixDefinitionReplaceServices{.session = sessionServices(),
                                           .showMessage = [this](const std::string& m) { messages.push_back(m); },
                                           .openFormatter =
                                               [this](const Ids& ids) {
                                                 // Records which files would be formatted and
                                                 // completes at once, so the run can go on to its
                                                 // end.
                                                 formatted.push_back(ids);
                                                 return engine::async::Future<void>::value();
                                               }},
        ZQApplicationInfo::make({.componentId = "replace"}), "TavrixFile", ids);
  }
  // Hands the choice over as the form does, in the fields of a dummy record. The field "fileType"
  // holds a bool here: whether only files that are templates already are to be replaced. finish()
  // then lets the template load.
  void choose(ZQLettrixDefinitionReplaceRun& run, std::int64_t templateId, bool onlyExisting) {
    auto data = IDatabaseObject::forClass(EntityClass::TavrixDummyRecord);
    data->setField("templateId", Value(templateId));
    data->setField("fileType", Value(onlyExisting));
    run.formChanged(data);
    finish();
  }

  Strings messages;
  std::vector<Ids> formatted;
};

TEST_F(DefinitionReplaceTest, LettrixTemplateForEveryFile) {
  seedTyped(4000, "template.pdf", "lettrix");
  seedDefinition(4000);
  seedTyped(4001, "flyer", "pdf");
  seedTyped(4002, "poster.PDF", "lettrix");
  seedDefinition(4002);
  auto run = replace({4001, 4002});
  // Nothing is chosen yet, so there is no type to show and nothing to process.
  EXPECT_EQ(run->templateType(), "--");
  EXPECT_FALSE(run->canProcess());
  choose(*run, 4000, false);
  EXPECT_EQ(run->templateType(), "lettrix");
  ASSERT_TRUE(run->canProcess());
  run->process(en);
  // Read before finish(): the count already includes the file being worked on, while no call has
  // been answered yet.
  EXPECT_EQ(run->processedCount(), 1);
  finish();
  // "flyer" gains the extension and the type "lettrix". "poster.PDF" has its extension already and
  // keeps its name.
  EXPECT_EQ(records.find("TavrixFile", 4001)->value("name", ""), "flyer.pdf");
  EXPECT_EQ(records.find("TavrixFile", 4001)->value("fileType", ""), "lettrix");
  EXPECT_EQ(records.find("TavrixFile", 4002)->value("name", ""), "poster.PDF");
  EXPECT_EQ(callsOf("tavrixLettrixDefinitionPersister", "insert").size(), 1u) << "a file without one gets a new one";
  EXPECT_EQ(callsOf("tavrixLettrixDefinitionPersister", "update").size(), 1u) << "a file with one keeps it";
  for (const auto& d : records.records("TavrixLettrixDefinition")) {
    // Skips the template's own definition. The others, one inserted and one updated, must both
    // hold its page.
    if (d["belongsToId"] == 4000) continue;
    EXPECT_EQ(d["definition"]["page"], "A4 of 4000");
  }
  // One opening for both files together, not one for each.
  EXPECT_EQ(formatted, std::vector<Ids>{(Ids{4001, 4002})}) << "the generator is not available";
  EXPECT_EQ(takeEvents(), Strings{"stop replace"});
}

// A file whose update the service answers with false did not become a
// template: it is not formatted, and with no other the run stays open.
TEST_F(DefinitionReplaceTest, AFileTheServiceDidNotSaveIsNoTemplate) {
  seedTyped(4200, "template.pdf", "lettrix");
  seedDefinition(4200);
  seedTyped(4201, "flyer", "pdf");
  auto run = replace({4201});
  choose(*run, 4200, false);
  // Replaced after the choice of the template, so only the processing meets the answer false.
  service.handle("tavrixFilePersister", "update", [](const fake::CallRequest&) -> fake::Json { return false; });
  run->process(en);
  finish();
  EXPECT_TRUE(formatted.empty());
  EXPECT_FALSE(run->processing());
  // The file stays in the list, so the user can try again from the open slide-out.
  EXPECT_EQ(run->remaining(), Ids{4201});
  EXPECT_TRUE(takeEvents().empty()) << "no stop";
}

TEST_F(DefinitionReplaceTest, NothingToFormatWarnsAndStaysOpen) {
  seedTyped(4100, "template.pdf", "lettrix");
  seedDefinition(4100);
  seedTyped(4101, "flyer", "pdf");
  auto run = replace({4101});
  // With only existing templates to be replaced, the single file is a pdf and is passed over. It
  // keeps its type, and nothing is left to format.
  choose(*run, 4100, true);
  run->process(en);
  finish();
  EXPECT_EQ(records.find("TavrixFile", 4101)->value("fileType", ""), "pdf");
  EXPECT_FALSE(run->processing());
  EXPECT_EQ(run->remaining(), Ids{4101});
  EXPECT_TRUE(formatted.empty());
  EXPECT_TRUE(takeEvents().empty()) << "a warning, no stop";
}

}  // namespace
}  // namespace tavrix::testing
