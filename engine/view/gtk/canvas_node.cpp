// A drawing area painted and driven by its owner (canvas_view.h).

#include <gtkmm/drawingarea.h>
#include <gtkmm/tooltip.h>

#include <cmath>
#include <set>
#include <string>

#include "engine/view/canvas_view.h"
#include "engine/view/element.h"
#include "engine/view/gtk/gtk_backend.h"
#include "engine/view/gtk/key_events.h"
#include "engine/view/gtk/widget_focus.h"
#include "engine/view/palette.h"

namespace engine::view::gtk {

namespace {

// Handlers look up their callbacks through params() at each event, so a new view takes effect
// without reconnecting a signal. Only what GTK or a listener has to hold, such as the size
// request, the focus node and the repaint listener, is carried over by apply().
class CanvasNode final : public GtkNode {
 public:
  CanvasNode(const CanvasView& v, RenderElement& e)
      : GtkNode(std::make_unique<Gtk::DrawingArea>()), element_(e), focus_(area()) {
    area().set_hexpand(true);
    area().set_vexpand(true);
    area().add_events(Gdk::BUTTON_PRESS_MASK | Gdk::BUTTON_RELEASE_MASK | Gdk::POINTER_MOTION_MASK |
                      Gdk::LEAVE_NOTIFY_MASK | Gdk::SCROLL_MASK | Gdk::SMOOTH_SCROLL_MASK | Gdk::KEY_PRESS_MASK |
                      Gdk::KEY_RELEASE_MASK | Gdk::FOCUS_CHANGE_MASK);
    area().signal_draw().connect([this](const Cairo::RefPtr<Cairo::Context>& cr) {
      if (auto painter = params().painter) painter(cr->cobj(), area().get_allocated_width(), area().get_allocated_height());
      // The ring comes after the painter, so that it lies on top of the drawing.
      focus_.drawRing(cr);
      return true;
    });
    area().signal_size_allocate().connect([this](Gtk::Allocation& a) {
      Size size{static_cast<double>(a.get_width()), static_cast<double>(a.get_height())};
      // GTK also allocates when only the position changes, so onResize is called just for a new
      // size.
      if (size == size_) return;
      size_ = size;
      if (auto fn = params().onResize) fn(size);
    });
    area().signal_button_press_event().connect([this](GdkEventButton* ev) {
      // GTK adds an extra double-press event after the second ordinary press. Dropping it keeps
      // downs and ups paired: a double click gives down, up, down, up.
      if (ev->type != GDK_BUTTON_PRESS) return true;
      // Focus is taken before the press is reported, so the owner's callback already finds the
      // canvas focused.
      if (params().focusable && !area().has_focus()) area().grab_focus();
      pointer(CanvasPointerEvent::Kind::down, ev->x, ev->y, static_cast<int>(ev->button), ev->state);
      return true;
    });
    area().signal_button_release_event().connect([this](GdkEventButton* ev) {
      pointer(CanvasPointerEvent::Kind::up, ev->x, ev->y, static_cast<int>(ev->button), ev->state);
      return true;
    });
    area().signal_motion_notify_event().connect([this](GdkEventMotion* ev) {
      // Each part of the drawing its own tip: a new text asks GTK again.
      if (auto fn = params().tooltipAt) {
        std::string text = fn(ev->x, ev->y);
        if (text != tooltip_) {
          tooltip_ = std::move(text);
          area().trigger_tooltip_query();
        }
      }
      pointer(CanvasPointerEvent::Kind::move, ev->x, ev->y, 0, ev->state);
      return false;
    });
    area().signal_leave_notify_event().connect([this](GdkEventCrossing* ev) {
      pointer(CanvasPointerEvent::Kind::exit, ev->x, ev->y, 0, ev->state);
      return false;
    });
    area().signal_scroll_event().connect([this](GdkEventScroll* ev) { return wheel(ev); });
    area().signal_key_press_event().connect([this](GdkEventKey* ev) { return key(ev, true); });
    area().signal_key_release_event().connect([this](GdkEventKey* ev) { return key(ev, false); });
    // A key released after the focus has gone is not reported here. Were it left in held_, its
    // next press would count as a repeat.
    area().signal_focus_out_event().connect([this](GdkEventFocus*) {
      held_.clear();
      return false;
    });
    area().signal_query_tooltip().connect([this](int x, int y, bool keyboard, const Glib::RefPtr<Gtk::Tooltip>& tip) {
      auto fn = params().tooltipAt;
      // A tip asked for by keyboard has no pointer position to look up.
      if (!fn || keyboard || underModalEntry(area())) return false;
      const std::string text = fn(x, y);
      if (text.empty()) return false;
      tip->set_text(text);
      return true;
    });
    paletteListener_ = Palette::current().addListener([this] { area().queue_draw(); });
    apply(nullptr, v);
  }
  // Both listeners capture this node, and the palette and the repaint source can outlive it, so
  // both are removed here.
  ~CanvasNode() override {
    Palette::current().removeListener(paletteListener_);
    watch(nullptr);
  }

  // Redraws on every update, since the old and new painters are not compared.
  void update(const View& o, const View& n) override {
    apply(&as<CanvasView>(o), as<CanvasView>(n));
    area().queue_draw();
  }

 private:
  Gtk::DrawingArea& area() { return static_cast<Gtk::DrawingArea&>(*widget_); }
  // Refers into the element's present view. Handlers copy a callback out before calling it, so the
  // call keeps its own copy even if it leads to a new view.
  const CanvasParams& params() const { return as<CanvasView>(element_.view()).params; }

