// The file overwrite dialog's decisions and name checks without a screen,
// against the fake service, the delays on virtual time.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "appkit/dialogs/zq_file_overwrite_dialog_model.h"
#include "core/events/app_events.h"
#include "protocol/records/tavrix_file.h"
#include "tests/metadata/metadata_fixture.h"

namespace tavrix::testing {
namespace {

using engine::async::Millis;
using Lines = std::vector<std::string>;

constexpr std::int64_t kSource = 301;
constexpr std::int64_t kTarget = 302;

TEST(OverwriteDialogNames, NumberedVariants) {
  struct Case {
    std::string name;
    int n;
    std::string candidate;
  };
  // The expected names follow from a split at the last dot: bracketed digit groups leave the stem,
  // then the new number goes between stem and extension. "x(1)y(2).pdf" loses both groups, becomes
  // "xy" and ends as "xy (1).pdf", while "(a)" holds no digits and stays. A name whose last dot
  // comes first has an empty stem, so ".hidden" with 3 gives " (3).hidden".
  const std::vector<Case> cases = {
      {"report (3).pdf", 1, "report (1).pdf"},
      {"a.b.pdf", 1, "a.b (1).pdf"},
      {"notes", 1, "notes (1)"},
      {"notes (7)", 1, "notes (1)"},
      {"x(1)y(2).pdf", 1, "xy (1).pdf"},
      {"a.", 1, "a (1)."},
      {"poster.pdf", 255, "poster (255).pdf"},
      {"(12)", 2, " (2)"},
      {"keep (a).pdf", 1, "keep (a) (1).pdf"},
      {".hidden", 3, " (3).hidden"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ZQFileOverwriteDialogModel::candidateName(c.name, c.n), c.candidate) << c.name;
  }
}

TEST(OverwriteDialogPayload, CopyCloneAndText) {
  ZQFileOverwriteDialogPayload kept;
  kept.rename = true;
  kept.all = true;
  kept.targetName = "typed.pdf";
  auto file = IDatabaseObject::forClass<TavrixFile>(EntityClass::TavrixFile);
  file->name = "a.pdf";
  // copyWith replaces the file and the two folder ids and carries the rest over, so an answer
  // given for one file can be the starting point of the next question.
  const auto question = kept.copyWith(file, 4, 5);
  EXPECT_EQ(question.sourceFile, file);
  EXPECT_EQ(question.sourceFolderId, 4);
  EXPECT_EQ(question.parentId, 5);
  EXPECT_TRUE(question.rename && question.all) << "the decisions are kept";
  EXPECT_EQ(question.targetName, "typed.pdf");
  const auto copy = question.clone();
  // The pointers must differ while the contents agree: with a shared record, a change made through
  // the clone would show up in the question as well.
  EXPECT_NE(copy.sourceFile, file) << "a record of its own";
  EXPECT_EQ(copy.sourceFile->name, "a.pdf");
  EXPECT_EQ(question.toString(),
            "ZQFileOverwriteDialogPayload(all=true, rename=true, overwrite=false, skip=false, cancel=false, "
            "targetName=typed.pdf)");
}

// Runs the dialog's model with a plain string in the place of its text field. The seeded folders
// make "report.pdf" collide on opening, open() builds the model for that question, type() plays
// the user's keystrokes, and the bus messages are gathered in the order they arrive.
class OverwriteDialogTest : public MetadataFixture {
 protected:
  OverwriteDialogTest() {
    seedFolder(kSource, std::nullopt, "Source");
    seedFolder(kTarget, std::nullopt, "Target");
    addDefinition(900, "name", "TextInput");
    // The target folder holds both "report.pdf" and "report (1).pdf", so the opening name is taken
    // and the first free number is 2. The tests below count on exactly this.
    seedFile(1, "report.pdf", kTarget);
    seedFile(2, "report (1).pdf", kTarget);
    seedFile(3, "report.pdf", kSource);
    startSession();
    subscriptions.push_back(bus.on<SimpleOkEvent>().listen(
        [this](const std::shared_ptr<const SimpleOkEvent>& e) { messages.push_back("ok " + e->message); }));
    subscriptions.push_back(bus.on<SimpleErrorEvent>().listen(
        [this](const std::shared_ptr<const SimpleErrorEvent>& e) { messages.push_back("error " + e->message); }));
  }
  void TearDown() override {
    // The model goes first because it reaches the client and the bus through pointers that do not
    // own them; both belong to the fixture.
    if (model) model->dispose();
    MetadataFixture::TearDown();
  }

  void seedFile(std::int64_t id, const std::string& name, std::int64_t parent) {
    auto f = file(id, {}, parent);
    f->name = name;
    records.seed("TavrixFile", json(*f));
  }

