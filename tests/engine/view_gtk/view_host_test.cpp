/*
 * Runs the view host against real GTK widgets: views are given to the host, input is simulated on
 * the widgets found in the window, and the results are read back from widgets, controllers and
 * counters. Most tests open a view, change it through a notifier or a second setView, and check
 * that the same widget objects are still there with their text, caret or scroll position. Changes
 * reach the screen through the main loop, so a test pumps a frame or waits for a condition before
 * it looks. The last tests cover when the first build, the post-frame callbacks and the repaints
 * happen.
 */
#include <gtest/gtest.h>
#include <glibmm/main.h>
#include <gtkmm/button.h>
#include <gtkmm/checkbutton.h>
#include <gtkmm/entry.h>
#include <gtkmm/eventbox.h>
#include <gtkmm/label.h>
#include <gtkmm/main.h>
#include <gtkmm/overlay.h>
#include <gtkmm/scrolledwindow.h>
#include <gtkmm/window.h>

#include <functional>

#include "engine/async/future.h"
#include "engine/loading/first_frame_hold.h"
#include "engine/view/basic_views.h"
#include "engine/view/element.h"
#include "engine/view/focus_node.h"
#include "engine/view/gtk/view_host.h"
#include "engine/view/interaction_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/list_view.h"
#include "engine/view/listenable.h"
#include "engine/view/listenable_builder.h"
#include "engine/view/scroll_view.h"
#include "engine/view/text_editing_controller.h"
#include "tests/engine/view_gtk/demo_views.h"
#include "tests/engine/view_gtk/gtk_test_support.h"

