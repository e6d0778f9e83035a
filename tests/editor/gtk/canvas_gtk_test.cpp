// The template canvas in a window, driven through the display server as a
// user drives it: a drag at zoom 2, the taps on empty canvas, a
// multi-selection without handles, and a text edited in its field with
// Ctrl+B on a selected word.

#include <gtest/gtest.h>
#include <gtkmm/drawingarea.h>
#include <gtkmm/textview.h>

#include <cmath>

#include "core/json/json_text.h"
#include "core/reactive/event_bus.h"
#include "core/translations/tavrix_text.h"
#include "core/translations/text_catalogue_scope.h"
#include "editor/canvas/lettrix_canvas.h"
#include "editor/lettrix/actions/lettrix_actions.h"
#include "editor/lettrix/models/element_model.h"
#include "tests/core/reactive/reactive_test_support.h"
#include "tests/engine/view_gtk/gtk_test_support.h"
#include "tests/engine/view_gtk/real_input.h"
#include "tests/support/provide_value.h"

namespace tavrix::lettrix {
namespace {

using namespace engine::view::gtk::test_support;
namespace ev = engine::view;

// Places that the tests below rely on, in document points: the page offset of 10 and the paper's
// inset of 10 add 20 to every element offset, so a covers x 60 to 120, b x 170 to 230, both y 60
// to 90, and t x 60 to 260, y 220 to 250. The page itself can't be moved, turned or sized, so a
// drag can't act on it in place of an element.
const char* const kDocument = R"({"type":"lettrix","id":"lettrix","children":[
  {"type":"page","id":"p1","offset":{"dx":10,"dy":10},"size":{"width":400,"height":400},"fillColors":["#FFFFFFFF"],
   "withMove":false,"withRotate":false,"withSize":false,"children":[
    {"type":"rectangle","id":"a","offset":{"dx":40,"dy":40},"size":{"width":60,"height":30},"fillColors":["#FF1E90FF"],"children":[]},
    {"type":"rectangle","id":"b","offset":{"dx":150,"dy":40},"size":{"width":60,"height":30},"fillColors":["#FFE53935"],"children":[]},
    {"type":"text","id":"t","offset":{"dx":40,"dy":200},"size":{"width":200,"height":30},"fillColors":["transparent"],
     "text":"<span><fs value=\"8.0\">Spring sale</fs></span>","children":[]}]}]})";

// Opens a fresh canvas with the document loaded before each test. The tests send real pointer and
// key input to the window and read the outcome from the canvas state, which they reach through the
// key.
class CanvasGtkTest : public GtkHost {
 protected:
  void SetUp() override {
    GtkHost::SetUp();
    window.set_default_size(900, 700);
    ev::ViewPtr view = std::make_shared<LettrixCanvas>(LettrixCanvasParams{.key = key});
    view = std::make_shared<TavrixTextScope>(std::make_shared<TavrixTextEn>(), ::tavrix::test_support::provide(bus, view));
    open(view);
    // The document goes in as an action on the bus, not by a call on the canvas, so the wait for t
    // below tells when it has arrived.
    bus->fire(LoadAction(jsonDecode(kDocument).asMap()));
    ASSERT_TRUE(pumpUntil([&] { return canvas().model().objectModel("t") != nullptr; }));
    // The condition is never true, so this runs the loop for the full 200 ms and its result is
    // ignored. The same form serves as a plain delay in the tests.
    pumpUntil([] { return false; }, std::chrono::milliseconds(200));
  }
  LettrixCanvasState& canvas() { return *key->currentState<LettrixCanvasState>(); }
  // The first drawing area in the window. Without one, the text of each label is reported as a
  // failure before at(0) throws, so an error shown in place of the canvas ends up in the test
  // output.
  Gtk::DrawingArea& area() {
    auto areas = find<Gtk::DrawingArea>(window);
    if (areas.empty()) {
      for (auto* l : find<Gtk::Label>(window)) ADD_FAILURE() << std::string(l->get_text());
    }
    return *areas.at(0);
  }
  // The view point of a document point.
  std::pair<int, int> at(double x, double y) {
    // Scales first, then shifts by the canvas offset: at scale 2 and offset (0, 0), the document
    // point (90, 75) becomes (180, 150). The result holds until the scale or the offset changes.
    const auto& m = canvas().model();
    return {static_cast<int>(std::lround(m.offset().dx + m.scale() * x)), static_cast<int>(std::lround(m.offset().dy + m.scale() * y))};
  }
  void clickDoc(double x, double y) {
    const auto [vx, vy] = at(x, y);
    clickAt(area(), 1, std::pair{vx, vy});
    // The pause keeps this click apart from the next one, which could otherwise count as the
    // second half of a double click.
    pumpUntil([] { return false; }, std::chrono::milliseconds(450));
  }
  std::vector<std::string> selected() {
    std::vector<std::string> ids;
    for (const auto& e : canvas().model().selected()) ids.push_back(e->id());
    return ids;
  }
  // The id must exist in the loaded document, as the pointer is dereferenced unchecked.
  ElementModel& element(const std::string& id) { return *canvas().model().objectModel(id); }

