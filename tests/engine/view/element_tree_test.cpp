/*
 * Checks how the tree of elements follows new view descriptions: which states are kept, rebuilt or
 * disposed, in what order, and in which frame. The harness sets a root view and draws a frame, and
 * the recording backend then tells which nodes and texts exist. Probe views write their state's
 * life to a shared log, so a test clears the log, makes one change, and reads the exact events it
 * caused. Further tests cover frame scheduling, inherited values, global keys, failed builds and
 * listenable values.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "engine/async/virtual_scheduler.h"
#include "engine/view/basic_views.h"
#include "engine/view/build_owner.h"
#include "engine/view/element.h"
#include "engine/view/layout_views.h"
#include "engine/view/listenable_builder.h"
#include "engine/view/recording_backend.h"

namespace engine::view {
namespace {

using Log = std::vector<std::string>;

// A stateful view that records its state's life in a log.
class Probe final : public StatefulView {
 public:
  Probe(std::string name, Log* log, KeyPtr key = {}, ViewPtr child = {})
      : StatefulView(std::move(key)), name(std::move(name)), log(log), child(std::move(child)) {}
  std::unique_ptr<StateBase> createState() const override;
  std::string name;
  // Not owned; the log must live until the state has been disposed, since dispose() writes to it
  // too.
  Log* log;
  ViewPtr child;
};

int nextSerial = 0;

class ProbeState final : public State<Probe> {
 public:
  // Tells two states apart even if the second is placed at the address of the first.
  int serial = ++nextSerial;
  int builds = 0;
  void initState() override { view().log->push_back("init " + view().name); }
  void didUpdateView(const Probe& old) override { view().log->push_back("update " + old.name + "->" + view().name); }
  void dispose() override { view().log->push_back("dispose " + view().name); }
  ViewPtr build(BuildContext&) override {
    ++builds;
    view().log->push_back("build " + view().name);
    // Hands back the same child object on each build, so rebuilding a probe gives its child no new
    // description.
    return view().child ? view().child : Text(view().name);
  }
};

std::unique_ptr<StateBase> Probe::createState() const { return std::make_unique<ProbeState>(); }

ViewPtr probe(const std::string& name, Log& log, KeyPtr key = {}, ViewPtr child = {}) {
  return std::make_shared<Probe>(name, &log, std::move(key), std::move(child));
}

class Harness : public ::testing::Test {
 protected:
  Log log;  // outlives the tree, whose states write to it when torn down
  RecordingBackend backend;
  BuildOwner owner{backend};

  void pump(ViewPtr root) {
    owner.setRootView(std::move(root), backend.host());
    owner.drawFrame();
  }
  // The texts shown, in order.
  std::vector<std::string> texts() {
    std::vector<std::string> out;
    for (auto* n : backend.host().findAll<TextView>()) out.push_back(n->viewAs<TextView>()->params.text);
    return out;
  }
  // The probe states in tree order.
  std::vector<ProbeState*> states() {
    std::vector<ProbeState*> out;
    // A std::function because the lambda has to call itself; a state is added before its children
    // are visited, which gives parents first.
    std::function<void(Element&)> walk = [&](Element& e) {
      // The cast yields null for an element without a state or with a state of another type.
      if (auto* s = dynamic_cast<ProbeState*>(e.stateBase())) out.push_back(s);
      e.visitChildren(walk);
    };
    // There is no root element before the first pump.
    if (owner.rootElement()) walk(*owner.rootElement());
    return out;
  }
};

TEST_F(Harness, KeyedReorderKeepsStatesAndMovesNodes) {
  pump(Column({.children = {probe("a", log, key("a")), probe("b", log, key("b")), probe("c", log, key("c"))}}));
  auto before = states();
  ASSERT_EQ(before.size(), 3u);
  // Drops the events of the first build, so that what follows belongs to the reorder.
  log.clear();

  pump(Column({.children = {probe("c", log, key("c")), probe("a", log, key("a")), probe("b", log, key("b"))}}));
  auto after = states();
  ASSERT_EQ(after.size(), 3u);
  // Equal pointers show that the state objects moved along with their keys: c was third and is now
  // first.
  EXPECT_EQ(after[0], before[2]);
  EXPECT_EQ(after[1], before[0]);
  EXPECT_EQ(after[2], before[1]);
  EXPECT_EQ(texts(), (std::vector<std::string>{"c", "a", "b"}));
  // Updates and builds are allowed here; a new or a disposed state is not.
  EXPECT_EQ(std::count_if(log.begin(), log.end(), [](auto& l) { return l.starts_with("init") || l.starts_with("dispose"); }), 0);

  // Removing a keyed child from the middle and adding a new one keeps the others.
  log.clear();
  pump(Column({.children = {probe("c", log, key("c")), probe("d", log, key("d")), probe("b", log, key("b"))}}));
  auto third = states();
  EXPECT_EQ(third[0], before[2]);
  EXPECT_EQ(third[2], before[1]);
  EXPECT_EQ(texts(), (std::vector<std::string>{"c", "d", "b"}));
  // Here a loses its state although d takes its place, since their keys differ.
  EXPECT_NE(std::find(log.begin(), log.end(), "dispose a"), log.end());
  EXPECT_NE(std::find(log.begin(), log.end(), "init d"), log.end());
}

TEST_F(Harness, ReorderTableKeepsEveryKeyedState) {
  // Each case: old order, new order (letters are keys); states of kept keys survive.
  struct Case {
    std::string from, to;
  } cases[] = {{"abcde", "edcba"}, {"abcde", "xabcde"}, {"abcde", "abcdex"}, {"abcde", "acxe"},
               {"abcde", "b"},     {"", "abc"},         {"abc", ""},         {"abcdef", "fbdace"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.from + " -> " + c.to);
    // Hides the fixture's log, so each case counts its own events.
    Log log;
    auto build = [&](const std::string& order) {
      std::vector<ViewPtr> children;
      for (char ch : order) children.push_back(probe(std::string(1, ch), log, key(std::string(1, ch))));
      return Column({.children = children});
    };
    pump(build(c.from));
    std::map<std::string, ProbeState*> byName;
    // Pointers to states that the next pump disposes stay in the map, but are never followed: they
    // are compared for names that are still shown.
    for (auto* s : states()) byName[s->view().name] = s;
    pump(build(c.to));
    std::vector<std::string> expected;
    for (char ch : c.to) expected.emplace_back(1, ch);
    EXPECT_EQ(texts(), expected);
    for (auto* s : states()) {
      auto it = byName.find(s->view().name);
      if (it != byName.end()) {
        EXPECT_EQ(it->second, s) << s->view().name;
      }
    }
    int disposed = static_cast<int>(std::count_if(log.begin(), log.end(), [](auto& l) { return l.starts_with("dispose"); }));
    // For "abcde" to "acxe" the letters b and d are gone, so two states must have been disposed;
    // the new x does not count.
    int dropped = static_cast<int>(std::count_if(c.from.begin(), c.from.end(), [&](char ch) { return c.to.find(ch) == std::string::npos; }));
    EXPECT_EQ(disposed, dropped);
    // The probes write to the log of this case when disposed, so they must leave the tree before
    // it goes out of scope.
    pump(Empty());
  }
}

TEST_F(Harness, UnkeyedChildrenMatchByPositionAndType) {
  pump(Column({.children = {probe("a", log), Text("t"), probe("b", log)}}));
  auto before = states();
  pump(Column({.children = {probe("a2", log), Text("t2"), probe("b2", log)}}));
  // The same states in the same places: new names without keys are an update and not a
  // replacement.
  EXPECT_EQ(states(), before);
  EXPECT_EQ(before[0]->view().name, "a2");
  EXPECT_NE(std::find(log.begin(), log.end(), "update a->a2"), log.end());
  EXPECT_EQ(texts(), (std::vector<std::string>{"a2", "t2", "b2"}));
}

TEST_F(Harness, TypeChangeReplacesStateAndDisposesTheOldOnce) {
  pump(Padding({.child = probe("p", log)}));
  auto* first = states().at(0);
  // Copied now, because the next pump destroys the state that first points to.
  int serial = first->serial;
  pump(Padding({.child = Text("now text")}));
  EXPECT_TRUE(states().empty());
  pump(Padding({.child = probe("p", log)}));
  ASSERT_EQ(states().size(), 1u);
  // Serials are compared instead of pointers, as the new state may get the old one's address.
  EXPECT_NE(states()[0]->serial, serial);
  EXPECT_EQ(std::count(log.begin(), log.end(), "dispose p"), 1);
  // A different key at the same place is a different view too.
  pump(Padding({.child = probe("p", log, key(1))}));
  EXPECT_EQ(std::count(log.begin(), log.end(), "dispose p"), 2);
  pump(Empty());
  EXPECT_EQ(std::count(log.begin(), log.end(), "dispose p"), 3);
  // Three states in all: the first, the one after the text, and the keyed one, each disposed once.
  EXPECT_EQ(std::count(log.begin(), log.end(), "init p"), 3);
}

TEST_F(Harness, RemovedSubtreeDisposesChildrenFirstAndFreesNodes) {
  pump(probe("outer", log, {}, Column({.children = {probe("left", log, {}, probe("deep", log)), probe("right", log)}})));
  int nodes = backend.liveNodes();
  EXPECT_GT(nodes, 1);
  log.clear();
  pump(Empty());
  // Children go before their parent and siblings go in order, so a state can still count on its
  // ancestors while it is being disposed.
  EXPECT_EQ(log, (Log{"dispose deep", "dispose left", "dispose right", "dispose outer"}));
  EXPECT_EQ(backend.liveNodes(), 2);  // the host and the empty box
  EXPECT_TRUE(backend.host().children().size() == 1);
}

TEST_F(Harness, IdenticalChildDescriptionIsNotRebuilt) {
  ViewPtr stable = probe("stable", log);
  pump(Column({.children = {stable, probe("fresh", log)}}));
  auto s = states();
  log.clear();
  pump(Column({.children = {stable, probe("fresh", log)}}));
  // The stable view is the same object in both trees and is skipped; the fresh one is a new object
  // with the same name, which is enough for an update and a build.
  EXPECT_EQ(log, (Log{"update fresh->fresh", "build fresh"}));
  EXPECT_EQ(s[0]->builds, 1);
}

TEST_F(Harness, DirtyElementsRebuildOncePerFrameParentsFirst) {
  pump(probe("parent", log, {}, probe("child", log)));
  auto s = states();
  log.clear();
  // The child is marked first and twice, yet the order and number of calls must not show in the
  // frame.
  s[1]->setState();
  s[1]->setState();
  s[0]->setState();
  EXPECT_TRUE(owner.frameRequested());
  // setState() marks the element and asks for a frame; building waits for drawFrame().
  EXPECT_TRUE(log.empty());
  owner.drawFrame();
  // The parent rebuilt first; the child's new view is the same object, so
  // only its own dirtiness rebuilds it, once.
  EXPECT_EQ(log, (Log{"build parent", "build child"}));
  EXPECT_FALSE(owner.frameRequested());
}

TEST_F(Harness, ADirtyChildUpdatedByItsParentBuildsOnceInTheFrame) {
  int version = 0;
  ViewPtr parent = Builder({.builder = [&](BuildContext&) { return probe("child" + std::to_string(version), log); }});
  pump(Padding({.child = parent}));
  auto s = states();
  log.clear();
  s[0]->setState();
  ++version;
  // A new Builder is made because the tree would skip the old object, and the child would then
  // never receive its new name.
  pump(Padding({.child = Builder({.builder = [&](BuildContext&) { return probe("child" + std::to_string(version), log); }})}));
  EXPECT_EQ(std::count(log.begin(), log.end(), "build child1"), 1);
  // The child is dirty by itself and also gets a new view from its parent. Both reasons are met by
  // a single build, leaving "update child0->child1" and "build child1".
  EXPECT_EQ(log.size(), 2u);  // the update and one build
}

TEST_F(Harness, FrameRequesterIsCalledOncePerPendingFrame) {
  int requests = 0;
  owner.setFrameRequester([&] { ++requests; });
  owner.setRootView(probe("x", log), backend.host());
  EXPECT_EQ(requests, 1);
  owner.drawFrame();
  auto s = states();
  s[0]->setState();
  s[0]->setState();
  owner.addPostFrameCallback([] {});
  // One request for the root view and one for everything after the frame: two setState() calls and
  // a callback share it.
  EXPECT_EQ(requests, 2);
}

TEST_F(Harness, FramesRunOnALaterTurnOfTheLoop) {
  engine::async::VirtualScheduler scheduler;
  engine::async::ScopedScheduler scoped(scheduler);
  owner.scheduleFramesOnLoop();
  owner.setRootView(probe("x", log), backend.host());
  scheduler.flushMicrotasks();
  // Microtasks belong to the current turn, and the frame has to wait for a later one.
  EXPECT_TRUE(log.empty());
  scheduler.runUntilIdle();
  EXPECT_EQ(log, (Log{"init x", "build x"}));
  // Changes made in one turn give one frame.
  auto* s = states()[0];
  // One change is made directly and one in a microtask of the same turn; both must land in the
  // same frame.
  engine::async::scheduleMicrotask([s] { s->setState(); });
  s->setState();
  scheduler.runUntilIdle();
  // The first build and one more, although setState() ran twice.
  EXPECT_EQ(std::count(log.begin(), log.end(), "build x"), 2);
  EXPECT_EQ(owner.framesDrawn(), 2u);
}

TEST_F(Harness, PostFrameCallbacksRunAfterTheFrameInOrder) {
  pump(probe("x", log));
  auto* s = states()[0];
  log.clear();
  // A callback registered through the state also has the state rebuilt afterwards, which is why
  // two builds are expected at the end though setState() is called once.
  s->postFrameCallback([&] { log.push_back("first"); });
  s->postFrameCallback([&] { log.push_back("second"); });
  s->setState();
  owner.drawFrame();
  // The build, then both callbacks, then the rebuild they asked for.
  ASSERT_GE(log.size(), 3u);
  EXPECT_EQ(log[0], "build x");
  EXPECT_EQ(log[1], "first");
  EXPECT_EQ(log[2], "second");
  owner.drawFrame();
  EXPECT_EQ(log.back(), "build x");
  EXPECT_EQ(std::count(log.begin(), log.end(), "build x"), 2);
}

TEST_F(Harness, PostFrameCallbackOfARemovedStateDoesNothing) {
  pump(probe("x", log));
  states()[0]->postFrameCallback([&] { log.push_back("ran"); });
  // The callback is still waiting when this frame removes the state, and it must be dropped with
  // it.
  pump(Empty());
  owner.drawFrame();
  EXPECT_EQ(std::count(log.begin(), log.end(), "ran"), 0);
}

// An inherited scope carrying a number; notifies when the number changes.
class Scope final : public InheritedView {
 public:
  Scope(int value, ViewPtr child) : InheritedView(std::move(child)), value(value) {}
  bool updateShouldNotify(const InheritedView& old) const override {
    // The cast relies on old being a Scope too; a view of another type at the same place is
    // replaced, not updated.
    return static_cast<const Scope&>(old).value != value;
  }
  int value;
};
class DerivedScope final : public InheritedView {
 public:
  using InheritedView::InheritedView;
  // Always asks for a rebuild, but no test mounts this type: it serves as one that a lookup must
  // not find.
  bool updateShouldNotify(const InheritedView&) const override { return true; }
};

TEST_F(Harness, InheritedScopesByExactTypeWithAndWithoutDependency) {
  int dependentBuilds = 0, readerBuilds = 0;
  int seenDepending = -1, seenReading = -1;
  bool derivedFound = true;
  // Both builders are made once and shared by all the trees, so a new tree alone does not rebuild
  // them.
  ViewPtr dependent = Builder({.builder = [&](BuildContext& c) {
    ++dependentBuilds;
    // This call returns the scope and also signs the builder up for its changes; the get form
    // further down reads without signing up.
    seenDepending = c.dependOnInheritedViewOfExactType<Scope>()->value;
    derivedFound = c.getInheritedViewOfExactType<DerivedScope>() != nullptr;
    return Text("d");
  }});
  ViewPtr reader = Builder({.builder = [&](BuildContext& c) {
    ++readerBuilds;
    seenReading = c.getInheritedViewOfExactType<Scope>()->value;
    return Text("r");
  }});
  auto tree = [&](int v) { return std::make_shared<Scope>(v, Column({.children = {dependent, reader}})); };
  pump(tree(1));
  EXPECT_EQ(seenDepending, 1);
  EXPECT_FALSE(derivedFound);
  pump(tree(1));  // same value: nobody rebuilds
  EXPECT_EQ(dependentBuilds, 1);
  pump(tree(2));
  EXPECT_EQ(dependentBuilds, 2);
  EXPECT_EQ(seenDepending, 2);
  // The value is 2 by now, but the reader did not depend on the scope, so it was not built again
  // and still holds 1.
  EXPECT_EQ(readerBuilds, 1);
  EXPECT_EQ(seenReading, 1);

  // The nearest scope wins; a scope disappearing leaves no dangling dependency.
  pump(std::make_shared<Scope>(5, std::make_shared<Scope>(7, dependent)));
  EXPECT_EQ(seenDepending, 7);
  pump(Empty());
}

class ScopeReader final : public StatefulView {
 public:
  explicit ScopeReader(int* changes) : changes(changes) {}
  std::unique_ptr<StateBase> createState() const override;
  int* changes;
};
class ScopeReaderState final : public State<ScopeReader> {
 public:
  // Counts the calls in an int owned by the test, which must outlive the state.
  void didChangeDependencies() override { ++*view().changes; }
  ViewPtr build(BuildContext& c) override {
    return Text(std::to_string(c.dependOnInheritedViewOfExactType<Scope>()->value));
  }
};
std::unique_ptr<StateBase> ScopeReader::createState() const { return std::make_unique<ScopeReaderState>(); }

TEST_F(Harness, StateHearsOfChangedDependenciesBeforeItsBuild) {
  int changes = 0;
  // One shared object, so the second and third pump reach the state through the scope alone.
  ViewPtr reader = std::make_shared<ScopeReader>(&changes);
  pump(std::make_shared<Scope>(1, reader));
  EXPECT_EQ(changes, 1);  // right after initState
  pump(std::make_shared<Scope>(1, reader));
  EXPECT_EQ(changes, 1);
  pump(std::make_shared<Scope>(2, reader));
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(texts(), (std::vector<std::string>{"2"}));
}

class Target final : public StatefulView {
 public:
  using StatefulView::StatefulView;
  std::unique_ptr<StateBase> createState() const override;
};
class TargetState final : public State<Target> {
 public:
  ViewPtr build(BuildContext&) override { return Text("target"); }
};
std::unique_ptr<StateBase> Target::createState() const { return std::make_unique<TargetState>(); }

TEST_F(Harness, BoundsAreThoseOfTheFirstPrimitiveAtOrBelowTheView) {
  auto probeKey = std::make_shared<GlobalKey>();
  // The probe has no node of its own, so its bounds come from the Padding it builds and not from
  // the text further inside.
  pump(Column({.children = {Text("above"), probe("p", log, probeKey, Padding({.child = Text("inside")}))}}));
  auto* context = probeKey->currentContext();
  ASSERT_NE(context, nullptr);
  EXPECT_FALSE(context->bounds()) << "nothing is laid out yet";
  auto paddings = backend.host().findAll<PaddingView>();
  ASSERT_EQ(paddings.size(), 1u);
  const_cast<RecordingNode*>(paddings[0])->setBounds(Rect{4, 30, 100, 20});
  EXPECT_EQ(context->bounds(), (Rect{4, 30, 100, 20}));
}

TEST_F(Harness, GlobalKeyReachesMountedStateOnly) {
  auto gk = std::make_shared<GlobalKey>();
  EXPECT_EQ(gk->currentContext(), nullptr);
  pump(Padding({.child = std::make_shared<Target>(gk)}));
  auto* state = gk->currentState<TargetState>();
  ASSERT_NE(state, nullptr);
  EXPECT_TRUE(state->mounted());
  EXPECT_EQ(&gk->currentContext()->view(), gk->currentView());
  // The key is mounted, but its state has another type, so the answer is null and not a wrong
  // cast.
  EXPECT_EQ(gk->currentState<ProbeState>(), nullptr);
  // A new view object with the same key keeps the state that is there.
  pump(Padding({.child = std::make_shared<Target>(gk)}));
  EXPECT_EQ(gk->currentState<TargetState>(), state);
  pump(Empty());
  EXPECT_EQ(gk->currentContext(), nullptr);
  EXPECT_EQ(gk->currentStateBase(), nullptr);
}

TEST_F(Harness, FindsTheNearestAncestorStateOfAType) {
  ProbeState* found = nullptr;
  TargetState* none = nullptr;
  pump(probe("outer", log, {}, probe("inner", log, {}, Builder({.builder = [&](BuildContext& c) {
    found = c.findAncestorStateOfType<ProbeState>();
    none = c.findAncestorStateOfType<TargetState>();
    return Text("leaf");
  }}))));
  ASSERT_NE(found, nullptr);
  // Both probes are ancestors of the leaf; the search goes upwards and stops at the nearer one.
  EXPECT_EQ(found->view().name, "inner");
  EXPECT_EQ(none, nullptr);
}

TEST_F(Harness, FailedBuildShowsErrorAndIsReported) {
  std::vector<std::string> reported;
  owner.setErrorHandler([&](const View& v, std::exception_ptr e) { reported.push_back(describeError(e)); });
  // The return type is spelled out because a body that merely throws would be deduced as void.
  pump(Column({.children = {Builder({.builder = [](BuildContext&) -> ViewPtr { throw std::runtime_error("boom"); }}),
                            Text("after")}}));
  EXPECT_EQ(reported, (std::vector<std::string>{"boom"}));
  // The message takes the place of the failed view, and its sibling is still built.
  EXPECT_EQ(texts(), (std::vector<std::string>{"boom", "after"}));
}

TEST_F(Harness, ValueListenableBuilderRebuildsOnChange) {
  auto counter = std::make_shared<ValueNotifier<int>>(0);
  int builds = 0;
  pump(ValueListenableBuilder<int>({.valueListenable = counter, .builder = [&](BuildContext&, const int& v, const ViewPtr&) {
    ++builds;
    return Text("n=" + std::to_string(v));
  }}));
  EXPECT_EQ(texts(), (std::vector<std::string>{"n=0"}));
  counter->setValue(1);
  // Two changes before a frame give one build with the last value; together with the first build
  // that makes two.
  counter->setValue(2);
  owner.drawFrame();
  EXPECT_EQ(texts(), (std::vector<std::string>{"n=2"}));
  EXPECT_EQ(builds, 2);
  counter->setValue(2);  // unchanged
  EXPECT_FALSE(owner.frameRequested());
  pump(Empty());
  // The builder has to stop listening when it leaves the tree, or the next change would ask a
  // removed element to rebuild.
  EXPECT_EQ(counter->listenerCount(), 0u);
  counter->setValue(3);
  EXPECT_FALSE(owner.frameRequested());
}

}  // namespace
}  // namespace engine::view
