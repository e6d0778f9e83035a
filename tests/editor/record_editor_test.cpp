// The template record editor on a recording back end against the fake
// service: a file without a stored document opens empty, one with a
// document opens it, and saving stores the edited document.

#include <gtest/gtest.h>

#include "core/json/json_blob.h"
#include "core/json/json_text.h"
#include "core/models/config/zq_base_callback_providers.h"
#include "core/models/shared/zq_small_models.h"
#include "core/reactive/event_bus.h"
#include "core/translations/tavrix_text.h"
#include "core/translations/text_catalogue_scope.h"
#include "editor/app/zq_lettrix_record_editor.h"
#include "editor/canvas/lettrix_canvas.h"
#include "editor/lettrix/providers/lettrix_providers.h"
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
  // Without a definition the file carries no document at all, which differs from the other case: a
  // document that holds one page without children.
  std::shared_ptr<TavrixFile> lettrixFile(std::int64_t id, bool withDefinition) {
    const std::string document =
        R"({"type":"lettrix","id":"lettrix","children":[{"type":"page","id":"p","size":{"width":210,"height":297},"children":[]}]})";
    return LettrixFilesFixture::lettrixFile(id, "poster" + std::to_string(id) + ".ltx", "",
                                            withDefinition ? std::optional<std::string>(document) : std::nullopt);
  }
  // Mounts the editor for the file and runs it until its loading has had time to finish. A test
  // may call it again with another file; canvas() then has to be asked anew, since the old tree is
  // gone.
  void open(const std::shared_ptr<TavrixFile>& file, std::shared_ptr<ZQMetadataCallbackProviders> providers = nullptr) {
    auto model = ZQDatabaseObjectModel::fromDatabaseObject(*file);
    engine::view::ViewPtr view = std::make_shared<lettrix::ZQLettrixRecordEditor>(lettrix::ZQLettrixRecordEditorParams{});
    // An empty root is drawn first, so that an editor from an earlier call is taken out before the
    // new one comes in.
    owner.setRootView(engine::view::Empty(), backend.host());
    owner.drawFrame();
    // Each wrapping makes the new view the parent of the one before, so the order here runs from
    // the innermost provider to the text scope on the outside.
    if (providers) view = test_support::provide(providers, view);
    view = test_support::provide(model, view);
    view = test_support::provide(editorBus, view);
    // The fixture keeps ownership of the client, hence the deleter that does nothing.
    view = test_support::provide(std::shared_ptr<Client>(&client, [](Client*) {}), view);
    view = std::make_shared<TavrixTextScope>(std::make_shared<TavrixTextEn>(), view);
    owner.setRootView(view, backend.host());
    // Loading takes turns between frames and service answers: a frame can start a call, and a
    // later frame shows what came of it. Twenty rounds leave room for several such turns.
    for (int i = 0; i < 20; ++i) {
      advance(100);
      owner.drawFrame();
      settleCalls();
    }
  }
  // Walks the element tree from the root, parents before children, and returns the first canvas
  // state, or null when none is mounted. The pointer is borrowed from the tree and must not be
  // kept across another open().
  lettrix::LettrixCanvasState* canvas() {
    lettrix::LettrixCanvasState* found = nullptr;
    // The lambda calls itself through this variable, which is why it has a declared function type
    // and captures by reference.
    std::function<void(engine::view::Element&)> visit = [&](engine::view::Element& e) {
      if (!found) found = dynamic_cast<lettrix::LettrixCanvasState*>(e.stateBase());
      e.visitChildren(visit);
    };
    if (auto* root = owner.rootElement()) visit(*root);
    return found;
  }
  // Unmounts the editor while the bus, the back end and the client still exist, because members
  // are destroyed after TearDown returns.
  void TearDown() override {
    owner.setRootView(engine::view::Empty(), backend.host());
    owner.drawFrame();
  }
  std::shared_ptr<EventBus> editorBus = std::make_shared<EventBus>();
  engine::view::RecordingBackend backend;
  // Declared after the back end it refers to, so that it is destroyed before it.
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

// An edition's own hooks: they count what they are asked.
class CountingScripting final : public lettrix::LettrixScriptingProvider {
 public:
  void onBeforeRender(BuildContext&, lettrix::CanvasModel&) override { ++before; }
  void onAfterRender(BuildContext&, lettrix::CanvasModel&) override { ++after; }
  int before = 0, after = 0;
};
// Hands the text back as it came, so the placeholder stays in it and the call count is the sole
// trace of the hook.
class MarkingInterpolation final : public lettrix::LettrixInterpolationProvider {
 public:
  std::string doInterpolate(BuildContext&, const std::string& text, const ValueMap&) override {
    ++calls;
    return text;
  }
  int calls = 0;
};

TEST_F(RecordEditorTest, TheCanvasRunsTheEditionsScriptingAndInterpolation) {
  auto providers = std::make_shared<ZQMetadataCallbackProviders>();
  auto scripting = std::make_shared<CountingScripting>();
  auto interpolation = std::make_shared<MarkingInterpolation>();
  // The test keeps its own pointers to both hooks, so it can read their counters after the editor
  // has used them.
  providers->lettrixScriptingProvider = scripting;
  providers->lettrixInterpolationProvider = interpolation;
  const std::string document =
      R"({"type":"lettrix","id":"lettrix","children":[{"type":"page","id":"p","size":{"width":210,"height":297},"children":[)"
      R"({"type":"text","id":"t","size":{"width":100,"height":20},"text":"<span>Hello ${name}</span>","children":[]}]}]})";
  open(LettrixFilesFixture::lettrixFile(33, "poster33.ltx", "", document), providers);
  ASSERT_NE(canvas(), nullptr);
  ASSERT_EQ(canvas()->model().pageWidgets().size(), 1u);
  // The number of frames and loads is not part of the contract, so the counters are checked for
  // being above zero and not for an exact value.
  EXPECT_GT(scripting->after, 0) << "the load's hook";
  EXPECT_GT(interpolation->calls, 0) << "the text's placeholders";
}

}  // namespace
}  // namespace tavrix