  // The dialog asked about the source file "report.pdf".
  ZQFileOverwriteDialogModel& open(int fileCount = 1, ZQFileOverwriteDialogPayload kept = {}) {
    auto source = file(3, {}, kSource);
    source->name = "report.pdf";
    // The empty deleters let the model hold shared pointers to fixture members without destroying
    // them when the last pointer goes.
    model = std::make_shared<ZQFileOverwriteDialogModel>(
        ZQFileOverwriteDialogServices{.client = std::shared_ptr<Client>(&client, [](Client*) {}),
                                      .bus = std::shared_ptr<EventBus>(&bus, [](EventBus*) {}),
                                      .user = this->model_(),
                                      .definitions = definitions,
                                      .locale = [] { return std::string("en_US"); }},
        kept.copyWith(source, kSource, kTarget), fileCount);
    // The field has to hold the source name before the model is given access to it. From then on
    // the model reads and writes this same string, which is how a test sees a suggested name.
    input = source->name;
    model->setInput({.text = [this] { return input; }, .setText = [this](const std::string& t) { input = t; }});
    return *model;
  }
  // The fixture's own member called model hides the base's user model, so the base's one is
  // reached by its qualified name here.
  std::shared_ptr<ZQUserInfoModel> model_() { return MetadataFixture::model; }

  void type(const std::string& text) {
    // The string changes before the handler runs, so that the argument and what the model reads
    // from the field agree. The final deliver() brings the bus messages to the listeners before a
    // test compares them.
    input = text;
    settle(model->ON_Input(text));
    deliver();
  }