  void apply(const CanvasView* old, const CanvasView& v) {
    area().set_can_focus(v.params.focusable);
    // A negative extent means "not fixed", while 0 is a fixed size.
    const bool fixedWidth = v.params.width >= 0, fixedHeight = v.params.height >= 0;
    area().set_hexpand(!fixedWidth);
    area().set_vexpand(!fixedHeight);
    // A fixed size is kept where the parent stretches its children.
    area().set_halign(fixedWidth ? Gtk::ALIGN_START : Gtk::ALIGN_FILL);
    area().set_valign(fixedHeight ? Gtk::ALIGN_START : Gtk::ALIGN_FILL);
    // Rounds up so that the drawing is not cut: a width of 120.2 requests 121 pixels. For GTK, -1
    // means no request.
    area().set_size_request(fixedWidth ? static_cast<int>(std::ceil(v.params.width)) : -1,
                            fixedHeight ? static_cast<int>(std::ceil(v.params.height)) : -1);
    // The old view counts too, so that tips are switched off when tooltipAt goes away. A node
    // without tips leaves the property alone.
    if (v.params.tooltipAt || (old && old->params.tooltipAt)) area().set_has_tooltip(static_cast<bool>(v.params.tooltipAt));
    focus_.bind(v.params.focusNode);
    if (!old || old->params.repaint != v.params.repaint) watch(v.params.repaint);
  }

  // The listener id belongs to the old source, so it is removed there before repaint_ is replaced.
  // Passing null just stops listening.
  void watch(std::shared_ptr<Listenable> repaint) {
    if (repaint_) repaint_->removeListener(repaintListener_);
    repaint_ = std::move(repaint);
    if (repaint_) repaintListener_ = repaint_->addListener([this] { area().queue_draw(); });
  }

  void pointer(CanvasPointerEvent::Kind kind, double x, double y, int button, guint state) {
    auto fn = params().onPointer;
    if (!fn) return;
    fn(CanvasPointerEvent{.kind = kind, .button = button, .x = x, .y = y,
                          .ctrl = (state & GDK_CONTROL_MASK) != 0, .shift = (state & GDK_SHIFT_MASK) != 0,
                          .alt = (state & GDK_MOD1_MASK) != 0,
                          .meta = (state & (GDK_META_MASK | GDK_SUPER_MASK)) != 0});
  }

  // Without a handler the result is false, which lets the scroll go on to the widgets around the
  // canvas.
  bool wheel(GdkEventScroll* ev) {
    auto fn = params().onWheel;
    if (!fn) return false;
    WheelEvent wheel = wheelEventOf(ev, params().wheelStep);
    return fn(wheel);
  }

  // GTK repeats the press of a held key. The set tells them apart: press, press, press, release
  // becomes down, repeat, repeat, up. It is kept current even without onKey, so a handler set
  // while a key is held still gets the right phase.
  bool key(GdkEventKey* ev, bool press) {
    KeyPhase phase = KeyPhase::up;
    if (press) {
      phase = held_.insert(ev->keyval).second ? KeyPhase::down : KeyPhase::repeat;
    } else {
      held_.erase(ev->keyval);
    }
    auto fn = params().onKey;
    return fn && fn(keyEventOf(ev, phase));
  }

  RenderElement& element_;
  WidgetFocus focus_;
  Size size_{};
  std::set<guint> held_;
  std::string tooltip_;
  std::shared_ptr<Listenable> repaint_;
  ListenerId repaintListener_ = 0;
  ListenerId paletteListener_ = 0;
};

}  // namespace

// Converts a notch or a smooth delta to distance by multiplying with step: with step 40, one notch
// down gives dy 40 and a smooth delta of 0.5 gives 20.
WheelEvent wheelEventOf(GdkEventScroll* ev, double step) {
  double dx = 0, dy = 0;
  switch (ev->direction) {
    case GDK_SCROLL_UP: dy = -1; break;
    case GDK_SCROLL_DOWN: dy = 1; break;
    case GDK_SCROLL_LEFT: dx = -1; break;
    case GDK_SCROLL_RIGHT: dx = 1; break;
    case GDK_SCROLL_SMOOTH: dx = ev->delta_x; dy = ev->delta_y; break;
  }
  // The source device is the physical one, which tells a mouse from a touchpad. An event without a
  // device counts as a mouse.
  GdkDevice* device = gdk_event_get_source_device(reinterpret_cast<GdkEvent*>(ev));
  const bool mouse = !device || gdk_device_get_source(device) == GDK_SOURCE_MOUSE;
  // Shift turns a mouse wheel sideways: a notch down, (0, 1), becomes (1, 0). Other devices keep
  // their axes, as a touchpad can report both by itself.
  if (mouse && (ev->state & GDK_SHIFT_MASK)) std::swap(dx, dy);
  return WheelEvent{.dx = dx * step, .dy = dy * step, .mouse = mouse,
                    .ctrl = (ev->state & GDK_CONTROL_MASK) != 0, .shift = (ev->state & GDK_SHIFT_MASK) != 0,
                    .alt = (ev->state & GDK_MOD1_MASK) != 0,
                    .meta = (ev->state & (GDK_META_MASK | GDK_SUPER_MASK)) != 0};
}

void registerCanvasNode(GtkBackend& b) { b.registerNode<CanvasView, CanvasNode>(); }

}  // namespace engine::view::gtk