namespace engine::view::gtk {
namespace {

using namespace test_support;

// Every section of the demonstration shows without a failed build and without
// a primitive that has no widget.
TEST_F(GtkHost, EveryDemoSectionShowsWithoutErrors) {
  std::vector<std::string> errors;
  // Failed builds are gathered here rather than ending the test, so one run reports the errors of
  // each section under its own trace.
  host.owner().setErrorHandler([&errors](const View& v, std::exception_ptr e) {
    errors.push_back(v.typeName() + ": " + describeError(e));
  });
  for (const auto* section : demo::demoSections()) {
    SCOPED_TRACE(section->name);
    host.setView(section->build(std::make_shared<demo::DemoModel>()));
    frame();
    ASSERT_TRUE(pumpUntil([this] { return window.get_mapped(); }));
    for (auto* label : find<Gtk::Label>(window)) {
      EXPECT_EQ(std::string(label->get_text()).find("[no widget for "), std::string::npos);
    }
    // Comparing with an empty list, instead of asking whether it is empty, prints the collected
    // messages when the check fails.
    EXPECT_EQ(errors, std::vector<std::string>{});
    // Without this, one section's errors would be reported again for the sections after it.
    errors.clear();
  }
}

TEST_F(GtkHost, TypedTextAndFocusSurviveRebuildsFromANotifyingModel) {
  auto model = std::make_shared<demo::DemoModel>();
  open(demo::demoScreen(model));
  EXPECT_EQ(firstFrames, 1);

  auto entries = find<Gtk::Entry>(window);
  ASSERT_EQ(entries.size(), 1u);
  Gtk::Entry* entry = entries[0];
  clickAt(*entry);
  typeText(*entry, "Ada Lovel");
  frame();

  for (int i = 1; i <= 5; ++i) {
    model->ticks->setValue(i);
    frame();
  }
  auto after = find<Gtk::Entry>(window);
  ASSERT_EQ(after.size(), 1u);
  EXPECT_EQ(after[0], entry);
  EXPECT_EQ(entry->get_text(), "Ada Lovel");
  // The entry is still its window's focus widget (the window itself is not
  // active: the virtual display has no window manager).
  EXPECT_TRUE(entry->is_focus());
  // "Ada Lovel" has nine characters, so the caret must still stand behind the last one. Equal text
  // alone would not show this, since setting an entry's text again can move its caret.
  EXPECT_EQ(entry->get_position(), 9);

  bool counterShown = false, typedShown = false;
  for (auto* label : find<Gtk::Label>(window)) {
    counterShown |= label->get_text() == "The model has notified 5 times";
    typedShown |= label->get_text() == "Typed: Ada Lovel";
  }
  EXPECT_TRUE(counterShown);
  EXPECT_TRUE(typedShown);
  // The count was 1 after opening; five notified rebuilds must not announce a first frame again.
  EXPECT_EQ(firstFrames, 1);

  // The demo's check box is granted its click by a rebuild of its state.
  auto* check = find<Gtk::CheckButton>(window).at(0);
  EXPECT_TRUE(check->get_active());
  clickAt(*check);
  frame();
  EXPECT_FALSE(check->get_active());
  EXPECT_EQ(entry->get_text(), "Ada Lovel");
}

TEST_F(GtkHost, HundredThousandRowListOpensAndScrolls) {
  ViewPtr list = ListView({.itemCount = 100000, .itemExtent = 20, .itemBuilder = [](BuildContext&, std::size_t i) {
    return Text("row " + std::to_string(i));
  }});
  open(list);
  auto scrolled = find<Gtk::ScrolledWindow>(window);
  ASSERT_EQ(scrolled.size(), 1u);
  auto adj = scrolled[0]->get_vadjustment();
  // The full height follows from the fixed extent: 100000 rows of 20 pixels are 2000000. One pixel
  // is allowed for rounding.
  ASSERT_TRUE(pumpUntil([&] { return adj->get_upper() >= 2000000 - 1; }));

  auto rowTexts = [&] {
    std::vector<std::string> out;
    for (auto* l : find<Gtk::Label>(window)) out.push_back(l->get_text());
    return out;
  };
  auto contains = [](const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
  };
  EXPECT_TRUE(contains(rowTexts(), "row 0"));
  // Jumps of up to two million pixels, as dragging the bar's slider gives
  // them (the wheel would take tens of thousands of turns).
  for (double value : {1000.0, 500000.0, 1234560.0, adj->get_upper() - adj->get_page_size()}) {
    adj->set_value(value);
    frame();
    auto texts = rowTexts();
    // The row at the top edge of the view: 1234560 / 20 gives row 61728. For the last value, which
    // need not be a multiple of 20, the division rounds down to the row that is partly cut off.
    auto first = static_cast<std::size_t>(value / 20);
    EXPECT_TRUE(contains(texts, "row " + std::to_string(first))) << value;
    // Only the rows around the visible part exist as widgets.
    EXPECT_LT(texts.size(), 60u);
  }
  // The loop ended at the largest scroll value, so the last row has to be visible now.
  EXPECT_TRUE(contains(rowTexts(), "row 99999"));

  // A new description of the list keeps its place and rebuilds the shown rows.
  adj->set_value(40000);  // a jump, as above
  frame();
  host.setView(ListView({.itemCount = 100000, .itemExtent = 20, .itemBuilder = [](BuildContext&, std::size_t i) {
    return Text("item " + std::to_string(i));
  }}));
  frame();
  EXPECT_EQ(find<Gtk::ScrolledWindow>(window).at(0), scrolled[0]);
  // The offset must survive the new description: 40000 / 20 puts row 2000 at the top. Its text has
  // to come from the new builder, and the old text must be gone, or the shown rows were merely
  // kept.
  EXPECT_DOUBLE_EQ(adj->get_value(), 40000);
  EXPECT_TRUE(contains(rowTexts(), "item 2000"));
  EXPECT_FALSE(contains(rowTexts(), "row 2000"));
}

TEST_F(GtkHost, EveryPrimitiveGetsItsWidgetAndUpdatesInPlace) {
  auto controller = std::make_shared<TextEditingController>("start");
  auto focus = std::make_shared<FocusNode>();
  int taps = 0;
  // Both calls give the same structure and differ only in the label and the checked value, so the
  // second one can be applied to the existing widgets. The controller and the focus node are
  // shared by both descriptions.
  auto screen = [&](const std::string& label, bool checked) {
    return Column({.children = {
                       Text(label),
                       Button({.label = label, .onPressed = [&taps] { ++taps; }}),
                       TextInput({.controller = controller, .focusNode = focus}),
                       CheckBox({.value = checked, .label = "check"}),
                       Image({.iconName = "document-open"}),
                       Paint({.painter = [](cairo_t*, double, double) {}, .width = 10, .height = 10}),
                       Stack({.children = {Text("under"), Align({.x = 1, .y = 0, .child = Text("over")})}}),
                       SizedBox({.width = 30, .height = 10}),
                       DecoratedBox({.color = Color::rgb(0xff0000), .radius = 3, .child = Text("boxed")}),
                       ScrollView({.child = Text("scrolled")}),
                       Gesture({.child = Text("tap me"), .onTap = [&taps] { ++taps; }}),
                       Focus({.child = Text("keys"), .focusable = true}),
                   }});
  };
  open(screen("one", false));
  for (auto* l : find<Gtk::Label>(window)) EXPECT_EQ(std::string(l->get_text()).find("no widget"), std::string::npos);
  // In gtkmm a CheckButton is a Button too, so taking the first match relies on the push button
  // standing before the check box in the column.
  auto* button = find<Gtk::Button>(window).at(0);
  auto* check = find<Gtk::CheckButton>(window).at(0);
  EXPECT_FALSE(check->get_active());
  clickAt(*button);
  EXPECT_EQ(taps, 1);

  // A check box without a handler keeps showing its view's value.
  clickAt(*check);
  EXPECT_FALSE(check->get_active());

  host.setView(screen("two", true));
  frame();
  EXPECT_EQ(find<Gtk::Button>(window).at(0), button);
  EXPECT_EQ(button->get_label(), "two");
  // The pointer still comes from the first screen, so this shows that the existing check box took
  // on the new value.
  EXPECT_TRUE(check->get_active());

  // The controller drives the input, and the focus node moves the focus.
  auto* entry = find<Gtk::Entry>(window).at(0);
  EXPECT_EQ(entry->get_text(), "start");
  controller->setText("from code");
  // No frame is pumped in between: the controller's text has to reach the entry at once.
  EXPECT_EQ(entry->get_text(), "from code");
  clickAt(*entry);
  // Home puts the caret at 0, five steps right bring it to 5, and four more with Shift extend the
  // selection to 9, which covers "code" in "from code".
  pressKey(window, GDK_KEY_Home);
  for (int i = 0; i < 5; ++i) pressKey(window, GDK_KEY_Right);
  for (int i = 0; i < 4; ++i) pressKey(window, GDK_KEY_Right, GDK_SHIFT_MASK);
  EXPECT_EQ(controller->selectionStart(), 5);
  EXPECT_EQ(controller->selectionEnd(), 9);
  clickAt(*button);
  // The click on the button has to take the focus away first; otherwise the check after
  // requestFocus would pass without the request doing anything.
  ASSERT_FALSE(entry->is_focus());
  focus->requestFocus();
  pumpPending();
  EXPECT_TRUE(entry->is_focus());
}

TEST_F(GtkHost, ScrollPositionSurvivesRebuildOfTheParent) {
  auto page = [](const std::string& title) {
    std::vector<ViewPtr> lines;
    for (int i = 0; i < 200; ++i) lines.push_back(Text("line " + std::to_string(i)));
    return Column({.children = {Text(title), Expanded({.child = ScrollView({.child = Column({.children = lines})})})}});
  };
  open(page("first"));
  auto* scrolled = find<Gtk::ScrolledWindow>(window).at(0);
  auto adj = scrolled->get_vadjustment();
  // Waits until the content is more than 500 pixels taller than the page, so the wheel turns below
  // have room to move and are not cut off at the end.
  ASSERT_TRUE(pumpUntil([&] { return adj->get_upper() > adj->get_page_size() + 500; }));
  scrollAt(*scrolled, 4);
  // The offset is read rather than calculated, because the distance of one wheel turn is not set
  // by this test.
  const double scrolledTo = adj->get_value();
  EXPECT_GT(scrolledTo, 0);
  host.setView(page("second"));
  frame();
  EXPECT_EQ(find<Gtk::ScrolledWindow>(window).at(0), scrolled);
  EXPECT_DOUBLE_EQ(adj->get_value(), scrolledTo);
}

// The keyboard's Control key itself, pressed before the key it modifies.
bool isModifier(const KeyEvent& k) { return k.name.starts_with("Control_") || k.name.starts_with("Shift_"); }

TEST_F(GtkHost, GesturesAndKeysReachTheirHandlers) {
  // One list is shared by all handlers, so the final comparison checks their order as well as
  // their calls.
  std::vector<std::string> events;
  // A key the inner handler does not take goes on to the outer one.
  open(Focus({.child = Column({.children = {Gesture({.child = Text("area"),
                                                     .onTap = [&] { events.push_back("tap"); },
                                                     .onDoubleTap = [&] { events.push_back("double"); },
                                                     .onSecondaryTap = [&](const PointerEvent&) { events.push_back("secondary"); }}),
                                            Focus({.child = Text("keys"),
                                                   .focusable = true,
                                                   .onKey = [&](const KeyEvent& k) {
                                                     if (!isModifier(k)) events.push_back("key " + k.name + (k.ctrl ? " ctrl" : ""));
                                                     // Returning true keeps "s" from the outer handler,
                                                     // while Escape returns false and travels on. That is
                                                     // why the expected list has "outer Escape" but no
                                                     // "outer s".
                                                     return k.name == "s";
                                                   }})}}),
              .onKey = [&](const KeyEvent& k) {
                if (!isModifier(k)) events.push_back("outer " + k.name);
                return false;
              }}));
  Gtk::Label* area = withText<Gtk::Label>(window, "area");
  ASSERT_NE(area, nullptr);
  // Two clicks in a row: the first gives "tap" and the second "double", with no second "tap".
  clickAt(*area, 1, {}, 2);
  clickAt(*area, 3);
  // Keys go to the focused widget, so the inner Focus is clicked before any key is pressed.
  clickAt(*withText<Gtk::Label>(window, "keys"));
  pressKey(window, GDK_KEY_s, GDK_CONTROL_MASK);
  pressKey(window, GDK_KEY_Escape);
  EXPECT_EQ(events, (std::vector<std::string>{"tap", "double", "secondary", "key s ctrl", "key Escape", "outer Escape"}));
}

// While a program's window is held for the choice of its first page, the
// first build waits for the read of what chooses it and runs as soon as the
// read has ended; a read that does not end holds it back only briefly.
TEST_F(GtkHost, TheFirstBuildWaitsForTheReadOfWhatItShows) {
  for (const bool readEnds : {true, false}) {
    SCOPED_TRACE(readEnds ? "the read ends" : "the read does not end");
    // The hold and the awaited read are set before the host exists, so they are in place when
    // setView would otherwise lead to a build.
    loading::holdFirstFrameContent();
    async::Completer<void> read;
    loading::firstBuildAwaits(read.future());
    ViewHost held;
    int builds = 0;
    held.setView(std::make_shared<BuildCounter>(&builds, Text("x")));
    // The condition is never true, so this simply runs the main loop for 150 ms and gives a build
    // that comes too early the chance to show itself.
    pumpUntil([] { return false; }, std::chrono::milliseconds(150));
    EXPECT_EQ(builds, 0) << "built before the read ended";
    if (readEnds) read.complete();
    // A finished read must release the build promptly, within 250 ms. Without one, only the limit
    // on the waiting can release it, so that pass is given up to 2000 ms.
    EXPECT_TRUE(pumpUntil([&] { return builds > 0; }, std::chrono::milliseconds(readEnds ? 250 : 2000)));
    EXPECT_TRUE(held.firstFrameDone());
    // The hold is set through free functions and not on the host, so each pass closes it before
    // the next pass, or a later test, starts.
    loading::decideFirstFrameContent();
    loading::markFirstFramePainted();
  }
}

TEST_F(GtkHost, PostFrameCallbacksRunAfterTheFrameIsPainted) {
  open(Text("x"));
  bool ran = false;
  int widthSeen = 0;
  host.owner().addPostFrameCallback([&] {
    ran = true;
    widthSeen = host.get_allocated_width();
  });
  EXPECT_FALSE(ran);
  ASSERT_TRUE(pumpUntil([&] { return ran; }));
  // GTK reports a width of 1 for a widget that has not been laid out, so a larger value shows that
  // the callback ran after layout.
  EXPECT_GT(widthSeen, 1);
}

// A view that changes every frame (a turning progress indicator of a few
// pixels) repaints its own pixels only: the frames it causes leave the rest
// of the window as it was drawn, however much that is.
TEST_F(GtkHost, AFrameRepaintsWhatChangedAndNotTheWholeWindow) {
  int smallDraws = 0, largeDraws = 0;
  auto turn = std::make_shared<ValueNotifier<int>>(0);
  open(Row({.children = {ValueListenableBuilder<int>({.valueListenable = turn,
                                                      .builder = [&smallDraws](BuildContext&, const int& v, const ViewPtr&) {
                                                        return Paint({.painter = [&smallDraws, v](cairo_t*, double, double) {
                                                                        // The values run from 0 to 5, so each draw adds one.
                                                                        // Using v also ties the painter to the value it was
                                                                        // built for.
                                                                        smallDraws += v >= 0 ? 1 : 0;
                                                                      },
                                                                      .width = 12,
                                                                      .height = 12});
                                                      }}),
                         Paint({.painter = [&largeDraws](cairo_t*, double, double) { ++largeDraws; },
                                .width = 400,
                                .height = 300})},
            .crossAlign = CrossAlign::Start}));
  // The large area must have been drawn at least once, or an unchanged count at the end would
  // prove nothing.
  ASSERT_GT(largeDraws, 0);
  const int largeBefore = largeDraws;
  for (int i = 1; i <= 5; ++i) {
    const int smallBefore = smallDraws;
    bool painted = false;
    turn->setValue(i);
    host.owner().addPostFrameCallback([&painted] { painted = true; });
    // Both conditions are needed: the end of a frame alone does not show that the small painter
    // ran, and a draw alone does not show that the frame has ended.
    ASSERT_TRUE(pumpUntil([&] { return painted && smallDraws > smallBefore; })) << "frame " << i;
  }
  EXPECT_EQ(largeDraws, largeBefore) << "the frames repainted the whole window";
}

}  // namespace
}  // namespace engine::view::gtk
