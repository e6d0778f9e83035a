// The template formatter's run with the template editor's own canvas: each
// record's document is loaded, its texts filled in from the record and laid
// out, and the PDF token tree goes to the service as compact JSON.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "appkit/dialogs/lettrix_formatter/zq_lettrix_formatter_dialog.h"
#include "appkit/dialogs/lettrix_formatter/zq_lettrix_formatter_run.h"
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

class CanvasFormatterTest : public testing::LettrixFilesFixture {
 public:
  void lettrixFile(std::int64_t id, const std::string& shop) {
    LettrixFilesFixture::lettrixFile(
        id, "flyer" + std::to_string(id) + ".pdf", shop,
        R"({"type":"lettrix","id":"lettrix","children":[{"type":"page","id":"p","size":{"width":210,"height":297},)"
        R"("children":[{"type":"text","id":"t","size":{"width":150,"height":20},"fillColors":["transparent"],)"
        R"("text":"<span><fs value=\"6.0\">Shop ${filiaalnaam}</fs></span>","children":[]}]}]})");
  }
  // The run's canvas: the editor's, on the run's bus, below its record.
  void showCanvas(ZQLettrixFormatterRun& run) {
    engine::view::ViewPtr view = std::make_shared<lettrix::LettrixCanvas>(lettrix::LettrixCanvasParams{.key = key, .enabled = false});
    view = test_support::provide(std::shared_ptr<lettrix::LettrixInterpolationProvider>(interpolation), view);
    view = test_support::provide(run.recordModel(), view);
    view = test_support::provide(run.bus(), view);
    view = std::make_shared<TavrixTextScope>(std::make_shared<TavrixTextEn>(), view);
    owner.setRootView(view, backend.host());
    owner.drawFrame();
  }
  void settleWithFrames() {
    for (int i = 0; i < 40; ++i) {
      advance(150);
      owner.drawFrame();
      settleCalls();
    }
  }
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
  for (const auto& call : service.calls()) {
    if (call.path.find("tavrixLettrix") != std::string::npos && call.body.find("toPDF") != std::string::npos) body = call.body;
  }
  ASSERT_FALSE(body.empty()) << "toPDF reached the service";
  const auto tokens = nlohmann::ordered_json::parse(body)["pdflibTokens"];
  ASSERT_TRUE(tokens.is_object()) << body.substr(0, 300);
  EXPECT_EQ(tokens.value("type", ""), "Pdflib");
  const std::string text = body.substr(body.find("pdflibTokens"));
  EXPECT_EQ(text.find("\n"), std::string::npos) << "the tree is written on one line";
  EXPECT_EQ(text.find("\": "), std::string::npos) << "without blanks after its keys";
  EXPECT_NE(text.find("Bakery"), std::string::npos) << "the record's field fills the text: " << text.substr(0, 600);
}

}  // namespace
}  // namespace tavrix
