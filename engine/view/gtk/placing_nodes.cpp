// Nodes of the views that place their children by rules of their own: rows
// and columns, stacks, wraps and grids (on the back end's own containers),
// split views, revealers, and layout builders.

#include <gdkmm/frameclock.h>
#include <glibmm/main.h>
#include <gtkmm/box.h>
#include <gtkmm/paned.h>
#include <gtkmm/revealer.h>

#include <cmath>

#include "engine/view/element.h"
#include "engine/view/gtk/flex_box.h"
#include "engine/view/gtk/grid_box.h"
#include "engine/view/gtk/gtk_backend.h"
#include "engine/view/gtk/stack_box.h"
#include "engine/view/gtk/wrap_box.h"
#include "engine/view/layout_builder.h"
#include "engine/view/layout_views.h"

namespace engine::view::gtk {

namespace {

int pixels(double v) { return static_cast<int>(std::lround(v)); }

// A node on a container that keeps its children by slot with their
// placements (PlacingContainer, StackBox).
template <class C>
class PlacingNode : public GtkNode {
 public:
  PlacingNode() : GtkNode(std::make_unique<C>()) {}
  void insertChild(Node& child, std::size_t slot, const Placement& placement) override {
    container().insert(widgetOf(child), slot, placement);
  }
  void moveChild(Node& child, std::size_t slot) override { container().move(widgetOf(child), slot); }
  void removeChild(Node& child) override { container().remove(widgetOf(child)); }
  void setPlacement(Node& child, const Placement& placement) override {
    container().setPlacement(widgetOf(child), placement);
  }

 protected:
  C& container() { return static_cast<C&>(*widget_); }
};

class FlexNode final : public PlacingNode<FlexBox> {
 public:
  FlexNode(const FlexView& v, RenderElement&) { apply(v); }
  void update(const View&, const View& n) override { apply(as<FlexView>(n)); }

 private:
  void apply(const FlexView& v) {
    container().configure(v.axis, pixels(v.params.spacing), v.params.mainAlign, v.params.crossAlign);
  }
};

class StackNode final : public PlacingNode<StackBox> {
 public:
  StackNode(const StackView&, RenderElement&) {}
};

class WrapNode final : public PlacingNode<WrapBox> {
 public:
  WrapNode(const WrapView& v, RenderElement&) { apply(v); }
  void update(const View&, const View& n) override { apply(as<WrapView>(n)); }

 private:
  void apply(const WrapView& v) { container().configure(pixels(v.params.spacing), pixels(v.params.runSpacing)); }
};

class GridNode final : public PlacingNode<GridBox> {
 public:
  GridNode(const GridView& v, RenderElement&) { apply(v); }
  void update(const View&, const View& n) override { apply(as<GridView>(n)); }

 private:
  void apply(const GridView& v) { container().configure(v.params.columns, pixels(v.params.spacing)); }
};

// Each pane lies in a box of the pane's minimum length; the first pane keeps
// its length when the split view is resized, the second takes the change.
class SplitNode final : public GtkNode {
 public:
  SplitNode(const SplitViewView& v, RenderElement& e) : GtkNode(std::make_unique<Gtk::Paned>()), element_(e) {
    paned().pack1(first_, false, false);
    paned().pack2(second_, true, false);
    first_.show();
    second_.show();
    // Only the divider's moves by the user or by the paned's own limits: the
    // paned also sets its position itself until one is set.
    paned().property_position().signal_changed().connect([this] {
      if (!applying_ && paned().property_position_set()) {
        call(as<SplitViewView>(element_.view()).params.onPositionChanged, static_cast<double>(paned().get_position()));
      }
    });
    apply(nullptr, v);
  }
  ~SplitNode() override {
    paned().remove(first_);
    paned().remove(second_);
  }
  void update(const View& o, const View& n) override { apply(&as<SplitViewView>(o), as<SplitViewView>(n)); }
  void insertChild(Node& child, std::size_t slot) override {
    (slot == 0 ? first_ : second_).pack_start(widgetOf(child), Gtk::PACK_EXPAND_WIDGET);
  }
  void removeChild(Node& child) override {
    Gtk::Widget& w = widgetOf(child);
    (w.get_parent() == &first_ ? first_ : second_).remove(w);
  }

