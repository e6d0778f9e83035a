// The Lettrix formatter's run against the fake service on virtual time, with
// the stand-in canvas on the run's own bus: each record is loaded,
// reformatted and saved in turn; every step ends, a record that cannot be
// formatted is reported and passed over, and the run closes after the last.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "appkit/dialogs/lettrix_formatter/zq_lettrix_canvas.h"
#include "appkit/dialogs/lettrix_formatter/zq_lettrix_formatter_dialog.h"
#include "appkit/dialogs/lettrix_formatter/zq_lettrix_formatter_run.h"
#include "core/json/json_blob.h"
#include "core/models/shared/zq_small_models.h"
#include "protocol/records/tavrix_lettrix_definition.h"
#include "tests/appkit/dialogs/fake_lettrix_canvas.h"
#include "tests/appkit/slideouts/slideouts_fixture.h"

namespace tavrix {
namespace {

using testing::FakeLettrixCanvas;
using testing::lettrixDocument;
using Strings = std::vector<std::string>;

class LettrixFormatterTest : public testing::SlideoutsFixture {
 public:
  void SetUp() override {
    seedFolder(10, std::nullopt, "Templates");
    startSession();
  }

  // A Lettrix file in the folder, with a shop name, and its definition.
  void lettrixFile(std::int64_t id, const std::string& shop, bool withDefinition = true) {
    // The file goes into folder 10, which SetUp() seeds.
    auto f = file(id, {}, 10);
    f->name = "flyer" + std::to_string(id) + ".pdf";
    f->fileType = "lettrix";
    f->setField("filiaalnaam", Value(shop));
    seedFile(f);
    // Leaves a file that exists but has nothing to format, which is another case than a file that
    // can't be found.
    if (!withDefinition) return;
    auto d = IDatabaseObject::forClass<TavrixLettrixDefinition>(EntityClass::TavrixLettrixDefinition);
    // Offset from the file's id so that the two can't be mixed up unnoticed: file 21 has
    // definition 521, and belongsToId ties them together.
    d->id = 500 + id;
    d->customerId = kCustomer;
    d->belongsToId = id;
    d->version = 1;
    d->createdAt = DateTime::utc(2024, 3, 5);
    // One template takes a field set on the file, the other the file's own name, so file 21 should
    // end with "Shop Bakery North" and "flyer21.pdf".
    d->definition = JsonBlob::fromMap(Value(lettrixDocument({"Shop {filiaalnaam}", "{name}"})));
    records.seed("TavrixLettrixDefinition", json(*d));
  }

  // The run asks for its canvas through a callback that reads the fixture's member at each call.
  // That lets the canvas be made after the run, whose bus and record model it needs. A second
  // run() replaces the canvas for an earlier run as well, so only one run should be working at a
  // time.
  std::unique_ptr<ZQLettrixFormatterRun> run(std::vector<std::int64_t> ids, bool withCloseButton = true) {
    auto r = std::make_unique<ZQLettrixFormatterRun>(
        ZQLettrixFormatterServices{.client = &client,
                                   .files = files,
                                   .bus = &bus,
                                   .reportError = [this](std::exception_ptr) { busEvents.push_back("reported"); }},
        LettrixFormatterDialogPayload("fs", std::move(ids), withCloseButton),
        [this] { return canvasShown ? canvas.get() : nullptr; }, [this] { busEvents.push_back("close"); });
    canvas = std::make_unique<FakeLettrixCanvas>(r->bus(), [model = r->recordModel()] { return model->record(); });
    return r;
  }

  // The texts of the definition the service holds for the file.
  Strings storedTexts(std::int64_t fileId) {
    // Takes the first definition that belongs to the file. A file without one gives an empty list,
    // and an element without a text gives an empty string, so unformatted elements still count.
    for (const auto& d : records.records("TavrixLettrixDefinition")) {
      if (d.value("belongsToId", std::int64_t{0}) != fileId) continue;
      Strings out;
      for (const auto& e : d["definition"]["elements"]) out.push_back(e.value("text", ""));
      return out;
    }
    return {};
  }

