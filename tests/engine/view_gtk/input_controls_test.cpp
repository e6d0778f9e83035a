/*
 * Builds input views, opens them in a GTK window, sends them keys and clicks, and compares what
 * the widgets show with what the callbacks recorded. The controls hold no truth of their own: a
 * callback stores the requested value in a local of the test and calls `host.setView` with a view
 * built from it, and only then is the new value expected to last. The text area tests share a
 * controller with the view instead, and check both directions between it and the GTK buffer. GTK
 * settings belong to the whole process, so the tests that need animations or a dark theme put the
 * earlier value back at their end. Callbacks capture locals by reference, so views and timers must
 * not call them after those locals end.
 */
#include <gtest/gtest.h>
#include <glibmm/main.h>
#include <gtkmm/comboboxtext.h>
#include <gtkmm/progressbar.h>
#include <gtkmm/radiobutton.h>
#include <gtkmm/scale.h>
#include <gtkmm/scrolledwindow.h>
#include <gtkmm/settings.h>
#include <gtkmm/spinner.h>
#include <gtkmm/switch.h>
#include <gtkmm/textview.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/view/input_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/text_editing_controller.h"
#include "tests/engine/view_gtk/gtk_test_support.h"
#include "tests/engine/view_gtk/real_input.h"

namespace engine::view::gtk {
namespace {

using namespace test_support;

// A count other than one marks the test as failed but does not stop it: the caller goes on with
// the first match.
template <class W>
W& only(Gtk::Widget& root) {
  auto all = find<W>(root);
  EXPECT_EQ(all.size(), 1u);
  return *all.at(0);
}

// A control that holds an integer (a flag, an index or a slider's value),
// and the key that asks to change it while the control has the focus.
struct ControlCase {
  const char* name;
  // An empty `onChanged` stands for a control without a handler, so each maker has to pass that
  // emptiness on to its view.
  std::function<ViewPtr(int value, std::function<void(int)> onChanged, bool enabled)> make;
  // Reads the value back from the GTK widget, not from the view, so it proves what the user would
  // see.
  std::function<int(Gtk::Widget&)> shown;
  std::function<Gtk::Widget&(Gtk::Widget&)> focusable;
  int initial;
  guint key;
  // The value that one press of `key` leads to from `initial`: the slider starts at 4 with a step
  // of 1, so Right asks for 5.
  int requested;
};

// The list is built on the first call and lives until the program ends, so the returned reference
// stays valid.
const std::vector<ControlCase>& controlCases() {
  static const std::vector<ControlCase> cases = {
      {"switch",
       [](int v, std::function<void(int)> on, bool enabled) {
         // An empty `on` must not be wrapped: the lambda around it would count as a handler, and
         // calling it would throw `std::bad_function_call`. The slider below does the same.
         return Switch({.value = v != 0, .onChanged = on ? [on](bool b) { on(b); } : std::function<void(bool)>(), .enabled = enabled});
       },
       [](Gtk::Widget& root) { return int(only<Gtk::Switch>(root).get_active()); },
       [](Gtk::Widget& root) -> Gtk::Widget& { return only<Gtk::Switch>(root); }, 0, GDK_KEY_space, 1},
      {"select",
       [](int v, std::function<void(int)> on, bool enabled) {
         return Select({.items = {"Draft", "Review", "Published"}, .selected = v, .onChanged = on, .enabled = enabled});
       },
       [](Gtk::Widget& root) { return only<Gtk::ComboBoxText>(root).get_active_row_number(); },
       [](Gtk::Widget& root) -> Gtk::Widget& { return only<Gtk::ComboBoxText>(root); }, 1, GDK_KEY_Down, 2},
      {"radio group",
       [](int v, std::function<void(int)> on, bool enabled) {
         return RadioGroup({.items = {"Small", "Medium", "Large"}, .selected = v, .onChanged = on, .enabled = enabled});
       },
       [](Gtk::Widget& root) {
         // The index is the button's place in the order in which `find` returns them; -1 means
         // that no button is active.
         auto radios = find<Gtk::RadioButton>(root);
         for (std::size_t i = 0; i < radios.size(); ++i) {
           if (radios[i]->get_active()) return int(i);
         }
         return -1;
       },
       [](Gtk::Widget& root) -> Gtk::Widget& { return *find<Gtk::RadioButton>(root).at(0); }, 0, GDK_KEY_Down, 1},
      {"slider",
       [](int v, std::function<void(int)> on, bool enabled) {
         return Slider({.value = double(v),
                        .min = 0,
                        .max = 10,
                        .step = 1,
                        .onChanged = on ? [on](double d) { on(int(d)); } : std::function<void(double)>(),
                        .enabled = enabled});
       },
       [](Gtk::Widget& root) { return int(only<Gtk::Scale>(root).get_value()); },
       [](Gtk::Widget& root) -> Gtk::Widget& { return only<Gtk::Scale>(root); }, 4, GDK_KEY_Right, 5},
  };
  return cases;
}

// Each control shows its view's value; a key asks its owner for the change,
// which shows once the owner rebuilds with it; without a handler, or
// disabled, the control keeps its value.
TEST_F(GtkHost, ControlsShowTheirValueAndAskTheirOwnerToChangeIt) {
  // A switch slides on the frame clock before it changes; tests do without.
  g_object_set(gtk_settings_get_default(), "gtk-enable-animations", FALSE, nullptr);
  for (const auto& c : controlCases()) {
    SCOPED_TRACE(c.name);
    struct Variant {
      const char* what;
      bool handler;
      bool enabled;
    };
    for (const Variant& variant : {Variant{"granted", true, true}, Variant{"no handler", false, true},
                                   Variant{"disabled", true, false}}) {
      SCOPED_TRACE(variant.what);
      int value = c.initial;
      std::vector<int> asked;
      // A `std::function` and not `auto`, because the callback inside calls `screen` again to
      // rebuild.
      std::function<ViewPtr()> screen = [&] {
        std::function<void(int)> onChanged;
        if (variant.handler) {
          onChanged = [&](int v) {
            asked.push_back(v);
            // Must come before `setView`: `screen()` reads `value`, and with the old one the
            // rebuilt control would fall back to its earlier state.
            value = v;
            host.setView(screen());
          };
        }
        return Padding({.padding = EdgeInsets::all(8), .child = c.make(value, onChanged, variant.enabled)});
      };
      open(screen());
      EXPECT_EQ(c.shown(window), c.initial);
      Gtk::Widget& focus = c.focusable(window);
      // Tab reaches the control; a disabled control takes no focus, and so no keys.
      pressKey(window, GDK_KEY_Tab);
      Gtk::Widget* focused = window.get_focus();
      // The focus may sit on a widget inside the control, so a descendant counts too. With nothing
      // focused the pointer is null and the left side is false, which is what a disabled control
      // should give.
      EXPECT_EQ(focused && (focused == &focus || focused->is_ancestor(focus)), variant.enabled);
      pressKey(window, c.key);
      frame();
      bool granted = variant.handler && variant.enabled;
      // The owner is asked exactly once or not at all. For the select that is {2} when granted and
      // an empty list in the other two variants.
      EXPECT_EQ(asked, granted ? std::vector<int>{c.requested} : std::vector<int>{});
      EXPECT_EQ(c.shown(window), granted ? c.requested : c.initial);
      // Takes the control down while the locals that its callbacks refer to still exist; the next
      // round opens a new one.
      host.setView(Empty());
      frame();
    }
  }
}

// A click slides the switch on the frame clock, and only at the end of the
// slide does it change. Its owner rebuilding it meanwhile with the value it
// still holds (an answer that came in, a notification) keeps the slide and
// the click.
TEST_F(GtkHost, ASwitchKeepsAClickThatItsOwnerRebuildsItDuringTheSlide) {
  gboolean animations = FALSE;
  g_object_get(gtk_settings_get_default(), "gtk-enable-animations", &animations, nullptr);
  g_object_set(gtk_settings_get_default(), "gtk-enable-animations", TRUE, nullptr);
  bool value = false;
  std::vector<bool> asked;
  std::function<ViewPtr()> screen = [&] {
    // During the slide `value` is still false, so each rebuild passes the old state to a switch
    // that is already moving.
    return Padding({.padding = EdgeInsets::all(8), .child = Switch({.value = value, .onChanged = [&](bool v) {
      asked.push_back(v);
      value = v;
      host.setView(screen());
    }})});
  };
  open(screen());
  auto& toggle = only<Gtk::Switch>(window);
  // The owner rebuilds on every turn from the click until well after the
  // slide would have ended.
  auto rebuilds = Glib::signal_timeout().connect([&] {
    // Returning true keeps the timeout running. It refers to locals of the test, so it has to be
    // disconnected before they end.
    host.setView(screen());
    return true;
  }, 5);
  clickAt(toggle);
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(400);
  // Lets the main loop run for 400 ms, with a rebuild about every 5 ms. The condition is only the
  // clock, so its result is not checked.
  pumpUntil([&] { return std::chrono::steady_clock::now() >= until; });
  rebuilds.disconnect();
  EXPECT_TRUE(pumpUntil([&] { return !asked.empty(); }, std::chrono::seconds(2)));
  // One entry means that the rebuilds neither swallowed the click nor made the switch report it
  // twice.
  EXPECT_EQ(asked, std::vector<bool>{true});
  frame();
  EXPECT_TRUE(only<Gtk::Switch>(window).get_active());
  g_object_set(gtk_settings_get_default(), "gtk-enable-animations", animations, nullptr);
}

TEST_F(GtkHost, SliderTellsTheEndOfAChangeAndKeepsToItsSteps) {
  std::vector<std::string> calls;
  double value = 0.5;
  std::function<ViewPtr()> screen = [&] {
    return Slider({.value = value,
                   .min = 0,
                   .max = 2,
                   .step = 0.25,
                   .onChanged = [&](double v) {
                     // `std::to_string` writes six decimals, so 0.75 becomes "0.750000" and its
                     // first four characters are "0.75".
                     calls.push_back("changed " + std::to_string(v).substr(0, 4));
                     value = v;
                     host.setView(screen());
                   },
                   .onChangeEnd = [&](double v) { calls.push_back("end " + std::to_string(v).substr(0, 4)); }});
  };
  open(screen());
  auto& scale = only<Gtk::Scale>(window);
  EXPECT_DOUBLE_EQ(scale.get_value(), 0.5);
  pressKey(window, GDK_KEY_Tab);
  // Without the focus the arrow key would go elsewhere and the later checks would say little, so
  // the test stops here.
  ASSERT_EQ(window.get_focus(), &scale);
  pressKey(window, GDK_KEY_Right);
  frame();
  // A click on the trough where 1.66 lies (between steps) jumps the knob
  // there, and the value lands on the nearest step.
  GdkRectangle trough{};
  gtk_range_get_range_rect(GTK_RANGE(scale.gobj()), &trough);
  int knobStart = 0, knobEnd = 0;
  gtk_range_get_slider_range(GTK_RANGE(scale.gobj()), &knobStart, &knobEnd);
  const int knob = knobEnd - knobStart;
  // The knob's centre travels over the trough's width less one knob, starting half a knob in. With
  // a trough of 170 at 0 and a knob of 20, 1.66 of 2 gives 10 + int(0.83 * 150) = 10 + 124 = 134.
  const int x = trough.x + knob / 2 + static_cast<int>((1.66 / 2.0) * (trough.width - knob));
  clickAt(scale, 1, Point{x, trough.y + trough.height / 2});
  frame();
  // The key moves 0.5 up one step to 0.75. The click at 1.66 lies between 1.5 and 1.75 and is
  // nearer to 1.75. Both inputs give one change followed by one end.
  EXPECT_EQ(calls, (std::vector<std::string>{"changed 0.75", "end 0.75", "changed 1.75", "end 1.75"}));
  EXPECT_DOUBLE_EQ(scale.get_value(), 1.75);
}

// The widget drawn into an image of its own size, as 0xAARRGGBB by row.
std::vector<std::uint32_t> drawingOf(Gtk::Widget& widget) {
  const int width = widget.get_allocated_width(), height = widget.get_allocated_height();
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(surface);
  gtk_widget_draw(widget.gobj(), cr);
  cairo_destroy(cr);
  // Cairo may still hold back drawing; the flush is needed before the pixels are read directly.
  cairo_surface_flush(surface);
  std::vector<std::uint32_t> pixels;
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  for (int y = 0; y < height; ++y) {
    // A row can be longer in memory than its pixels, so rows are found by the stride and only
    // `width` pixels are copied. ARGB32 pixels are 32-bit words in the machine's byte order, which
    // allows reading them as `uint32_t`.
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
    pixels.insert(pixels.end(), row, row + width);
  }
  // Frees the memory behind `data`; the pixels have been copied by now.
  cairo_surface_destroy(surface);
  return pixels;
}

// A choice control paints its drop-down arrow itself: it looks as the
// desktop theme's own drop-down with its arrow icon, pixel for pixel, light
// and dark, enabled and disabled.
TEST_F(GtkHost, SelectShowsTheThemesDropDownArrow) {
  auto settings = Gtk::Settings::get_default();
  const bool darkBefore = settings->property_gtk_application_prefer_dark_theme().get_value();
  const std::vector<std::string> items = {"Nederlands", "English"};
  for (const bool dark : {false, true}) {
    settings->property_gtk_application_prefer_dark_theme() = dark;
    for (const bool enabled : {true, false}) {
      SCOPED_TRACE(std::string(dark ? "dark" : "light") + (enabled ? ", enabled" : ", disabled"));
      open(Center(Select({.items = items, .selected = 1, .enabled = enabled})));
      auto& painted = only<Gtk::ComboBoxText>(window);

      Gtk::Window themes;
      Gtk::ComboBoxText reference;
      reference.set_wrap_width(1);
      for (const auto& item : items) reference.append(item);
      reference.set_active(1);
      reference.set_sensitive(enabled);
      // Centred, the reference takes its natural size instead of filling its window, which makes
      // it comparable with the select inside `Center`.
      reference.set_halign(Gtk::ALIGN_CENTER);
      reference.set_valign(Gtk::ALIGN_CENTER);
      themes.add(reference);
      themes.show_all();
      // An allocation of one pixel is what a widget has before its first layout, so a greater
      // width shows that the layout has run.
      ASSERT_TRUE(pumpUntil([&] { return reference.get_mapped() && reference.get_allocated_width() > 1; }));
      pumpPending();

      // Equal sizes are a precondition of the loop below, which uses one index for both images.
      ASSERT_EQ(painted.get_allocated_width(), reference.get_allocated_width());
      ASSERT_EQ(painted.get_allocated_height(), reference.get_allocated_height());
      const auto shown = drawingOf(painted);
      const auto expected = drawingOf(reference);
      std::size_t differing = 0, inked = 0;
      for (std::size_t i = 0; i < shown.size(); ++i) {
        differing += shown[i] != expected[i];
        // The top byte is the alpha. Counting pixels that are not fully transparent keeps two
        // blank images from passing as equal.
        inked += (expected[i] >> 24) != 0;
      }
      EXPECT_EQ(differing, 0u) << "of " << shown.size() << " pixels";
      EXPECT_GT(inked, 0u);
      themes.hide();
      host.setView(Empty());
      frame();
    }
  }
  settings->property_gtk_application_prefer_dark_theme() = darkBefore;
}

TEST_F(GtkHost, ProgressBarAndSpinnerShowTheirState) {
  auto screen = [](std::optional<double> fraction, bool spinning) {
    return Column({.children = {ProgressBar({.fraction = fraction, .text = fraction ? "Uploading" : ""}),
                                Spinner({.active = spinning, .size = 24})}});
  };
  open(screen(0.4, true));
  // Both references are used again after the second `setView`, so the test also relies on the
  // rebuild keeping the same widgets.
  auto& bar = only<Gtk::ProgressBar>(window);
  auto& spinner = only<Gtk::Spinner>(window);
  EXPECT_DOUBLE_EQ(bar.get_fraction(), 0.4);
  EXPECT_TRUE(bar.get_show_text());
  EXPECT_EQ(bar.get_text(), "Uploading");
  EXPECT_TRUE(spinner.property_active().get_value());

  // Without a fraction the bar moves by itself.
  host.setView(screen(std::nullopt, false));
  frame();
  EXPECT_FALSE(bar.get_show_text());
  EXPECT_FALSE(spinner.property_active().get_value());
  int draws = 0;
  // Connected ahead of GTK's own handler, and returning false lets that handler still draw the
  // bar.
  bar.signal_draw().connect([&draws](const Cairo::RefPtr<Cairo::Context>&) { return ++draws, false; }, false);
  // Nothing changes the view any more, so repeated draws can only come from the bar's own
  // movement.
  EXPECT_TRUE(pumpUntil([&] { return draws >= 3; }));
}

TEST_F(GtkHost, TextAreaKeepsTextAndSelectionInCharactersWithItsController) {
  auto controller = std::make_shared<TextEditingController>("Crème brûlée\nà la carte");
  std::vector<std::string> changes;
  open(TextArea({.controller = controller, .onChanged = [&](const std::string& t) { changes.push_back(t); }}));
  auto& text = only<Gtk::TextView>(window);
  auto buffer = text.get_buffer();
  EXPECT_EQ(buffer->get_text(), "Crème brûlée\nà la carte");

  // From code to the widget: the selection counts characters, not bytes.
  controller->setSelection(2, 5);
  Gtk::TextIter start, end;
  ASSERT_TRUE(buffer->get_selection_bounds(start, end));
  EXPECT_EQ(buffer->get_text(start, end), "ème");

  // From the widget to the controller.
  // The user selects the first letter of the second line.
  clickAt(text);
  pressKey(window, GDK_KEY_Home, GDK_CONTROL_MASK);
  pressKey(window, GDK_KEY_Down);
  pressKey(window, GDK_KEY_Home);
  pressKey(window, GDK_KEY_Right, GDK_SHIFT_MASK);
  // The first line has 12 characters and its line break is number 12, so the second line starts at
  // 13.
  EXPECT_EQ(controller->selectionStart(), 13);
  EXPECT_EQ(controller->selectionEnd(), 14);
  pressKey(window, GDK_KEY_ecircumflex);
  EXPECT_EQ(controller->text(), "Crème brûlée\nê la carte");
  EXPECT_EQ(controller->selectionStart(), 14);
  EXPECT_EQ(controller->selectionEnd(), 14);
  // Typing over a selection is reported as one change with the final text, and the earlier
  // `setSelection` reported none.
  EXPECT_EQ(changes, (std::vector<std::string>{"Crème brûlée\nê la carte"}));

  controller->setText("Tarte à l'œuf");
  EXPECT_EQ(buffer->get_text(), "Tarte à l'œuf");
  // The new text has 13 characters, so the caret stands at its end. Text set from code does not
  // reach `onChanged`, which the unchanged count below confirms.
  EXPECT_EQ(buffer->get_insert()->get_iter().get_offset(), 13);
  EXPECT_EQ(changes.size(), 1u);
}

TEST_F(GtkHost, TextAreaIsSizedInLinesAndTakesNoTypingWhenReadOnly) {
  auto controller = std::make_shared<TextEditingController>("one line");
  auto screen = [&](int minLines, int maxLines, bool readOnly) {
    return Align({.y = 0, .child = SizedBox({.width = 300, .child = TextArea({.controller = controller,
                                                                              .minLines = minLines,
                                                                              .maxLines = maxLines,
                                                                              .readOnly = readOnly})})});
  };
  open(screen(3, 5, false));
  auto& text = only<Gtk::TextView>(window);
  auto& scrolled = only<Gtk::ScrolledWindow>(window);
  int w = 0, line = 0;
  // The height of one line in the widget's own font, the unit for the heights below.
  text.create_pango_layout("Ag")->get_pixel_size(w, line);
  // The text view lays out on GTK's frame clock: wait for the height to come.
  auto heightInLines = [&](double expected) {
    frame();
    auto lines = [&] { return double(scrolled.get_allocated_height()) / line; };
    // A tolerance below one line leaves room for borders and padding yet still tells 4 lines from
    // 5. If the height never comes, the last measured one is returned and the caller's check
    // reports it.
    pumpUntil([&] { return std::abs(lines() - expected) < 0.8; });
    return lines();
  };
  // One line of text is raised to the minimum of 3.
  EXPECT_NEAR(heightInLines(3), 3, 0.8);
  std::string many;
  // Twenty lines and the empty one after the last break go well past the maximum, so the height
  // stops at 5.
  for (int i = 0; i < 20; ++i) many += "line " + std::to_string(i) + "\n";
  controller->setText(many);
  EXPECT_NEAR(heightInLines(5), 5, 0.8);
  controller->setText("a\nb\nc\nd");
  // Four lines lie between the limits, so the area shrinks to fit the text.
  EXPECT_NEAR(heightInLines(4), 4, 0.8);

  host.setView(screen(3, 5, true));
  frame();
  clickAt(text);
  pressKey(window, GDK_KEY_x);
  pressKey(window, GDK_KEY_Delete);
  // Neither the letter nor Delete changed the text, though the click had put the caret into it.
  EXPECT_EQ(controller->text(), "a\nb\nc\nd");
}

}  // namespace
}  // namespace engine::view::gtk
