#pragma once

// What the GTK view tests share: a window hosting a root view, and helpers to
// run the loop, find widgets and deliver synthesised input.

#include <gtest/gtest.h>
#include <glibmm/main.h>
#include <gtkmm/main.h>
#include <gtkmm/window.h>

#include <functional>
#include <vector>

#include "engine/view/gtk/view_host.h"

namespace engine::view::gtk::test_support {

// Runs the GLib loop until done() holds, for a bounded number of turns. A
// ticking source keeps the loop from waiting for ever; GTK's frame clock
// (painting) only moves with real time.
inline bool pumpUntil(const std::function<bool()>& done, int turns = 500) {
  auto tick = Glib::signal_timeout().connect([] { return true; }, 10);
  for (int i = 0; i < turns && !done(); ++i) Gtk::Main::iteration(true);
  tick.disconnect();
  return done();
}
inline void pumpPending() {
  for (int i = 0; i < 200 && Gtk::Main::events_pending(); ++i) Gtk::Main::iteration(false);
}

template <class W>
void collect(Gtk::Widget& root, std::vector<W*>& out) {
  if (auto* w = dynamic_cast<W*>(&root)) out.push_back(w);
  if (auto* c = dynamic_cast<Gtk::Container*>(&root)) {
    for (Gtk::Widget* child : c->get_children()) collect(*child, out);
  }
}
template <class W>
std::vector<W*> find(Gtk::Widget& root) {
  std::vector<W*> out;
  collect(root, out);
  return out;
}

// Delivers a synthesised event to a widget, as GTK does for real input.
inline bool send(Gtk::Widget& widget, GdkEventType type, const std::function<void(GdkEvent*)>& fill) {
  GdkEvent* ev = gdk_event_new(type);
  ev->any.window = GDK_WINDOW(g_object_ref(widget.get_window()->gobj()));
  fill(ev);
  bool handled = gtk_widget_event(widget.gobj(), ev);
  gdk_event_free(ev);
  return handled;
}
inline bool click(Gtk::Widget& w, int button, GdkEventType type = GDK_BUTTON_PRESS) {
  auto fill = [button](GdkEvent* e) {
    e->button.button = static_cast<guint>(button);
    e->button.x = 2;
    e->button.y = 2;
  };
  bool handled = send(w, type, fill);
  if (type == GDK_BUTTON_PRESS) handled |= send(w, GDK_BUTTON_RELEASE, fill);
  return handled;
}
inline bool key(Gtk::Widget& w, guint keyval, GdkModifierType state = GdkModifierType(0)) {
  return send(w, GDK_KEY_PRESS, [&](GdkEvent* e) {
    e->key.keyval = keyval;
    e->key.state = state;
  });
}

// Presses and releases a key as the keyboard does: through the window to its
// focus widget and up that widget's parents, carrying the key's hardware code,
// by which GTK's key bindings (copy, move, activate, ...) find it.
inline void pressKey(Gtk::Window& window, guint keyval, GdkModifierType state = GdkModifierType(0)) {
  GdkDisplay* display = gdk_display_get_default();
  GdkKeymapKey* keys = nullptr;
  gint count = 0;
  guint16 code = 0;
  guint8 group = 0;
  if (gdk_keymap_get_entries_for_keyval(gdk_keymap_get_for_display(display), keyval, &keys, &count) && count > 0) {
    code = static_cast<guint16>(keys[0].keycode);
    group = static_cast<guint8>(keys[0].group);
  }
  g_free(keys);
  for (GdkEventType type : {GDK_KEY_PRESS, GDK_KEY_RELEASE}) {
    GdkEvent* ev = gdk_event_new(type);
    ev->key.window = GDK_WINDOW(g_object_ref(window.get_window()->gobj()));
    ev->key.send_event = TRUE;
    ev->key.time = GDK_CURRENT_TIME;
    ev->key.keyval = keyval;
    ev->key.state = state;
    ev->key.hardware_keycode = code;
    ev->key.group = group;
    gdk_event_set_device(ev, gdk_seat_get_keyboard(gdk_display_get_default_seat(display)));
    gtk_main_do_event(ev);
    gdk_event_free(ev);
  }
}

class GtkHost : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static Gtk::Main* kit = new Gtk::Main();
    (void)kit;
  }

  void SetUp() override {
    window.set_default_size(640, 480);
    host.show();
    window.add(host);
    host.signal_first_frame().connect([this] {
      ++firstFrames;
      window.show();
    });
  }
  void TearDown() override {
    window.hide();
    pumpPending();
  }

  // Shows root and waits until the window is on screen.
  void open(ViewPtr root) {
    host.setView(std::move(root));
    ASSERT_TRUE(pumpUntil([this] { return host.firstFrameDone() && window.get_mapped(); }));
    pumpPending();
  }
  void frame() {
    ASSERT_TRUE(pumpUntil([this] { return !host.owner().frameRequested(); }));
    pumpPending();
  }

  Gtk::Window window;
  ViewHost host;
  int firstFrames = 0;
};

}  // namespace engine::view::gtk::test_support
