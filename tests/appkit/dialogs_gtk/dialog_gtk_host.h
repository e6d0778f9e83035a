#pragma once

// What the dialogs' GTK tests share: the demonstration's signed-in frame
// around the page under test, and finding, clicking and photographing shown
// texts. With TAVRIX_SCREENSHOTS set to a folder, screenshot(NAME) saves the
// window as NAME.png in it.

#include <gtest/gtest.h>
#include <gtkmm/label.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "engine/view/layout_views.h"
#include "tests/engine/view_gtk/gtk_test_support.h"
#include "tests/engine/view_gtk/real_input.h"
#include "tests/ui/components/demo/components_demo.h"

namespace tavrix::testing {

class DialogGtkHost : public engine::view::gtk::test_support::GtkHost {
 protected:
  void SetUp() override {
    GtkHost::SetUp();
    bool signedIn = false;
    ::demo::onSignedIn([&] { signedIn = true; });
    ASSERT_TRUE(engine::view::gtk::test_support::pumpUntil([&] { return signedIn; }, std::chrono::minutes(1)));
  }
  void TearDown() override {
    // The views let go of what the test made before the test's members go.
    host.setView(engine::view::Empty());
    engine::view::gtk::test_support::pumpPending();
    GtkHost::TearDown();
  }

  void openAround(engine::view::ViewPtr page, const std::string& locale, bool dark, int width, int height) {
    window.set_default_size(width, height);
    open(::demo::frame().around(std::move(page), locale, dark));
  }

  Gtk::Label* label(const std::string& text) {
    for (auto* l : engine::view::gtk::test_support::find<Gtk::Label>(window)) {
      if (l->get_mapped() && l->get_text() == text) return l;
    }
    return nullptr;
  }
  bool shows(const std::string& text) { return label(text) != nullptr; }
  std::string shownTexts() {
    std::string out;
    for (auto* l : engine::view::gtk::test_support::find<Gtk::Label>(window)) {
      if (l->get_mapped()) out += "[" + std::string(l->get_text()) + "] ";
    }
    return out;
  }
  void click(const std::string& text) {
    ASSERT_TRUE(engine::view::gtk::test_support::pumpUntil([&] { return shows(text); }))
        << text << " in " << shownTexts();
    frame();
    engine::view::gtk::test_support::clickAt(*label(text));
  }
  void pause(int millis) {
    bool over = false;
    Glib::signal_timeout().connect_once([&over] { over = true; }, millis);
    engine::view::gtk::test_support::pumpUntil([&over] { return over; });
  }
  void screenshot(const std::string& name) {
    const char* folder = std::getenv("TAVRIX_SCREENSHOTS");
    if (folder == nullptr) return;
    frame();
    GdkWindow* gdkWindow = window.get_window()->gobj();
    GdkPixbuf* shot = gdk_pixbuf_get_from_window(gdkWindow, 0, 0, gdk_window_get_width(gdkWindow),
                                                 gdk_window_get_height(gdkWindow));
    if (shot == nullptr) return;
    gdk_pixbuf_save(shot, (std::string(folder) + "/" + name + ".png").c_str(), "png", nullptr, nullptr);
    g_object_unref(shot);
  }
};

}  // namespace tavrix::testing
