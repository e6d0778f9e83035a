// The canvas without a display: loading and its announcements, reformatting,
// adding, selecting and wrapping, the z-order, zooming, the page flow, the
// handles' arithmetic, and the taps.

#include <gtest/gtest.h>

#include <cairo.h>

#include <functional>
#include <map>
#include <set>

#include "core/json/json_text.h"
#include "editor/canvas/canvas_actions.h"
#include "editor/canvas/canvas_document.h"
#include "editor/canvas/canvas_gestures.h"
#include "editor/canvas/page_layout.h"
#include "editor/canvas/selection_controller.h"
#include "editor/rich_text_editor/controllers/zq_rich_text_controller.h"
#include "tests/editor/canvas_fixture.h"

namespace tavrix::lettrix {
namespace {

using testing::CanvasHarness;
using testing::lettrixDocument;
using testing::pageJson;
using testing::rectJson;

// The fixture records each bus event as a line of text, and firedInOrder checks their sequence.
// The order is tested with two pages and again with none, so a listener can count on the same
// three announcements even from an empty document.
TEST(LettrixCanvas, ALoadAnnouncesReadyThenPageCountThenColours) {
  CanvasHarness h;
  h.load(lettrixDocument(pageJson("p1", 10, 10, 210, 297, rectJson("r1", 20, 20, 50, 25)) + "," + pageJson("p2", 240, 10, 210, 297)));
  EXPECT_TRUE(h.firedInOrder({"CanvasLoadReadyEvent", "CanvasPageCountEvent(count: 2)", "DocumentColorsEvent"}));
  EXPECT_EQ(h.canvas().layoutVersion(), 1);

  // Cleared so that the events of the first load cannot satisfy the check on the second.
  h.fired.clear();
  h.load("{}");
  EXPECT_TRUE(h.firedInOrder({"CanvasLoadReadyEvent", "CanvasPageCountEvent(count: 0)", "DocumentColorsEvent"}));
  EXPECT_TRUE(h.canvas().isEmpty());
}

// The colours the canvas last told, as a set (with the number of times told).
struct ToldColours {
  // The listener holds this object's address, so the object must stay where it was built and must
  // go before the bus does. In the test it is declared after the harness and is therefore
  // destroyed first.
  explicit ToldColours(EventBus& bus)
      : subscription(bus.on<DocumentColorsEvent>().listen([this](const std::shared_ptr<const DocumentColorsEvent>& e) {
          last = std::set<std::string>(e->colors.begin(), e->colors.end());
          ++times;
        })) {}
  ~ToldColours() { subscription.cancel(); }
  std::set<std::string> last;
  int times = 0;
  // Declared last so that last and times are already initialised when the listener is attached,
  // since members are built in the order of declaration.
  engine::async::StreamSubscription subscription;
};

// Compared as sets, two colour lists are equal whatever their order and however often a colour is
// repeated.
std::set<std::string> asSet(const std::vector<std::string>& list) { return {list.begin(), list.end()}; }

// One canvas runs through all the cases, so each builds on the colours the earlier ones left.
// Reordering them would change what is expected: the blue leaves only because r1 was already red
// when r2 turned red.
TEST(LettrixCanvas, TheDocumentColoursFollowEachEditAtOnce) {
  const std::string kText =
      R"({"type":"text","id":"t1","offset":{"dx":20,"dy":80},"size":{"width":100,"height":30},"text":"<span>Hello</span>","children":[]})";
  CanvasHarness h;
  ToldColours told(h.bus);
  h.load(lettrixDocument(pageJson("p1", 10, 10, 210, 297, rectJson("r1", 20, 20, 50, 25) + "," +
                                                             rectJson("r2", 90, 20, 50, 25, R"(,"strokeColor":"FF00AA00")") + "," +
                                                             kText)));
  // The load itself tells the colours once. The cases below therefore compare against a count
  // taken just before each edit, not against zero.
  ASSERT_EQ(told.times, 1);
  EXPECT_TRUE(told.last.contains("1E90FF"));
  EXPECT_EQ(told.last, asSet(h.model().getDocumentColors()));

  // tells says whether an announcement is due at all; in and out name colours that must be present
  // or gone in the last one told. When nothing is told, last still holds the earlier set, and in
  // is checked against that.
  struct Case {
    const char* edit;
    std::function<void()> apply;
    bool tells;
    std::vector<std::string> in, out;
  };
  const std::vector<Case> cases{
      {"a move brings no colour", [&] { h.element("r1").setOffset(h.context(), {30, 30}); }, false, {"1E90FF"}, {}},
      {"r1 red: its blue stays in r2", [&] { h.element("r1").setFillColors(h.context(), {Color{1, 0, 0, 1}}); }, true,
       {"FF0000", "1E90FF"}, {}},
      {"r2 red too: the blue leaves", [&] { h.element("r2").setFillColors(h.context(), {Color{1, 0, 0, 1}}); }, true,
       {"FF0000"}, {"1E90FF"}},
      {"the same again tells nothing", [&] { h.element("r2").setFillColors(h.context(), {Color{1, 0, 0, 1}}); }, false,
       {"FF0000"}, {}},
      {"a text turned green tells at its reformat",
       [&] {
         // The style is written behind the controller's back, between the start and the end of
         // editing. No element setter runs here, so the announcement is awaited from the reformat
         // fired afterwards.
         auto text = h.canvas().textController("t1");
         text->setEditing(true);
         const_cast<SpannableList&>(text->styles()).styles()[0].foregroundColor = Color::rgb(0x00CC00);
         text->setEditing(false);
         h.bus.fire(ReformatByIdAction("t1", nullptr));
       },
       true, {"00CC00"}, {}},
  };
  for (const auto& c : cases) {
    const int before = told.times;
    c.apply();
    h.settle();
    // Only whether something was told is compared, so an edit that announces more than once still
    // passes.
    EXPECT_EQ(told.times > before, c.tells) << c.edit;
    for (const auto& colour : c.in) EXPECT_TRUE(told.last.contains(colour)) << c.edit << ": " << colour;
    for (const auto& colour : c.out) EXPECT_FALSE(told.last.contains(colour)) << c.edit << ": " << colour;
    // What was announced must agree with both colour lists the model offers. A tally that drifts
    // from the document shows up here at the edit that caused it.
    EXPECT_EQ(told.last, asSet(h.model().getDocumentColors())) << c.edit;
    EXPECT_EQ(asSet(h.model().documentColors()), told.last) << c.edit;
  }

  // A reload starts the tally afresh.
  h.fired.clear();
  // The new document has the page but neither rectangle nor text, so the red from the edits above
  // must not survive in the tally.
  h.load(lettrixDocument(pageJson("p1", 10, 10, 210, 297)));
  EXPECT_FALSE(told.last.contains("FF0000"));
  EXPECT_EQ(told.last, asSet(h.model().getDocumentColors()));
}

// Starting from an empty document there is no page to place the new one beside and no selection to
// go by, so size, place and fill all have to come from defaults. The size is A4 in millimetres.
TEST(LettrixCanvas, AddPageWithNothingSelectedAddsAWhiteA4PageAndSelectsIt) {
  CanvasHarness h;
  h.load("{}");
  h.bus.fire(AddPageAction());
  h.settle(600);
  // The pages are the children of the first top-level model, not top-level models themselves.
  const auto pages = h.model().elementModels().front()->children();
  ASSERT_EQ(pages.size(), 1u);
  const auto& p = pages.front()->properties();
  EXPECT_EQ(p.size, (Size{210, 297}));
  EXPECT_EQ(p.offset, (Offset{10, 10}));
  ASSERT_EQ(p.fillColors.size(), 1u);
  EXPECT_EQ(p.fillColors.front(), (Color{1, 1, 1, 1}));
  EXPECT_EQ(h.selectedIds(), std::vector<std::string>{p.id});
}

// The page is selected first because the selection decides which page receives the new element.
TEST(LettrixCanvas, AddingAnElementPutsItOnThePageOfTheSelectionCentred) {
  CanvasHarness h;
  h.load(lettrixDocument(pageJson("p1", 10, 10, 210, 297)));
  h.bus.fire(SelectByIdAction("p1"));
  h.settle();
  h.bus.fire(AddRectangleAction());
  h.settle(600);
  const auto children = h.element("p1").children();
  ASSERT_EQ(children.size(), 1u);
  // Centring a 50 by 25 box on a 210 by 297 page gives (210 - 50) / 2 = 80 and (297 - 25) / 2 =
  // 136. The offset is relative to the page, so the page's own place at (10, 10) does not enter
  // into it.
  EXPECT_EQ(children.front()->properties().offset, (Offset{80, 136}));
  EXPECT_EQ(h.selectedIds(), std::vector<std::string>{children.front()->id()});
}

// The group stands between t1 and t2 in the document, yet its text t3 must come last. Plain
// document order would give t1, t3, t2 and fail.
TEST(LettrixCanvas, ReformatDoesDirectTextsFirstThenTheTextsInAGroup) {
  CanvasHarness h;
  const std::string text = R"(,"text":"<span>A</span>")";
  auto textElement = [&](const std::string& id) {
    return R"({"type":"text","id":")" + id + R"(","size":{"width":50,"height":20})" + text + R"(,"children":[]})";
  };
  const std::string group = R"({"type":"group","id":"g","size":{"width":60,"height":60},"children":[)" + textElement("t3") + "]}";
  h.load(lettrixDocument(pageJson("p1", 10, 10, 210, 297, textElement("t1") + "," + group + "," + textElement("t2"))));
  // Dropped so that any reformatting done by the load is not mistaken for that of the action.
  h.fired.clear();
  bool ready = false;
  // The callback writes to a local by reference, so the canvas has to be settled before the test
  // returns.
  h.bus.fire(ReformatAction([&] { ready = true; }));
  h.settle(100);
  EXPECT_TRUE(ready);
  EXPECT_TRUE(h.firedInOrder({"ReformatByIdAction(id: t1)", "ReformatByIdAction(id: t2)", "ReformatByIdAction(id: t3)"}));
  // The reformat also has to leave its result in the element's properties, not merely fire events.
  EXPECT_FALSE(h.element("t1").properties().textPdflib.empty());
}

TEST(LettrixCanvas, ZoomingAboutTheViewCentre) {
  CanvasHarness h;
  h.load(lettrixDocument(pageJson("p1", 10, 10, 210, 297)));
  h.canvas().resized({800, 600});
  h.bus.fire(CanvasZoomAction(1));
  h.settle();
  // The step is added to the scale, 1 + 1 = 2. The point under the view's centre (400, 300) has to
  // stay there, so the offset becomes 400 - 2 * 400 = -400 and 300 - 2 * 300 = -300.
  EXPECT_DOUBLE_EQ(h.model().scale(), 2);
  EXPECT_EQ(h.model().offset(), (Offset{-400, -300}));

  struct Case { double from, delta, to; };
  // Both cases run into a limit: 9.5 + 1 would be 10.5 and is held at 10, and 1.2 - 1 would be 0.2
  // and is held at 0.5.
  for (const Case c : {Case{9.5, 1, 10}, Case{1.2, -1, 0.5}}) EXPECT_DOUBLE_EQ(zoomStepScale(c.from, c.delta), c.to);
  struct Wheel { double scale, dy, to; };
  // At scale 1 a wheel movement of 3 takes off 3 * 0.0015 = 0.0045. A movement of 500 would take
  // off 0.75 but is capped at 0.15, and -100 adds exactly that 0.15. At 0.5 the lower limit holds,
  // so scrolling further changes nothing.
  for (const Wheel w : {Wheel{1, 3, 0.9955}, Wheel{1, 500, 0.85}, Wheel{0.5, 3, 0.5}, Wheel{1, -100, 1.15}}) {
    EXPECT_NEAR(wheelScale(w.scale, w.dy), w.to, 1e-12) << w.scale << " " << w.dy;
  }
}

TEST(LettrixCanvas, ToggleZoomFitsTheFirstPageAndBack) {
  CanvasHarness h;
  h.load(lettrixDocument(pageJson("p1", 10, 10, 210, 297)));
  // The view size is set on the model directly, since fitting the page depends on it.
  h.model().viewSize = {1000, 800};
  h.bus.fire(CanvasToggleZoomAction());
  h.settle();
  // The height is the tighter side: 297 plus a margin of 40 makes 337, and 800 / 337 is about
  // 2.37, while the width of 1000 would allow far more for a page of 210.
  EXPECT_DOUBLE_EQ(h.model().scale(), 800.0 / 337);
  // The second toggle has to return to the scale from before the fit, not fit again.
  h.bus.fire(CanvasToggleZoomAction());
  h.settle();
  EXPECT_DOUBLE_EQ(h.model().scale(), 1);
}

// The lists run from the bottom of the stack to the top, so raising moves an id towards the end.
// The functions take the list by value and return a new one, which lets every case start from the
// same abcd.
TEST(ZOrder, TheEditsOfABCD) {
  const std::vector<std::string> abcd{"a", "b", "c", "d"};
  using Edit = std::vector<std::string> (*)(std::vector<std::string>, const std::vector<std::string>&);
  struct Case {
    Edit edit;
    std::vector<std::string> moved, result;
  };
  // Moved ids step past unmoved neighbours only: raising a and c swaps a with b and c with d,
  // while raising c and d changes nothing because d is at the top and c has only d above it. Moves
  // to either end keep the order of the moved ids among themselves. An id not in the list is put
  // at the bottom by raise and ignored by lower.
  const Case cases[] = {
      {&zorder::raise, {"a", "c"}, {"b", "a", "d", "c"}},
      {&zorder::lower, {"b", "d"}, {"b", "a", "d", "c"}},
      {&zorder::raise, {"c", "d"}, {"a", "b", "c", "d"}},
      {&zorder::raiseToTop, {"a", "c"}, {"b", "d", "a", "c"}},
      {&zorder::lowerToBottom, {"b", "d"}, {"b", "d", "a", "c"}},
      {&zorder::raise, {"d"}, {"a", "b", "c", "d"}},
      {&zorder::lower, {"a"}, {"a", "b", "c", "d"}},
      {&zorder::raise, {"x"}, {"x", "a", "b", "c", "d"}},
      {&zorder::lower, {"x"}, {"a", "b", "c", "d"}},
  };
  for (const auto& c : cases) EXPECT_EQ(c.edit(abcd, c.moved), c.result);
}

TEST(LettrixCanvas, RaisingAnElementReloadsWithItOnTopAndSelected) {
  CanvasHarness h;
  h.load(lettrixDocument(pageJson("p1", 10, 10, 210, 297, rectJson("a", 10, 10, 20, 20) + "," + rectJson("b", 40, 10, 20, 20))));
  h.bus.fire(SelectByIdAction("a"));
  h.settle();
  // Changing the order goes through a reload, which rebuilds the elements, so the harness is
  // settled for longer and the children are fetched anew afterwards.
  h.bus.fire(RaiseElementsToTopAction());
  h.settle(600);
  const auto children = h.element("p1").children();
  ASSERT_EQ(children.size(), 2u);
  // The last child is the topmost one. The selection must also survive the reload, although it was
  // made on the elements from before it.
  EXPECT_EQ(children[1]->id(), "a");
  EXPECT_EQ(h.selectedIds(), std::vector<std::string>{"a"});
}

// All three pages are loaded at (0, 0), so the offsets checked here come from the layout alone.
// The second page starts at 10 + 400 + 20 = 430; a third in that row would start at 850 and end at
// 1250, past the width of 1000, so it wraps to 10 + 600 + 20 = 630 down.
TEST(PageFlow, ThreePagesInRows) {
  CanvasHarness h;
  h.load(lettrixDocument(pageJson("p1", 0, 0, 400, 600) + "," + pageJson("p2", 0, 0, 400, 600) + "," + pageJson("p3", 0, 0, 400, 600)));
  PageLayout layout;
  layout.layout(h.context(), h.model(), {1000, 800});
  EXPECT_EQ(h.element("p1").properties().offset, (Offset{10, 10}));
  EXPECT_EQ(h.element("p2").properties().offset, (Offset{430, 10}));
  EXPECT_EQ(h.element("p3").properties().offset, (Offset{10, 630}));
  EXPECT_EQ(layout.contentSize, (Size{1020, 1880}));
}

TEST(PageFlow, ADraggedPageOpensAGapAndADropWithoutOneSwapsNothing) {
  CanvasHarness h;
  h.load(lettrixDocument(pageJson("p1", 0, 0, 400, 600) + "," + pageJson("p2", 0, 0, 400, 600) + "," + pageJson("p3", 0, 0, 400, 600)));
  PageLayout layout;
  layout.layout(h.context(), h.model(), {1000, 800});
  // The drag is played by hand: the page is selected, given the offset a drag would give it, and
  // the layout is run again as it would be during the move.
  h.bus.fire(SelectByIdAction("p1"));
  h.settle();
  auto& first = h.element("p1");
  first.setOffset(h.context(), {200, 600});  // left edge 200, centre 900: before the third page
  layout.layout(h.context(), h.model(), {1000, 800});
  // With p1 lifted out of the flow, p2 moves up into the first slot and the gap opens behind it.
  EXPECT_EQ(h.element("p2").properties().offset, (Offset{10, 10}));
  // This has to follow a layout, because the drop is judged by the gap the last layout found. Here
  // that gap is the third slot, so the page goes from index 0 to 2.
  auto swap = layout.pageMoved(h.context(), h.model(), std::nullopt);
  ASSERT_TRUE(swap);
  EXPECT_EQ(swap->fromIndex, 0);
  EXPECT_EQ(swap->toIndex, 2);

  // Dragged on to where no gap shows: the slot of the last gap is gone.
  first.setOffset(h.context(), {2000, 3000});
  layout.layout(h.context(), h.model(), {1000, 800});
  EXPECT_FALSE(layout.pageMoved(h.context(), h.model(), std::nullopt));
}

// The selected element is r, not a page: it is the page holding it that moves to the end, so that
// nothing of another page covers it. The other pages keep their order.
TEST(LettrixCanvas, PagesArePaintedWithTheSelectedPageLast) {
  CanvasHarness h;
  h.load(lettrixDocument(pageJson("p1", 0, 0, 100, 100) + "," + pageJson("p2", 0, 0, 100, 100, rectJson("r", 5, 5, 10, 10)) + "," +
                  pageJson("p3", 0, 0, 100, 100)));
  h.bus.fire(SelectByIdAction("r"));
  h.settle();
  std::vector<std::string> order;
  for (const auto& p : h.canvas().renderSelectedPageOnTop()) order.push_back(p->id());
  EXPECT_EQ(order, (std::vector<std::string>{"p1", "p3", "p2"}));
}

TEST(Handles, DraggingTheTopLeftHandleHoldsTheMinimumAndTheOppositeCorner) {
  CanvasHarness h;
  h.load(lettrixDocument(pageJson("p1", 10, 10, 400, 400, rectJson("r", 103, 107, 100, 50))));
  h.bus.fire(SelectByIdAction("r"));
  h.settle();
  auto& r = h.element("r");
  // Starting at (0, 0) makes the pointer position given to resizeMove equal to the distance
  // dragged.
  resizeStart(r, {0, 0});
  // Dragging the corner in by (90, 40) would leave 10 by 10 of the original 100 by 50. Each side
  // is held at 14 instead.
  resizeMove(h.context(), r, Handle::topLeft, {90, 40});
  EXPECT_EQ(r.properties().size, (Size{14, 14}));
  const auto& o = r.properties().offset;
  // The bottom right corner was at 103 + 100 = 203 and 107 + 50 = 157. When the minimum takes
  // hold, the offset has to be worked out from the held size, or the element would slide along
  // with the pointer.
  EXPECT_DOUBLE_EQ(o.dx + 14, 203);
  EXPECT_DOUBLE_EQ(o.dy + 14, 157);
}

TEST(Handles, TheAspectRatioAndTheRotation) {
  CanvasHarness h;
  h.load(lettrixDocument(pageJson("p1", 10, 10, 600, 600, rectJson("r", 103, 107, 200, 100, R"(,"withAspectRatio":true)"))));
  h.bus.fire(SelectByIdAction("r"));
  h.settle();
  auto& r = h.element("r");
  resizeStart(r, {0, 0});
  // With the ratio kept at 2 to 1, the width leads: 200 + 100 = 300 gives a height of 150, and the
  // pointer's upward movement of 37 is disregarded.
  resizeMove(h.context(), r, Handle::bottomRight, {100, -37});
  EXPECT_EQ(r.properties().size, (Size{300, 150}));

  struct Case { double start, dy, s, angle; };
  // The vertical drag divided by the zoom is added to the starting angle, 0 + 30 / 2 = 15. The
  // result is rounded to whole degrees, 10.4 to 10, and stops at 360 instead of wrapping, as 350 +
  // 30 shows.
  for (const Case c : {Case{10, 30, 1, 40}, Case{350, 30, 1, 360}, Case{10.4, 0, 1, 10}, Case{0, 30, 2, 15}}) {
    EXPECT_DOUBLE_EQ(rotatedAngle(c.start, c.dy, c.s), c.angle) << c.start << " + " << c.dy;
  }
  // A side of 60 is too short for the rotate handle at zoom 1 but long enough at zoom 2, so the
  // size on the view counts.
  EXPECT_FALSE(showsRotateHandle(60, 1));
  EXPECT_TRUE(showsRotateHandle(60, 2));
}

// The sequence has no clock of its own: the times in milliseconds are passed in, and timer stands
// for a time-out running off. One object serves all the blocks, so each gesture has to leave it
// ready for the next.
TEST(Taps, QuickAndHeldPressesDoubleTapsAndLongPresses) {
  using Kind = TapSequence::Kind;
  TapSequence taps;
  EXPECT_TRUE(taps.down(0, {5, 5}, true).empty());
  EXPECT_TRUE(taps.up(30, {5, 5}).empty()) << "a tap waits for a second one";
  // The timer comes 300 after the release at 30, when no second press can make it a double tap any
  // more. Only then is the single tap reported.
  auto decided = taps.timer(330);
  ASSERT_EQ(decided.size(), 1u);
  EXPECT_EQ(decided[0].kind, Kind::tap);
  EXPECT_TRUE(decided[0].quick);

  // Held for 200, this is still a tap but no longer a quick one, a difference the canvas uses when
  // a click lands on empty ground.
  taps.down(1000, {5, 5}, true);
  taps.up(1200, {5, 5});
  decided = taps.timer(1500);
  ASSERT_EQ(decided.size(), 1u);
  EXPECT_FALSE(decided[0].quick) << "held past the press time-out";

  taps.down(2000, {5, 5}, true);
  taps.up(2040, {5, 5});
  // The second press follows 110 after the first release and one pixel off, close enough in time
  // and place to pair with it. The double tap is then reported at the second release, without
  // waiting for a timer.
  taps.down(2150, {6, 6}, true);
  decided = taps.up(2180, {6, 6});
  ASSERT_EQ(decided.size(), 1u);
  EXPECT_EQ(decided[0].kind, Kind::doubleTap);

  taps.down(3000, {5, 5}, true);
  // The press is still down after 500, so the timer itself decides. The release that follows must
  // not add a tap to it.
  decided = taps.timer(3500);
  ASSERT_EQ(decided.size(), 1u);
  EXPECT_EQ(decided[0].kind, Kind::longPress);
  EXPECT_TRUE(taps.up(3600, {5, 5}).empty());

  taps.down(4000, {5, 5}, true);
  // A move of 25 pixels ends the chance of a tap, even though the press was short.
  taps.move({30, 5});
  EXPECT_TRUE(taps.up(4100, {30, 5}).empty()) << "a drag is no tap";
}

TEST(LettrixCanvas, QuickClickOnEmptyCanvasDeselectsAHeldOneDoesNot) {
  CanvasHarness h;
  h.load(lettrixDocument(pageJson("p1", 10, 10, 210, 297, rectJson("r", 20, 20, 50, 25))));
  h.bus.fire(SelectByIdAction("r"));
  h.settle();
  // The page ends at about (230, 317) on the view, so (600, 500) is well clear of it.
  h.press(600, 500);
  // Held long enough for the tap not to count as quick, which protects the selection from a
  // hesitant press.
  h.time.scheduler.advance(engine::async::Millis(200));
  h.release(600, 500);
  h.settle(400);
  EXPECT_EQ(h.selectedIds(), std::vector<std::string>{"r"});
  h.click(600, 500);
  // The single tap is only decided once the wait for a second one is over, so the selection must
  // not be read before this.
  h.settle(400);
  EXPECT_TRUE(h.selectedIds().empty());
}

TEST(LettrixCanvas, ClickingSelectsDraggingMovesScaledAndReleaseKeepsOnPage) {
  CanvasHarness h;
  h.load(lettrixDocument(pageJson("p1", 10, 10, 400, 400, rectJson("r", 100, 100, 50, 25))));
  // The element covers 100 to 150 across and 100 to 125 down on the paper, so a point 110 in both
  // directions lies inside it.
  h.click(20 + 110, 20 + 110);  // on r: the page's paper starts at 20
  h.settle(400);
  ASSERT_EQ(h.selectedIds(), std::vector<std::string>{"r"});
  h.model().setScale(h.context(), 2);
  // At zoom 2 the same point of the element is found at twice its former view coordinates.
  h.press(2 * 130, 2 * 130);
  h.moveTo(2 * 130 + 100, 2 * 130);
  h.release(2 * 130 + 100, 2 * 130);
  h.settle(400);
  EXPECT_NEAR(h.element("r").properties().offset.dx, 150, 5.0) << "100 px at zoom 2 moves by 50 (give or take a snap)";
}

// A drag snaps to the guides of the page as they are at each move: those
// gathered at the drag's first move go when another element changes.
TEST(LettrixCanvas, DraggingSnapsToThePageAsItIsNow) {
  CanvasHarness h;
  h.load(lettrixDocument(pageJson("p1", 10, 10, 400, 400, rectJson("a", 100, 100, 50, 25) + "," +
                                                         rectJson("b", 200, 200, 20, 20))));
  h.bus.fire(SelectByIdAction("b"));
  h.settle();
  auto& b = h.element("b");
  const double s = h.model().scale();
  // The view position of b's middle is asked from the canvas, so the test does not depend on where
  // the page lies or how it is zoomed.
  const Offset at = elementToView(h.model(), b).apply({10, 10});
  h.press(at.dx, at.dy);
  // From 200 the left edge moves to 152. The snap of -2 is kept apart in moveSnap, so the offset
  // goes on following the pointer and the element can pull free of the guide.
  h.moveTo(at.dx - 48 * s, at.dy);
  ASSERT_NEAR(b.properties().offset.dx, 152, 1e-9);
  EXPECT_NEAR(b.moveSnap.dx, -2, 1e-9) << "b's left edge to a's right one (150)";
  h.element("a").setOffset(h.context(), {103, 100});
  // Lets the news of a's move reach its listeners before the next pointer move, which has to work
  // with fresh guides.
  h.time.scheduler.flushMicrotasks();
  h.moveTo(at.dx - 49 * s, at.dy);
  EXPECT_NEAR(b.moveSnap.dx, 2, 1e-9) << "to a's right edge where it is now (153)";
  h.release(at.dx - 49 * s, at.dy);
  h.settle(400);
  // On release the snap is taken into the offset: 200 - 49 + 2 = 153.
  EXPECT_NEAR(b.properties().offset.dx, 153, 1e-9);
}

// The pan follows the pointer one to one in view pixels, and the cursor has to return to its basic
// form on release.
TEST(LettrixCanvas, DraggingEmptyCanvasPansOnlyWithNothingSelected) {
  CanvasHarness h;
  h.load(lettrixDocument(pageJson("p1", 10, 10, 210, 297)));
  h.press(600, 500);
  h.moveTo(650, 520);
  EXPECT_EQ(h.model().cursor(), "grabbing");
  h.release(650, 520);
  EXPECT_EQ(h.model().offset(), (Offset{50, 20}));
  EXPECT_EQ(h.model().cursor(), "basic");
}

TEST(LettrixCanvas, TwoElementsOfAPageBecomeTheContainer) {
  CanvasHarness h;
  // b forbids rotation, which is what the container's own flag is checked against below.
  h.load(lettrixDocument(pageJson("p1", 10, 10, 400, 400, rectJson("a", 10, 10, 20, 20) + "," + rectJson("b", 100, 50, 20, 20, R"(,"withRotate":false)"))));
  h.bus.fire(SelectByIdAction("a"));
  h.settle();
  // Selecting a second element of the same page adds to the selection, and the two are gathered in
  // a container with an id of its own.
  h.bus.fire(SelectByIdAction("b"));
  h.settle(600);
  ASSERT_EQ(h.selectedIds(), std::vector<std::string>{"container"});
  const auto& c = h.element("container").properties();
  // The container spans both boxes, from (10, 10) to b's far corner at (120, 70), which makes 110
  // by 60. One member that may not turn is enough to forbid it for the whole.
  EXPECT_EQ(c.offset, (Offset{10, 10}));
  EXPECT_EQ(c.size, (Size{110, 60}));
  EXPECT_FALSE(c.withRotate);
  EXPECT_FALSE(h.element("container").withSize()) << "a multi-selection shows no handles";
  // The point is the container's bottom right corner on the view, where a resizable element would
  // have a handle.
  EXPECT_EQ(h.canvas().hitTest({20 + 10 + 110, 20 + 10 + 60}).handle, Handle::none);

  // While selected together the elements belong to the container. Letting go must give them back
  // their places on the page.
  h.bus.fire(UnselectAllAction());
  h.settle(600);
  EXPECT_EQ(h.element("a").properties().offset, (Offset{10, 10}));
  EXPECT_EQ(h.element("b").properties().offset, (Offset{100, 50}));
}

// Faults mended.

TEST(LettrixCanvasFaults, ExtendingATurnedSelectionKeepsItsElementsWhereTheyAre) {
  CanvasHarness h;
  h.load(lettrixDocument(pageJson("p1", 10, 10, 400, 400,
                       rectJson("a", 100, 100, 20, 20) + "," + rectJson("b", 160, 100, 20, 20) + "," + rectJson("c", 130, 200, 20, 20))));
  h.bus.fire(SelectByIdAction("a"));
  h.settle();
  h.bus.fire(SelectByIdAction("b"));
  h.settle(600);
  ASSERT_EQ(h.selectedIds(), std::vector<std::string>{"container"});
  // The turn is applied to the container. It has to be carried over into its members before c
  // joins, or they would jump back to where they were before it.
  h.element("container").setAngle(h.context(), 90);
  h.settle();
  // Joining c means forming the container anew around three elements, two of them already turned.
  h.bus.fire(SelectByIdAction("c"));
  h.settle(600);
  ASSERT_EQ(h.selectedIds(), std::vector<std::string>{"container"});
  h.bus.fire(UnselectAllAction());
  h.settle(600);
  // Turned by 90 about the container's centre (140, 110): a's centre goes
  // from (110, 110) to (140, 80), b's from (170, 110) to (140, 140).
  EXPECT_NEAR(h.element("a").properties().offset.dx, 130, 1e-6);
  // The offset is that of the unturned box, so it is the new centre less half the size: 140 - 10 =
  // 130 and 80 - 10 = 70. Element c joined after the turn and keeps both its place and its angle.
  EXPECT_NEAR(h.element("a").properties().offset.dy, 70, 1e-6);
  EXPECT_NEAR(h.element("b").properties().offset.dy, 130, 1e-6);
  EXPECT_NEAR(h.element("a").properties().angle, 90, 1e-9);
  EXPECT_EQ(h.element("c").properties().offset, (Offset{130, 200}));
}

// The text has no size, so it must be laid out before its load can count as ready. If that text is
// dropped first, the load must not go on waiting for it.
TEST(LettrixCanvasFaults, ATextRemovedBeforeItsFirstLayoutHoldsUpNoLoad) {
  CanvasHarness h;
  const std::string text = R"({"type":"text","id":"t","text":"<span>A</span>","children":[]})";
  // Fired straight at the bus with only the microtasks run afterwards, so the first load has begun
  // but is not finished when the second arrives.
  h.bus.fire(LoadAction(jsonDecode(lettrixDocument(pageJson("p1", 10, 10, 210, 297, text))).asMap()));
  h.time.scheduler.flushMicrotasks();
  // The next load comes before the first one's text was laid out.
  h.bus.fire(LoadAction(jsonDecode(lettrixDocument(pageJson("p1", 10, 10, 210, 297))).asMap()));
  h.settle(600);
  int ready = 0;
  for (const auto& line : h.fired) ready += line.find("CanvasLoadReadyEvent") != std::string::npos;
  // Both loads have to report, the overtaken one as well, since whoever started it may be waiting
  // for the event.
  EXPECT_EQ(ready, 2);
}

TEST(LettrixCanvasFaults, ALoadTellsAPageOfItsNewChildrenOnceNotOnceAChild) {
  // Told once a child, a page of n elements cost n changes, each handled by
  // every listener: loading grew with the square of the elements.
  CanvasHarness h;
  std::string children;
  // A grid of 20 a row at a pitch of 10: number 299 lands at (190, 140), still on the page.
  for (int i = 0; i < 300; ++i) children += (i ? "," : "") + rectJson("r" + std::to_string(i), i % 20 * 10, i / 20 * 10, 8, 8);
  std::map<std::string, int> told;
  auto counting = h.bus.on<ElementChangedEvent>().listen(
      [&](const std::shared_ptr<const ElementChangedEvent>& e) { ++told[e->model->id()]; });
  h.load(lettrixDocument(pageJson("p1", 10, 10, 210, 297, children)));
  // Stopped before the checks, so only changes told during the load are counted.
  counting.cancel();
  ASSERT_EQ(h.element("p1").children().size(), 300u);
  // At most one, so no announcement passes too: an id that was not told is created with a count of
  // 0 by the lookup.
  EXPECT_LE(told["p1"], 1);
  EXPECT_LE(told["lettrix"], 1);
}

// A provider whose pictures all fail while its other answers are simply empty. The counter shows
// how often the canvas really asked.
class FailingImages final : public LettrixImageProvider {
 public:
  int calls = 0;
  engine::async::Future<std::optional<LettrixImage>> getImage(const Value&, std::int64_t, std::int64_t) override {
    ++calls;
    // The failure arrives through the future and not as an exception from the call, so the canvas
    // has to handle it on the asynchronous path.
    return engine::async::Future<std::optional<LettrixImage>>::error(std::runtime_error("no preview"));
  }
  template <class T>
  static engine::async::Future<std::optional<T>> none() {
    // An already completed future with no value, so these questions hold nothing up.
    return engine::async::Future<std::optional<T>>::value(std::nullopt);
  }
  engine::async::Future<std::optional<LettrixBoxMm>> getTrimbox(const Value&, std::int64_t) override { return none<LettrixBoxMm>(); }
  engine::async::Future<std::optional<LettrixBoxMm>> getMediabox(const Value&, std::int64_t) override { return none<LettrixBoxMm>(); }
  engine::async::Future<std::optional<std::int64_t>> getPageCount(const Value&) override { return none<std::int64_t>(); }
  engine::async::Future<std::optional<bool>> getImageIsPdf(const Value&) override { return none<bool>(); }
  engine::async::Future<std::optional<Value>> browseImage(BuildContext&, const Value&) override { return none<Value>(); }
};

TEST(LettrixCanvasFaults, AFailedImageLoadStillLetsEveryLoadAnnounceItself) {
  // The test keeps its own share of the provider so that it can read the counter afterwards.
  auto images = std::make_shared<FailingImages>();
  CanvasHarness h(images);
  const std::string image = R"({"type":"image","id":"i","imageId":812,"children":[]})";
  h.load(lettrixDocument(pageJson("p1", 10, 10, 210, 297, image)));
  h.fired.clear();
  // The second load meets a picture already known to have failed. It must neither ask again nor
  // wait for it, and still announce itself in the usual order.
  h.load(lettrixDocument(pageJson("p1", 10, 10, 210, 297, image)));
  EXPECT_TRUE(h.firedInOrder({"CanvasLoadReadyEvent", "CanvasPageCountEvent(count: 1)", "DocumentColorsEvent"}));
  EXPECT_EQ(images->calls, 1) << "one load per image key";
  ASSERT_NE(h.canvas().picture("812:0"), nullptr);
  EXPECT_TRUE(h.canvas().picture("812:0")->failed);
}

// Pictures that come when the test says so: a plain PNG of the size asked for.
class LaterImages final : public LettrixImageProvider {
 public:
  // Each call hands out the future of the same completer, so a request stays open until the test
  // calls arrive.
  engine::async::Future<std::optional<LettrixImage>> getImage(const Value&, std::int64_t, std::int64_t) override {
    return arriving.future();
  }
  void arrive(int width, int height) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    auto bytes = std::make_shared<std::vector<std::uint8_t>>();
    // Cairo takes a plain C callback, so the lambda captures nothing and receives the byte vector
    // through the closure pointer. It is called repeatedly, and each piece is appended to the
    // last.
    cairo_surface_write_to_png_stream(
        surface,
        [](void* closure, const unsigned char* data, unsigned int length) {
          auto* out = static_cast<std::vector<std::uint8_t>*>(closure);
          out->insert(out->end(), data, data + length);
          return CAIRO_STATUS_SUCCESS;
        },
        bytes.get());
    // The PNG bytes are held in their own vector by now, so the surface can go before the picture
    // is delivered.
    cairo_surface_destroy(surface);
    arriving.complete(LettrixImage{width, height, bytes});
  }
  template <class T>
  static engine::async::Future<std::optional<T>> none() {
    return engine::async::Future<std::optional<T>>::value(std::nullopt);
  }
  engine::async::Future<std::optional<LettrixBoxMm>> getTrimbox(const Value&, std::int64_t) override { return none<LettrixBoxMm>(); }
  engine::async::Future<std::optional<LettrixBoxMm>> getMediabox(const Value&, std::int64_t) override { return none<LettrixBoxMm>(); }
  engine::async::Future<std::optional<std::int64_t>> getPageCount(const Value&) override { return none<std::int64_t>(); }
  engine::async::Future<std::optional<bool>> getImageIsPdf(const Value&) override { return none<bool>(); }
  engine::async::Future<std::optional<Value>> browseImage(BuildContext&, const Value&) override { return none<Value>(); }
  engine::async::Completer<std::optional<LettrixImage>> arriving;
};

// The colour the canvas, painted now, shows at the view point.
std::uint32_t paintedAt(CanvasHarness& h, double x, double y) {
  // A fresh surface for each call, so nothing of an earlier painting shows through. The point
  // asked for must lie within its 800 by 600.
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 800, 600);
  cairo_t* cr = cairo_create(surface);
  h.canvas().paint(cr, 800, 600);
  cairo_destroy(cr);
  // Drawing may still be pending inside cairo, so it is flushed before the pixels are read
  // directly.
  cairo_surface_flush(surface);
  // The stride is in bytes, so the row is found on the byte pointer first and only then read as
  // 32-bit pixels.
  const auto* row = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(surface) +
                                                           static_cast<int>(y) * cairo_image_surface_get_stride(surface));
  // The alpha byte is masked off, leaving red, green and blue as 0xRRGGBB to compare with. It is
  // copied out before the surface that owns it is destroyed.
  const std::uint32_t pixel = row[static_cast<int>(x)] & 0xFFFFFF;
  cairo_surface_destroy(surface);
  return pixel;
}

