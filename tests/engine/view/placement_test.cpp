/*
 * Runs view trees against a recording back end and checks what reaches the nodes: first the
 * placements that children such as Expanded or Positioned give their parent's node, then layout
 * builders, which build their child from the size they are laid out at. pump mounts or updates a
 * root and draws one frame; the tests then read the node tree, the back end's log and the build
 * errors gathered by the fixture. Layout builders need a second input, a size, which comes either
 * from layOut by hand or from the back end's own layout size.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/view/basic_views.h"
#include "engine/view/build_owner.h"
#include "engine/view/element.h"
#include "engine/view/layout_builder.h"
#include "engine/view/layout_views.h"
#include "engine/view/recording_backend.h"

namespace engine::view {
namespace {

// The owner draws into the backend and its error handler writes to errors, so a failed build is
// read from there rather than caught by the test.
class Placements : public ::testing::Test {
 protected:
  RecordingBackend backend;
  BuildOwner owner{backend};
  std::vector<std::string> errors;

  void SetUp() override {
    owner.setErrorHandler([this](const View&, std::exception_ptr e) { errors.push_back(describeError(e)); });
  }
  // Pumping again without an Empty in between updates the mounted tree, keeping the nodes that
  // still match. Tests that need a fresh mount pump Empty first.
  void pump(ViewPtr root) {
    owner.setRootView(std::move(root), backend.host());
    owner.drawFrame();
  }
  // The topmost node, not the root view: a view without a node of its own is passed over. With
  // nothing mounted, at(0) throws.
  RecordingNode& root() { return *backend.host().children().at(0); }
  std::vector<std::string> texts() {
    std::vector<std::string> out;
    for (auto* n : backend.host().findAll<TextView>()) out.push_back(n->viewAs<TextView>()->params.text);
    return out;
  }
  std::vector<std::string> logLines(const std::string& prefix) {
    std::vector<std::string> out;
    for (auto& line : backend.log()) {
      if (line.starts_with(prefix)) out.push_back(line);
    }
    return out;
  }
};

// A text below a view that has no node, so a placement above it has to travel past that view to
// reach the text's node.
ViewPtr plain(const std::string& text) {
  return Builder({.builder = [text](BuildContext&) { return Text(text); }});
}

TEST_F(Placements, ReachTheParentsNodeWithTheChildsNode) {
  struct Case {
    std::string name;
    ViewPtr root;
    std::vector<Placement> placements;  // of the root's children, in order
  } cases[] = {
      {"expanded and fixed", Row({.children = {Text("a"), Expanded({.flex = 2, .child = Text("b")})}}),
       {std::monostate{}, FlexPlacement{2, FlexFit::Tight}}},
      {"flexible", Column({.children = {Flexible({.flex = 3, .child = Text("a")})}}), {FlexPlacement{3, FlexFit::Loose}}},
      {"spacer", Row({.children = {Spacer({.flex = 2})}}), {FlexPlacement{2, FlexFit::Tight}}},
      {"through a view without a node", Row({.children = {Expanded({.child = plain("a")})}}), {FlexPlacement{}}},
      {"built by a view without a node", Row({.children = {Builder({.builder = [](BuildContext&) {
                                                              // Here the placement is itself what the node-less
                                                              // view builds, so it is met on the way down from the
                                                              // Row rather than directly among its children.
                                                              return Expanded({.flex = 4, .child = Text("a")});
                                                            }})}}),
       {FlexPlacement{4, FlexFit::Tight}}},
      {"positioned", Stack({.children = {Text("a"), Positioned({.right = 4, .bottom = 8, .child = Text("b")})}}),
       {std::monostate{}, StackPlacement{.right = 4, .bottom = 8}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Takes the previous case's tree down, so each case tests a first insertion and not an update
    // of the Row before it.
    pump(Empty());
    pump(c.root);
    EXPECT_EQ(root().placements(), c.placements);
    EXPECT_EQ(errors, std::vector<std::string>{});
  }
}

TEST_F(Placements, AChangedPlacementAloneReachesTheParentWithoutReinsertingTheChild) {
  // The fixed sibling takes number 2, so the placed text is Text#3 in Flex#1. The numbers staying
  // the same from step to step shows that the nodes are kept.
  auto screen = [](ViewPtr placed) { return Row({.children = {Text("fixed"), std::move(placed)}}); };
  struct Step {
    std::string name;
    ViewPtr placed;
    // Empty for the first step because a new child's placement is part of its insert line. A
    // separate place line appears only when the placement of a mounted child differs.
    std::vector<std::string> placeLines;
  } steps[] = {
      {"first", Expanded({.child = plain("b")}), {}},
      {"new flex", Expanded({.flex = 2, .child = plain("b")}), {"place Text#3 in Flex#1 as flex 2 tight"}},
      {"same placement in a new view", Expanded({.flex = 2, .child = plain("b")}), {}},
      {"expanded to flexible", Flexible({.flex = 2, .child = plain("b")}), {"place Text#3 in Flex#1 as flex 2 loose"}},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    backend.log().clear();
    pump(screen(step.placed));
    EXPECT_EQ(logLines("place "), step.placeLines);
    if (step.name != "first") {
      EXPECT_EQ(logLines("insert "), std::vector<std::string>{});
      EXPECT_EQ(logLines("remove "), std::vector<std::string>{});
    }
  }

  backend.log().clear();
  pump(Stack({.children = {Positioned({.left = 1, .child = Text("p")})}}));
  // Drops the lines of the mount, so that the comparison below covers the whole log of the update
  // alone.
  backend.log().clear();
  pump(Stack({.children = {Positioned({.left = 1, .width = 20, .child = Text("p")})}}));
  // The order matters here too: parent, child, then the child's new placement, all before the
  // frame ends. The placement is sent whole, with the unchanged left beside the new width.
  EXPECT_EQ(backend.log(), (std::vector<std::string>{"update Stack#4", "update Text#5",
                                                     "place Text#5 in Stack#4 as left 1 width 20", "frame"}));
}

TEST_F(Placements, AChildReplacedBelowAPlacementIsInsertedWithIt) {
  pump(Row({.children = {Expanded({.flex = 2, .child = Text("a")})}}));
  backend.log().clear();
  pump(Row({.children = {Expanded({.flex = 2, .child = SizedBox({.width = 3})})}}));
  // The Expanded is unchanged but its child is of another type, so a new node takes over at index
  // 0. It must arrive with flex 2, since an unchanged placement would not be sent later.
  EXPECT_EQ(logLines("insert "), std::vector<std::string>{"insert SizedBox#3 into Flex#1 at 0 as flex 2 tight"});
  EXPECT_EQ(root().placements(), (std::vector<Placement>{FlexPlacement{2, FlexFit::Tight}}));
}

TEST_F(Placements, MisplacedOnesFailTheirBuildSayingWhereTheyBelong) {
  struct Case {
    std::string name;
    ViewPtr root;
    std::vector<std::string> fragments;  // of the one error
  } cases[] = {
      {"expanded in a stack", Stack({.children = {Expanded({.child = Text("a")})}}),
       {"FlexibleView is placed in StackView", "a Row or Column"}},
      {"positioned in a row", Row({.children = {Positioned({.top = 1, .child = Text("a")})}}),
       {"PositionedView is placed in FlexView", "a Stack"}},
      {"a primitive between", Row({.children = {Padding({.child = Expanded({.child = Text("a")})})}}),
       {"placed in PaddingView"}},
      {"at the root", Expanded({.child = Text("a")}), {"FlexibleView is placed in"}},
      {"inside another", Row({.children = {Expanded({.child = Flexible({.child = Text("a")})})}}),
       {"FlexibleView is inside FlexibleView", "one placement"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Errors gather across pumps, so each case starts from none for the count of one to hold.
    errors.clear();
    pump(Empty());
    pump(c.root);
    // An assertion that stops the test, as errors[0] is read next.
    ASSERT_EQ(errors.size(), 1u);
    for (const auto& f : c.fragments) EXPECT_NE(errors[0].find(f), std::string::npos) << errors[0];
    // The error shows in the child's place.
    EXPECT_EQ(texts(), std::vector<std::string>{errors[0]});
  }
}

// A layout builder that notes each size it builds for and shows "wide" from
// 600 pixels up.
class LayoutBuilders : public Placements {
 protected:
  // Grows by one for each run of the builder, so its length shows whether a layout or a rebuild
  // caused a build.
  std::vector<Size> built;
  ViewPtr switcher() {
    return LayoutBuilder({.builder = [this](BuildContext&, Size size) {
      built.push_back(size);
      return Text(size.width >= 600 ? "wide" : "narrow");
    }});
  }
  RecordingNode& builderNode() {
    // The search returns const nodes, while setting bounds needs a mutable one. With several
    // builders mounted this is the first.
    return *const_cast<RecordingNode*>(backend.host().findAll<LayoutBuilderView>().at(0));
  }
  // Plays the back end's part: the new bounds reach the builder at once and the child is built
  // within this call, with no frame drawn.
  void layOut(double width, double height = 300) { builderNode().setBounds(Rect{0, 0, width, height}); }
};

TEST_F(LayoutBuilders, BuildOnceLaidOutAndAgainWhenTheSizeChanges) {
  pump(switcher());
  // The frame has been drawn, but without a size there is nothing to build for.
  EXPECT_EQ(texts(), std::vector<std::string>{});
  EXPECT_EQ(built.size(), 0u);

  layOut(800);
  EXPECT_EQ(texts(), std::vector<std::string>{"wide"});
  layOut(800);
  layOut(400);
  EXPECT_EQ(texts(), std::vector<std::string>{"narrow"});
  // A rebuild of the parent builds for the size it has.
  pump(switcher());
  // The second layout at 800 is missing because the size was the same. The second 400 is the
  // parent's rebuild, which runs the new builder without waiting for a layout.
  EXPECT_EQ(built, (std::vector<Size>{{800, 300}, {400, 300}, {400, 300}}));
}

TEST_F(LayoutBuilders, AChildThatMovesItsOwnSizeSettles) {
  // The builder's child sets the builder's width, as a row that gives it its
  // natural width would: narrow builds are 700 wide, wide ones 300.
  pump(switcher());
  layOut(0);
  // Width 0 builds narrow, 700 wide, 300 narrow again. The next 700 is not built for, so the text
  // stays narrow, the width stays 700 and the loop has settled.
  for (int turn = 0; turn < 10; ++turn) layOut(texts().at(0) == "narrow" ? 700 : 300);
  EXPECT_EQ(built, (std::vector<Size>{{0, 300}, {700, 300}, {300, 300}}));

  // Once the size holds still, every new size is built for again.
  layOut(300);
  layOut(700);
  layOut(1000);
  // Two of the three sizes add a build, 3 + 2. The last build before them was already for 300.
  EXPECT_EQ(built.size(), 5u);
  EXPECT_EQ(texts(), std::vector<std::string>{"wide"});
}

TEST_F(LayoutBuilders, TheRecordingBackEndLaysThemOutAtItsSize) {
  backend.setLayoutSize({1000, 700});
  pump(Column({.children = {switcher(), switcher()}}));
  EXPECT_EQ(texts(), (std::vector<std::string>{"wide", "wide"}));
  EXPECT_EQ(built.size(), 2u);

  // No pump follows: changing the size lays the mounted tree out again, and each of the two
  // builders runs once more.
  backend.setLayoutSize({500, 700});
  EXPECT_EQ(texts(), (std::vector<std::string>{"narrow", "narrow"}));
  EXPECT_EQ(built.size(), 4u);
}

// A scope carrying a word.
class Word final : public InheritedView {
 public:
  Word(std::string word, ViewPtr child) : InheritedView(std::move(child)), word(std::move(word)) {}
  // The cast relies on old being a Word as well.
  bool updateShouldNotify(const InheritedView& old) const override { return static_cast<const Word&>(old).word != word; }
  std::string word;
};

TEST_F(LayoutBuilders, RebuildForTheSameSizeWhenAScopeTheyReadChanges) {
  // One view object serves both pumps, so the changed word is the only reason left for the builder
  // to run again.
  ViewPtr builder = LayoutBuilder({.builder = [this](BuildContext& context, Size size) {
    built.push_back(size);
    // Reading the word this way also registers the builder as its dependent. The result is used
    // unchecked, so a Word must stand above it.
    return Text(context.dependOnInheritedViewOfExactType<Word>()->word);
  }});
  backend.setLayoutSize({640, 480});
  pump(std::make_shared<Word>("one", builder));
  pump(std::make_shared<Word>("two", builder));
  EXPECT_EQ(texts(), std::vector<std::string>{"two"});
  EXPECT_EQ(built, (std::vector<Size>{{640, 480}, {640, 480}}));
}

class TickingView final : public StatefulView {
 public:
  std::unique_ptr<StateBase> createState() const override;
};
class TickingState final : public State<TickingView> {
 public:
  int ticks = 0;
  ViewPtr build(BuildContext&) override { return Text("tick " + std::to_string(ticks)); }
};
// Defined here because make_unique needs the complete TickingState, which is declared after the
// view.
std::unique_ptr<StateBase> TickingView::createState() const { return std::make_unique<TickingState>(); }

TEST_F(LayoutBuilders, AStateMadeDirtyAndThenReplacedByASizeChangeIsLeftAlone) {
  pump(LayoutBuilder({.builder = [](BuildContext&, Size size) -> ViewPtr {
    return size.width >= 600 ? Text("wide") : std::make_shared<TickingView>();
  }}));
  layOut(300);
  TickingState* state = nullptr;
  // A std::function held by name, so that the lambda can call itself while walking down the tree.
  // The last match wins, and here there is one.
  std::function<void(Element&)> find = [&](Element& e) {
    if (auto* s = dynamic_cast<TickingState*>(e.stateBase())) state = s;
    e.visitChildren(find);
  };
  find(*owner.rootElement());
  ASSERT_NE(state, nullptr);
  // Marks the element dirty for the next frame, which has not been drawn when the layout below
  // replaces it with the wide text.
  state->setState([state] { ++state->ticks; });
  // The size changes within the back end's layout, before the frame.
  layOut(800);
  // The frame meets a dirty entry whose view is gone and must pass over it. The state pointer is
  // not used after the replacement.
  owner.drawFrame();
  EXPECT_EQ(texts(), std::vector<std::string>{"wide"});
}

}  // namespace
}  // namespace engine::view
