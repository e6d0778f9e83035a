// The simple order processor's rules without a screen: the one-up rule of
// the chosen template, the completeness that enables Process, the column
// choices and their defaults, the derived folders and order number, and a
// run against the fake service: the parameters record in wire order, only
// this view's talkbacks followed, the bar after "Creating output files",
// and the output folder once the run is ready.

#include <gtest/gtest.h>

#include <string>

#include "applications/shop/zq_shop_texts.h"
#include "applications/shop/zq_simple_order_processor.h"
#include "core/json/json_object_v2.h"
#include "core/reactive/zq_log_viewer_store.h"
#include "imposition/models/zq_imposition_parameters_model.h"
#include "protocol/messages/tavrix_generic_progress_talkback.h"
#include "protocol/messages/tavrix_simple_order_processor_parameters.h"
#include "protocol/messages/tavrix_validation_error.h"
#include "protocol/messages/tavrix_validation_result.h"
#include "protocol/records/tavrix_file.h"
#include "tests/appkit/slideouts/slideouts_fixture.h"
#include "tests/support/fake_service/fake_shop_orders.h"

namespace tavrix::testing {
namespace {

using Strings = std::vector<std::string>;

// These tests drive a real processor over the fixture's stores and a fake service. Form values go
// in through setValue, the update methods or process() run, and the derived values, errors and
// progress are read back. The talkbacks that steer a run are handed in directly, so a test decides
// when a run moves on or ends.
class OrderProcessorTest : public SlideoutsFixture {
 public:
  // The folders form one chain, Orders (20) > Week 12 (21) > media (22), so each has at most one
  // sub-folder. The derivation tests depend on that.
  void SetUp() override {
    seedFolder(20, std::nullopt, "Orders");
    seedFolder(21, 20, "Week 12");
    seedFolder(22, 21, "media");
    startSession();
    // The locale is Dutch while the language is English, so a test can tell the locale sent to the
    // service from the language of the texts shown.
    processor = std::make_unique<ZQSimpleOrderProcessor>(ZQSimpleOrderProcessor::Setup{
        .client = &client,
        .user = model,
        .files = files,
        .folders = folders,
        .log = log,
        .locale = [] { return std::string("nl_NL"); },
        .language = [] { return TextLanguage::en; },
        .talkbackAddress = "mine"});
  }
  // The processor keeps a pointer to the fixture's client, so it is disposed while the base
  // fixture still stands. A test that builds its own processor disposes the previous one itself;
  // this call then covers the replacement.
  void TearDown() override { processor->dispose(); }

  // The parse result is dereferenced unchecked, so the text handed in must be a valid JSON object.
  static std::shared_ptr<ZQImpositionParametersModel> templateOf(const std::string& json) {
    return ZQImpositionParametersModel::fromJsonObject(*JsonObjectV2::fromJsonString(json));
  }
  // Seeds the file in the service and then fetches it, so the file store already holds it. The
  // derivation methods are called without waiting, so the record must be there beforehand.
  void cacheFile(std::int64_t id, const std::string& name, std::int64_t folder) {
    auto f = file(id, {}, folder);
    f->name = name;
    seedFile(f);
    settle(files->fetchById(Value(id)));
  }
  // Each fetch brings in one level: the top level with 20, then the children of 20, then those of
  // 21. Leaving out a level would leave the chain down to the media folder broken in the store.
  void cacheFolders() {
    settle(folders->fetch(std::nullopt));
    settle(folders->fetch(std::optional<std::int64_t>(20)));
    settle(folders->fetch(std::optional<std::int64_t>(21)));
  }
  // A talkback may lack its message or its percentage. Passing nullopt for one of them tests how
  // the processor treats the other alone.
  TavrixGenericProgressTalkback talk(std::string address, std::optional<std::string> message,
                                     std::optional<std::int64_t> percent, bool ready) {
    return TavrixGenericProgressTalkback(
        {.talkbackAddress = std::move(address), .percent = percent, .message = std::move(message), .ready = ready});
  }
  // Gives the messages in the order of the log store and drops their severity; a test that needs
  // the severity reads the store itself.
  Strings logged() const {
    Strings out;
    for (const auto& line : log->fetchAll()) out.push_back(line.message());
    return out;
  }

