#include "tests/engine/view_gtk/real_input.h"

// Before the X headers, whose macros (None, Status, ...) would reach it.
#include "tests/engine/view_gtk/gtk_test_support.h"

#include <gdk/gdkx.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <X11/XKBlib.h>
#include <X11/extensions/XTest.h>

#include <array>
#include <cstdint>
#include <vector>

namespace engine::view::gtk::test_support {

namespace {

Display* xDisplay() { return GDK_DISPLAY_XDISPLAY(gdk_display_get_default()); }

// How many events of each type GDK has handed to GTK: every event passes
// here before GTK dispatches it.
std::array<std::uint64_t, GDK_EVENT_LAST> handled{};

void countEvent(GdkEvent* event, gpointer) {
  if (event->type >= 0 && event->type < GDK_EVENT_LAST) ++handled[event->type];
  gtk_main_do_event(event);
}

void watchEvents() {
  static bool watching = false;
  if (watching) return;
  watching = true;
  gdk_event_handler_set(countEvent, nullptr, nullptr);
}

std::uint64_t count(GdkEventType type) { return handled[type]; }

// The frame clock of a shown window of the program: the widget's own
// window's, or, for a pop-up (which the input may close), the main
// window's. Every window's clock delivers the events held for all of them.
struct Clock {
  explicit Clock(Gtk::Widget& widget) {
    Gtk::Widget* top = widget.get_toplevel();
    auto* window = dynamic_cast<Gtk::Window*>(top);
    if (window == nullptr || window->get_window_type() != Gtk::WINDOW_TOPLEVEL) {
      window = nullptr;
      for (Gtk::Window* w : Gtk::Window::list_toplevels()) {
        if (w->get_window_type() == Gtk::WINDOW_TOPLEVEL && w->get_mapped()) window = w;
      }
    }
    if (window != nullptr && window->get_realized()) {
      shown = window->get_window()->gobj();
      clock = gdk_window_get_frame_clock(shown);
    }
    if (clock != nullptr) g_object_ref(clock), g_object_ref(shown);
  }
  ~Clock() {
    if (clock != nullptr) g_object_unref(clock), g_object_unref(shown);
  }
  Clock(const Clock&) = delete;
  Clock& operator=(const Clock&) = delete;
  GdkFrameClock* clock = nullptr;
  // The window whose clock it is: a dialog that the input closes draws no
  // more frames.
  GdkWindow* shown = nullptr;
};

// Waits until the server has taken what was sent, GDK has read it, and a
// frame has passed: motion is held back for the next frame, and is
// delivered only then.
void settle(const Clock& frames) {
  XSync(xDisplay(), False);
  pumpPending();
  if (frames.clock == nullptr) return;
  bool resumed = false;
  const gulong id =
      g_signal_connect_swapped(frames.clock, "resume-events", G_CALLBACK(+[](bool* done) { *done = true; }), &resumed);
  gdk_frame_clock_request_phase(frames.clock, GDK_FRAME_CLOCK_PHASE_FLUSH_EVENTS);
  // The input may have closed the window (Enter in a file chooser): its
  // events were delivered then, as GDK read them.
  EXPECT_TRUE(pumpUntil([&] { return resumed || !gdk_window_is_viewable(frames.shown); }))
      << "no frame passed after the input";
  g_signal_handler_disconnect(frames.clock, id);
  pumpPending();
}

// Waits until GDK has handed over `more` further events of a type.
void awaitHandled(const Clock& frames, GdkEventType type, std::uint64_t before, std::uint64_t more) {
  settle(frames);
  EXPECT_TRUE(pumpUntil([&] { return count(type) >= before + more; }))
      << "GDK did not deliver the input (event type " << type << ")";
  pumpPending();
}

// A point of the widget on the screen.
Point onScreen(Gtk::Widget& widget, std::optional<Point> at) {
  EXPECT_TRUE(widget.get_mapped()) << "input for a widget that is not shown";
  const auto [x, y] = at.value_or(Point{widget.get_allocated_width() / 2, widget.get_allocated_height() / 2});
  Gtk::Widget* top = widget.get_toplevel();
  int wx = 0, wy = 0, rx = 0, ry = 0;
  widget.translate_coordinates(*top, x, y, wx, wy);
  gdk_window_get_root_coords(top->get_window()->gobj(), wx, wy, &rx, &ry);
  return {rx, ry};
}

void moveTo(Point p) {
  int rx = 0, ry = 0, wx = 0, wy = 0;
  unsigned mask = 0;
  ::Window root = 0, child = 0;
  XQueryPointer(xDisplay(), DefaultRootWindow(xDisplay()), &root, &child, &rx, &ry, &wx, &wy, &mask);
  if (rx == p.first && ry == p.second) return;
  XTestFakeMotionEvent(xDisplay(), -1, p.first, p.second, CurrentTime);
}

// The keyboard goes to the widget's window, unless a pop-up holds it.
void focusWindowOf(Gtk::Widget& widget) {
  GdkDisplay* display = gdk_display_get_default();
  GdkDevice* keyboard = gdk_seat_get_keyboard(gdk_display_get_default_seat(display));
  if (gdk_display_device_is_grabbed(display, keyboard)) return;
  Gtk::Widget* top = widget.get_toplevel();
  if (top == nullptr || !top->get_realized()) return;
  GdkWindow* window = gdk_window_get_toplevel(top->get_window()->gobj());
  XSetInputFocus(xDisplay(), GDK_WINDOW_XID(window), RevertToParent, CurrentTime);
}

// A key of the keyboard that gives a key symbol, and whether Shift is held
// for it; a spare key is given the symbol when the keyboard has none.
struct KeyFor {
  KeyCode code = 0;
  bool shift = false;
  bool borrowed = false;
};

KeyFor keyFor(KeySym symbol) {
  Display* d = xDisplay();
  if (KeyCode code = XKeysymToKeycode(d, symbol); code != 0) {
    const bool plain = XkbKeycodeToKeysym(d, code, 0, 0) == symbol;
    return {code, !plain && XkbKeycodeToKeysym(d, code, 0, 1) == symbol, false};
  }
  int min = 0, max = 0, perKey = 0;
  XDisplayKeycodes(d, &min, &max);
  KeySym* map = XGetKeyboardMapping(d, static_cast<KeyCode>(min), max - min + 1, &perKey);
  KeyCode spare = 0;
  for (int code = max; code >= min && spare == 0; --code) {
    bool empty = true;
    for (int i = 0; i < perKey; ++i) empty = empty && map[(code - min) * perKey + i] == NoSymbol;
    if (empty) spare = static_cast<KeyCode>(code);
  }
  XFree(map);
  EXPECT_NE(spare, 0) << "no spare key for symbol " << symbol;
  KeySym both[2] = {symbol, symbol};
  XChangeKeyboardMapping(d, spare, 2, both, 1);
  XSync(d, False);
  return {spare, false, true};
}

void giveBack(const KeyFor& key) {
  if (!key.borrowed) return;
  KeySym none[2] = {NoSymbol, NoSymbol};
  XChangeKeyboardMapping(xDisplay(), key.code, 2, none, 1);
  XSync(xDisplay(), False);
}

std::vector<KeyCode> modifierKeys(GdkModifierType modifiers) {
  std::vector<KeyCode> keys;
  if (modifiers & GDK_CONTROL_MASK) keys.push_back(XKeysymToKeycode(xDisplay(), XK_Control_L));
  if (modifiers & GDK_SHIFT_MASK) keys.push_back(XKeysymToKeycode(xDisplay(), XK_Shift_L));
  if (modifiers & GDK_MOD1_MASK) keys.push_back(XKeysymToKeycode(xDisplay(), XK_Alt_L));
  if (modifiers & GDK_SUPER_MASK) keys.push_back(XKeysymToKeycode(xDisplay(), XK_Super_L));
  return keys;
}

}  // namespace

void movePointer(Gtk::Widget& widget, int x, int y) { pointAt(widget, Point{x, y}); }

void pointAt(Gtk::Widget& widget, std::optional<Point> at) {
  watchEvents();
  const Clock frames(widget);
  moveTo(onScreen(widget, at));
  settle(frames);
}

void clickAt(Gtk::Widget& widget, int button, std::optional<Point> at, int times) {
  watchEvents();
  const Clock frames(widget);
  const Point p = onScreen(widget, at);
  const std::uint64_t before = count(GDK_BUTTON_RELEASE);
  moveTo(p);
  for (int i = 0; i < times; ++i) {
    XTestFakeButtonEvent(xDisplay(), static_cast<unsigned>(button), True, CurrentTime);
    XTestFakeButtonEvent(xDisplay(), static_cast<unsigned>(button), False, CurrentTime);
  }
  awaitHandled(frames, GDK_BUTTON_RELEASE, before, static_cast<std::uint64_t>(times));
}

void pressAt(Gtk::Widget& widget, int x, int y, int button) {
  watchEvents();
  const Clock frames(widget);
  const std::uint64_t before = count(GDK_BUTTON_PRESS);
  moveTo(onScreen(widget, Point{x, y}));
  XTestFakeButtonEvent(xDisplay(), static_cast<unsigned>(button), True, CurrentTime);
  awaitHandled(frames, GDK_BUTTON_PRESS, before, 1);
}

void releasePointer(int button) {
  watchEvents();
  const std::uint64_t before = count(GDK_BUTTON_RELEASE);
  XTestFakeButtonEvent(xDisplay(), static_cast<unsigned>(button), False, CurrentTime);
  XSync(xDisplay(), False);
  EXPECT_TRUE(pumpUntil([&] { return count(GDK_BUTTON_RELEASE) > before; })) << "GDK did not deliver the release";
  pumpPending();
}

void releaseDrag(int button) {
  watchEvents();
  XTestFakeButtonEvent(xDisplay(), static_cast<unsigned>(button), False, CurrentTime);
  for (int i = 0; i < 4; ++i) {
    XSync(xDisplay(), False);
    pumpPending();
  }
}

void scrollAt(Gtk::Widget& widget, int steps, bool sideways, std::optional<Point> at) {
  watchEvents();
  const unsigned button = sideways ? (steps > 0 ? 7 : 6) : (steps > 0 ? 5 : 4);
  const Clock frames(widget);
  const std::uint64_t before = count(GDK_SCROLL);
  moveTo(onScreen(widget, at));
  const int turns = steps > 0 ? steps : -steps;
  for (int i = 0; i < turns; ++i) {
    XTestFakeButtonEvent(xDisplay(), button, True, CurrentTime);
    XTestFakeButtonEvent(xDisplay(), button, False, CurrentTime);
  }
  awaitHandled(frames, GDK_SCROLL, before, static_cast<std::uint64_t>(turns));
}

void pressKey(Gtk::Widget& widget, guint keyval, GdkModifierType modifiers) {
  watchEvents();
  const Clock frames(widget);
  focusWindowOf(widget);
  XSync(xDisplay(), False);
  const KeyFor key = keyFor(static_cast<KeySym>(keyval));
  std::vector<KeyCode> held = modifierKeys(modifiers);
  if (key.shift && !(modifiers & GDK_SHIFT_MASK)) held.push_back(XKeysymToKeycode(xDisplay(), XK_Shift_L));
  const std::uint64_t before = count(GDK_KEY_RELEASE);
  for (KeyCode m : held) XTestFakeKeyEvent(xDisplay(), m, True, CurrentTime);
  XTestFakeKeyEvent(xDisplay(), key.code, True, CurrentTime);
  XTestFakeKeyEvent(xDisplay(), key.code, False, CurrentTime);
  for (auto m = held.rbegin(); m != held.rend(); ++m) XTestFakeKeyEvent(xDisplay(), *m, False, CurrentTime);
  awaitHandled(frames, GDK_KEY_RELEASE, before, 1 + held.size());
  giveBack(key);
}

void typeText(Gtk::Widget& widget, const std::string& text) {
  // The keys go to the window's focus: the widget itself may be replaced
  // while the text is typed.
  Gtk::Widget& window = *widget.get_toplevel();
  const char* p = text.c_str();
  while (*p != '\0') {
    const gunichar c = g_utf8_get_char(p);
    pressKey(window, c == '\n' ? GDK_KEY_Return : c == '\t' ? GDK_KEY_Tab : gdk_unicode_to_keyval(c));
    p = g_utf8_next_char(p);
  }
}

std::vector<std::uint32_t> screenPixels(int x, int y, int width, int height) {
  std::vector<std::uint32_t> out;
  if (width <= 0 || height <= 0) return out;
  Display* display = xDisplay();
  XSync(display, False);
  XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, static_cast<unsigned>(width),
                            static_cast<unsigned>(height), AllPlanes, ZPixmap);
  if (image == nullptr) return out;
  // A channel of the pixel by its mask, scaled to 0..255.
  auto channel = [](unsigned long pixel, unsigned long mask) {
    if (mask == 0) return std::uint32_t{0};
    int shift = 0;
    while (((mask >> shift) & 1) == 0) ++shift;
    return static_cast<std::uint32_t>(((pixel & mask) >> shift) * 255 / (mask >> shift));
  };
  out.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (int py = 0; py < height; ++py) {
    for (int px = 0; px < width; ++px) {
      const unsigned long pixel = XGetPixel(image, px, py);
      out.push_back((channel(pixel, image->red_mask) << 16) | (channel(pixel, image->green_mask) << 8) |
                    channel(pixel, image->blue_mask));
    }
  }
  XDestroyImage(image);
  return out;
}

}  // namespace engine::view::gtk::test_support
