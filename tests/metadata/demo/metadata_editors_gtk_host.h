#pragma once

// The demonstration's edit page signed in to the fake service in-process,
// its editors found by field name and driven through the display server;
// what the form gives is read through its container, as an owner reads it
// when it saves.

#include <gtest/gtest.h>
#include <gdk/gdk.h>
#include <gtkmm/button.h>
#include <gtkmm/entry.h>
#include <gtkmm/label.h>
#include <gtkmm/overlay.h>
#include <gtkmm/textview.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "core/json/json_object_v2.h"
#include "engine/async/future.h"
#include "metadata/input_types/i_metadata_components.h"
#include "metadata/zq_metadata_container.h"
#include "metadata/zq_metadata_dialogs.h"
#include "tests/engine/view_gtk/demo_views.h"
#include "tests/ui/components/demo/demo_page_gtk_host.h"
#include "tests/engine/view_gtk/gtk_test_support.h"
#include "tests/engine/view_gtk/real_input.h"
#include "tests/metadata/demo/metadata_demo.h"

namespace tavrix {

using namespace engine::view::gtk::test_support;

class MetadataEditorsGtkTest : public ::demo::DemoPageGtkHost {
 protected:
  void SetUp() override {
    DemoPageGtkHost::SetUp();
    ::demo::showcaseChanges().clear();
    window.set_default_size(900, 1000);
  }
  void TearDown() override {
    ZQMetadataDialogs::reset();
    DemoPageGtkHost::TearDown();
  }

  // A text of the form in the language of the demonstration (DEMO_LOCALE),
  // so that the pictures can be taken in Dutch too.
  static std::string tr(const char* english, const char* dutch) {
    return ::demo::demoLocale().rfind("nl", 0) == 0 ? dutch : english;
  }
  // The edit page, signed in, with its form laid out.
  void openForm() {
    open(page("metadata-edit"));
    ASSERT_TRUE(pumpUntil([&] { return label(tr("Title", "Titel")) && entry("Poster spring campaign") && editor("titel"); }));
    frame();
  }

  template <class W = Gtk::Label>
  W* shown(const std::function<bool(W&)>& test) {
    for (auto* w : find<W>(window)) {
      if (w->is_visible() && w->get_mapped() && test(*w)) return w;
    }
    return nullptr;
  }
  // Over every window: the page and the dialogs and menus above it.
  template <class W = Gtk::Label>
  W* anywhere(const std::function<bool(W&)>& test) {
    for (Gtk::Window* top : Gtk::Window::list_toplevels()) {
      for (auto* w : find<W>(*top)) {
        if (w->is_visible() && w->get_mapped() && test(*w)) return w;
      }
    }
    return nullptr;
  }
  Gtk::Label* label(const std::string& text) {
    return anywhere<Gtk::Label>([&](Gtk::Label& l) { return l.get_text() == text; });
  }
  // A label inside the dialog (or menu) that shows the other.
  Gtk::Label* labelBeside(Gtk::Widget& inside, const std::string& text) {
    Gtk::Widget* surface = surfaceOf(inside);
    if (!surface) return nullptr;
    for (auto* l : find<Gtk::Label>(*surface)) {
      if (l->get_mapped() && l->get_text() == text) return l;
    }
    return nullptr;
  }
  // A label of a dialog or menu over the page (not of the page).
  Gtk::Label* inDialog(const std::string& text) {
    return anywhere<Gtk::Label>([&](Gtk::Label& l) {
      if (l.get_text() != text) return false;
      Gtk::Widget* surface = surfaceOf(l);
      auto* layer = surface ? dynamic_cast<Gtk::Overlay*>(surface->get_parent()) : nullptr;
      return layer && layer->get_child() != surface;
    });
  }
  // A tooltip's text, shown in a window of its own over the page.
  bool inTooltip(const std::string& text) {
    for (Gtk::Window* top : Gtk::Window::list_toplevels()) {
      if (top->get_window_type() != Gtk::WINDOW_POPUP || !top->get_mapped()) continue;
      for (auto* l : find<Gtk::Label>(*top)) {
        if (l->get_mapped() && l->get_text() == text) return true;
      }
    }
    return false;
  }
  // The dialog's label once its card holds still (shown in full and in the
  // same place over two frames), so that a click lands where it is aimed.
  Gtk::Label* settledInDialog(const std::string& text) {
    Gtk::Label* found = nullptr;
    const bool settled = pumpUntil([&] {
      found = inDialog(text);
      if (!found || !shownInFull(*found)) return false;
      const auto before = placeOf(window, *found);
      frame();
      found = inDialog(text);
      if (!found) return false;
      const auto after = placeOf(window, *found);
      return before.x == after.x && before.y == after.y;
    });
    return settled ? found : nullptr;
  }
  Gtk::Entry* entry(const std::string& text) {
    return anywhere<Gtk::Entry>([&](Gtk::Entry& e) { return e.get_text() == text; });
  }
  // The widget with the tooltip in the row of the form's label.
  Gtk::Widget* inRowOf(const std::string& rowLabel, const std::string& tooltip) {
    Gtk::Label* row = label(rowLabel);
    if (!row) return nullptr;
    const double middle = placeOf(window, *row).y + row->get_allocated_height() / 2.0;
    return shown<Gtk::Widget>([&](Gtk::Widget& w) {
      if (w.get_tooltip_text() != tooltip) return false;
      const auto at = placeOf(window, w);
      return std::abs(at.y + at.height / 2 - middle) < 20;
    });
  }