  std::unique_ptr<FakeLettrixCanvas> canvas;
  // When false, the run's callback returns null although the canvas still exists and listens on
  // the bus.
  bool canvasShown = true;
};

// The middle file has no definition, which shows that such a gap neither stops the run nor
// produces a save or a PDF for it.
TEST_F(LettrixFormatterTest, EachRecordIsReformattedAgainstItsMetadataSavedAndRendered) {
  lettrixFile(21, "Bakery North");
  lettrixFile(22, "Bakery South", false);
  lettrixFile(23, "Bakery East");
  auto r = run({21, 22, 23});
  r->start();
  // Stops short of the one second the run waits before its first record, so the buttons and the
  // progress can be checked while nothing is done yet.
  advance(900);
  EXPECT_EQ(r->doneCount(), 0) << "nothing happens in the first second";
  EXPECT_TRUE(r->showsCancel());
  EXPECT_TRUE(r->showsProgress());
  finish();

  EXPECT_EQ(storedTexts(21), (Strings{"Shop Bakery North", "flyer21.pdf"}));
  EXPECT_EQ(storedTexts(23), (Strings{"Shop Bakery East", "flyer23.pdf"}));
  EXPECT_EQ(editing.calls, (Strings{"pdf 21", "pdf 23"})) << "the file without a definition is passed over";
  EXPECT_EQ(editing.pdfTokens[21]["texts"], nlohmann::json({"Shop Bakery North", "flyer21.pdf"}));
  EXPECT_EQ(callsOf("tavrixFilePersister", "update").size(), 2U);
  // File 22 still reaches the canvas, as a document of no elements ("load 0"), and is reformatted
  // like the others; it is left out only after that.
  EXPECT_EQ(canvas->seen, (Strings{"load 2", "reformat", "load 0", "reformat", "load 2", "reformat"}));
  // The file passed over counts as done too: three records, two PDFs.
  EXPECT_EQ(r->doneCount(), 3);
  EXPECT_EQ(takeEvents(), Strings{"close"}) << "closed once, without a message";
  EXPECT_TRUE(r->closed());
}

// A record that cannot be formatted is reported and passed over; the next
// one is still formatted and the run closes at the end.
TEST_F(LettrixFormatterTest, ARecordThatCannotBeFormattedIsReportedAndTheRunGoesOn) {
  // The spoiling is a function because it can only take place once run() has made the canvas for
  // the case.
  struct Case {
    std::string name;
    std::function<void(LettrixFormatterTest&)> spoil;
    std::string message;
  };
  // The order of the cases matters: file 99 doesn't exist in the first, is seeded for the second
  // and is still there for the third.
  const std::vector<Case> cases{
      {"missing record", [](LettrixFormatterTest&) {}, "error File 99 not found"},
      {"no canvas", [](LettrixFormatterTest& t) { t.canvasShown = false; }, "error No canvas to format file 99"},
      {"empty document", [](LettrixFormatterTest& t) { t.canvas->emptyDocument = true; },
       "error Empty document for file 99"},
  };
  lettrixFile(31, "Bakery West");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.name == "no canvas") lettrixFile(99, "Bakery Far");
    // The calls and the canvas switch belong to the fixture and outlast a case, so both are put
    // back. The empty document knob needs no reset, since run() makes a new canvas.
    editing.calls.clear();
    canvasShown = true;
    auto r = run({99, 31});
    c.spoil(*this);
    r->start();
    finish();
    if (c.name == "no canvas") {
      // Without a canvas no record can be formatted.
      EXPECT_EQ(takeEvents(), (Strings{c.message, "error No canvas to format file 31", "close"}));
      EXPECT_TRUE(editing.calls.empty());
    } else if (c.name == "empty document") {
      // The knob stays on for the whole run, so file 31 fails in the same way as 99; only the
      // missing record leaves 31 to be formatted.
      EXPECT_EQ(takeEvents(), (Strings{c.message, "error Empty document for file 31", "close"}));
    } else {
      EXPECT_EQ(takeEvents(), (Strings{c.message, "close"}));
      EXPECT_EQ(editing.calls, Strings{"pdf 31"});
    }
    // Ends this run before the next case replaces the canvas it would ask for.
    r->dispose();
  }
}

TEST_F(LettrixFormatterTest, AFailedSaveIsReportedAndTheNextCallStillFollows) {
  lettrixFile(41, "Bakery North");
  // Only the definition's update fails. The file's update and the PDF are separate calls and are
  // still expected once each.
  service.handle("tavrixLettrixDefinitionPersister", "update",
                 [](const fake::CallRequest&) -> fake::Json { throw fake::ServiceFailure::exception(3, "locked"); });
  auto r = run({41});
  r->start();
  finish();
  EXPECT_EQ(callsOf("tavrixFilePersister", "update").size(), 1U);
  EXPECT_EQ(editing.calls, Strings{"pdf 41"});
  // The failure arrives through the reportError callback, which adds "reported", and not as an
  // "error ..." message like a record that can't be formatted.
  EXPECT_EQ(takeEvents(), (Strings{"reported", "close"}));
}

