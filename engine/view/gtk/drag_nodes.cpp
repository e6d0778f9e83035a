// Widgets of drag sources and drag regions: GTK's drag and drop with a target
// private to this program, so that the program's own windows alone take part.
// The dragged value never leaves the process: the source keeps it as the
// drag in progress, and the regions read it from there.

#include <gdkmm/dragcontext.h>
#include <gtkmm/eventbox.h>
#include <gtkmm/selectiondata.h>

#include <any>
#include <optional>

#include "engine/view/drag_views.h"
#include "engine/view/element.h"
#include "engine/view/gtk/drop_target_node.h"
#include "engine/view/gtk/gtk_backend.h"
#include "engine/view/gtk/layer_drops.h"

namespace engine::view::gtk {

namespace {

constexpr const char* kViewDragTarget = "application/x-tavrix-view-drag";

std::vector<Gtk::TargetEntry> viewDragTargets() { return {Gtk::TargetEntry(kViewDragTarget, Gtk::TARGET_SAME_APP)}; }

// The drag of a value in progress (one pointer: one drag at a time).
struct ViewDrag {
  std::any value;
  // Only compared, never followed: it tells a source node whether the drag in progress is its own.
  const void* source;
  // Set by the region that accepts the drop and read by the source when the drag ends.
  bool dropped = false;
};
std::optional<ViewDrag>& currentDrag() {
  static std::optional<ViewDrag> drag;
  return drag;
}

// True also promises that currentDrag() holds a value, which the regions read right after this
// check. The target check keeps out other drags, such as files from another program.
bool isViewDrag(const Glib::RefPtr<Gdk::DragContext>& context) {
  if (!currentDrag()) return false;
  for (const auto& target : context->list_targets()) {
    if (target == kViewDragTarget) return true;
  }
  return false;
}

// A press notes the grab point, the start of the drag publishes the value in currentDrag(), and
// the end clears it and reports whether a region took it.
class DragSourceNode final : public GtkNode {
 public:
  DragSourceNode(const DragSourceView& v, RenderElement& e) : GtkNode(std::make_unique<Gtk::EventBox>()), element_(e) {
    events().set_visible_window(false);
    events().add_events(Gdk::BUTTON_PRESS_MASK);
    events().signal_button_press_event().connect(
        [this](GdkEventButton* ev) {
          pressX_ = ev->x;
          pressY_ = ev->y;
          // The press must go on to GTK's own drag detection on this widget, or no drag would
          // start.
          return false;
        },
        false);
    events().signal_drag_begin().connect([this](const Glib::RefPtr<Gdk::DragContext>& context) {
      // Drawn before the source is dimmed, so that the pointer carries the picture at full
      // strength.
      setIcon(context);
      currentDrag() = ViewDrag{params().value, this};
      events().set_opacity(0.4);
      call(params().onDragStart);
    });
    events().signal_drag_end().connect([this](const Glib::RefPtr<Gdk::DragContext>&) {
      events().set_opacity(1);
      bool dropped = false;
      // The result is copied and the drag cleared before onDragEnd runs, so the callback finds no
      // drag in progress. A cancelled drag reports false.
      if (currentDrag() && currentDrag()->source == this) {
        dropped = currentDrag()->dropped;
        currentDrag().reset();
      }
      call(params().onDragEnd, dropped);
    });
    apply(v);
  }
  // If the source goes away during its drag, the value goes too, and isViewDrag() makes the
  // regions refuse from then on.
  ~DragSourceNode() override {
    if (currentDrag() && currentDrag()->source == this) currentDrag().reset();
  }
  void update(const View&, const View& n) override { apply(as<DragSourceView>(n)); }
  void insertChild(Node& child, std::size_t) override { events().add(widgetOf(child)); }
  void removeChild(Node& child) override {
    // remove() takes out whichever child the box holds, so it is first checked to be this one.
    if (events().get_child() == &widgetOf(child)) events().remove();
  }

 private:
  Gtk::EventBox& events() { return static_cast<Gtk::EventBox&>(*widget_); }
  const DragSourceParams& params() const { return as<DragSourceView>(element_.view()).params; }

  void apply(const DragSourceView& v) {
    // enabled_ starts empty, so the first call gets past this test even for a disabled source.
    if (enabled_ == v.params.enabled) return;
    enabled_ = v.params.enabled;
    if (enabled_) {
      events().drag_source_set(viewDragTargets(), Gdk::BUTTON1_MASK, Gdk::ACTION_MOVE);
    } else {
      events().drag_source_unset();
    }
  }

