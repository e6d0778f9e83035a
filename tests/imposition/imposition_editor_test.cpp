// The editor's rules, save round and preview fetch, headless: the rounds and
// the fetch against the fake service in a signed-in session on virtual time.

#include <gtest/gtest.h>

#include "core/json/json_object_v2.h"
#include "core/json/json_text.h"
#include "core/models/shared/zq_small_models.h"
#include "core/reactive/zq_validation_report_model.h"
#include "core/values/date_time.h"
#include "imposition/models/zq_filename_composer.h"
#include "imposition/models/zq_imposition_editor_round.h"
#include "imposition/models/zq_imposition_panel_rules.h"
#include "imposition/models/zq_imposition_parameters_model.h"
#include "imposition/models/zq_imposition_preview_fetch.h"
#include "imposition/models/zq_imposition_stored_template.h"
#include "imposition/views/zq_imposition_editor.h"
#include "imposition/zq_imposition_texts.h"
#include "protocol/messages/tavrix_validation_error.h"
#include "protocol/records/tavrix_file.h"
#include "tests/appkit/slideouts/slideouts_fixture.h"
#include "tests/support/fake_service/fake_imposition.h"

namespace tavrix::testing {
namespace {

namespace rules = imposition_rules;
using Strings = std::vector<std::string>;
using PartType = ZQFilenameComposerPartType;

TEST(ImpositionRules, SheetAndPage) {
  const ZQImpositionTexts en(TextLanguage::en);
  // Each case acts on a new model, which starts as a portrait sheet of 210 by 297. Sizes are
  // compared as text, so the difference between a whole number and a decimal one shows up too.
  struct Case {
    const char* what;
    std::function<void(ZQImpositionParametersModel&)> act;
    std::string position, width, height, message;
  };
  // A width of 400 is stored although the press takes 350: only a message is added, and 400 by 297
  // makes the sheet landscape. In the last case 210 by 210 looks the same after turning, yet the
  // position changes, so the position can't be worked out from the sizes alone.
  for (const auto& c : std::vector<Case>{
           {"400 wide on nexpress", [&](auto& m) { rules::sheetSizeChanged(m, true, "400", en); },
            "landscape", "400", "297", "Sheet width too large (<= 350)"},
           {"empty keeps the width", [&](auto& m) { rules::sheetSizeChanged(m, true, "", en); }, "portrait", "210", "297", ""},
           {"turned", [](auto& m) { rules::turnSheet(m); }, "landscape", "297", "210", ""},
           {"turned twice", [](auto& m) { rules::turnSheet(m), rules::turnSheet(m); }, "portrait", "210", "297", ""},
           {"square only turns", [&](auto& m) { rules::sheetSizeChanged(m, false, "210", en), rules::turnSheet(m); },
            "landscape", "210", "210", ""},
       }) {
    ZQImpositionParametersModel model;
    c.act(model);
    EXPECT_EQ(model.sheetPosition(), c.position) << c.what;
    EXPECT_EQ(impositionNumberText(model.sheetWidth()), c.width) << c.what;
    EXPECT_EQ(impositionNumberText(model.sheetHeight()), c.height) << c.what;
    // The report is empty when the width is fine, and front() on an empty list is undefined, hence
    // the check first.
    const auto& report = model.sheetWidthValidationReport();
    EXPECT_EQ(report.empty() ? std::string() : report.front()->message, c.message) << c.what;
  }
  ZQImpositionParametersModel page;
  // A new page is 105.0 by 148.0. Turning swaps the two values and keeps them as decimals, which
  // is why the text shows ".0".
  rules::turnPage(page);
  EXPECT_EQ(impositionNumberText(page.pageWidth()) + "x" + impositionNumberText(page.pageHeight()), "148.0x105.0");
  // The typed text decides the kind of number: "148.5" is stored as a double and "200" as an int,
  // whatever kind the field held before.
  rules::pageSizeChanged(page, false, "148.5");
  EXPECT_TRUE(page.pageHeight().isDouble());
  rules::pageSizeChanged(page, true, "200");
  EXPECT_TRUE(page.pageWidth().isInt());

  // A value that is not in the cycle leads to its first entry, and the last entry wraps round to
  // the first.
  EXPECT_EQ(rules::nextInCycle({"top-left", "top-right"}, "elsewhere"), "top-left");
  EXPECT_EQ(rules::nextInCycle({"center", "bottom"}, "bottom"), "center");
  EXPECT_EQ(rules::sortKeyOf("ab", "x"), "ABX");
}

// A typed number reaches the template only within its field's range; else
// the stored value stays (the field shows its check message).
TEST(ImpositionRules, TypedNumbersOutsideTheirRangeLeaveTheStoredValue) {
  // The fallback is the int 7, which none of the accepted texts produces, so a refused text can't
  // be mistaken for an accepted one.
  const Value stored(7);
  struct Case {
    const char* text;
    double minimum, maximum;
    Value expected;
  };
  // The refused texts cover several causes: no digits, trailing letters, values just outside a
  // bound such as 5.01 against 5.0, and twenty nines, which no 64-bit integer can hold. "inf",
  // "nan" and "0x10" are forms that the C library's strtod would accept, so they need refusing
  // explicitly.
  for (const auto& c : std::vector<Case>{
           {"150", 1, 5000, Value(150)},
           {"150.5", 1, 5000, Value(150.5)},
           {"-12", -255, 255, Value(-12)},
           {"2.5", 0.1, 5.0, Value(2.5)},
           {"3", 0.1, 5.0, Value(3)},
           {"", 1, 5000, stored},
           {"--", -255, 255, stored},
           {"-", -255, 255, stored},
           {"99999999999999999999", 1, 5000, stored},
           {"9999", 1, 5000, stored},
           {"-444", -255, 255, stored},
           {"-5", 0, 255, stored},
           {"0", 0.1, 5.0, stored},
           {"5.01", 0.1, 5.0, stored},
           {"12abc", 1, 5000, stored},
           {"1e20", 1, 5000, stored},
           {"inf", 1, 5000, stored},
           {"nan", 1, 5000, stored},
           {"0x10", 1, 5000, stored},
       }) {
    const Value got = rules::parsedNumber(c.text, stored, c.minimum, c.maximum);
    // The kind is compared as well as the number, because 3 must stay an int even where the
    // field's bounds are decimals.
    EXPECT_EQ(got.kind(), c.expected.kind()) << c.text;
    EXPECT_EQ(got.asNum(), c.expected.asNum()) << c.text;
  }
  // The length of the input must not matter: ten thousand digits end in the stored value like any
  // other number out of range.
  EXPECT_EQ(rules::parsedNumber(std::string(10'000, '8'), stored, rules::kGridRange).asNum(), 7);
  // A gutter is kept as text, so both the typed value and the fallback are strings. 12 is taken,
  // while 256 and "--" leave the "4" in place.
  EXPECT_EQ(rules::parsedGutter("12", "4"), "12");
  EXPECT_EQ(rules::parsedGutter("256", "4"), "4");
  EXPECT_EQ(rules::parsedGutter("--", "4"), "4");

  const ZQImpositionTexts en(TextLanguage::en);
  ZQImpositionParametersModel model;
  // Unlike the 400 above, which is stored with a message, a number outside the field's own range
  // changes nothing at all: neither the width, nor the position, nor the report.
  rules::sheetSizeChanged(model, true, std::string(20, '9'), en);
  rules::pageSizeChanged(model, false, "-5");
  EXPECT_EQ(impositionNumberText(model.sheetWidth()), "210");
  EXPECT_EQ(model.sheetPosition(), "portrait");
  EXPECT_TRUE(model.sheetWidthValidationReport().empty());
  EXPECT_EQ(impositionNumberText(model.pageHeight()), "148.0");
}

TEST(ImpositionRules, ComposerExamplesAndDimensions) {
  // The time is passed in rather than read from the clock, so the examples come out the same on
  // each run.
  const auto now = DateTime::utc(2026, 12, 28, 9, 5, 3);
  struct Case {
    int counter;
    const char* sequence;
  };
  // The sequence is padded to at least four digits and never cut: 1 becomes "0001", and 12345
  // keeps its five digits.
  for (const auto& c : std::vector<Case>{{0, "0000"}, {1, "0001"}, {12345, "12345"}}) {
    EXPECT_EQ(rules::composerExamples(now, c.counter).sequence, std::optional<std::string>(c.sequence));
  }
  const auto examples = rules::composerExamples(now, 0);
  EXPECT_EQ(examples.country, std::optional<std::string>("nl"));
  EXPECT_EQ(examples.document_count, std::optional<std::string>("999"));

  // The sample mixes whole and decimal sizes to show that each keeps its own form in the name:
  // 148.5 by 210 becomes "148.5x210", with no ".0" added.
  auto parameters = ZQImpositionParametersModel::fromJsonObject(*JsonObjectV2::fromJsonString(
      R"({"sheet-width":320,"sheet-height":450,"page-width":148.5,"page-height":210,"imposition-type":"double-sided"})"));
  ZQFilenameComposerModel composer;
  ZQFileRecordEditorImpositionApp::updateFilenameComposerDimensions(*parameters, composer);
  EXPECT_EQ(composer.getItemData(PartType::sheet_size)->data, "320x450");
  EXPECT_EQ(composer.getItemData(PartType::page_size)->data, "148.5x210");
  EXPECT_EQ(composer.getItemData(PartType::sides)->data, "DZ");
}

TEST(ImpositionDrawing, DrawsTheSheetAndEveryPage) {
  const std::string svg = fake::drawImposition(R"({"columns":2,"rows":3,"sheet-width":320,"sheet-height":450})", false,
                                               false, true);
  EXPECT_NE(svg.find("width=\"320\" height=\"450\""), std::string::npos);
  // Two columns by three rows give six pages, so a text ending in 6 shows that the last page was
  // drawn too.
  EXPECT_NE(svg.find(">6</text>"), std::string::npos);
  EXPECT_NE(svg.find("stroke-dasharray"), std::string::npos) << "the page boxes";
}

// A template record with its two fields as stored.
std::shared_ptr<TavrixFile> templateRecord(const std::optional<Value>& definition, const std::optional<Value>& composer) {
  // A field whose argument is empty is not set at all, which stands for a new template. The values
  // are stored raw, so a test can also put in something that is no text, such as the number 12.
  auto f = IDatabaseObject::forClass<TavrixFile>(EntityClass::TavrixFile);
  f->id = 77;
  f->name = "4-up";
  if (definition) f->setField("_templateDefinition", *definition);
  if (composer) f->setField("_filenameComposer", *composer);
  return f;
}

TEST(ImpositionStoredTemplate, WhatCannotBeReadIsNeverWrittenUntilTheUserStartsAnew) {
  const std::string composer = jsonEncode(Value(ZQFilenameComposerModel().toJson()));
  struct Case {
    const char* what;
    std::optional<Value> definition, composer;
    // Empty: readable; else a part of the reason shown.
    std::string unreadable;
  };
  // Just one of the two fields is broken in each case. The last one pairs a good definition with a
  // bad composer and shows that either field alone makes the whole document unreadable.
  for (const auto& c : std::vector<Case>{
           {"a definition holding a list", Value("[1,2]"), Value(composer), "not an object"},
           {"a definition that is no JSON", Value("{\"bleed\":"), Value(composer), "no JSON"},
           {"the placeholder", Value("--"), Value(composer), "no JSON"},
           {"a number in the row", Value(12), Value(composer), "not a JSON text"},
           {"a composer holding a list", Value(R"({"bleed":5})"), Value("[1]"), "not an object"},
       }) {
    auto record = templateRecord(c.definition, c.composer);
    // The whole record is kept as text, so a write to any of its fields would be noticed, not just
    // one to the two template fields.
    const std::string before = jsonEncode(Value(record->toMap()));
    ZQImpositionStoredTemplate stored(*record);
    ASSERT_EQ(stored.document().state(), ZQStoredDocument::State::unreadable) << c.what;
    EXPECT_NE(stored.document().reason().find(c.unreadable), std::string::npos) << c.what << ": " << stored.document().reason();
    EXPECT_FALSE(stored.document().maySave()) << c.what;
    // The panels show a new template, and nothing of it reaches the record.
    stored.parameters()->setBleed(Value(9));
    stored.writeInto(*record);
    EXPECT_EQ(jsonEncode(Value(record->toMap())), before) << c.what;
    // Starting anew keeps what was set in the meantime: the bleed of 9, held back by the first
    // writeInto, reaches the record with the second. Both fields are replaced, including the one
    // that could be read.
    stored.startAnew();
    EXPECT_TRUE(stored.document().maySave()) << c.what;
    EXPECT_TRUE(stored.changed()) << c.what << ": starting anew is a change";
    stored.writeInto(*record);
    EXPECT_NE(record->getString("_templateDefinition").find("\"bleed\":9"), std::string::npos) << c.what;
    EXPECT_NE(record->getString("_filenameComposer").find("partType"), std::string::npos) << c.what;
  }
}

TEST(ImpositionStoredTemplate, ValuesThatNoPanelKnowsLeaveTheDocumentReadableAndAreKept) {
  const std::string composer = jsonEncode(Value(ZQFilenameComposerModel().toJson()));
  // The first value is a text outside the known choices and the second has an unexpected type.
  // Neither makes the document unreadable.
  for (const char* definition : {R"({"flow-start":"Somewhere"})", R"({"horizontal-lines":"x"})"}) {
    auto record = templateRecord(Value(definition), Value(composer));
    ZQImpositionStoredTemplate stored(*record);
    EXPECT_TRUE(stored.document().maySave()) << definition << ": " << stored.document().reason();
    stored.parameters()->setBleed(Value(9));
    stored.writeInto(*record);
    const std::string written = record->getString("_templateDefinition");
    EXPECT_NE(written.find("\"bleed\":9"), std::string::npos) << written;
    // The outer braces are cut off, leaving for example "flow-start":"Somewhere" with its quotes.
    // The written object holds more keys, so only this inner part can be found in it.
    const std::string kept = std::string(definition).substr(1, std::string(definition).size() - 2);
    EXPECT_NE(written.find(kept), std::string::npos) << "the unknown value as stored: " << written;
  }
}

TEST(ImpositionStoredTemplate, AnUntouchedDocumentKeepsItsStoredText) {
  // Stored with another name and spacing than the model writes: reading
  // renames it, yet an unchanged Save leaves the text as it is.
  const std::string definition = R"({ "page-width": 210, "name": "mine", "bleed": 5 })";
  const std::string composer = jsonEncode(Value(ZQFilenameComposerModel().toJson()));
  auto record = templateRecord(Value(definition), Value(composer));
  ZQImpositionStoredTemplate stored(*record);
  ASSERT_EQ(stored.document().state(), ZQStoredDocument::State::readable);
  EXPECT_EQ(impositionNumberText(stored.parameters()->bleed()), "5");
  EXPECT_FALSE(stored.changed());
  stored.writeInto(*record);
  EXPECT_EQ(record->getString("_templateDefinition"), definition);
  EXPECT_EQ(record->getString("_filenameComposer"), composer);
  // Changes are tracked for each field separately. The bleed rewrites the definition, while the
  // composer keeps the exact text it was read from.
  stored.parameters()->setBleed(Value(7));
  EXPECT_TRUE(stored.changed());
  stored.writeInto(*record);
  EXPECT_NE(record->getString("_templateDefinition").find("\"bleed\":7"), std::string::npos);
  EXPECT_EQ(record->getString("_filenameComposer"), composer) << "the composer was not touched";

  // A new template (no text stored) is written at the first Save.
  auto fresh = templateRecord(std::nullopt, std::nullopt);
  // Without a stored text the document counts as readable, and writeInto fills in the definition
  // although nothing was edited. The name 105x148 comes from the default page size.
  ZQImpositionStoredTemplate opened(*fresh);
  EXPECT_EQ(opened.document().state(), ZQStoredDocument::State::readable);
  opened.writeInto(*fresh);
  EXPECT_NE(fresh->getString("_templateDefinition").find("\"name\":\"105x148\""), std::string::npos);
}

// The round, the stored template and the two models taken from it are shared objects, so an edit
// made through parameters or composer is what the round later writes into the record.
class ImpositionRoundTest : public SlideoutsFixture {
 public:
  void SetUp() override {
    seedFolder(10, std::nullopt, "Templates");
    startSession();
    auto f = file(77, {}, 10);
    f->name = "4-up";
    f->fileType = "imposition";
    seedFile(f);
    record = ZQDatabaseObjectModel::fromDatabaseObject(*f);
    // The record model and the stored template both start from the same file. The two models must
    // be taken from this stored template, because separate ones would not be seen by the round.
    stored = std::make_shared<ZQImpositionStoredTemplate>(*f);
    parameters = stored->parameters();
    composer = stored->composer();
    round = std::make_shared<ZQImpositionEditorRound>(
        ZQImpositionEditorServices{.client = &client,
                                   .bus = &bus,
                                   .reportModel = report,
                                   .activeApplicationId = [] { return std::optional<std::string>("editor"); },
                                   .locale = [] { return std::string("en_US"); },
                                   .reportFailure = [this](std::exception_ptr) { ++reported; }},
        record, stored);
  }
  // This replaces the previous answer with one error per path, and an empty list gives a clean
  // report. The paths are captured by value because the handler runs later, after this method has
  // returned.
  void answerValidation(std::vector<std::string> paths) {
    service.handle("tavrixFilePersister", "validate", [paths](const fake::CallRequest&) -> fake::Json {
      fake::Json list = fake::Json::array();
      for (const auto& p : paths) {
        list.push_back({{"__className__", "TavrixValidationError"}, {"instancePath", p}, {"message", "wrong"}});
      }
      return {{"__className__", "TavrixValidationResult"}, {"report", list}};
    });
  }
  std::shared_ptr<ZQDatabaseObjectModel> record;
  std::shared_ptr<ZQImpositionStoredTemplate> stored;
  std::shared_ptr<ZQImpositionParametersModel> parameters;
  std::shared_ptr<ZQFilenameComposerModel> composer;
  std::shared_ptr<ZQValidationReportModel> report = std::make_shared<ZQValidationReportModel>();
  std::shared_ptr<ZQImpositionEditorRound> round;
  int reported = 0;
};

TEST_F(ImpositionRoundTest, SaveClosesOnlyWhenTheServiceStoredTheRecord) {
  struct Case {
    const char* what;
    std::vector<std::string> paths;
    std::optional<bool> updated;
    Strings events;
    std::size_t updates;
  };
  // Errors are counted by field, so "/name" twice and "/sortKey" once make two, and no update is
  // sent. With a clean report, the service's true or false decides between closing the editor and
  // showing an error.
  for (const auto& c : std::vector<Case>{
           {"two distinct fields", {"/name", "/name", "/sortKey"}, true, {"error 2 invalid fields"}, 0},
           {"clean and stored", {}, true, {"stop editor"}, 1},
           {"clean but refused", {}, false, {"error '4-up' was not saved"}, 1},
       }) {
    answerValidation(c.paths);
    // Capturing the case by reference works because finish() completes the round within the same
    // pass of the loop, while the case still exists.
    service.handle("tavrixFilePersister", "update", [&c](const fake::CallRequest&) -> fake::Json { return *c.updated; });
    // Recorded calls add up over the cases, so only the difference belongs to the current one.
    const auto before = callsOf("tavrixFilePersister", "update").size();
    round->save(en);
    EXPECT_TRUE(round->busy()) << c.what;
    // The round is busy as soon as save returns, before any answer arrives, so this second press
    // is ignored. That is why three cases with two presses each lead to three validations.
    round->save(en);
    finish();
    EXPECT_FALSE(round->busy()) << c.what;
    EXPECT_EQ(takeEvents(), c.events) << c.what;
    EXPECT_EQ(callsOf("tavrixFilePersister", "update").size() - before, c.updates) << c.what;
  }
  EXPECT_EQ(callsOf("tavrixFilePersister", "validate").size(), 3u) << "a second press while busy starts nothing";
  EXPECT_NE(record->record()->getString("_templateDefinition").find("\"name\":\"105x148\""), std::string::npos);
  EXPECT_NE(record->record()->getString("_filenameComposer").find("\"partType\":\"prefix_hard\""), std::string::npos);
}

TEST_F(ImpositionRoundTest, ValidateAnnouncesAndPublishesAndOtherFailuresAreReported) {
  answerValidation({"/name"});
  round->validate(en);
  finish();
  EXPECT_EQ(takeEvents(), Strings{"error 1 invalid field"});
  ASSERT_TRUE(report->report());
  EXPECT_EQ((*report->report())["report"][0]["instancePath"], "/name");

  // The texts are passed with each call, so the message is Dutch although the round's locale
  // service still answers en_US.
  answerValidation({});
  round->validate(nl);
  finish();
  EXPECT_EQ(takeEvents(), Strings{"ok Alle velden zijn OK"});
  ASSERT_TRUE(report->report()) << "a clean report reaches the forms too";
  EXPECT_TRUE((*report->report())["report"].empty()) << "and clears the field that the first one marked";

  // A failure of this kind goes to the reportFailure callback and produces no event for the user.
  // The round must still leave its busy state, or no later save could start.
  service.handle("tavrixFilePersister", "validate",
                 [](const fake::CallRequest&) -> fake::Json { throw fake::ServiceFailure{500, "not the service's"}; });
  round->save(en);
  finish();
  EXPECT_EQ(reported, 1) << "a failure that is no service exception is reported, not dropped";
  EXPECT_EQ(takeEvents(), Strings{});
  EXPECT_FALSE(round->busy());
}

TEST_F(ImpositionRoundTest, AnUnreadableDefinitionIsNeitherValidatedNorSavedUntilStartedAnew) {
  auto held = std::dynamic_pointer_cast<TavrixFile>(record->record());
  held->setField("_templateDefinition", Value("[1,2]"));
  // The stored fields are read when this object is created, so changing the record afterwards has
  // no effect on the one from SetUp. Both it and the round built on it have to be made again.
  stored = std::make_shared<ZQImpositionStoredTemplate>(*held);
  round = std::make_shared<ZQImpositionEditorRound>(
      ZQImpositionEditorServices{.client = &client,
                                 .bus = &bus,
                                 .activeApplicationId = [] { return std::optional<std::string>("editor"); },
                                 .locale = [] { return std::string("en_US"); }},
      record, stored);
  answerValidation({});
  service.handle("tavrixFilePersister", "update", [](const fake::CallRequest&) -> fake::Json { return true; });
  // Validation is blocked as well as saving, since the panels show a new template rather than what
  // the record holds. The record keeps its "[1,2]".
  EXPECT_FALSE(round->maySave());
  round->validate(en);
  round->save(en);
  finish();
  EXPECT_TRUE(callsOf("tavrixFilePersister", "validate").empty());
  EXPECT_TRUE(callsOf("tavrixFilePersister", "update").empty());
  EXPECT_EQ(held->getString("_templateDefinition"), "[1,2]");
  EXPECT_FALSE(round->unsaved()) << "nothing the user did";

  stored->startAnew();
  // Starting anew counts as a change by the user, whereas opening an unreadable document does not.
  // After it the usual save round runs, sending one update and closing the editor.
  EXPECT_TRUE(round->unsaved());
  round->save(en);
  finish();
  const auto updates = callsOf("tavrixFilePersister", "update");
  ASSERT_EQ(updates.size(), 1u);
  EXPECT_NE(updates[0].dump().find("105x148"), std::string::npos) << "the new definition replaces the list";
  EXPECT_EQ(takeEvents(), Strings{"stop editor"});
}

TEST_F(ImpositionRoundTest, APreviewBurstSendsOneDrawingWithTheSwitches) {
  auto recordId = ZQRecordIdModel::fromRecordId(77);
  auto fetch = std::make_shared<ZQImpositionPreviewFetch>(
      &client, [this] { return model->customerId(); }, recordId, parameters, composer);
  // Twenty bleed values from 10 to 29 and one switch are set before virtual time moves on. The
  // single request carries the last state, a bleed of 29 with the page boxes on, so it is put
  // together when it is sent and not at the first change.
  for (int i = 0; i < 20; ++i) parameters->setBleed(Value(i + 10));
  parameters->setShowPageBoxes(true);
  finish();
  const auto calls = callsOf("tavrixImpositionGenerator", "createSvg");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0]["showPageBoxes"], true);
  EXPECT_NE(calls[0]["templateDefinition"].get<std::string>().find("\"bleed\":29"), std::string::npos);
  EXPECT_NE(fetch->svg().find("<rect"), std::string::npos);
  composer->removeItem(PartType::sides);
  finish();
  EXPECT_EQ(callsOf("tavrixImpositionGenerator", "createSvg").size(), 2u) << "a composer change draws again";
  // The fetch was given a plain pointer to the fixture's client and a callback into the fixture,
  // so it is disposed while both still exist.
  fetch->dispose();
}

}  // namespace
}  // namespace tavrix::testing
