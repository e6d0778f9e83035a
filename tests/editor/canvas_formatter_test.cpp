// The template formatter's run with the template editor's own canvas: each
// record's document is loaded, its texts filled in from the record and laid
// out, and the PDF token tree goes to the service as compact JSON.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "appkit/dialogs/lettrix_formatter/zq_lettrix_canvas.h"
#include "appkit/dialogs/lettrix_formatter/zq_lettrix_formatter_dialog.h"
#include "appkit/dialogs/lettrix_formatter/zq_lettrix_formatter_run.h"
#include "core/events/app_events.h"
#include "core/json/json_blob.h"
#include "core/json/json_text.h"
#include "core/models/shared/zq_small_models.h"
#include "core/translations/tavrix_text.h"
#include "core/translations/text_catalogue_scope.h"
#include "editor/app/zq_lettrix_providers.h"
#include "editor/canvas/lettrix_canvas.h"
#include "engine/view/build_owner.h"
#include "engine/view/recording_backend.h"
#include "protocol/records/tavrix_lettrix_definition.h"
#include "tests/editor/lettrix_files_fixture.h"
#include "tests/support/provide_value.h"

namespace tavrix {
namespace {

// Joins the file fixture's service and records with a mounted canvas. A test makes the run first,
// as the canvas needs its bus and record model, then shows a canvas, starts the run and lets time
// and frames pass; the run reaches the canvas through the key.
class CanvasFormatterTest : public testing::LettrixFilesFixture {
 public:
  void lettrixFile(std::int64_t id, const std::string& shop) {
    // The qualified call reaches the base's function, which this shorter one hides. The
    // backslashes survive the raw string and escape the quotes inside the JSON text;
    // ${filiaalnaam} is the field to be filled from the record.
    LettrixFilesFixture::lettrixFile(
        id, "flyer" + std::to_string(id) + ".pdf", shop,
        R"({"type":"lettrix","id":"lettrix","children":[{"type":"page","id":"p","size":{"width":210,"height":297},)"
        R"("children":[{"type":"text","id":"t","size":{"width":150,"height":20},"fillColors":["transparent"],)"
        R"("text":"<span><fs value=\"6.0\">Shop ${filiaalnaam}</fs></span>","children":[]}]}]})");
  }
  // The run's canvas: the editor's, on the run's bus, below its record.
  void showCanvas(ZQLettrixFormatterRun& run) {
    // The canvas carries the key that the run's callback looks up. Later wrappers lie further out,
    // so the canvas stands below all of them.
    engine::view::ViewPtr view = std::make_shared<lettrix::LettrixCanvas>(lettrix::LettrixCanvasParams{.key = key, .enabled = false});
    view = test_support::provide(std::shared_ptr<lettrix::LettrixInterpolationProvider>(interpolation), view);
    view = test_support::provide(run.recordModel(), view);
    view = test_support::provide(run.bus(), view);
    view = std::make_shared<TavrixTextScope>(std::make_shared<TavrixTextEn>(), view);
    owner.setRootView(view, backend.host());
    owner.drawFrame();
  }
  // The canvas the formatter's dialog shows: the one its slot makes, on
  // the run's bus, below its record and the session's providers.
  void showSlotCanvas(ZQLettrixFormatterRun& run) {
    engine::view::ViewPtr view = ZQLettrixCanvas::make(key);
    view = test_support::provide(run.recordModel(), view);
    view = test_support::provide(run.bus(), view);
    view = test_support::provide(model, view);
    // The pointer is made from an object the fixture holds, so it must not delete it.
    view = test_support::provide(std::shared_ptr<Client>(&client, [](Client*) {}), view);
    view = std::make_shared<TavrixTextScope>(std::make_shared<TavrixTextEn>(), view);
    owner.setRootView(view, backend.host());
    owner.drawFrame();
  }
  void settleWithFrames() {
    // Loading, layout and service calls wait on one another, so timers, a frame and the calls take
    // turns. Forty rounds of 150 add up to 6000, with no early end.
    for (int i = 0; i < 40; ++i) {
      advance(150);
      owner.drawFrame();
      settleCalls();
    }
  }
  // The run is a local of the test body and is gone by now; the canvas has to be taken down while
  // owner and backend still exist.
  void TearDown() override {
    owner.setRootView(engine::view::Empty(), backend.host());
    owner.drawFrame();
  }

  std::shared_ptr<lettrix::ZQLettrixInterpolationProvider> interpolation = std::make_shared<lettrix::ZQLettrixInterpolationProvider>();
  std::shared_ptr<engine::view::GlobalKey> key = std::make_shared<engine::view::GlobalKey>();
  engine::view::RecordingBackend backend;
  engine::view::BuildOwner owner{backend};
};

TEST_F(CanvasFormatterTest, TheTokenTreeOfEachRecordGoesOutAsCompactJson) {
  lettrixFile(21, "Bakery North");
  // The canvas is handed over as a lookup, not as a pointer, because nothing is mounted yet; the
  // lookup finds it once showCanvas has drawn a frame.
  auto run = std::make_unique<ZQLettrixFormatterRun>(
      ZQLettrixFormatterServices{.client = &client, .files = files, .bus = &bus,
                                 .reportError = [this](std::exception_ptr) { busEvents.push_back("reported"); }},
      LettrixFormatterDialogPayload("fs", {21}, true), [this] { return key->currentState<ILettrixCanvas>(); },
      [this] { busEvents.push_back("close"); });
  showCanvas(*run);
  run->start();
  settleWithFrames();
  EXPECT_EQ(run->doneCount(), 1);
  std::string body;
  // The last matching call wins if there are several.
  for (const auto& call : service.calls()) {
    if (call.path.find("tavrixLettrix") != std::string::npos && call.body.find("toPDF") != std::string::npos) body = call.body;
  }
  ASSERT_FALSE(body.empty()) << "toPDF reached the service";
  // A missing key yields null here, so the is_object check catches it. That check also makes sure
  // that the search for pdflibTokens further down finds its place.
  const auto tokens = nlohmann::ordered_json::parse(body)["pdflibTokens"];
  ASSERT_TRUE(tokens.is_object()) << body.substr(0, 300);
  EXPECT_EQ(tokens.value("type", ""), "Pdflib");
  // Line breaks and blanks are looked for from the tree on, so the way the body before it is
  // written does not matter.
  const std::string text = body.substr(body.find("pdflibTokens"));
  EXPECT_EQ(text.find("\n"), std::string::npos) << "the tree is written on one line";
  EXPECT_EQ(text.find("\": "), std::string::npos) << "without blanks after its keys";
  EXPECT_NE(text.find("Bakery"), std::string::npos) << "the record's field fills the text: " << text.substr(0, 600);
}