// Whether the canvas, painted now, shows the ring's grey at the view point.
bool ringAt(CanvasHarness& h, double x, double y) { return paintedAt(h, x, y) == 0x455A64; }

TEST(LettrixImages, APictureOnItsWayShowsATurningRingAndSizesItsElementOnceItComes) {
  auto images = std::make_shared<LaterImages>();
  CanvasHarness h(images);
  // The page's paper at (20, 20) at zoom 1; the element of 100 by 100 at
  // (50, 50) on it: its middle at (120, 120) on the view.
  h.load(lettrixDocument(pageJson("p1", 10, 10, 210, 297,
                                  R"({"type":"image","id":"i","imageId":812,"offset":{"dx":50,"dy":50},)"
                                  R"("size":{"width":100,"height":100},"imageSize":{"width":0,"height":0},"children":[]})")));
  h.canvas().resized({800, 600});
  // The ring: 24 across, 3 wide, about the middle; it turns with the time.
  int seen = 0;
  // One fixed point is sampled 8 times, 160 ms apart. A ring that turns covers it at some of the
  // steps and leaves it at others; one standing still would give 0 or 8.
  for (int step = 0; step < 8; ++step) {
    // With an outer radius of 12 and a width of 3, the middle of the stroke lies at 12 - 1.5 =
    // 10.5 from the centre.
    seen += ringAt(h, 120 + 10.5, 120) ? 1 : 0;
    h.time.scheduler.advance(engine::async::Millis(160));
  }
  EXPECT_GT(seen, 0) << "the ring shows";
  EXPECT_LT(seen, 8) << "and turns";
  // Until now the element was 100 by 100 with an image size of zero. The picture's arrival
  // replaces both: the size becomes 120 by 80, a tenth of the pixels, which also takes on the
  // picture's 3 to 2 shape.
  images->arrive(1200, 800);
  h.settle();
  const auto& p = h.element("i").properties();
  EXPECT_EQ(p.size, (Size{120, 80}));
  EXPECT_EQ(p.imageSize, (Size{1200, 800}));
  EXPECT_EQ(h.selectedIds(), std::vector<std::string>{"i"});
  EXPECT_FALSE(ringAt(h, 120 + 10.5, 120)) << "no ring once the picture came";
}

