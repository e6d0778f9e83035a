// Widgets for input, and the virtualised list.

#include <cmath>

#include "engine/view/element.h"
#include "engine/view/focus_node.h"
#include "engine/view/gtk/drop_target_node.h"
#include "engine/view/gtk/gtk_backend.h"
#include "engine/view/interaction_views.h"
#include "engine/view/list_view.h"

namespace engine::view::gtk {

namespace {

// An event box without a window of its own, holding one child.
class EventNode : public GtkNode {
 public:
  EventNode() : GtkNode(std::make_unique<Gtk::EventBox>()) { events().set_visible_window(false); }
  void insertChild(Node& child, std::size_t) override { events().add(widgetOf(child)); }
  void removeChild(Node& child) override {
    if (events().get_child() == &widgetOf(child)) events().remove();
  }

 protected:
  Gtk::EventBox& events() { return static_cast<Gtk::EventBox&>(*widget_); }
};

class GestureNode final : public EventNode {
 public:
  GestureNode(const GestureView&, RenderElement& e) : element_(e) {
    events().add_events(Gdk::BUTTON_PRESS_MASK | Gdk::BUTTON_RELEASE_MASK | Gdk::POINTER_MOTION_MASK |
                        Gdk::ENTER_NOTIFY_MASK | Gdk::LEAVE_NOTIFY_MASK);
    events().signal_button_press_event().connect([this](GdkEventButton* ev) {
      const auto& p = params();
      PointerEvent pe{ev->x, ev->y, static_cast<int>(ev->button)};
      if (ev->type == GDK_2BUTTON_PRESS && ev->button == 1 && p.onDoubleTap) {
        pressed_ = false;
        call(p.onDoubleTap);
        return true;
      }
      if (ev->type != GDK_BUTTON_PRESS) return false;
      call(p.onPointerDown, pe);
      if (ev->button == 3 && p.onSecondaryTap) {
        call(p.onSecondaryTap, pe);
        return true;
      }
      pressed_ = ev->button == 1;
      return pressed_ && (p.onTap || p.onDoubleTap || p.onPointerDown || p.onPointerUp);
    });
    events().signal_button_release_event().connect([this](GdkEventButton* ev) {
      const auto& p = params();
      call(p.onPointerUp, PointerEvent{ev->x, ev->y, static_cast<int>(ev->button)});
      bool inside = ev->x >= 0 && ev->y >= 0 && ev->x < events().get_allocated_width() &&
                    ev->y < events().get_allocated_height();
      if (ev->button == 1 && pressed_ && inside && p.onTap) {
        pressed_ = false;
        call(p.onTap);
        return true;
      }
      pressed_ = false;
      return false;
    });
    events().signal_motion_notify_event().connect([this](GdkEventMotion* ev) {
      call(params().onPointerMove, PointerEvent{ev->x, ev->y, 0});
      return false;
    });
    events().signal_enter_notify_event().connect([this](GdkEventCrossing*) {
      call(params().onEnter);
      return false;
    });
    events().signal_leave_notify_event().connect([this](GdkEventCrossing*) {
      call(params().onExit);
      return false;
    });
  }

 private:
  const GestureParams& params() const { return as<GestureView>(element_.view()).params; }
  RenderElement& element_;
  bool pressed_ = false;
};

KeyEvent keyEventOf(const GdkEventKey* ev) {
  KeyEvent k;
  if (const char* name = gdk_keyval_name(ev->keyval)) k.name = name;
  k.unicode = gdk_keyval_to_unicode(ev->keyval);
  k.ctrl = (ev->state & GDK_CONTROL_MASK) != 0;
  k.shift = (ev->state & GDK_SHIFT_MASK) != 0;
  k.alt = (ev->state & GDK_MOD1_MASK) != 0;
  k.meta = (ev->state & (GDK_META_MASK | GDK_SUPER_MASK)) != 0;
  return k;
}

class FocusNodeWidget final : public EventNode {
 public:
  FocusNodeWidget(const FocusView& v, RenderElement& e) : element_(e) {
    events().add_events(Gdk::KEY_PRESS_MASK | Gdk::FOCUS_CHANGE_MASK | Gdk::BUTTON_PRESS_MASK);
    events().signal_key_press_event().connect([this](GdkEventKey* ev) {
      const auto& p = params();
      if (!p.onKey) return false;
      auto fn = p.onKey;
      return fn(keyEventOf(ev));
    });
    events().signal_button_press_event().connect([this](GdkEventButton*) {
      if (events().get_can_focus()) events().grab_focus();
      return false;
    });
    events().signal_set_focus_child().connect([this](Gtk::Widget* child) { focusChanged(child != nullptr); });
    events().signal_focus_in_event().connect([this](GdkEventFocus*) {
      focusChanged(true);
      return false;
    });
    events().signal_focus_out_event().connect([this](GdkEventFocus*) {
      focusChanged(events().get_focus_child() != nullptr);
      return false;
    });
    events().signal_map().connect([this] {
      if (params().autofocus && !autofocused_) {
        autofocused_ = true;
        focus(true);
      }
    });
    apply(nullptr, v);
  }
  ~FocusNodeWidget() override {
    if (node_) node_->detach();
  }
  void update(const View& o, const View& n) override { apply(&as<FocusView>(o), as<FocusView>(n)); }