TEST_F(LettrixFormatterTest, CancelLetsTheRecordInHandFinishThenCloses) {
  lettrixFile(51, "Bakery North");
  lettrixFile(52, "Bakery South");
  auto r = run({51, 52});
  r->start();
  // Just past the first second, so record 51 has been taken up but isn't finished when the cancel
  // comes.
  advance(1100);
  settleCalls();
  ASSERT_EQ(r->currentRecordId(), 51);
  // The buttons change at once, while the work on 51 goes on: its PDF is still made, 52 is never
  // begun, and the close comes once.
  r->cancel();
  EXPECT_FALSE(r->showsCancel());
  EXPECT_TRUE(r->showsClose());
  finish();
  EXPECT_EQ(editing.calls, Strings{"pdf 51"});
  EXPECT_EQ(takeEvents(), Strings{"close"});
}

TEST_F(LettrixFormatterTest, WithoutRecordsCloseShowsAtOnceAndWithoutButtonsTheRunCloses) {
  auto withButton = run({});
  withButton->start();
  finish();
  EXPECT_TRUE(withButton->showsClose());
  EXPECT_TRUE(withButton->showsFooter());
  EXPECT_FALSE(withButton->showsProgress());
  EXPECT_TRUE(takeEvents().empty()) << "waits for Close";
  // Called twice to show that a second close is ignored: a single "close" is recorded.
  withButton->closeNow();
  withButton->closeNow();
  EXPECT_EQ(takeEvents(), Strings{"close"});

  auto withoutButton = run({}, false);
  // Nothing to format and no button to press, so the run has to close by itself.
  withoutButton->start();
  EXPECT_FALSE(withoutButton->showsFooter());
  finish();
  EXPECT_EQ(takeEvents(), Strings{"close"}) << "no way out otherwise";
}

TEST_F(LettrixFormatterTest, OneRecordWithoutButtonsShowsNoFooterAndClosesByItself) {
  lettrixFile(61, "Bakery North");
  auto r = run({61}, false);
  r->start();
  // The footer is checked at each step of 100 and not just at the end, so a button that shows
  // briefly is caught. The limit of 20 rounds makes a run that never closes fail below instead of
  // looping forever.
  for (int i = 0; i < 20 && !r->closed(); ++i) {
    EXPECT_FALSE(r->showsFooter());
    advance(100);
    settleCalls();
  }
  EXPECT_TRUE(r->closed());
}

// The run object is kept after dispose() so that its bus can still be asked for its count.
TEST_F(LettrixFormatterTest, DisposingWhileLoadingLeavesNoHandlerAndNothingRuns) {
  lettrixFile(71, "Bakery North");
  auto r = run({71});
  r->start();
  EXPECT_EQ(r->bus()->registrationCount(), 2U);
  advance(1100);
  ASSERT_EQ(r->step(), ZQLettrixFormatterRun::Step::loading);
  // Taken after start() and right before dispose(), so a difference can only come from disposing.
  const auto appRegistrations = bus.registrationCount();
  r->dispose();
  EXPECT_EQ(r->bus()->registrationCount(), 0U);
  EXPECT_EQ(bus.registrationCount(), appRegistrations) << "the application's bus is not touched";
  // Lets everything still waiting come due. Neither a PDF nor even a close event may follow, since
  // disposing isn't closing.
  finish();
  EXPECT_TRUE(editing.calls.empty());
  EXPECT_TRUE(takeEvents().empty());
}

// The payload arrives as JSON text inside the launch map, so it is parsed a second time on the way
// to the dialog's fields.
TEST(ZQLettrixFormatterDialogTest, TheRegistryBuildsItFromTheLaunchDescription) {
  auto made = ZQLettrixFormatterDialog::fromMap(
      nullptr, ValueMap::make({{"componentId", Value("c1")},
                               {"payload", Value(R"({"callerId":"fs","records":[4,5],"withCloseButton":true})")}}));
  auto dialog = std::dynamic_pointer_cast<const ZQLettrixFormatterDialog>(made);
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->componentId, "c1");
  EXPECT_EQ(dialog->payload.records, (std::vector<std::int64_t>{4, 5}));
  EXPECT_TRUE(dialog->payload.withCloseButton);

  // A payload that isn't JSON gives an empty one instead of an exception, and a missing
  // componentId falls back to the dialog's class name.
  auto bare = std::dynamic_pointer_cast<const ZQLettrixFormatterDialog>(
      ZQLettrixFormatterDialog::fromMap(nullptr, ValueMap::make({{"payload", Value("no json")}})));
  EXPECT_EQ(bare->componentId, "ZQLettrixFormatterDialog");
  EXPECT_TRUE(bare->payload.records.empty());
}

}  // namespace
}  // namespace tavrix