TEST(ElementMotion, TurningMovingAndScalingRunOverTheElementsDurations) {
  // A bar of 100 by 10 whose middle lies at (120, 125) on the view (paper at
  // 20, 20): turned a quarter, it stands upright; half way it lies across
  // the diagonal.
  constexpr std::uint32_t kBlue = 0x1E90FF;
  // The same steps run with an animation of 200 ms and with none. Half way through, the two must
  // differ; at the end they must look alike.
  for (const int duration : {200, 0}) {
    CanvasHarness h;
    const std::string extra = R"(,"rotationDuration":)" + std::to_string(duration) + R"(,"positioningDuration":)" +
                              std::to_string(duration) + R"(,"scaleDuration":)" + std::to_string(duration);
    h.load(lettrixDocument(pageJson("p1", 10, 10, 210, 297, rectJson("r", 50, 100, 100, 10, extra))));
    h.canvas().resized({800, 600});
    // The diagonal point is about 30 from the middle, well within the bar's half length of 50 when
    // it lies at 45 degrees, but outside it when flat or upright. The point below is covered only
    // once the bar stands up.
    const Offset middle{120, 125}, diagonal{120 + 21, 125 + 21}, below{120, 125 + 30};
    ASSERT_EQ(paintedAt(h, middle.dx, middle.dy), kBlue);
    ASSERT_NE(paintedAt(h, diagonal.dx, diagonal.dy), kBlue);
    h.element("r").setAngle(h.context(), 90);
    // 100 ms is half of the duration; the 150 ms that follow carry the time past the end of it.
    h.time.scheduler.advance(engine::async::Millis(100));
    EXPECT_EQ(paintedAt(h, diagonal.dx, diagonal.dy) == kBlue, duration > 0) << duration << ": half way across the diagonal";
    h.time.scheduler.advance(engine::async::Millis(150));
    EXPECT_NE(paintedAt(h, diagonal.dx, diagonal.dy), kBlue) << duration;
    EXPECT_EQ(paintedAt(h, below.dx, below.dy), kBlue) << duration << ": upright at the end";
    // Moved down by 100: half way at 50, the upright bar from 0 to 100
    // below its first middle.
    h.element("r").setOffset(h.context(), {50, 200});
    h.time.scheduler.advance(engine::async::Millis(100));
    // Half way down the bar's middle is at 175 and covers 125 to 225, so 135 is blue. Without an
    // animation it is already at 225, covers 175 to 275 and leaves 135 free.
    EXPECT_EQ(paintedAt(h, middle.dx, middle.dy + 10) == kBlue, duration > 0) << duration << ": half way down";
    h.time.scheduler.advance(engine::async::Millis(150));
    EXPECT_EQ(paintedAt(h, middle.dx, middle.dy + 100), kBlue) << duration;
    // Scaled to 3: the upright bar reaches 150 above its middle at the end,
    // 100 half way (below, the page ends).
    h.element("r").properties().scale = 3;
    // The scale was written straight into the properties, so the change has to be told by hand for
    // the canvas to take it up.
    h.element("r").notify(h.context());
    h.time.scheduler.advance(engine::async::Millis(100));
    // Seen from the middle at 225, a point 120 above lies beyond the reach of 100 at scale 2 but
    // within the 150 at scale 3. It is therefore blue at this moment only when there is no
    // animation.
    EXPECT_EQ(paintedAt(h, middle.dx, middle.dy + 100 - 120) == kBlue, duration == 0) << duration;
    // 80 above is within reach at scale 2 as well as 3, which shows that the growth has begun in
    // the animated run.
    EXPECT_EQ(paintedAt(h, middle.dx, middle.dy + 100 - 80), kBlue) << duration;
    h.time.scheduler.advance(engine::async::Millis(150));
    EXPECT_EQ(paintedAt(h, middle.dx, middle.dy + 100 - 140), kBlue) << duration;
  }
}