 private:
  const FocusParams& params() const { return as<FocusView>(element_.view()).params; }
  void apply(const FocusView* old, const FocusView& v) {
    events().set_can_focus(v.params.focusable);
    if (!old || old->params.focusNode != v.params.focusNode) {
      if (node_) node_->detach();
      node_ = v.params.focusNode;
      if (node_) node_->attach([this](bool on) { focus(on); });
    }
  }
  void focus(bool on) {
    if (on) {
      if (events().get_can_focus()) {
        events().grab_focus();
      } else {
        events().child_focus(Gtk::DIR_TAB_FORWARD);
      }
    } else if (focused_) {
      if (auto* top = events().get_toplevel(); top && top->get_is_toplevel()) static_cast<Gtk::Window*>(top)->unset_focus();
    }
  }
  void focusChanged(bool now) {
    if (now == focused_) return;
    focused_ = now;
    if (node_) node_->setHasFocus(now);
    call(params().onFocusChange, now);
  }
  RenderElement& element_;
  std::shared_ptr<FocusNode> node_;
  bool focused_ = false;
  bool autofocused_ = false;
};

// A layout as tall as all rows; only the rows near the visible part are
// children. Rows get the layout's full width and the list's row height.
class RowLayout final : public Gtk::Layout {
 public:
  std::function<void()> onAllocated;
  double extent = 24;
  std::vector<std::pair<Gtk::Widget*, std::size_t>> rows;

 protected:
  void on_size_allocate(Gtk::Allocation& a) override {
    Gtk::Layout::on_size_allocate(a);
    for (auto& [w, index] : rows) {
      Gtk::Allocation child(0, static_cast<int>(std::llround(static_cast<double>(index) * extent)), a.get_width(),
                            static_cast<int>(std::llround(extent)));
      w->size_allocate(child);
    }
    if (onAllocated) onAllocated();
  }
};

class ListNode final : public GtkNode {
 public:
  ListNode(const ListViewView& v, RenderElement& e)
      : GtkNode(std::make_unique<Gtk::ScrolledWindow>()), element_(static_cast<ListViewElement&>(e)) {
    scrolled().set_policy(Gtk::POLICY_NEVER, Gtk::POLICY_AUTOMATIC);
    layout_.show();
    scrolled().add(layout_);
    layout_.onAllocated = [this] { reportRange(); };
    scrolled().get_vadjustment()->signal_value_changed().connect([this] { reportRange(); });
    apply(v);
    // Until the list is allocated, build what a typical window shows.
    element_.setVisibleRange(0, static_cast<std::size_t>(std::ceil(800.0 / layout_.extent)));
  }
  ~ListNode() override { scrolled().remove(); }
  void update(const View&, const View& n) override {
    apply(as<ListViewView>(n));
    reportRange();
  }
  void insertChild(Node& child, std::size_t slot) override {
    Gtk::Widget& w = widgetOf(child);
    layout_.rows.emplace_back(&w, slot);
    w.set_size_request(-1, static_cast<int>(std::llround(layout_.extent)));
    layout_.put(w, 0, static_cast<int>(std::llround(static_cast<double>(slot) * layout_.extent)));
  }
  void removeChild(Node& child) override {
    Gtk::Widget* w = &widgetOf(child);
    std::erase_if(layout_.rows, [w](auto& r) { return r.first == w; });
    layout_.remove(*w);
  }

 private:
  Gtk::ScrolledWindow& scrolled() { return static_cast<Gtk::ScrolledWindow&>(*widget_); }
  void apply(const ListViewView& v) {
    layout_.extent = v.params.itemExtent > 0 ? v.params.itemExtent : 24;
    double height = static_cast<double>(v.params.itemCount) * layout_.extent;
    // The layout's height is an unsigned pixel count, far above any list.
    layout_.set_size(1, static_cast<guint>(std::llround(height)));
  }
  void reportRange() {
    auto adj = scrolled().get_vadjustment();
    double page = adj->get_page_size();
    if (page <= 0) page = scrolled().get_allocated_height();
    if (page <= 0) return;
    double top = adj->get_value();
    auto first = static_cast<std::size_t>(std::floor(top / layout_.extent));
    auto last = static_cast<std::size_t>(std::ceil((top + page) / layout_.extent));
    element_.setVisibleRange(first, std::min(last, element_.params().itemCount));
  }
  ListViewElement& element_;
  RowLayout layout_;
};

}  // namespace

void registerInteractionNodes(GtkBackend& b) {
  b.registerNode<GestureView, GestureNode>();
  b.registerNode<FocusView, FocusNodeWidget>();
  b.registerNode<ListViewView, ListNode>();
  b.registerNode<DropTargetView, DropTargetNode>();
}

}  // namespace engine::view::gtk