TEST_F(CanvasFormatterTest, TheDialogsCanvasFillsTheRecordsValuesAndNamesThePicturesFile) {
  // A text with a field of the record and a picture of a stored file: the
  // slot's canvas has the application's image provider and interpolation.
  LettrixFilesFixture::lettrixFile(
      24, "flyer24.pdf", "Bakery East",
      R"({"type":"lettrix","id":"lettrix","children":[{"type":"page","id":"p","size":{"width":210,"height":297},)"
      R"("children":[{"type":"text","id":"t","size":{"width":150,"height":20},"fillColors":["transparent"],)"
      R"("text":"<span><fs value=\"6.0\">Shop ${filiaalnaam}</fs></span>","children":[]},)"
      R"({"type":"image","id":"i","offset":{"dx":10,"dy":40},"size":{"width":60,"height":40},"imageId":24,)"
      R"("imageSize":{"width":600,"height":400},"children":[]}]}]})");
  auto run = std::make_unique<ZQLettrixFormatterRun>(
      ZQLettrixFormatterServices{.client = &client, .files = files, .bus = &bus,
                                 .reportError = [this](std::exception_ptr) { busEvents.push_back("reported"); }},
      LettrixFormatterDialogPayload("fs", {24}, true), [this] { return key->currentState<ILettrixCanvas>(); },
      [this] { busEvents.push_back("close"); });
  showSlotCanvas(*run);
  run->start();
  settleWithFrames();
  std::string body;
  for (const auto& call : service.calls()) {
    if (call.body.find("toPDF") != std::string::npos) body = call.body;
  }
  ASSERT_FALSE(body.empty()) << "toPDF reached the service; events: " << busEvents.size();
  EXPECT_NE(body.find("Bakery"), std::string::npos) << "the record's field fills the text";
  // The backslashes are part of the needle: the id is looked for inside JSON that is itself
  // carried as a string in the body.
  EXPECT_NE(body.find(R"(\"imageId\":24)"), std::string::npos) << "the picture's file is named";
}

// A millimetre is about 2.83 points, so 1e308 becomes 2.83e308, above the largest double of about
// 1.8e308. File 22 has this place and file 23 an ordinary one, so the test also shows that one
// refused record does not stop the next.
TEST_F(CanvasFormatterTest, APlaceBeyondTheLargestRealInPointsIsReportedAndNothingGoesOut) {
  // 1e308 mm is a real, but no real in points: the token tree would hold
  // "Infinity", which is no JSON and no size PDFlib draws.
  LettrixFilesFixture::lettrixFile(
      22, "flyer22.pdf", "Bakery North",
      R"({"type":"lettrix","id":"lettrix","children":[{"type":"page","id":"p","size":{"width":210,"height":297},)"
      R"("children":[{"type":"rectangle","id":"r","offset":{"dx":1e308,"dy":10.0},"size":{"width":20,"height":20},)"
      R"("fillColors":["FF1E90FF"],"children":[]}]}]})");
  lettrixFile(23, "Bakery South");
  std::vector<std::string> errors;
  auto listening = bus.on<SimpleErrorEvent>().listen([&](const std::shared_ptr<const SimpleErrorEvent>& e) {
    errors.push_back(e->message);
  });
  bool closed = false;
  auto run = std::make_unique<ZQLettrixFormatterRun>(
      ZQLettrixFormatterServices{.client = &client, .files = files, .bus = &bus,
                                 .reportError = [this](std::exception_ptr) { busEvents.push_back("reported"); }},
      LettrixFormatterDialogPayload("fs", {22, 23}, true), [this] { return key->currentState<ILettrixCanvas>(); },
      [&closed] { closed = true; });
  showCanvas(*run);
  run->start();
  settleWithFrames();
  // The handler refers to the local errors, so it is taken off the bus before that goes away.
  listening.cancel();
  EXPECT_TRUE(closed) << "the run goes on to its end";
  // The whole list is compared, so a second error, or one for record 23, fails as well.
  EXPECT_EQ(errors, std::vector<std::string>{std::string(TavrixTextEn().templateNumberTooLarge("22"))});
  int pdfs = 0;
  for (const auto& call : service.calls()) {
    if (call.body.find("toPDF") == std::string::npos) continue;
    ++pdfs;
    EXPECT_EQ(call.body.find("Infinity"), std::string::npos);
  }
  EXPECT_EQ(pdfs, 1) << "the second record's PDF only";
  for (const auto& d : records.records("TavrixLettrixDefinition")) {
    // The default of 0 makes a definition stored without a version fail the check too.
    if (d.value("belongsToId", 0) == 22) {
      EXPECT_EQ(d.value("version", 0), 1) << "the first record's definition is kept";
    }
  }
}

}  // namespace
}  // namespace tavrix