// These functions work on the plain JSON map without a canvas and change it in place, so each
// check sees the result of the ones before.
TEST(CanvasDocument, FindingRemovingAndDuplicating) {
  auto doc = jsonDecode(lettrixDocument(pageJson("p1", 0, 0, 10, 10, rectJson("a", 0, 0, 1, 1) +
                                                              R"(,{"type":"group","id":"g","children":[)" +
                                                              rectJson("b", 0, 0, 1, 1) + "]}"))).asMap();
  // The search goes down into groups and returns the ids in document order.
  EXPECT_EQ(findAllIdsByType("rectangle", *doc), (std::vector<std::string>{"a", "b"}));
  // The copy is put into the document as well as returned. Copying g brings a second rectangle
  // with it, which makes three in all.
  auto copy = duplicateById("g", *doc);
  ASSERT_TRUE(copy);
  EXPECT_NE(copy->get("id").asString(), "g");
  EXPECT_EQ(findAllIdsByType("rectangle", *doc).size(), 3u);
  EXPECT_TRUE(removeById("b", *doc));
  // Finding nothing after the removal also shows that the rectangle inside the copied group does
  // not answer to the id b.
  EXPECT_FALSE(findById("b", *doc));
}

}  // namespace
}  // namespace tavrix::lettrix