  // The pointer carries a picture of the source, held where it was grabbed.
  void setIcon(const Glib::RefPtr<Gdk::DragContext>& context) {
    const int width = events().get_allocated_width(), height = events().get_allocated_height();
    // There is nothing to draw without an area, so GTK's default icon stays.
    if (width <= 0 || height <= 0) return;
    auto surface = Cairo::ImageSurface::create(Cairo::FORMAT_ARGB32, width, height);
    {
      // The context ends with this block, so the drawing is complete before the surface is used as
      // the icon.
      auto cr = Cairo::Context::create(surface);
      // The box has no background of its own, so the window's is painted beneath the content.
      if (Gtk::Widget* top = events().get_toplevel()) top->get_style_context()->render_background(cr, 0, 0, width, height);
      gtk_widget_draw(GTK_WIDGET(events().gobj()), cr->cobj());
    }
    // GTK takes the surface's offset as the hotspot: after a grab at (30, 12), that point of the
    // picture stays under the pointer.
    cairo_surface_set_device_offset(surface->cobj(), -pressX_, -pressY_);
    gtk_drag_set_icon_surface(context->gobj(), surface->cobj());
  }

  RenderElement& element_;
  std::optional<bool> enabled_;
  double pressX_ = 0, pressY_ = 0;
};

// inside_ is true from an accepted move until a refused one, a leave or a drop. onLeave therefore
// follows only a move that was accepted.
class DragRegionNode final : public GtkNode {
 public:
  DragRegionNode(const DragRegionView&, RenderElement& e) : GtkNode(std::make_unique<Gtk::EventBox>()), element_(e) {
    events().set_visible_window(false);
    events().drag_dest_set(viewDragTargets(), Gtk::DestDefaults(0), Gdk::ACTION_MOVE);
    markDropSite(GTK_WIDGET(events().gobj()));
    // Returning false hands the drag on to the regions around this one.
    events().signal_drag_motion().connect(
        [this](const Glib::RefPtr<Gdk::DragContext>& context, int x, int y, guint time) {
          if (!isViewDrag(context)) return false;
          auto onMove = params().onMove;
          // A refusal also ends an earlier acceptance: a region that took the value at one point
          // and not at the next gets onLeave before the outer regions are asked.
          if (!onMove || !onMove(currentDrag()->value, x, y)) {
            leave();
            return false;
          }
          inside_ = true;
          context->drag_status(Gdk::ACTION_MOVE, time);
          return true;
        },
        false);
    events().signal_drag_leave().connect([this](const Glib::RefPtr<Gdk::DragContext>&, guint) {
      // GTK sends a leave just before a drop as well, and that one must not reach the view as
      // onLeave.
      if (!leavingForDrop()) leave();
    });
    events().signal_drag_drop().connect(
        [this](const Glib::RefPtr<Gdk::DragContext>& context, int x, int y, guint time) {
          if (!isViewDrag(context)) return false;
          inside_ = false;
          auto onDrop = params().onDrop;
          if (!onDrop || !onDrop(currentDrag()->value, x, y)) return false;
          // Checked again because onDrop may have removed the source node, whose destructor clears
          // the drag. The flag is set before drag_finish(), so that the source's end handler can
          // see it.
          if (currentDrag()) currentDrag()->dropped = true;
          context->drag_finish(true, false, time);
          return true;
        },
        false);
  }
  void insertChild(Node& child, std::size_t) override { events().add(widgetOf(child)); }
  void removeChild(Node& child) override {
    if (events().get_child() == &widgetOf(child)) events().remove();
  }

 private:
  Gtk::EventBox& events() { return static_cast<Gtk::EventBox&>(*widget_); }
  const DragRegionParams& params() const { return as<DragRegionView>(element_.view()).params; }
  void leave() {
    if (!inside_) return;
    inside_ = false;
    call(params().onLeave);
  }

  RenderElement& element_;
  bool inside_ = false;
};

}  // namespace

void registerDragNodes(GtkBackend& b) {
  b.registerNode<DragSourceView, DragSourceNode>();
  b.registerNode<DragRegionView, DragRegionNode>();
}

}  // namespace engine::view::gtk
