#include "engine/view/gtk/gtk_backend.h"

#include <glibmm/exceptionhandler.h>
#include <glibmm/main.h>
#include <gtkmm/box.h>
#include <gtkmm/cssprovider.h>
#include <gtkmm/label.h>
#include <gtkmm/stylecontext.h>

#include <charconv>

#include "engine/async/scheduler.h"
#include "engine/loading/first_frame_hold.h"
#include "engine/view/element.h"
#include "engine/view/glyph_warm_up.h"
#include "engine/view/gtk/frame_clock_tick_source.h"
#include "engine/view/gtk/stylesheet.h"
#include "engine/view/gtk/view_host.h"
#include "engine/view/overlay.h"

namespace engine::view::gtk {

GtkNode::GtkNode(std::unique_ptr<Gtk::Widget> widget) : widget_(std::move(widget)) { widget_->show(); }

GtkNode::~GtkNode() = default;

std::optional<Rect> GtkNode::bounds() const {
  if (!widget_->get_realized() || !widget_->get_mapped()) return std::nullopt;
  Gtk::Widget* host = widget_.get();
  while (host && !dynamic_cast<ViewHost*>(host)) host = host->get_parent();
  if (!host) return std::nullopt;
  int x = 0, y = 0;
  if (!widget_->translate_coordinates(*host, 0, 0, x, y)) return std::nullopt;
  return Rect{static_cast<double>(x), static_cast<double>(y), static_cast<double>(widget_->get_allocated_width()),
              static_cast<double>(widget_->get_allocated_height())};
}

namespace {
// Shown for a primitive view that has no widget mapping.
class MissingNode final : public GtkNode {
 public:
  explicit MissingNode(const View& v) : GtkNode(std::make_unique<Gtk::Label>("[no widget for " + v.typeName() + "]")) {}
};
}  // namespace

void reportEscapedHandlerErrors() {
  static const bool installed = [] {
    // glibmm calls its handlers inside the catch clause of what escaped.
    Glib::add_exception_handler([] {
      engine::async::reportHandlerFailure("GTK handler", typeid(void), std::current_exception());
    });
    return true;
  }();
  (void)installed;
}

GtkBackend::GtkBackend() {
  reportEscapedHandlerErrors();
  registerBasicNodes(*this);
  registerLayoutNodes(*this);
  registerPlacingNodes(*this);
  registerInteractionNodes(*this);
  registerInputNodes(*this);
  registerDragNodes(*this);
  registerScrollNodes(*this);
  registerOverlayNodes(*this);
  registerIndexedStackNode(*this);
  registerTextNodes(*this);
  registerPointerNodes(*this);
  registerTableNode(*this);
  registerCanvasNode(*this);
  registerPictureNodes(*this);
}

GtkBackend::~GtkBackend() = default;

void GtkBackend::frameBuilt() { Stylesheet::instance().flush(); }

std::unique_ptr<Node> GtkBackend::createNode(const View& view, RenderElement& element) {
  auto it = factories_.find(typeid(view));
  if (it == factories_.end()) return std::make_unique<MissingNode>(view);
  return it->second(view, element);
}

// ---- Host ------------------------------------------------------------------

class ViewHost::HostNode final : public Node {
 public:
  explicit HostNode(ViewHost& host) : host_(host) {}
  void insertChild(Node& child, std::size_t) override {
    // The tree comes in whole, built apart from the window: its rules are
    // loaded first, so that the styles its widgets take in the window are
    // those they keep, not ones that the rules' loading would undo.
    Stylesheet::instance().flush();
    host_.pack_start(widgetOf(child), Gtk::PACK_EXPAND_WIDGET);
  }
  void removeChild(Node& child) override { host_.remove(widgetOf(child)); }