  // The last small control (an icon button) in the row of the label.
  Gtk::Widget* lastInRowOf(Gtk::Label& rowLabel) {
    const double middle = placeOf(window, rowLabel).y + rowLabel.get_allocated_height() / 2.0;
    Gtk::Widget* last = nullptr;
    for (auto* w : find<Gtk::Widget>(window)) {
      const auto at = placeOf(window, *w);
      if (!w->get_mapped() || at.width > 48 || at.height > 48 || std::abs(at.y + at.height / 2 - middle) >= 20) continue;
      if (!last || at.x > placeOf(window, *last).x) last = w;
    }
    return last;
  }

  ZQMetadataContainerState* container() {
    return ::demo::showcaseContainerKey().currentState<ZQMetadataContainerState>();
  }
  IMetadataEditorState* editor(const std::string& name) {
    auto* form = container();
    return form ? form->getEditor(name) : nullptr;
  }
  std::string valueOf(const std::string& name) {
    auto* e = editor(name);
    return e ? e->getValue().toString() : "<no editor>";
  }
  bool reported(const std::string& name) {
    const auto& changes = ::demo::showcaseChanges();
    return std::find(changes.begin(), changes.end(), name) != changes.end();
  }

  // Turns the wheel over the page until the widget lies inside the window.
  void bringIntoView(Gtk::Widget& widget) {
    for (int turn = 0; turn < 60; ++turn) {
      const auto at = placeOf(window, widget);
      const int height = window.get_allocated_height();
      if (at.y >= 40 && at.y + at.height <= height - 40) return;
      // Over the column of the rows' labels: the wheel over a text box
      // would scroll the box.
      scrollAt(window, at.y < 40 ? -2 : 2, false, Point{40, height / 2});
      frame();
    }
  }
  void bringLabelIntoView(const std::string& text) {
    ASSERT_TRUE(label(text)) << text;
    bringIntoView(*label(text));
  }

  // A picture of the window in TAVRIX_SHOTS, when it names a folder.
  void shot(const std::string& state) {
    const char* folder = std::getenv("TAVRIX_SHOTS");
    if (!folder || !*folder) return;
    frame();
    const bool dark = ::demo::demoDark();
    const std::string path = std::string(folder) + "/" + state + "-" + (dark ? "dark" : "light") + "-" +
                             ::demo::demoLocale() + ".png";
    auto* root = gdk_get_default_root_window();
    GdkPixbuf* picture = gdk_pixbuf_get_from_window(root, 0, 0, gdk_window_get_width(root), gdk_window_get_height(root));
    if (!picture) return;
    gdk_pixbuf_save(picture, path.c_str(), "png", nullptr, nullptr);
    g_object_unref(picture);
  }
};

}  // namespace tavrix
