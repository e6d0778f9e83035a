/*
 * Runs small view trees through a harness to check states whose build lives in a separate bound
 * view, work queued until after a frame, a global key, and a component factory provided under its
 * interface type. Measured and its state write what happens into a log held by the fixture, so
 * order is checked by comparing one vector. A test pumps a tree, finds the live state by walking
 * the elements, queues work on it and then calls frame() to let that work run.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/reactive/i_application.h"
#include "core/reactive/i_widget_factory.h"
#include "core/reactive/navigator_key.h"
#include "core/reactive/zq_post_frame_callback_mixin.h"
#include "core/reactive/zq_provider.h"
#include "core/reactive/zq_stateful_widget_view.h"
#include "engine/view/element.h"
#include "view_harness.h"

namespace tavrix {
namespace {

using engine::view::Empty;
using engine::view::StateBase;
using engine::view::Text;

// A component whose state asks for work after the frame, and whose build
// lives in a bound view.
class Measured final : public engine::view::StatefulView {
 public:
  Measured(std::string title, std::vector<std::string>* log, engine::view::KeyPtr key = {})
      : StatefulView(std::move(key)), title(std::move(title)), log(log) {}
  std::unique_ptr<StateBase> createState() const override;
  std::string title;
  // Not owned: it points at the fixture's log and has to outlive the component and its state.
  std::vector<std::string>* log;
};

class MeasuredState;

class MeasuredView final : public ZQStatefulWidgetView<Measured, MeasuredState> {
 public:
  using ZQStatefulWidgetView::ZQStatefulWidgetView;
  ViewPtr build(BuildContext&) const override;
};

class MeasuredState final : public ZQPostFrameCallbackMixin<Measured> {
 public:
  int builds = 0;
  std::string measured = "unmeasured";
  void request(const std::string& what) {
    // The callback holds a raw this, so it must be dropped when the state is unmounted. The text
    // is captured by value because the caller's string may be gone when the frame ends.
    postFrameCallback([this, what] {
      view().log->push_back("after frame: " + what);
      measured = what;
    });
  }
  ViewPtr build(BuildContext&) override {
    ++builds;
    view().log->push_back("build " + std::to_string(builds));
    return std::make_shared<MeasuredView>(*this);
  }
};

// Defined down here because controller().measured needs MeasuredState complete, while
// MeasuredState::build above needs MeasuredView.
ViewPtr MeasuredView::build(BuildContext&) const { return Text(widget().title + " " + controller().measured); }

std::unique_ptr<StateBase> Measured::createState() const { return std::make_unique<MeasuredState>(); }

class BoundViewsTest : public testing::ViewHarness {
 protected:
  std::vector<std::string> log;
  // Visits the whole tree and keeps the last match, so it suits trees with a single Measured.
  // Without a root or a match it returns null, which the callers here dereference unchecked.
  MeasuredState* state() {
    auto* root = owner.rootElement();
    MeasuredState* found = nullptr;
    std::function<void(engine::view::Element&)> walk = [&](engine::view::Element& e) {
      if (auto* s = dynamic_cast<MeasuredState*>(e.stateBase())) found = s;
      e.visitChildren(walk);
    };
    if (root) walk(*root);
    return found;
  }
};

TEST_F(BoundViewsTest, TwoRequestsRunAfterTheFrameInOrderAndThenTheStateRebuilds) {
  pump(std::make_shared<Measured>("title", &log));
  EXPECT_EQ(texts(), (std::vector<std::string>{"title unmeasured"}));
  log.clear();
  state()->request("one");
  state()->request("two");
  EXPECT_TRUE(log.empty());
  // This frame runs both callbacks but no build: "build 2" is logged by the next frame, once for
  // the two requests.
  frame();
  EXPECT_EQ(log, (std::vector<std::string>{"after frame: one", "after frame: two"}));
  frame();
  EXPECT_EQ(log.back(), "build 2");
  EXPECT_EQ(texts(), (std::vector<std::string>{"title two"}));
}

TEST_F(BoundViewsTest, ARequestOfARemovedStateDoesNothing) {
  pump(std::make_shared<Measured>("title", &log));
  state()->request("never");
  log.clear();
  // Unmounts the state while its request is still waiting.
  pump(Text("replaced"));
  frame();
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(buildErrors.empty());
}

TEST_F(BoundViewsTest, TheBoundViewReadsTheCurrentComponent) {
  pump(std::make_shared<Measured>("first", &log));
  pump(std::make_shared<Measured>("second", &log));
  EXPECT_EQ(texts(), (std::vector<std::string>{"second unmeasured"}));
}

TEST_F(BoundViewsTest, NavigatorKeyReachesTheMountedStateOnly) {
  auto key = navigatorKey();
  EXPECT_EQ(key, navigatorKey()) << "one key for the run";
  EXPECT_EQ(key->currentContext(), nullptr);
  pump(std::make_shared<Measured>("root", &log, key));
  EXPECT_NE(key->currentContext(), nullptr);
  EXPECT_EQ(key->currentState<MeasuredState>(), state());
  // The key object outlives the tree; unmounting just empties its lookups.
  pump(Empty());
  EXPECT_EQ(key->currentContext(), nullptr);
  EXPECT_EQ(key->currentState<MeasuredState>(), nullptr);
}

// The application interfaces are found by their interface types.
class TagFactory final : public IWidgetFactory {
 public:
  ViewPtr create(const std::string& tag, const engine::view::KeyPtr& key, const ValueMapPtr& parameters) const override {
    // Going through factory() keeps both methods agreed on the known tags; an unknown one gives
    // null here.
    auto builder = factory(tag);
    return builder ? (*builder)(key, parameters) : nullptr;
  }
  std::optional<Builder> factory(const std::string& tag) const override {
    if (tag != "zq-label") return std::nullopt;
    return Builder([](const engine::view::KeyPtr& key, const ValueMapPtr&) { return Text({.key = key, .text = "label"}); });
  }
};

TEST_F(BoundViewsTest, ComponentFactoryIsLookedUpByItsInterface) {
  ViewPtr made;
  // Starts non-null, so the null check at the end proves that the lookup of the unknown tag ran.
  ViewPtr missing = Empty();
  pump(ZQProvider<IWidgetFactory>::make({
      .create = [](BuildContext&) -> std::shared_ptr<IWidgetFactory> { return std::make_shared<TagFactory>(); },
      .child = engine::view::Builder({.builder = [&](BuildContext& c) {
        made = c.read<IWidgetFactory>().create("zq-label");
        missing = c.read<IWidgetFactory>().create("zq-unknown");
        return made;
      }}),
      .disposeValue = true,
  }));
  EXPECT_EQ(missing, nullptr);
  EXPECT_EQ(texts(), (std::vector<std::string>{"label"}));
}

}  // namespace
}  // namespace tavrix
