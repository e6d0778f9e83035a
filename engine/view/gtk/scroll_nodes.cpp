// Widgets that scroll: scrolled windows around one child, and the
// virtualised list.

#include <gtkmm/adjustment.h>
#include <gtkmm/gesturedrag.h>
#include <gtkmm/settings.h>
#include <gtkmm/layout.h>
#include <gtkmm/scrolledwindow.h>
#include <gtkmm/viewport.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/view/element.h"
#include "engine/view/gtk/controller_link.h"
#include "engine/view/gtk/widget_focus.h"
#include "engine/view/gtk/gtk_backend.h"
#include "engine/view/list_view.h"
#include "engine/view/scroll_view.h"

namespace engine::view::gtk {

namespace {

// Drags with the primary button of a mouse or touch pad move a scrolled
// window's content with the pointer (touch screens scroll by themselves).
// The gesture hears the presses that reach the scrolled window itself: a
// control inside that takes its press keeps it. It claims the press once the
// pointer has moved past the drag threshold, so that the release that ends
// a drag is not taken for a click.
class DragScroller {
 public:
  explicit DragScroller(Gtk::ScrolledWindow& scrolled) : scrolled_(scrolled) {
    drag_ = Gtk::GestureDrag::create(scrolled);
    drag_->set_button(GDK_BUTTON_PRIMARY);
    drag_->set_propagation_phase(Gtk::PHASE_BUBBLE);
    drag_->signal_drag_begin().connect([this](double, double) {
      const GdkEvent* event = drag_->get_last_event(drag_->get_current_sequence());
      GdkDevice* device = event != nullptr ? gdk_event_get_source_device(event) : nullptr;
      const GdkInputSource source = device != nullptr ? gdk_device_get_source(device) : GDK_SOURCE_MOUSE;
      active_ = source == GDK_SOURCE_MOUSE || source == GDK_SOURCE_TOUCHPAD;
      moving_ = false;
      startX_ = scrolled_.get_hadjustment()->get_value();
      startY_ = scrolled_.get_vadjustment()->get_value();
    });
    drag_->signal_drag_update().connect([this](double dx, double dy) {
      if (!active_) return;
      if (!moving_) {
        int threshold = 8;
        g_object_get(scrolled_.get_settings()->gobj(), "gtk-dnd-drag-threshold", &threshold, nullptr);
        if (dx * dx + dy * dy < static_cast<double>(threshold * threshold)) return;
        moving_ = true;
        drag_->set_state(Gtk::EVENT_SEQUENCE_CLAIMED);
      }
      Gtk::PolicyType horizontal = Gtk::POLICY_NEVER, vertical = Gtk::POLICY_NEVER;
      scrolled_.get_policy(horizontal, vertical);
      if (horizontal != Gtk::POLICY_NEVER) moveTo(scrolled_.get_hadjustment(), startX_ - dx);
      if (vertical != Gtk::POLICY_NEVER) moveTo(scrolled_.get_vadjustment(), startY_ - dy);
    });
    drag_->signal_drag_end().connect([this](double, double) { active_ = moving_ = false; });
  }

 private:
  static void moveTo(const Glib::RefPtr<Gtk::Adjustment>& adjustment, double value) {
    const double most = adjustment->get_upper() - adjustment->get_page_size();
    adjustment->set_value(std::clamp(value, adjustment->get_lower(), std::max(adjustment->get_lower(), most)));
  }

  Gtk::ScrolledWindow& scrolled_;
  Glib::RefPtr<Gtk::GestureDrag> drag_;
  bool active_ = false, moving_ = false;
  double startX_ = 0, startY_ = 0;
};

// Drags scroll while the scroll behaviour above the view says so; it is read
// whenever the view is updated.
void followBehavior(std::optional<DragScroller>& scroller, Gtk::ScrolledWindow& scrolled, const RenderElement& element) {
  const bool drags = dragsWithMouse(element);
  if (drags && !scroller) scroller.emplace(scrolled);
  if (!drags) scroller.reset();
}

class ScrollNode final : public GtkNode {
 public:
  ScrollNode(const ScrollPaneView& v, RenderElement& e)
      : GtkNode(std::make_unique<Gtk::ScrolledWindow>()),
        element_(e),
        link_(v.params.vertical || !v.params.horizontal ? scrolled().get_vadjustment() : scrolled().get_hadjustment()) {
    viewport_.set_shadow_type(Gtk::SHADOW_NONE);
    // It takes the focus when nothing inside does (the arrows scroll it then).
    ringWhileFocused(scrolled());
    takePointerEvents(viewport_);
    viewport_.show();
    scrolled().add(viewport_);
    // A control inside that takes the focus by keyboard is scrolled into view.
    viewport_.set_focus_vadjustment(scrolled().get_vadjustment());
    viewport_.set_focus_hadjustment(scrolled().get_hadjustment());
    apply(v);
  }
  ~ScrollNode() override { scrolled().remove(); }
  void update(const View&, const View& n) override { apply(as<ScrollPaneView>(n)); }
  void insertChild(Node& child, std::size_t) override { viewport_.add(widgetOf(child)); }
  void removeChild(Node& child) override { viewport_.remove(); }