  std::shared_ptr<EventBus> bus = std::make_shared<EventBus>();
  std::shared_ptr<ev::GlobalKey> key = std::make_shared<ev::GlobalKey>();
};

TEST_F(CanvasGtkTest, ADragOfAHundredPixelsAtZoomTwoMovesByFifty) {
  // The paper starts 10 inside the page's offset: a's middle lies at (90, 75).
  clickDoc(90, 75);
  ASSERT_EQ(selected(), std::vector<std::string>{"a"});
  canvas().model().setScale(*canvas().modelContext(), 2);
  canvas().model().setOffset(*canvas().modelContext(), {0, 0});
  frame();
  // Read after the zoom, since the view point found by the click above no longer lies on a.
  const auto [x, y] = at(90, 75);
  pressAt(area(), x, y);
  // Ten moves of 10 pixels, so the canvas sees a drag under way and not one jump.
  for (int step = 1; step <= 10; ++step) movePointer(area(), x + step * 10, y);
  releasePointer();
  pumpUntil([] { return false; }, std::chrono::milliseconds(100));
  EXPECT_NEAR(element("a").properties().offset.dx, 90, 3.0) << "40 + 100 / 2, give or take a snap";
  // The pointer stays at the same height, so dy keeps its 40; the tolerance leaves room for a
  // snap.
  EXPECT_NEAR(element("a").properties().offset.dy, 40, 3.0);
}

TEST_F(CanvasGtkTest, AQuickClickOnEmptyCanvasDeselectsAHeldPressDoesNot) {
  clickDoc(90, 75);
  ASSERT_EQ(selected(), std::vector<std::string>{"a"});
  // A view point, not a document point: the paper ends near 420 at scale 1, so (800, 600) is empty
  // canvas inside the 900 by 700 window.
  pressAt(area(), 800, 600);
  // Held too long for a quick click, yet well short of the 650 ms that the next test uses for a
  // long press.
  pumpUntil([] { return false; }, std::chrono::milliseconds(250));
  releasePointer();
  pumpUntil([] { return false; }, std::chrono::milliseconds(450));
  EXPECT_EQ(selected(), std::vector<std::string>{"a"});
  clickAt(area(), 1, std::pair{800, 600});
  pumpUntil([] { return false; }, std::chrono::milliseconds(450));
  EXPECT_TRUE(selected().empty());
}

TEST_F(CanvasGtkTest, AMultiSelectionShowsNoHandles) {
  clickDoc(90, 75);
  const auto [bx, by] = at(200, 65);
  pressAt(area(), bx, by);
  pumpUntil([] { return false; }, std::chrono::milliseconds(650));  // a long press adds b
  releasePointer();
  // Two selected elements are replaced in the selection by one element with the id "container",
  // which is what the test waits for.
  ASSERT_TRUE(pumpUntil([&] { return selected() == std::vector<std::string>{"container"}; }, std::chrono::seconds(3)));
  const auto& c = element("container").properties();
  // The box around both: from a's left edge at 40 to b's right edge at 150 + 60 = 210 makes 170,
  // and both are 30 high.
  EXPECT_EQ(c.size, (Size{170, 30}));
  // Where the bottom-right handle would be, a drag moves the selection instead of sizing it.
  const auto [hx, hy] = at(c.offset.dx + c.size.width + 10 + 2, c.offset.dy + c.size.height + 10 + 2);
  EXPECT_EQ(canvas().hitTest({static_cast<double>(hx), static_cast<double>(hy)}).handle, Handle::none);
}