 private:
  Gtk::Paned& paned() { return static_cast<Gtk::Paned&>(*widget_); }
  void apply(const SplitViewView* old, const SplitViewView& v) {
    const auto& p = v.params;
    bool horizontal = p.axis == Axis::Horizontal;
    paned().set_orientation(horizontal ? Gtk::ORIENTATION_HORIZONTAL : Gtk::ORIENTATION_VERTICAL);
    first_.set_size_request(horizontal ? pixels(p.firstMinimum) : -1, horizontal ? -1 : pixels(p.firstMinimum));
    second_.set_size_request(horizontal ? pixels(p.secondMinimum) : -1, horizontal ? -1 : pixels(p.secondMinimum));
    applyDivider(p);
    if (p.position && (!old || old->params.position != p.position)) {
      applying_ = true;
      paned().set_position(pixels(*p.position));
      applying_ = false;
    }
  }
  // A divider of its own look: the given width and colour, and a grip of
  // three short lines across its middle.
  void applyDivider(const SplitViewParams& p) {
    const bool own = p.dividerWidth > 0;
    paned().set_wide_handle(own);
    if (!own) {
      setWidgetPartCss(paned(), "separator", "");
      return;
    }
    const bool horizontal = p.axis == Axis::Horizontal;
    const std::string width = cssNumber(p.dividerWidth) + "px";
    const std::string grip = cssColor(p.gripColor);
    const std::string lines = "repeating-linear-gradient(" + std::string(horizontal ? "to bottom" : "to right") + "," +
                              grip + " 0px," + grip + " 1px,transparent 1px,transparent 3px)";
    std::string css = std::string(horizontal ? "min-width:" : "min-height:") + width + ";" +
                      "-gtk-icon-source:none;border:none;margin:0;" +
                      "background-color:" + cssColor(p.dividerColor) + ";" + "background-image:" + lines + ";" +
                      "background-repeat:no-repeat;background-position:center;" +
                      "background-size:" + std::string(horizontal ? "4px 9px" : "9px 4px") + ";";
    setWidgetPartCss(paned(), "separator", css);
  }
  RenderElement& element_;
  Gtk::Box first_, second_;
  bool applying_ = false;
};

class RevealerNode final : public GtkNode {
 public:
  RevealerNode(const RevealerView& v, RenderElement&) : GtkNode(std::make_unique<Gtk::Revealer>()) {
    takePointerEvents(revealer());
    apply(v);
  }
  void update(const View&, const View& n) override { apply(as<RevealerView>(n)); }
  void insertChild(Node& child, std::size_t) override { revealer().add(widgetOf(child)); }
  void removeChild(Node&) override { revealer().remove(); }

 private:
  Gtk::Revealer& revealer() { return static_cast<Gtk::Revealer&>(*widget_); }
  void apply(const RevealerView& v) {
    const auto& p = v.params;
    revealer().set_transition_type(p.transition == RevealTransition::SlideDown    ? Gtk::REVEALER_TRANSITION_TYPE_SLIDE_DOWN
                                   : p.transition == RevealTransition::SlideUp    ? Gtk::REVEALER_TRANSITION_TYPE_SLIDE_UP
                                   : p.transition == RevealTransition::SlideRight ? Gtk::REVEALER_TRANSITION_TYPE_SLIDE_RIGHT
                                                                                  : Gtk::REVEALER_TRANSITION_TYPE_SLIDE_LEFT);
    revealer().set_transition_duration(static_cast<guint>(std::max(0, p.durationMs)));
    revealer().set_reveal_child(p.revealed);
  }
};

// A box that tells its element the size it is given before it lays its child
// out, so that the element rebuilds the child for that size first.
class SizeReportingBox final : public Gtk::Box {
 public:
  explicit SizeReportingBox(LayoutBuilderElement& element) : element_(element) {}

 protected:
  void on_size_allocate(Gtk::Allocation& allocation) override {
    bool rebuilt = element_.layoutSizeChanged(
        Size{static_cast<double>(allocation.get_width()), static_cast<double>(allocation.get_height())});
    Gtk::Box::on_size_allocate(allocation);
    if (rebuilt) measureAgainAfterThisLayout();
  }

 private:
  // GTK forgets the resizes queued while it allocates: the window is laid
  // out again in a later pass of the frame's layout (GTK runs passes before
  // painting while they are asked for, up to a few), or on a later turn when
  // the box is not realized yet (a window allocated as it is shown).
  void measureAgainAfterThisLayout() {
    if (remeasure_.connected()) return;
    if (auto clock = get_frame_clock()) {
      remeasure_ = clock->signal_layout().connect(sigc::mem_fun(*this, &SizeReportingBox::measureAgain));
      clock->request_phase(Gdk::FRAME_CLOCK_PHASE_LAYOUT);
    } else {
      remeasure_ = Glib::signal_idle().connect(sigc::bind_return(sigc::mem_fun(*this, &SizeReportingBox::measureAgain), false));
    }
  }
  void measureAgain() {
    remeasure_.disconnect();
    queue_resize();
    if (auto* window = dynamic_cast<Gtk::Container*>(get_toplevel())) window->check_resize();
  }

  LayoutBuilderElement& element_;
  sigc::connection remeasure_;
};

class LayoutBuilderNode final : public GtkNode {
 public:
  LayoutBuilderNode(const LayoutBuilderView&, RenderElement& e)
      : GtkNode(std::make_unique<SizeReportingBox>(static_cast<LayoutBuilderElement&>(e))) {}
  void insertChild(Node& child, std::size_t) override {
    static_cast<Gtk::Box&>(*widget_).pack_start(widgetOf(child), Gtk::PACK_EXPAND_WIDGET);
  }
  void removeChild(Node& child) override { static_cast<Gtk::Box&>(*widget_).remove(widgetOf(child)); }
};

}  // namespace

void registerPlacingNodes(GtkBackend& b) {
  b.registerNode<FlexView, FlexNode>();
  b.registerNode<StackView, StackNode>();
  b.registerNode<WrapView, WrapNode>();
  b.registerNode<GridView, GridNode>();
  b.registerNode<SplitViewView, SplitNode>();
  b.registerNode<RevealerView, RevealerNode>();
  b.registerNode<LayoutBuilderView, LayoutBuilderNode>();
}

}  // namespace engine::view::gtk