namespace tavrix::lettrix {
namespace {

TEST(LettrixCanvas, ADoubleClickOnTheSelectedTextStartsItsEditing) {
  testing::CanvasHarness h;
  const std::string text =
      R"({"type":"text","id":"t","offset":{"dx":20,"dy":20},"size":{"width":170,"height":30},"text":"<span>Spring sale</span>","children":[]})";
  h.load(testing::lettrixDocument(testing::pageJson("p1", 10, 10, 210, 297, text)));
  // The text covers 40 to 210 across and 40 to 70 down on the view, so the click lands inside.
  // Settling for 400 ms lets it be decided as a single tap, so it cannot pair with the clicks that
  // follow.
  h.click(60, 50);
  h.settle(400);
  ASSERT_EQ(h.selectedIds(), std::vector<std::string>{"t"});
  h.click(60, 50);
  // 60 ms between the clicks is short enough for them to count as a double one.
  h.time.scheduler.advance(engine::async::Millis(60));
  h.click(60, 50);
  h.settle(100);
  EXPECT_EQ(h.selectedIds(), std::vector<std::string>{"t"});
  ASSERT_TRUE(h.canvas().editedText());
  auto controller = h.canvas().textController("t");
  ASSERT_TRUE(controller->editing());
  // The first six characters, the word Spring, are made bold so that the edit leaves a trace in
  // the text.
  controller->setSelection({0, 6});
  controller->toggleBold();
  // Dropping the selection ends the editing, and only then is the formatted text expected back in
  // the element's properties as markup.
  h.bus.fire(UnselectAllAction());
  h.settle(700);
  EXPECT_NE(h.element("t").properties().text.find("<b>"), std::string::npos) << h.element("t").properties().text;
}

}  // namespace
}  // namespace tavrix::lettrix