TEST_F(CanvasGtkTest, AWordMadeBoldInTheTextField) {
  // Capturing starts before the edit, so the message awaited at the end can't be missed.
  tavrix::testing::LogCapture logs;
  clickDoc(100, 225);
  ASSERT_EQ(selected(), std::vector<std::string>{"t"});
  const auto [tx, ty] = at(100, 225);
  clickAt(area(), 1, std::pair{tx, ty}, 2);
  // The field opens some time after the double click, so it is awaited before it is dereferenced.
  ASSERT_TRUE(pumpUntil([this] { return !find<Gtk::TextView>(window).empty(); }, std::chrono::seconds(3)));
  Gtk::TextView& field = *find<Gtk::TextView>(window).front();
  frame();
  clickAt(field, 1, std::pair{4, 4});
  // The first word, selected by the keys.
  pressKey(field, GDK_KEY_Home, GDK_CONTROL_MASK);
  // Extends the selection from the start of the text to the end of the first word, without the
  // space after it; hence the closing tag directly after "Spring" below.
  pressKey(field, GDK_KEY_Right, GdkModifierType(GDK_CONTROL_MASK | GDK_SHIFT_MASK));
  pressKey(field, GDK_KEY_b, GDK_CONTROL_MASK);
  // The click on empty canvas ends the editing. The field may be gone from here on, so its
  // reference is not used again.
  clickAt(area(), 1, std::pair{800, 600});
  // The edited text is ready in the model after this message; reading it sooner could give the old
  // text.
  ASSERT_TRUE(pumpUntil([&] { return logs.contains("LettrixText", engine::log::Level::INFO, "REFORMAT READY"); },
                        std::chrono::seconds(5)));
  const std::string& text = element("t").properties().text;
  EXPECT_NE(text.find("<b>Spring</b>"), std::string::npos) << text;
}

TEST_F(CanvasGtkTest, KeysTypedAtOnceAfterTheDoubleClickReachTheTextField) {
  tavrix::testing::LogCapture logs;
  clickDoc(100, 225);
  ASSERT_EQ(selected(), std::vector<std::string>{"t"});
  const auto [tx, ty] = at(100, 225);
  clickAt(area(), 1, std::pair{tx, ty}, 2);
  // No click into the field, no pause: the first word made bold by the
  // keys, and a word typed at the end.
  pressKey(window, GDK_KEY_Home, GDK_CONTROL_MASK);
  pressKey(window, GDK_KEY_Right, GdkModifierType(GDK_CONTROL_MASK | GDK_SHIFT_MASK));
  pressKey(window, GDK_KEY_b, GDK_CONTROL_MASK);
  pressKey(window, GDK_KEY_End, GDK_CONTROL_MASK);
  typeText(window, " now");
  // Checked after the keys, because a wait before them would hide a field that opens too late.
  ASSERT_FALSE(find<Gtk::TextView>(window).empty());
  EXPECT_TRUE(find<Gtk::TextView>(window).front()->has_focus());
  clickAt(area(), 1, std::pair{800, 600});
  ASSERT_TRUE(pumpUntil([&] { return logs.contains("LettrixText", engine::log::Level::INFO, "REFORMAT READY"); },
                        std::chrono::seconds(5)));
  const std::string& text = element("t").properties().text;
  // The typed word follows the plain "sale" at the end and so stays outside the bold tags.
  EXPECT_NE(text.find("<b>Spring</b> sale now"), std::string::npos) << text;
}

}  // namespace
}  // namespace tavrix::lettrix
