// Widgets for pointer gestures and keyboard focus.

#include <gdk/gdk.h>
#include <glibmm/main.h>
#include <gtkmm/box.h>
#include <gtkmm/eventbox.h>
#include <gtkmm/gesturemultipress.h>
#include <gtkmm/overlay.h>
#include <gtkmm/window.h>

#include <algorithm>
#include <vector>

#include "engine/view/element.h"
#include "engine/view/focus_node.h"
#include "engine/view/gtk/drop_target_node.h"
#include "engine/view/gtk/gtk_backend.h"
#include "engine/view/gtk/key_events.h"
#include "engine/view/gtk/widget_focus.h"
#include "engine/view/interaction_views.h"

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
  GestureNode(const GestureView& v, RenderElement& e) : element_(e) {
    followCrossings(v);
    events().add_events(Gdk::BUTTON_PRESS_MASK | Gdk::BUTTON_RELEASE_MASK | Gdk::POINTER_MOTION_MASK |
                        Gdk::ENTER_NOTIFY_MASK | Gdk::LEAVE_NOTIFY_MASK);
    // Presses on the way down to the widget under the pointer, which still
    // gets them.
    down_ = Gtk::GestureMultiPress::create(events());
    down_->set_button(0);
    down_->set_propagation_phase(Gtk::PHASE_CAPTURE);
    down_->signal_pressed().connect([this](int, double x, double y) {
      call(params().onPointerDown, PointerEvent{x, y, static_cast<int>(down_->get_current_button())});
    });
    events().signal_button_press_event().connect([this](GdkEventButton* ev) {
      const auto& p = params();
      PointerEvent pe{ev->x, ev->y, static_cast<int>(ev->button)};
      if (ev->type == GDK_2BUTTON_PRESS && ev->button == 1 && p.onDoubleTap) {
        pressed_ = false;
        call(p.onDoubleTap);
        return true;
      }
      if (ev->type != GDK_BUTTON_PRESS) return false;
      if (ev->button == 3 && p.onSecondaryTap) {
        call(p.onSecondaryTap, pe);
        return true;
      }
      pressed_ = ev->button == 1;
      return pressed_ && (p.onTap || p.onDoubleTap || p.onPointerUp);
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
    // The pointer moving into or back out of a child's own window stays
    // over this view: no exit, no new entry.
    events().signal_enter_notify_event().connect([this](GdkEventCrossing* ev) {
      if (ev->detail != GDK_NOTIFY_INFERIOR) call(params().onEnter);
      return false;
    });
    events().signal_leave_notify_event().connect([this](GdkEventCrossing* ev) {
      if (ev->detail != GDK_NOTIFY_INFERIOR) call(params().onExit);
      return false;
    });
  }
  void update(const View&, const View& n) override { followCrossings(as<GestureView>(n)); }

 private:
  // An event box without a window of its own gets an input window beside
  // the windows of the widgets inside it (a cursor region's, a scrolled
  // page's), not around them: the pointer entering such a window never
  // entered the box. A view that follows the pointer in and out has a window
  // of its own (drawing nothing), which theirs lie inside.
  void followCrossings(const GestureView& v) {
    const bool own = v.params.onEnter || v.params.onExit;
    if (events().get_visible_window() != own) events().set_visible_window(own);
  }
  const GestureParams& params() const { return as<GestureView>(element_.view()).params; }
  RenderElement& element_;
  Glib::RefPtr<Gtk::GestureMultiPress> down_;
  bool pressed_ = false;
};

class FocusNodeWidget final : public EventNode {
 public:
  FocusNodeWidget(const FocusView& v, RenderElement& e) : element_(e) {
    events().add_events(Gdk::KEY_PRESS_MASK | Gdk::FOCUS_CHANGE_MASK | Gdk::BUTTON_PRESS_MASK);
    events().signal_key_press_event().connect([this](GdkEventKey* ev) {
      const auto& p = params();
      if (!p.onKey) return false;
      // With the focus on one of the controls inside, Space and Enter press
      // that control (the window activates it once no one above took the
      // key), not this view.
      if (p.controlsInside && !events().has_focus() && isInside(windowFocus(events()), events())) {
        const guint k = ev->keyval;
        if (k == GDK_KEY_space || k == GDK_KEY_KP_Space || k == GDK_KEY_Return || k == GDK_KEY_KP_Enter ||
            k == GDK_KEY_ISO_Enter) {
          return false;
        }
      }
      auto fn = p.onKey;
      return fn(keyEventOf(ev));
    });
    events().signal_button_press_event().connect([this](GdkEventButton*) {
      if (events().get_can_focus()) events().grab_focus();
      return false;
    });
    events().signal_set_focus_child().connect([this](Gtk::Widget* child) { focusChanged(child != nullptr); });
    events().signal_focus().connect([this](Gtk::DirectionType direction) { return focusStepWithControls(direction); },
                                    false);
    events().signal_focus_in_event().connect([this](GdkEventFocus*) {
      focusChanged(true);
      return false;
    });
    events().signal_focus_out_event().connect([this](GdkEventFocus*) {
      focusChanged(events().get_focus_child() != nullptr);
      return false;
    });
    events().signal_hierarchy_changed().connect([this](Gtk::Widget*) { watchWindowKeys(); });
    events().signal_map().connect([this] {
      if (params().holdsFocus) holdFocus();
      if (params().autofocus && !autofocused_) {
        autofocused_ = true;
        focus(true);
      }
    });
    events().signal_unmap().connect([this] { releaseFocus(); });
    // The ring over the child, while the keyboard gave this view the focus.
    events().signal_draw().connect(
        [this](const Cairo::RefPtr<Cairo::Context>& cr) {
          if (showsKeyboardFocus(events())) drawFocusRing(cr, events().get_allocated_width(), events().get_allocated_height());
          return false;
        },
        true);
    apply(nullptr, v);
  }
  ~FocusNodeWidget() override {
    releaseFocus();
    windowKeys_.disconnect();
    if (node_) node_->detach();
  }
  void update(const View& o, const View& n) override {
    apply(&as<FocusView>(o), as<FocusView>(n));
    if (static_cast<bool>(as<FocusView>(o).params.onPreviewKey) != static_cast<bool>(params().onPreviewKey)) {
      watchWindowKeys();
    }
  }

 private:
  const FocusParams& params() const { return as<FocusView>(element_.view()).params; }
  void apply(const FocusView* old, const FocusView& v) {
    events().set_can_focus(v.params.focusable);
    if (old && old->params.holdsFocus != v.params.holdsFocus && events().get_mapped()) {
      if (v.params.holdsFocus) {
        holdFocus();
      } else {
        releaseFocus();
      }
    }
    if (!old || old->params.focusNode != v.params.focusNode) {
      if (node_) node_->detach();
      node_ = v.params.focusNode;
      if (node_) node_->attach([this](bool on) { focus(on); });
    }
  }
  // Keys reach the window before its focused widget: a preview listens there
  // and takes the keys pressed while the focus is inside this view.
  void watchWindowKeys() {
    windowKeys_.disconnect();
    Gtk::Widget* top = events().get_toplevel();
    if (!params().onPreviewKey || !top || !top->get_is_toplevel()) return;
    auto* window = static_cast<Gtk::Window*>(top);
    windowKeys_ = window->signal_key_press_event().connect(
        [this, window](GdkEventKey* ev) {
          GtkWidget* focused = gtk_window_get_focus(window->gobj());
          GtkWidget* self = GTK_WIDGET(events().gobj());
          if (!focused || (focused != self && !gtk_widget_is_ancestor(focused, self))) return false;
          auto fn = params().onPreviewKey;
          return fn && fn(keyEventOf(ev));
        },
        false);
  }
  void focus(bool on) {
    if (on) {
      if (events().get_can_focus()) {
        events().grab_focus();
      } else if (params().primaryFocus) {
        params().primaryFocus->requestFocus();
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

  // The views that hold the focus of their windows, in the order they were
  // shown.
  static std::vector<FocusNodeWidget*>& holders() {
    static std::vector<FocusNodeWidget*> shown;
    return shown;
  }
  Gtk::Window* window() {
    Gtk::Widget* top = events().get_toplevel();
    return top && top->get_is_toplevel() ? dynamic_cast<Gtk::Window*>(top) : nullptr;
  }
  // The page this view lies in: the main child of the window's overlay
  // around it (its dialogs lie beside it), else the whole window.
  Gtk::Widget& page() {
    Gtk::Widget* w = &events();
    for (; w->get_parent(); w = w->get_parent()) {
      auto* overlay = dynamic_cast<Gtk::Overlay*>(w->get_parent());
      if (overlay && overlay->get_child() == w) return *w;
    }
    return *w;
  }
  void holdFocus() {
    Gtk::Window* w = window();
    if (holding_ || !w) return;
    holding_ = true;
    holders().push_back(this);
    GtkWidget* focus = windowFocus(events());
    savedFocus_.save(isInside(focus, events()) ? nullptr : focus, events());
    windowFocus_ = w->signal_focus().connect([this](Gtk::DirectionType d) { return focusStep(d); }, false);
    // Into the part once its controls are shown and laid out (the rows of a
    // list come a frame after it), so that the first control is the first
    // in their order on the screen; for a second at most.
    int tries = 30;
    moveIn_ = Glib::signal_timeout().connect(
        [this, tries]() mutable {
          if (isInside(windowFocus(events()), events())) return false;
          if (hasShownControl(events())) {
            events().child_focus(Gtk::DIR_TAB_FORWARD);
            return false;
          }
          return --tries > 0;
        },
        30);
  }
  // Whether a shown widget inside takes the focus (a scrolled area takes it
  // only when nothing inside it does).
  static bool hasShownControl(Gtk::Widget& w) {
    if (!w.get_mapped() || !w.is_sensitive()) return false;
    if (w.get_can_focus() && !GTK_IS_SCROLLED_WINDOW(w.gobj()) && w.get_allocated_width() > 1) return true;
    auto* container = dynamic_cast<Gtk::Container*>(&w);
    if (!container) return false;
    for (Gtk::Widget* child : container->get_children()) {
      if (hasShownControl(*child)) return true;
    }
    return false;
  }
  void releaseFocus() {
    if (!holding_) return;
    holding_ = false;
    moveIn_.disconnect();
    windowFocus_.disconnect();
    std::erase(holders(), this);
    savedFocus_.giveBack(events());
  }
  // A step of the window's focus (Tab, an arrow key): inside this part
  // while it is the last shown of its window and the focus is in its page
  // (not in a dialog above it).
  bool focusStep(Gtk::DirectionType direction) {
    Gtk::Window* w = window();
    for (auto it = holders().rbegin(); it != holders().rend(); ++it) {
      if ((*it)->window() != w) continue;
      if (*it != this) return false;
      break;
    }
    GtkWidget* focus = windowFocus(events());
    if (focus && !isInside(focus, page())) return false;
    return focusRoundInside(events(), direction);
  }

  // A step of Tab through a focusable view with controls inside: the view
  // itself, then its controls, forwards; backwards the controls from the
  // last, then the view. Other views leave the step to GTK.
  bool focusStepWithControls(Gtk::DirectionType direction) {
    if (!params().controlsInside || !events().get_can_focus()) return false;
    Gtk::Widget* child = events().get_child();
    GtkWidget* focus = windowFocus(events());
    const bool self = events().has_focus();
    const bool inside = !self && isInside(focus, events());
    const bool forward = direction == Gtk::DIR_TAB_FORWARD || direction == Gtk::DIR_DOWN || direction == Gtk::DIR_RIGHT;
    if (forward) {
      if (self || inside) {
        if (child != nullptr && child->child_focus(direction)) return true;
        // Past the last control: on to what follows. GTK's own step would
        // give the focus back to the view itself, round and round.
        g_signal_stop_emission_by_name(events().gobj(), "focus");
        return false;
      }
      events().grab_focus();
      return true;
    }
    if (self) return false;
    if (child != nullptr && child->child_focus(direction)) return true;
    events().grab_focus();
    return true;
  }

  RenderElement& element_;
  std::shared_ptr<FocusNode> node_;
  FocusReturn savedFocus_;
  sigc::connection windowFocus_;
  sigc::connection moveIn_;
  bool holding_ = false;
  sigc::connection windowKeys_;
  bool focused_ = false;
  bool autofocused_ = false;
};

}  // namespace

void registerInteractionNodes(GtkBackend& b) {
  b.registerNode<GestureView, GestureNode>();
  b.registerNode<FocusView, FocusNodeWidget>();
  b.registerNode<DropTargetView, DropTargetNode>();
}

}  // namespace engine::view::gtk
