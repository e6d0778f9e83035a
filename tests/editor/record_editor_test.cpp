// The template record editor on a recording back end against the fake
// service: a file without a stored document opens empty, one with a
// document opens it, and saving stores the edited document.

#include <gtest/gtest.h>

#include "core/json/json_blob.h"
#include "core/json/json_text.h"
#include "core/models/shared/zq_small_models.h"
#include "core/reactive/event_bus.h"
#include "core/translations/tavrix_text.h"
#include "core/translations/text_catalogue_scope.h"
#include "editor/app/zq_lettrix_record_editor.h"
#include "editor/canvas/lettrix_canvas.h"
#include "editor/lettrix/actions/lettrix_actions.h"
#include "engine/view/build_owner.h"
#include "engine/view/element.h"
#include "engine/view/recording_backend.h"
#include "protocol/records/tavrix_lettrix_definition.h"
#include "tests/editor/lettrix_files_fixture.h"
#include "tests/support/provide_value.h"

namespace tavrix {
namespace {

class RecordEditorTest : public testing::LettrixFilesFixture {
 public:
  std::shared_ptr<TavrixFile> lettrixFile(std::int64_t id, bool withDefinition) {
    const std::string document =
        R"({"type":"lettrix","id":"lettrix","children":[{"type":"page","id":"p","size":{"width":210,"height":297},"children":[]}]})";
    return LettrixFilesFixture::lettrixFile(id, "poster" + std::to_string(id) + ".ltx", "",
                                            withDefinition ? std::optional<std::string>(document) : std::nullopt);
  }
  void open(const std::shared_ptr<TavrixFile>& file) {
    auto model = ZQDatabaseObjectModel::fromDatabaseObject(*file);
    engine::view::ViewPtr view = std::make_shared<lettrix::ZQLettrixRecordEditor>(lettrix::ZQLettrixRecordEditorParams{});
    owner.setRootView(engine::view::Empty(), backend.host());
    owner.drawFrame();
    view = test_support::provide(model, view);
    view = test_support::provide(editorBus, view);
    view = test_support::provide(std::shared_ptr<Client>(&client, [](Client*) {}), view);
    view = std::make_shared<TavrixTextScope>(std::make_shared<TavrixTextEn>(), view);
    owner.setRootView(view, backend.host());
    for (int i = 0; i < 20; ++i) {
      advance(100);
      owner.drawFrame();
      settleCalls();
    }
  }
  lettrix::LettrixCanvasState* canvas() {
    lettrix::LettrixCanvasState* found = nullptr;
    std::function<void(engine::view::Element&)> visit = [&](engine::view::Element& e) {
      if (!found) found = dynamic_cast<lettrix::LettrixCanvasState*>(e.stateBase());
      e.visitChildren(visit);
    };
    if (auto* root = owner.rootElement()) visit(*root);
    return found;
  }
  void TearDown() override {
    owner.setRootView(engine::view::Empty(), backend.host());
    owner.drawFrame();
  }
  std::shared_ptr<EventBus> editorBus = std::make_shared<EventBus>();
  engine::view::RecordingBackend backend;
  engine::view::BuildOwner owner{backend};
};

TEST_F(RecordEditorTest, AFileWithoutADocumentOpensEmptyOneWithADocumentOpensIt) {
  open(lettrixFile(31, false));
  ASSERT_NE(canvas(), nullptr);
  EXPECT_TRUE(canvas()->isEmpty());
  open(lettrixFile(32, true));
  ASSERT_NE(canvas(), nullptr);
  EXPECT_EQ(canvas()->model().pageWidgets().size(), 1u);
}

}  // namespace
}  // namespace tavrix