  // Keeps the parameters of the runs it receives in `runs`, where a test can look at exactly what
  // was sent.
  fake::FakeShopOrders fakeOrders{service, records};
  std::shared_ptr<ZQLogViewerStore> log = std::make_shared<ZQLogViewerStore>();
  // Held by pointer so that a test can replace it with a processor of another Setup, such as one
  // with a time limit or an error counter.
  std::unique_ptr<ZQSimpleOrderProcessor> processor;
  // The texts are an argument of validationErrors, not a property of the processor, so the same
  // errors can be asked for in another language.
  const ZQShopTexts english{TextLanguage::en};
};

TEST_F(OrderProcessorTest, TheTemplateIsOneUpWhenRowsTimesColumnsIsOne) {
  // "2-up" is deliberately handed in before "1-up": the check on the choices below can then tell
  // the order given from an alphabetical one.
  processor->setTemplates({{"2-up", templateOf(R"({"rows": 1, "columns": 2})")},
                           {"1-up", templateOf(R"({"rows": 1, "columns": 1})")},
                           {"bare", templateOf(R"({})")},
                           {"text", templateOf(R"({"rows": "x", "columns": 1})")}});
  struct Case {
    const char* chosen;
    bool oneUp;
  };
  // 1 x 2 = 2 is not one-up and 1 x 1 = 1 is. A template without rows and columns counts as
  // one-up. No choice, or a name that is not in the list, is not one-up, because there is no
  // template to judge.
  for (const auto& c : std::vector<Case>{{"2-up", false}, {"1-up", true}, {"bare", true}, {"", false}, {"gone", false}}) {
    SCOPED_TRACE(c.chosen);
    processor->setValue("template", Value(std::string(c.chosen)));
    EXPECT_EQ(processor->isOneUpTemplate(), c.oneUp);
  }
  // A linked template file whose name the service lists uses the service's entry.
  cacheFile(40, "2-up", 20);
  processor->setValue("template", Value(std::string("1-up")));
  // The form now holds both a chosen template (1 x 1) and a linked file named "2-up". The answer
  // turns false, so the link goes before the choice, and the file's name leads to the listed 1 x 2
  // entry.
  processor->setValue("templateLink", Value(40));
  EXPECT_FALSE(processor->isOneUpTemplate());
  // The choices: "--" first, then the names in order.
  const Value choices = processor->templateChoices();
  // `objects` refers into `choices`, so the value must stay in a named local for as long as the
  // list is read.
  const auto& objects = *choices.asMap()->find("objects")->asList();
  // Four templates and the "--" entry make five. Index 0 is "--" with an empty value, index 1 is
  // "2-up" and index 2 is "1-up", the order in which they were handed in.
  ASSERT_EQ(objects.items.size(), 5u);
  EXPECT_EQ(objects.items[0].asMap()->find("value")->asString(), "");
  EXPECT_EQ(objects.items[2].asMap()->find("value")->asString(), "1-up");
}

// A template file linked in the form joins the template list under its name
// once the service has sent it, after the field name handed in is gone (the
// form's callback names the field with a text of its own).
TEST_F(OrderProcessorTest, ALinkedTemplateFileJoinsTheListAfterTheCallersFieldNameIsGone) {
  // This file is seeded but not fetched, unlike those of cacheFile. The processor therefore has to
  // get it from the service, and the change is still under way when container1Changed returns.
  auto poster = file(40, {}, 20);
  poster->name = "Poster A4 2x2.pdf";
  // The template definition travels with the file record as JSON text in an extra field.
  poster->setField("_templateDefinition", Value(R"({"rows": 2, "columns": 2})"));
  seedFile(poster);
  processor->setValue("templateLink", Value(40));
  // Declared outside the block so that the future outlives the field name.
  engine::async::Future<void> changing;
  {
    // The string dies at the closing brace, before the future is settled. Were the processor to
    // keep a reference to it instead of a copy, the rest of the work would read freed memory.
    std::string field = "templateLink";
    changing = processor->container1Changed(field);
  }
  settle(changing);
  // No templates were set in this test, so the single entry can only come from the linked file.
  ASSERT_EQ(processor->templates().size(), 1u);
  EXPECT_EQ(processor->templates()[0].first, "Poster A4 2x2.pdf");
  EXPECT_FALSE(processor->isOneUpTemplate()) << "two by two";
}

TEST_F(OrderProcessorTest, TheFormIsCompleteWithASheetAMediaFolderAndATemplateOrSeparateShops) {
  struct Case {
    const char* what;
    std::vector<std::pair<const char*, Value>> values;
    bool incomplete;
  };
  // A complete form has a sheet (the normal or the emergency one), a media folder, and one of
  // three things: a chosen template, a linked template file or separate output per shop. A link of
  // -1 counts as empty, so two emptied links amount to no sheet.
  const std::vector<Case> cases{
      {"nothing", {}, true},
      {"sheet, media, template", {{"spreadsheetId", Value(5)}, {"media_folder", Value(22)}, {"template", Value("1-up")}}, false},
      {"emergency sheet only, template file",
       {{"noodpakkettenId", Value(6)}, {"media_folder", Value(22)}, {"templateLink", Value(40)}}, false},
      {"separate shops without a template",
       {{"spreadsheetId", Value(5)}, {"media_folder", Value(22)}, {"filialenInSeparateOutputFiles", Value(true)}}, false},
      {"no sheet", {{"media_folder", Value(22)}, {"template", Value("1-up")}}, true},
      {"emptied links", {{"spreadsheetId", Value(-1)}, {"noodpakkettenId", Value(-1)}, {"media_folder", Value(22)},
                         {"template", Value("1-up")}}, true},
      {"no media", {{"spreadsheetId", Value(5)}, {"template", Value("1-up")}}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Without clear() the values of one case would stay in the form, and a later case that should
    // be incomplete could pass as complete.
    processor->clear();
    for (const auto& [key, value] : c.values) processor->setValue(key, value);
    // The values are set one by one; validate() then judges the form as a whole before
    // incomplete() is read.
    processor->validate();
    EXPECT_EQ(processor->incomplete(), c.incomplete);
  }
}

TEST_F(OrderProcessorTest, ColumnChoicesKeepTheSheetsOrderAndTheDefaultsFollowTheirFragments) {
  // The texts are chosen so that the rules meet: "naam" occurs in both B and C, D and E have a
  // number after the colon, and F has characters at which a label may break.
  processor->setColumnTexts({"A: Filiaal", "B: Plaatsnaam", "C: Filiaalnaam", "D: 1", "E: 2", "F: post-code_nr"});
  EXPECT_EQ(processor->text("filiaalNummerColumn"), "A: Filiaal");
  EXPECT_EQ(processor->text("plaatsnaamColumn"), "B: Plaatsnaam");
  EXPECT_EQ(processor->text("filiaalNaamColumn"), "B: Plaatsnaam") << "the first text containing \"naam\"";
  // The media columns run from the first to the last numbered text, here D to E.
  EXPECT_EQ(processor->text("firstMediaColumn"), "D: 1");
  EXPECT_EQ(processor->text("lastMediaColumn"), "E: 2");
  // None of the texts contains the fragment for this column, so it stays blank instead of falling
  // back to some other column.
  EXPECT_EQ(processor->text("ritColumn"), "");
  const auto& columns = processor->columns();
  // Six texts and the blank choice in front make seven. The sort key is the text's zero-based
  // position in six digits, so the sixth text, at index 6, has "000005".
  ASSERT_EQ(columns.size(), 7u);
  EXPECT_EQ(columns[0].value, "");
  EXPECT_EQ(columns[1].sortKey, "000000");
  EXPECT_EQ(columns[6].sortKey, "000005");
  EXPECT_EQ(columns[6].value, "F: post-code_nr");
  // The label gets a zero-width space after each hyphen and underscore, where a long name may
  // wrap. The value checked above stays as it came, since that is what the form stores.
  EXPECT_EQ(columns[6].label->getString("en_US"), "F: post-\u200B" "code_\u200B" "nr");
  // A blank part after the colon counts; without numbered columns the PDFs do.
  processor->setColumnTexts({"A: name", "B: ", "C: x"});
  EXPECT_EQ(processor->text("firstMediaColumn"), "B: ");
  // The extension is matched whatever its case: "back.PDF" is found as the last media column, and
  // "B: x" between the two is passed over.
  processor->setColumnTexts({"A: front.pdf", "B: x", "C: back.PDF"});
  EXPECT_EQ(processor->text("firstMediaColumn"), "A: front.pdf");
  EXPECT_EQ(processor->text("lastMediaColumn"), "C: back.PDF");
  // A text repeated sorts where it came first.
  processor->setColumnTexts({"Rit", "Straat", "Rit"});
  // The repeated text is not merged: three texts and the blank choice make four. The second "Rit"
  // takes position 0 from the first one, which gives "000000".
  ASSERT_EQ(processor->columns().size(), 4u);
  EXPECT_EQ(processor->columns()[3].sortKey, "000000");
  EXPECT_EQ(processor->text("ritColumn"), "Rit");
  EXPECT_EQ(processor->text("straatColumn"), "Straat");
}

TEST_F(OrderProcessorTest, TheFoldersAndTheOrderNumberAreDerivedFromTheChosenSheet) {
  // The file is in Week 12 (21), whose single child is the media folder (22). The three
  // derivations need both levels in the store.
  cacheFolders();
  cacheFile(5, "winkels.xlsx", 21);
  processor->setValue("spreadsheetId", Value(5));
  processor->updateNoodpakkettenFolderFromSpreadsheet();
  processor->updateMediaFolder();
  processor->updateOrdernummer();
  // The emergency sheet's picker opens in the folder of the chosen sheet.
  EXPECT_EQ(processor->value("noodpakketten_folder").asNum(), 21);
  EXPECT_EQ(processor->value("media_folder").asNum(), 22) << "the one sub-folder of the sheet's folder";
  // The order number is the name of the folder the sheet is in, not that of the file.
  EXPECT_EQ(processor->text("ordernummer"), "Week 12");
  // A typed order number and a chosen media folder stay.
  processor->setValue("ordernummer", Value("PO-7"));
  // Folder 20 differs from the derived 22, so a derivation that overwrote the choice would show.
  processor->setValue("media_folder", Value(20));
  processor->updateMediaFolder();
  processor->updateOrdernummer();
  EXPECT_EQ(processor->text("ordernummer"), "PO-7");
  EXPECT_EQ(processor->value("media_folder").asNum(), 20);
  // Only an emergency-package file: the sheet's picker opens in its folder.
  processor->clear();
  // This file is in 20 rather than 21, so the result below cannot be left over from the first half
  // of the test.
  cacheFile(6, "nood.csv", 20);
  processor->setValue("noodpakkettenId", Value(6));
  processor->updateSpreadsheetFolderFromNoodpakketten();
  // The derivation also works the other way round: the emergency file's folder fills that of the
  // sheet.
  EXPECT_EQ(processor->value("spreadsheet_folder").asNum(), 20);
}

TEST_F(OrderProcessorTest, ANonSpreadsheetIsRefusedAtItsField) {
  cacheFile(7, "poster.pdf", 21);
  processor->setValue("spreadsheetId", Value(7));
  // The refusal is part of the normal outcome: the future settles and the message waits in
  // validationErrors.
  settle(processor->updateSpreadsheetColumns());
  const auto errors = processor->validationErrors(english);
  ASSERT_EQ(errors->report.size(), 1u);
  // The path is the field's name after a slash, which ties the message to the field it is shown
  // at.
  EXPECT_EQ(errors->report[0]->instancePath.value_or(""), "/spreadsheetId");
  EXPECT_EQ(errors->report[0]->message, "This is not a spreadsheet");
  // The refusal is kept as what it is: drawn again in Dutch, it says so in Dutch.
  const auto dutch = processor->validationErrors(ZQShopTexts(TextLanguage::nl));
  ASSERT_EQ(dutch->report.size(), 1u);
  EXPECT_EQ(dutch->report[0]->instancePath.value_or(""), "/spreadsheetId");
  EXPECT_EQ(dutch->report[0]->message, "Dit is geen spreadsheet");
  // A refusal must also release the form and leave no column choices behind.
  EXPECT_FALSE(processor->busy());
  EXPECT_TRUE(processor->columns().empty());
}

// The sheet's columns as the service answers them: none, or of another
// shape than texts, is said at the sheet's field; the choices stay empty.
TEST_F(OrderProcessorTest, AnEmptyOrUnreadableSheetIsSaidAtItsField) {
  // Reading the columns goes by way of a temporary copy of the file. Answering that call here lets
  // each case reach getColumns, where the answers differ.
  service.handle("tavrixTempFile", "createFromFileId", [](const fake::CallRequest&) -> fake::Json {
    return fake::Json{{"__className__", "TavrixStorageDescriptionResult"}, {"name", "winkels.xlsx"},
                      {"customerId", kCustomer}, {"folderId", 0}, {"storageId", 0}, {"pathFragment", "tmp/1/1"},
                      {"fileSize", 10}, {"uploadDescriptionData", "{}"}};
  });
  struct Case {
    const char* what;
    fake::Json answer;
    const char* said;
  };
  // Texts that are all blank count as no columns, just like an empty list. Numbers or an object
  // are another fault, with its own message.
  const Case cases[] = {
      {"no columns", fake::Json::array(), "This spreadsheet has no columns (it is empty, or its first row is empty)"},
      {"only blank columns", fake::Json::array({"", ""}), "This spreadsheet has no columns (it is empty, or its first row is empty)"},
      {"numbers", fake::Json::array({1, 2}), "This spreadsheet cannot be read"},
      {"an object", fake::Json{{"A", "Filiaal"}}, "This spreadsheet cannot be read"},
  };
  int reported = 0;
  // The first processor is disposed before it is replaced, because TearDown reaches just the one
  // that is held at the end.
  processor->dispose();
  // The error callback counts its calls, so the test can tell a message at the field from an error
  // reported as such.
  processor = std::make_unique<ZQSimpleOrderProcessor>(ZQSimpleOrderProcessor::Setup{
      .client = &client, .user = model, .files = files, .folders = folders, .log = log,
      .language = [] { return TextLanguage::en; }, .talkbackAddress = "mine",
      .reportError = [&reported](std::exception_ptr) { ++reported; }});
  cacheFile(5, "winkels.xlsx", 21);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The handler refers to the loop's case and not to a copy. That holds because the call is
    // settled within the same pass and the handler is replaced in the next pass or after the loop.
    service.handle("tavrixSpreadsheetProcessor", "getColumns", [&c](const fake::CallRequest&) { return c.answer; });
    processor->setValue("spreadsheetId", Value(5));
    settle(processor->updateSpreadsheetColumns());
    const auto refused = processor->validationErrors(english);
    ASSERT_TRUE(refused);
    ASSERT_EQ(refused->report.size(), 1u);
    EXPECT_EQ(refused->report[0]->instancePath.value_or(""), "/spreadsheetId");
    EXPECT_EQ(refused->report[0]->message, c.said);
    EXPECT_TRUE(processor->columns().empty());
    EXPECT_FALSE(processor->busy());
    // The counter is not reset between cases, so zero here covers the cases before this one too.
    EXPECT_EQ(reported, 0) << "no error pop-up";
  }
  // A readable sheet again: the refusal goes.
  service.handle("tavrixSpreadsheetProcessor", "getColumns",
                 [](const fake::CallRequest&) { return fake::Json::array({"A: Filiaal", "B: 1"}); });
  settle(processor->updateSpreadsheetColumns());
  // Either no result at all or one with an empty report counts as no refusal.
  EXPECT_FALSE(processor->validationErrors(english) && !processor->validationErrors(english)->report.empty());
  EXPECT_EQ(processor->columns().size(), 3u);
}

// A run the service never reports ready: two minutes after its last
// talkback it is given up, the log says so and the form is free again.
TEST_F(OrderProcessorTest, ARunWithoutTalkbacksIsGivenUpAfterItsTimeLimit) {
  processor->dispose();
  // The time limit is set explicitly to two minutes, 120000 ms, against which the steps of the
  // clock below are measured.
  processor = std::make_unique<ZQSimpleOrderProcessor>(ZQSimpleOrderProcessor::Setup{
      .client = &client, .user = model, .files = files, .folders = folders, .log = log,
      .locale = [] { return std::string("nl_NL"); }, .language = [] { return TextLanguage::en; },
      .talkbackAddress = "mine", .silence = std::chrono::minutes(2)});
  processor->setValue("spreadsheetId", Value(5));
  processor->setValue("media_folder", Value(22));
  auto running = processor->process();
  settle(running);
  settleCalls();
  advance(100000);
  // Arrives 100 s into the run, within the limit, and is not ready, so it can do no more than
  // renew the time limit.
  settle(processor->talkback(talk("mine", "Reading", std::nullopt, false)));
  // 200 s have now passed since the start but 100 s since the talkback. A limit counted from the
  // start would have ended the run by now.
  advance(100000);
  EXPECT_TRUE(processor->busy()) << "the talkback started the time limit anew";
  // 100 s + 21 s = 121 s of silence, just over the 120 s allowed.
  advance(21000);
  deliver();
  EXPECT_FALSE(processor->busy());
  // A run that is given up is no longer busy but does not count as finished either, so no result
  // is offered.
  EXPECT_FALSE(processor->finished());
  const auto lines = log->fetchAll();
  ASSERT_FALSE(lines.empty());
  // The number of minutes in the message matches the limit given in the Setup.
  EXPECT_EQ(lines.back().message(), "The service has not reported on the run for 2 minutes: the run is given up.");
  EXPECT_EQ(lines.back().severity(), ErrorSeverity::error);
  // A late ready still lets the run finish.
  settle(processor->talkback(talk("mine", "Ready", std::nullopt, true)));
  // Giving up does not close the processor to its own address: a later ready is still taken as the
  // end of the run.
  EXPECT_TRUE(processor->finished());
}

TEST_F(OrderProcessorTest, ARunSendsTheParametersInWireOrderAndFollowsItsOwnTalkbacks) {
  cacheFolders();
  processor->setTemplates({{"1-up", templateOf(R"({"rows": 1, "columns": 1})")}});
  processor->setValue("spreadsheetId", Value(5));
  processor->setValue("media_folder", Value(22));
  processor->setValue("template", Value("1-up"));
  processor->setValue("dryRun", Value(true));
  processor->setValue("ordernummer", Value("Week 12"));
  auto running = processor->process();
  finish();
  ASSERT_EQ(fakeOrders.runs.size(), 1u);
  const auto& sent = fakeOrders.runs[0];
  // The keys are collected in the order they have in the record. The comparison is on order as
  // well as names, so a moved or added field fails the test.
  Strings keys;
  for (const auto& [key, value] : sent.items()) keys.push_back(key);
  EXPECT_EQ(keys, (Strings{"__className__", "customerId", "spreadsheetFileId", "noodpakkettenFileId", "mediaFolderId",
                           "ordernummer", "impositionTemplate", "filiaalNaamColumn", "filiaalNummerColumn",
                           "firstMediaColumn", "lastMediaColumn", "volgnummerColumn", "straatColumn", "plaatsnaamColumn",
                           "postcodeColumn", "ritColumn", "filialenInSeparateOutputFiles",
                           "noodpakkettenInSeparateOutputFiles", "sortByStackHeight", "doNotSort", "dryRun", "tightMatch",
                           "outJetpress", "outNexpress", "locale", "talkbackAddress"}));
  // An emergency sheet that was not chosen is sent as 0; the field is not left out.
  EXPECT_EQ(sent.at("noodpakkettenFileId"), 0);
  EXPECT_EQ(sent.at("dryRun"), true);
  EXPECT_EQ(sent.at("locale"), "nl_NL");
  EXPECT_EQ(sent.at("talkbackAddress"), "mine");
  // The template is sent as its JSON text, not as the name chosen in the form.
  EXPECT_NE(sent.at("impositionTemplate").get<std::string>().find("\"rows\""), std::string::npos) << sent.dump();
  // The call to the service has been answered, yet the run goes on: it ends by a ready talkback,
  // not by the answer.
  EXPECT_TRUE(processor->busy());

  // The talkbacks by hand: another view's are ignored; a percentage fills
  // the bar only after "Creating output files".
  settle(processor->talkback(talk("theirs", "Not mine", 40, false)));
  // The address is the processor's own, but the output phase has not begun, so 30 percent is not
  // shown and progress stays at -1, which stands for no bar.
  settle(processor->talkback(talk("mine", "Reading", 30, false)));
  EXPECT_EQ(processor->progress(), -1);
  settle(processor->talkback(talk("mine", "Creating output files", std::nullopt, false)));
  // This talkback has a percentage and no message. The output phase set by the one before it still
  // holds, so the bar goes to 60.
  settle(processor->talkback(talk("mine", std::nullopt, 60, false)));
  EXPECT_EQ(processor->progress(), 60);
  // The output folder is a child of the media folder (22) and has to exist before the ready
  // talkback, because the processor looks it up then.
  records.seedFolder(kCustomer, "output", 22);
  settle(processor->talkback(talk("mine", "Ready", std::nullopt, true)));
  EXPECT_FALSE(processor->busy());
  EXPECT_TRUE(processor->finished());
  EXPECT_GT(processor->outputFolderId(), 0);
  // Once the run has ended the bar goes back to -1 rather than staying at 60.
  EXPECT_EQ(processor->progress(), -1);
  deliver();
  const Strings fromService{"Reading spreadsheet", "Matching media", "Creating output files", "Sheet 1", "Sheet 2",
                            "Ready (dry-run, nothing stored)"};
  Strings expected = fromService;
  for (const char* mine : {"Reading", "Creating output files", "Ready"}) expected.push_back(mine);
  // The fake service's own talkbacks reach no bus here; only those handed in are logged.
  EXPECT_EQ(logged(), (Strings{"Reading", "Creating output files", "Ready"}));
  // A change in the form hides the download again.
  auto changing = processor->container1Changed("dryRun");
  finish();
  EXPECT_FALSE(processor->finished());
}

}  // namespace
}  // namespace tavrix::testing
