// The editor's rules, save round and preview fetch, headless: the rounds and
// the fetch against the fake service in a signed-in session on virtual time.

#include <gtest/gtest.h>

#include "core/json/json_object_v2.h"
#include "core/models/shared/zq_small_models.h"
#include "core/reactive/zq_validation_report_model.h"
#include "core/values/date_time.h"
#include "imposition/models/zq_filename_composer.h"
#include "imposition/models/zq_imposition_editor_round.h"
#include "imposition/models/zq_imposition_panel_rules.h"
#include "imposition/models/zq_imposition_parameters_model.h"
#include "imposition/models/zq_imposition_preview_fetch.h"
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
  struct Case {
    const char* what;
    std::function<void(ZQImpositionParametersModel&)> act;
    std::string position, width, height, message;
  };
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
    const auto& report = model.sheetWidthValidationReport();
    EXPECT_EQ(report.empty() ? std::string() : report.front()->message, c.message) << c.what;
  }
  ZQImpositionParametersModel page;
  rules::turnPage(page);
  EXPECT_EQ(impositionNumberText(page.pageWidth()) + "x" + impositionNumberText(page.pageHeight()), "148.0x105.0");
  rules::pageSizeChanged(page, false, "148.5");
  EXPECT_TRUE(page.pageHeight().isDouble());
  rules::pageSizeChanged(page, true, "200");
  EXPECT_TRUE(page.pageWidth().isInt());

  EXPECT_EQ(rules::nextInCycle({"top-left", "top-right"}, "elsewhere"), "top-left");
  EXPECT_EQ(rules::nextInCycle({"center", "bottom"}, "bottom"), "center");
  EXPECT_EQ(rules::sortKeyOf("ab", "x"), "ABX");
}

TEST(ImpositionRules, ComposerExamplesAndDimensions) {
  const auto now = DateTime::utc(2026, 12, 28, 9, 5, 3);
  struct Case {
    int counter;
    const char* sequence;
  };
  for (const auto& c : std::vector<Case>{{0, "0000"}, {1, "0001"}, {12345, "12345"}}) {
    EXPECT_EQ(rules::composerExamples(now, c.counter).sequence, std::optional<std::string>(c.sequence));
  }
  const auto examples = rules::composerExamples(now, 0);
  EXPECT_EQ(examples.country, std::optional<std::string>("nl"));
  EXPECT_EQ(examples.document_count, std::optional<std::string>("999"));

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
  EXPECT_NE(svg.find(">6</text>"), std::string::npos);
  EXPECT_NE(svg.find("stroke-dasharray"), std::string::npos) << "the page boxes";
}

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
    round = std::make_shared<ZQImpositionEditorRound>(
        ZQImpositionEditorServices{.client = &client,
                                   .bus = &bus,
                                   .reportModel = report,
                                   .activeApplicationId = [] { return std::optional<std::string>("editor"); },
                                   .locale = [] { return std::string("en_US"); },
                                   .reportFailure = [this](std::exception_ptr) { ++reported; }},
        record, parameters, composer);
  }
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
  std::shared_ptr<ZQImpositionParametersModel> parameters = std::make_shared<ZQImpositionParametersModel>();
  std::shared_ptr<ZQFilenameComposerModel> composer = std::make_shared<ZQFilenameComposerModel>();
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
  for (const auto& c : std::vector<Case>{
           {"two distinct fields", {"/name", "/name", "/sortKey"}, true, {"error 2 invalid fields"}, 0},
           {"clean and stored", {}, true, {"stop editor"}, 1},
           {"clean but refused", {}, false, {"error '4-up' was not saved"}, 1},
       }) {
    answerValidation(c.paths);
    service.handle("tavrixFilePersister", "update", [&c](const fake::CallRequest&) -> fake::Json { return *c.updated; });
    const auto before = callsOf("tavrixFilePersister", "update").size();
    round->save(en);
    EXPECT_TRUE(round->busy()) << c.what;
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

  answerValidation({});
  round->validate(nl);
  finish();
  EXPECT_EQ(takeEvents(), Strings{"ok Alle velden zijn OK"});

  service.handle("tavrixFilePersister", "validate",
                 [](const fake::CallRequest&) -> fake::Json { throw fake::ServiceFailure{500, "not the service's"}; });
  round->save(en);
  finish();
  EXPECT_EQ(reported, 1) << "a failure that is no service exception is reported, not dropped";
  EXPECT_EQ(takeEvents(), Strings{});
  EXPECT_FALSE(round->busy());
}

TEST_F(ImpositionRoundTest, APreviewBurstSendsOneDrawingWithTheSwitches) {
  auto recordId = ZQRecordIdModel::fromRecordId(77);
  auto fetch = std::make_shared<ZQImpositionPreviewFetch>(
      &client, [this] { return model->customerId(); }, recordId, parameters, composer);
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
  fetch->dispose();
}

}  // namespace
}  // namespace tavrix::testing