 private:
  Gtk::ScrolledWindow& scrolled() { return static_cast<Gtk::ScrolledWindow&>(*widget_); }
  void apply(const ScrollPaneView& v) {
    // External: scrolls without showing bars of its own; always: the bars stay
    // beside the content, even when everything fits.
    const Gtk::PolicyType scrolling = !v.params.showScrollbars       ? Gtk::POLICY_EXTERNAL
                                      : v.params.alwaysShowScrollbars ? Gtk::POLICY_ALWAYS
                                                                      : Gtk::POLICY_AUTOMATIC;
    scrolled().set_policy(v.params.horizontal ? scrolling : Gtk::POLICY_NEVER,
                          v.params.vertical ? scrolling : Gtk::POLICY_NEVER);
    scrolled().set_overlay_scrolling(!v.params.alwaysShowScrollbars);
    scrolled().set_propagate_natural_width(!v.params.horizontal || v.params.shrinkWrap);
    // The viewport's own policy is its least width; a sideways view at its
    // least width asks for it, every other keeps it.
    if (v.params.horizontal && v.params.leastWidth) viewport_.set_hscroll_policy(Gtk::SCROLL_MINIMUM);
    scrolled().set_propagate_natural_height(!v.params.vertical || v.params.shrinkWrap);
    link_.set(v.params.controller, 0);
    followBehavior(dragScroller_, scrolled(), element_);
  }
  RenderElement& element_;
  Gtk::Viewport viewport_{Gtk::Adjustment::create(0, 0, 0), Gtk::Adjustment::create(0, 0, 0)};
  ControllerLink link_;
  std::optional<DragScroller> dragScroller_;
};

// A layout as tall as all rows; only the rows near the visible part are
// children. Rows get the layout's full width and the list's row height.
class RowLayout final : public Gtk::Layout {
 public:
  std::function<void()> onAllocated;
  double extent = 24;
  std::vector<std::pair<Gtk::Widget*, std::size_t>> rows;

  int top(std::size_t index) const { return static_cast<int>(std::llround(static_cast<double>(index) * extent)); }

 protected:
  void on_size_allocate(Gtk::Allocation& a) override {
    Gtk::Layout::on_size_allocate(a);
    for (auto& [w, index] : rows) {
      Gtk::Allocation child(0, top(index), a.get_width(), static_cast<int>(std::llround(extent)));
      w->size_allocate(child);
    }
    if (onAllocated) onAllocated();
  }
};

class ListNode final : public GtkNode {
 public:
  ListNode(const VirtualListView& v, RenderElement& e)
      : GtkNode(std::make_unique<Gtk::ScrolledWindow>()),
        element_(static_cast<VirtualListElement&>(e)),
        link_(scrolled().get_vadjustment()) {
    scrolled().set_policy(Gtk::POLICY_NEVER, Gtk::POLICY_AUTOMATIC);
    ringWhileFocused(scrolled());
    takePointerEvents(layout_);
    layout_.show();
    scrolled().add(layout_);
    layout_.set_focus_vadjustment(scrolled().get_vadjustment());
    layout_.onAllocated = [this] { reportRange(); };
    scrolled().get_vadjustment()->signal_value_changed().connect([this] { reportRange(); });
    apply(v);
    // Until the list is allocated, build what a typical window shows.
    element_.setVisibleRange(0, static_cast<std::size_t>(std::ceil(800.0 / layout_.extent)));
  }
  ~ListNode() override { scrolled().remove(); }
  // Also called with the same view when the list's model changed its rows.
  void update(const View&, const View& n) override {
    apply(as<VirtualListView>(n));
    reportRange();
  }
  void insertChild(Node& child, std::size_t slot) override {
    Gtk::Widget& w = widgetOf(child);
    layout_.rows.emplace_back(&w, slot);
    w.set_size_request(-1, static_cast<int>(std::llround(layout_.extent)));
    layout_.put(w, 0, layout_.top(slot));
  }
  // A row moved to another index: the widget moves, keeping its focus.
  void moveChild(Node& child, std::size_t slot) override {
    Gtk::Widget* w = &widgetOf(child);
    for (auto& row : layout_.rows) {
      if (row.first == w) row.second = slot;
    }
    layout_.move(*w, 0, layout_.top(slot));
  }
  void removeChild(Node& child) override {
    Gtk::Widget* w = &widgetOf(child);
    std::erase_if(layout_.rows, [w](auto& r) { return r.first == w; });
    layout_.remove(*w);
  }

 private:
  Gtk::ScrolledWindow& scrolled() { return static_cast<Gtk::ScrolledWindow&>(*widget_); }
  void apply(const VirtualListView& v) {
    layout_.extent = v.params.itemExtent > 0 ? v.params.itemExtent : 24;
    double height = static_cast<double>(element_.rowCount()) * layout_.extent;
    // The layout's height is an unsigned pixel count, far above any list.
    layout_.set_size(1, static_cast<guint>(std::llround(height)));
    link_.set(v.params.controller, layout_.extent);
    followBehavior(dragScroller_, scrolled(), element_);
  }
  void reportRange() {
    auto adj = scrolled().get_vadjustment();
    double page = adj->get_page_size();
    if (page <= 0) page = scrolled().get_allocated_height();
    if (page <= 0) return;
    double top = adj->get_value();
    auto first = static_cast<std::size_t>(std::floor(top / layout_.extent));
    auto last = static_cast<std::size_t>(std::ceil((top + page) / layout_.extent));
    element_.setVisibleRange(first, std::min(last, element_.rowCount()));
  }
  VirtualListElement& element_;
  RowLayout layout_;
  ControllerLink link_;
  std::optional<DragScroller> dragScroller_;
};

}  // namespace

void registerScrollNodes(GtkBackend& b) {
  b.registerNode<ScrollPaneView, ScrollNode>();
  b.registerNode<VirtualListView, ListNode>();
}

}  // namespace engine::view::gtk