  std::shared_ptr<ZQFileOverwriteDialogModel> model;
  std::string input;
  Lines messages;
};

TEST_F(OverwriteDialogTest, RightAfterOpeningOverwriteIsOfferedAndRenameIsNot) {
  auto& m = open();
  EXPECT_TRUE(m.overwriteEnabled());
  EXPECT_FALSE(m.renameEnabled());
  EXPECT_TRUE(m.suggestEnabled());
  EXPECT_FALSE(m.showApplyToAll()) << "one file in the operation";
  EXPECT_EQ(m.sourceName(), "report.pdf");
  // This second open() replaces the fixture's model, so the reference m must not be used after it.
  EXPECT_TRUE(open(3).showApplyToAll());
}

TEST_F(OverwriteDialogTest, EachDecisionClosesHalfASecondLaterWithTheTypedName) {
  struct Case {
    std::string button;
    bool overwrite, rename, skip, cancel, all;
  };
  // The payload comes in with skip and all set.
  const std::vector<Case> cases = {
      {"skip", false, false, true, false, true},
      {"overwrite", true, false, false, false, true},
      {"rename", false, true, false, false, true},
      {"cancel", false, false, true, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    ZQFileOverwriteDialogPayload kept;
    kept.skip = true;
    kept.all = true;
    auto& m = open(3, kept);
    // The text is changed without a call to ON_Input, so the name in the result can only have come
    // from reading the field itself.
    input = "typed name.pdf";
    if (c.button == "skip") m.ON_SkipClick();
    if (c.button == "overwrite") m.ON_OverwriteClick();
    if (c.button == "rename") m.ON_RenameClick();
    if (c.button == "cancel") m.ON_CancelClick();
    EXPECT_TRUE(m.closing()) << "the dialog dims and takes no input";
    m.ON_OverwriteClick();  // a second click while closing changes nothing
    auto decided = m.decided();
    // One millisecond short of the delay the future must still be open, and the next millisecond
    // must complete it, which pins the delay exactly.
    advance(ZQFileOverwriteDialogModel::kCloseDelayMillis - 1);
    EXPECT_FALSE(decided.isCompleted());
    advance(1);
    ASSERT_TRUE(decided.isCompleted());
    const auto out = decided.get();
    EXPECT_EQ(out.overwrite, c.overwrite);
    EXPECT_EQ(out.rename, c.rename);
    EXPECT_EQ(out.skip, c.skip);
    EXPECT_EQ(out.cancel, c.cancel);
    EXPECT_EQ(out.all, c.all);
    EXPECT_EQ(out.targetName, "typed name.pdf");
    EXPECT_EQ(out.parentId, kTarget);
    EXPECT_EQ(out.sourceFolderId, kSource);
    EXPECT_EQ(out.sourceFile->name, "report.pdf");
    // Each round disposes its model before the next open() replaces it.
    model->dispose();
  }
}

TEST_F(OverwriteDialogTest, TheTypedNameIsValidatedAndLookedUpInTheTargetFolder) {
  struct Case {
    std::string typed;
    bool exists, rename, overwrite;
    std::string message, error;
  };
  // The verdict is said when it changes, not at every keystroke: the dialog
  // opens on a report without errors.
  const std::vector<Case> cases = {
      {"flyer.pdf", false, true, false, "", ""},
      {"", false, false, false, "error 1 invalid field", "A name is required"},
      {"report (1).pdf", true, false, true, "ok All fields are valid", ""},
      {"report (1).pd", false, true, false, "", ""},
      {"report (1).p", false, true, false, "", ""},
  };
  auto& m = open();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    // Emptied for each row, so that the comparison below sees what this one keystroke caused.
    messages.clear();
    type(c.typed);
    EXPECT_EQ(m.nameExists(), c.exists);
    EXPECT_EQ(m.renameEnabled(), c.rename);
    EXPECT_EQ(m.overwriteEnabled(), c.overwrite);
    EXPECT_EQ(messages, c.message.empty() ? Lines{} : Lines{c.message});
    EXPECT_EQ(m.errorMessage(), c.error);
  }
  m.ON_ApplyToAllClick(true);
  EXPECT_TRUE(m.renameEnabled()) << "for all, Rename whatever the name";
  EXPECT_FALSE(m.suggestEnabled());
  m.ON_ApplyToAllClick(std::nullopt);
  EXPECT_TRUE(m.all()) << "an absent value is ignored";
}

TEST_F(OverwriteDialogTest, SuggestPutsTheFirstFreeNumberInAndChecksItALittleLater) {
  auto& m = open();
  // The old number is dropped before counting starts at 1: "report (7).pdf" leads to "report
  // (1).pdf", which is taken, and then to "report (2).pdf", which is free.
  input = "report (7).pdf";
  settle(m.ON_SuggestClick());
  EXPECT_EQ(input, "report (2).pdf") << "(1) is taken in the target folder";
  EXPECT_TRUE(m.nameExists()) << "the check waits";
  advance(ZQFileOverwriteDialogModel::kCheckDelayMillis);
  // Advancing the clock only starts the check; its answer comes from the service, so the loop is
  // pumped until the model has taken it in.
  pump([&] { return !m.nameExists(); });
  EXPECT_TRUE(m.renameEnabled());
}

TEST_F(OverwriteDialogTest, SuggestKeepsTheTextWhenEveryNameIsTakenOrTheServiceFails) {
  auto& m = open();
  int asked = 0;
  // With each name reported as taken, the search ends at its limit of tries, and the count proves
  // that it neither stops early nor runs on.
  service.handle("tavrixFilePersister", "existsByName", [&asked](const fake::CallRequest&) -> fake::Json {
    ++asked;
    return true;
  });
  settle(m.ON_SuggestClick());
  EXPECT_EQ(asked, ZQFileOverwriteDialogModel::kSuggestionTries);
  EXPECT_EQ(input, "report.pdf");
  // Counts the validation requests the service has received by looking for the quoted method name
  // in each body. The comparison is added as 0 or 1.
  const auto validations = [this] {
    int n = 0;
    for (const auto& call : service.calls()) n += call.body.find("\"validate\"") != std::string::npos;
    return n;
  };
  // Opening the dialog or earlier steps may already have validated, so the test compares with this
  // count and not with zero.
  const int before = validations();
  advance(ZQFileOverwriteDialogModel::kCheckDelayMillis);
  pump([&] { return validations() > before; });
  EXPECT_EQ(validations(), before + 1) << "the delayed check still runs";

  messages.clear();
  service.handle("tavrixFilePersister", "existsByName", [](const fake::CallRequest&) -> fake::Json {
    throw fake::ServiceFailure{500, "offline"};
  });
  settle(m.ON_SuggestClick());
  // Time passes and outstanding calls finish before the checks, so a late message or a late change
  // of the text would still be caught.
  advance(500);
  settleCalls();
  EXPECT_EQ(input, "report.pdf");
  EXPECT_TRUE(messages.empty()) << "a failed look-up ends the step";
}

TEST_F(OverwriteDialogTest, AFailedValidationKeepsTheReportAndTheButtons) {
  auto& m = open();
  // A successful round comes first, so there is a known state to keep: the name is free and Rename
  // is on.
  type("flyer.pdf");
  ASSERT_TRUE(m.renameEnabled());
  int lookedUp = 0;
  service.handle("tavrixFilePersister", "validate", [](const fake::CallRequest&) -> fake::Json {
    throw fake::ServiceFailure{500, "offline"};
  });
  service.handle("tavrixFilePersister", "findByName", [&lookedUp](const fake::CallRequest&) -> fake::Json {
    ++lookedUp;
    return nullptr;
  });
  type("report (1).pdf");
  // Validation comes before the look-up, and its failure ends the step. The buttons therefore
  // still show the verdict on "flyer.pdf", although "report (1).pdf" is in the target folder.
  EXPECT_EQ(lookedUp, 0) << "the name is not looked up after a failed validation";
  EXPECT_FALSE(m.nameExists());
  EXPECT_TRUE(m.renameEnabled());
  EXPECT_FALSE(m.overwriteEnabled());
}

}  // namespace
}  // namespace tavrix::testing
