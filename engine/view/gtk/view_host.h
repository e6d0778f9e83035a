#pragma once

// The GTK widget that hosts a root view. It builds the tree on a later turn
// of the loop after every change, and emits first-frame once the root has
// been built and measured for the first time (GTK draws nothing in a hidden
// window, so the program shows its window on that signal). The root view
// lies under the window's overlay (an OverlayHost), and animations tick from
// the widget's frame clock. The tree is taken down when GTK destroys the
// widget (a window that closes destroys its children before their wrappers
// go), while the widget still holds the tree's widgets.
//
// Until the first frame has been painted and sent to the display (the
// restyle that takes them back comes after it), the tree's styles change
// without the desktop theme's transitions: the states a page takes as its
// window appears (the focus moving into its first input, the locale and the
// rules that arrive with the first frames) are shown at once, not eased in
// from a look that was never on the screen, each eased frame measuring and
// laying out the page anew.

#include <gtkmm/box.h>
#include <gdk/gdk.h>
#include <sigc++/signal.h>

#include <memory>

#include "engine/async/lifetime_guard.h"
#include "engine/view/build_owner.h"
#include "engine/view/gtk/gtk_backend.h"
#include "engine/view/ticker.h"

namespace engine::view::gtk {

class ViewHost : public Gtk::Box {
 public:
  ViewHost();
  ~ViewHost() override;

  void setView(ViewPtr root);
  BuildOwner& owner() { return *owner_; }
  GtkBackend& backend() { return backend_; }

  // Runs a pending frame at once (tests, and hosts that must not wait).
  void drawFrameNow();
  bool firstFrameDone() const { return firstFrameDone_; }
  sigc::signal<void()>& signal_first_frame() { return firstFrame_; }

 private:
  class HostNode;
  struct AfterPaint;
  static void onAfterPaint(GdkFrameClock* clock, void* data);
  static void onFirstPaint(GdkFrameClock* clock, void* self);
  // Takes the transitions back once the host has been painted.
  void allowTransitionsAfterPaint();
  void allowTransitions();
  static void onDestroy(GtkWidget* widget, void* self);
  void drawFrame();
  // Disposes the tree's states and takes its widgets out of this box.
  void tearDown();

  GtkBackend backend_;
  std::unique_ptr<HostNode> hostNode_;
  std::unique_ptr<TickSource> ticks_;
  std::unique_ptr<BuildOwner> owner_;
  sigc::signal<void()> firstFrame_;
  bool firstFrameDone_ = false;
  bool postFramePending_ = false;
  gulong destroyHandler_ = 0;
  GdkFrameClock* firstPaintClock_ = nullptr;
  gulong firstPaintHandler_ = 0;
  sigc::connection firstDraw_;
  engine::async::LifetimeGuard guard_;
};

}  // namespace engine::view::gtk