 private:
  ViewHost& host_;
};

ViewHost::ViewHost()
    : Gtk::Box(Gtk::ORIENTATION_VERTICAL),
      hostNode_(std::make_unique<HostNode>(*this)),
      ticks_(std::make_unique<FrameClockTickSource>(*this)),
      owner_(std::make_unique<BuildOwner>(backend_)) {
  // Made before the host's window shows anything: every rule sheet that
  // joins the screen restyles each widget there.
  Stylesheet::instance();
  owner_->setTickSource(ticks_.get());
  owner_->setFrameRequester([this] { engine::async::runLater(guard_.bind([this] { drawFrame(); })); });
  destroyHandler_ = g_signal_connect(gobj(), "destroy", G_CALLBACK(&ViewHost::onDestroy), this);
}

ViewHost::~ViewHost() {
  // Deleted by its owner, the widget is still alive and would report its
  // destruction to a wrapper that is half gone; deleted by GTK, it is gone
  // and has reported it already.
  if (gobj() != nullptr && destroyHandler_ != 0) g_signal_handler_disconnect(gobj(), destroyHandler_);
  tearDown();
}

void ViewHost::onDestroy(GtkWidget*, void* self) { static_cast<ViewHost*>(self)->tearDown(); }

void ViewHost::tearDown() {
  allowTransitions();
  guard_.dispose();
  owner_.reset();
}

void ViewHost::setView(ViewPtr root) {
  if (owner_) owner_->setRootView(OverlayHost({.child = std::move(root)}), *hostNode_);
}

void ViewHost::drawFrameNow() { drawFrame(); }

struct ViewHost::AfterPaint {
  std::weak_ptr<void> alive;
  ViewHost* host;
  GdkFrameClock* clock;
  gulong handler;
};

void ViewHost::onAfterPaint(GdkFrameClock*, void* data) {
  auto* pending = static_cast<AfterPaint*>(data);
  const bool alive = !pending->alive.expired();
  ViewHost* host = pending->host;
  // Disconnecting frees pending.
  g_signal_handler_disconnect(pending->clock, pending->handler);
  if (!alive) return;
  host->postFramePending_ = false;
  host->owner_->runPostFrameCallbacks();
}

void ViewHost::drawFrame() {
  if (!owner_ || !owner_->frameRequested()) return;
  if (!firstFrameDone_) {
    // The first build waits for what chooses its page, where the start reads that.
    auto mayStart = engine::loading::firstBuildMayStart();
    if (!mayStart.isCompleted()) {
      mayStart.whenComplete(guard_.bind([this] { drawFrame(); }));
      return;
    }
  }
  // The class goes on before the first build: given after it, it would
  // restyle the whole new tree once more.
  if (!firstFrameDone_) get_style_context()->add_class(kWithoutTransitions);
  owner_->buildFrame();
  if (!firstFrameDone_ && owner_->rootElement()) {
    // Measures the new tree, so that the window that shows it next has its size.
    int minimum = 0, natural = 0;
    get_preferred_width(minimum, natural);
    get_preferred_height(minimum, natural);
    allowTransitionsAfterPaint();
    firstFrameDone_ = true;
    firstFrame_.emit();
  }
  if (get_mapped()) {
    // Post-frame work runs once GTK has laid out and painted the frame. The
    // nodes have asked for the layout and drawing of what changed; the frame
    // clock is only asked for a frame, so that an animation of a few pixels
    // repaints those pixels and not the whole window every frame.
    if (postFramePending_) return;
    if (GdkFrameClock* clock = gtk_widget_get_frame_clock(GTK_WIDGET(gobj()))) {
      postFramePending_ = true;
      auto* pending = new AfterPaint{guard_.token(), this, clock, 0};
      pending->handler = g_signal_connect_data(clock, "after-paint", G_CALLBACK(&ViewHost::onAfterPaint), pending,
                                               [](gpointer data, GClosure*) { delete static_cast<AfterPaint*>(data); },
                                               GConnectFlags(0));
      gdk_frame_clock_request_phase(clock, GDK_FRAME_CLOCK_PHASE_AFTER_PAINT);
      return;
    }
  }
  owner_->runPostFrameCallbacks();
}

void ViewHost::allowTransitionsAfterPaint() {
  // The frame in which the host draws itself for the first time; the frame
  // clock may run frames before the window has been laid out and exposed.
  firstDraw_ = signal_draw().connect(
      [this](const Cairo::RefPtr<Cairo::Context>&) {
        firstDraw_.disconnect();
        // Every text of the frame has been measured: the glyphs not made yet
        // are made as they are painted, and the warm-up's thread and what it
        // holds go while the frame is painted, not after it.
        endGlyphWarmUp();
        GdkFrameClock* clock = gtk_widget_get_frame_clock(GTK_WIDGET(gobj()));
        if (clock == nullptr) {
          allowTransitions();
          return false;
        }
        firstPaintClock_ = GDK_FRAME_CLOCK(g_object_ref(clock));
        firstPaintHandler_ = g_signal_connect(clock, "after-paint", G_CALLBACK(&ViewHost::onFirstPaint), this);
        return false;
      },
      false);
}

void ViewHost::onFirstPaint(GdkFrameClock*, void* self) {
  auto* host = static_cast<ViewHost*>(self);
  g_signal_handler_disconnect(host->firstPaintClock_, host->firstPaintHandler_);
  g_object_unref(host->firstPaintClock_);
  host->firstPaintClock_ = nullptr;
  host->firstPaintHandler_ = 0;
  // Taken back once the painted frame has gone out to the display: done
  // within the frame, the restyle of the whole tree would hold it back.
  Glib::signal_idle().connect_once(host->guard_.bind([host] { host->allowTransitions(); }));
}

void ViewHost::allowTransitions() {
  firstDraw_.disconnect();
  if (firstPaintClock_ != nullptr) {
    g_signal_handler_disconnect(firstPaintClock_, firstPaintHandler_);
    g_object_unref(firstPaintClock_);
    firstPaintClock_ = nullptr;
    firstPaintHandler_ = 0;
  }
  if (gobj() != nullptr && get_style_context()->has_class(kWithoutTransitions)) {
    get_style_context()->remove_class(kWithoutTransitions);
  }
}

void takePointerEvents(Gtk::Widget& widget) {
  widget.add_events(Gdk::BUTTON_PRESS_MASK | Gdk::BUTTON_RELEASE_MASK | Gdk::POINTER_MOTION_MASK);
}

}  // namespace engine::view::gtk
