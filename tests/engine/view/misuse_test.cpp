// Misuse of the toolkit is loud: in this (test) build it stops the program
// with a message that says what went wrong and what to do; the program logs
// the message once instead.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/log/logger.h"
#include "engine/view/basic_views.h"
#include "engine/view/build_owner.h"
#include "engine/view/diagnostics.h"
#include "engine/view/element.h"
#include "engine/view/layout_views.h"
#include "engine/view/recording_backend.h"
#include "engine/view/scroll_view.h"

namespace engine::view {
namespace {

// The inherited type that the look-up cases ask for. It answers false to updateShouldNotify, so
// replacing it would not rebuild its dependents.
class SilentScope final : public InheritedView {
 public:
  using InheritedView::InheritedView;
  bool updateShouldNotify(const InheritedView&) const override { return false; }
};

class Kept final : public StatefulView {
 public:
  std::unique_ptr<StateBase> createState() const override;
};
// The state that the cases misuse. The test keeps a raw pointer to it past its disposal, which
// works because disposed states stay allocated until the frame ends.
class KeptState final : public State<Kept> {
 public:
  ViewPtr build(BuildContext&) override { return Text("kept"); }
};
std::unique_ptr<StateBase> Kept::createState() const { return std::make_unique<KeptState>(); }

// Runs its action when disposed: a callback that outlived the state it uses.
class Later final : public StatefulView {
 public:
  explicit Later(std::function<void()> action) : action(std::move(action)) {}
  std::unique_ptr<StateBase> createState() const override;
  std::function<void()> action;
};
class LaterState final : public State<Later> {
 public:
  ViewPtr build(BuildContext&) override { return Empty(); }
  // Runs while the tree is being taken down, so the action sees whatever siblings were disposed
  // earlier in the same frame.
  void dispose() override { view().action(); }
};
std::unique_ptr<StateBase> Later::createState() const { return std::make_unique<LaterState>(); }

// Each case gets its own backend, owner and tree, since a tree can be taken down just once. The
// use runs inside Later's dispose, when Kept, the earlier child of the column, is already
// disposed.
TEST(Misuse, EveryUseOfADisposedStateOrItsContextStopsTheTestBuild) {
  struct Case {
    const char* what;
    std::function<void(StateBase&)> use;
    const char* message;  // a regular expression
  };
  // EXPECT_DEATH searches for the pattern in what the stopped process wrote to stderr, so a
  // message may be given in part. Parentheses that belong to the message need escaping, as in the
  // bounds case.
  const Case cases[] = {
      {"setState", [](StateBase& s) { s.setState(); },
       "setState called on a disposed state of Kept: cancel the callback in dispose or bind it to the state's guard"},
      {"inherited look-up", [](StateBase& s) { s.context().getInheritedViewOfExactType<SilentScope>(); },
       "an inherited look-up through the context of Kept, which has left the tree: .* bind it to the state's guard"},
      {"depending look-up", [](StateBase& s) { s.context().dependOnInheritedViewOfExactType<SilentScope>(); },
       "an inherited look-up through the context of Kept, which has left the tree"},
      {"ancestor state", [](StateBase& s) { s.context().findAncestorStateOfType<KeptState>(); },
       "an ancestor state look-up through the context of Kept, which has left the tree"},
      {"bounds", [](StateBase& s) { (void)s.context().bounds(); },
       "bounds\\(\\) called through the context of Kept, which has left the tree"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RecordingBackend backend;
    BuildOwner owner{backend};
    StateBase* kept = nullptr;
    // Captured by reference, like kept: the action is created before either gets its final value.
    bool armed = false;  // only in the process that is expected to stop
    auto tree = std::make_shared<SilentScope>(Column({.children = {std::make_shared<Kept>(), std::make_shared<Later>([&] {
                                                             if (armed) c.use(*kept);
                                                           })}}));
    owner.setRootView(tree, backend.host());
    owner.drawFrame();
    // A std::function, because the walk passes itself to visitChildren and so needs a name to
    // refer to.
    std::function<void(Element&)> find = [&](Element& e) {
      if (dynamic_cast<KeptState*>(e.stateBase())) kept = e.stateBase();
      e.visitChildren(find);
    };
    find(*owner.rootElement());
    ASSERT_NE(kept, nullptr);
    // Removing the tree disposes the kept state first, then the one whose
    // dispose uses it (both stay allocated until the frame ends).
    owner.setRootView(Empty(), backend.host());
    // The statement runs in a child process. Setting armed there does not reach this process,
    // where it stays false.
    EXPECT_DEATH(
        {
          armed = true;
          owner.drawFrame();
        },
        c.message);
    // The same removal in the parent: Later's action runs, finds armed false and does nothing, so
    // the frame must finish normally.
    owner.drawFrame();  // here, unarmed
  }
}

TEST(Misuse, JumpingToARowOfAScrollViewStopsTheTestBuild) {
  ScrollController scroll;
  int node = 0;
  // The controller is attached with a callback that takes an offset, not a row, so jumpToIndex has
  // nothing to turn index 3 into and must stop.
  scroll.attach(&node, [](double) {}, 0);
  EXPECT_DEATH(scroll.jumpToIndex(3), "jumpToIndex on a ScrollController shown by a ScrollView, which has no rows");
}

TEST(Misuse, TheProgramLogsEachMisuseOnce) {
  std::vector<std::string> logged;
  // Filters by logger name and level, so records from elsewhere in the process cannot disturb the
  // comparison at the end.
  auto handler = engine::log::addHandler([&](const engine::log::LogRecord& r) {
    if (r.loggerName == "engine.view" && r.level == engine::log::Level::SEVERE) logged.push_back(r.message);
  });
  // The result tells whether the message was logged. Repeats are recognised by their text: the
  // same text again gives false, a different one gives true.
  EXPECT_TRUE(detail::logMisuseOnce("first misuse of a kind"));
  EXPECT_FALSE(detail::logMisuseOnce("first misuse of a kind"));
  EXPECT_TRUE(detail::logMisuseOnce("second misuse of a kind"));
  // The handler writes to the local vector by reference, so it has to be removed before the vector
  // goes out of scope.
  engine::log::removeHandler(handler);
  EXPECT_EQ(logged, (std::vector<std::string>{"first misuse of a kind", "second misuse of a kind"}));
}

}  // namespace
}  // namespace engine::view
