// Tooltips and cursor shapes around a child widget.

#include <gdkmm/cursor.h>
#include <gtkmm/box.h>
#include <gtkmm/eventbox.h>
#include <gtkmm/label.h>
#include <gtkmm/window.h>

#include <memory>
#include <string>

#include "engine/view/element.h"
#include "engine/view/gtk/gtk_backend.h"
#include "engine/view/pointer_views.h"
#include "engine/view/text_metrics.h"

namespace engine::view::gtk {

namespace {

// GTK finds the tooltip of the widget under the pointer, window or not.
class TooltipNode final : public GtkNode {
 public:
  TooltipNode(const TooltipView& v, RenderElement& e) : GtkNode(std::make_unique<Gtk::Box>()), element_(e) {
    // A look of its own is built when GTK first asks for the tooltip (it
    // looks for the region's tooltip window after asking): a region the
    // pointer never rests on costs no window, text or styles.
    box().signal_query_tooltip().connect(
        [this](int, int, bool, const Glib::RefPtr<Gtk::Tooltip>&) {
          if (underModalEntry(box())) {
            g_signal_stop_emission_by_name(box().gobj(), "query-tooltip");
            return false;
          }
          if (!tip_ && as<TooltipView>(element_.view()).params.background) {
            buildTip();
            showLook(as<TooltipView>(element_.view()));
          }
          return false;
        },
        false);
    apply(v);
  }
  ~TooltipNode() override {
    if (tip_) gtk_widget_set_tooltip_window(GTK_WIDGET(box().gobj()), nullptr);
  }
  void update(const View&, const View& n) override { apply(as<TooltipView>(n)); }
  void insertChild(Node& child, std::size_t) override { box().pack_start(widgetOf(child), Gtk::PACK_EXPAND_WIDGET); }
  void removeChild(Node& child) override { box().remove(widgetOf(child)); }

 private:
  Gtk::Box& box() { return static_cast<Gtk::Box&>(*widget_); }
  void apply(const TooltipView& v) {
    const auto& p = v.params;
    // Plain text, never markup.
    const std::string message = shownString(p.message);
    if (box().get_tooltip_text() != message) box().set_tooltip_text(message);
    box().set_has_tooltip(!p.message.empty());
    if (p.background && tip_) showLook(v);
  }
  // A window of the tooltip's that GTK shows in place of its own.
  void buildTip() {
    tip_ = std::make_unique<Gtk::Window>(Gtk::WINDOW_POPUP);
    tip_->set_type_hint(Gdk::WINDOW_TYPE_HINT_TOOLTIP);
    // Clicks go through it to what lies beneath: a tooltip that shows over
    // the next button after the pointer rested on this one takes nothing
    // meant for that button.
    tip_->signal_map().connect(
        [this] {
          cairo_region_t* none = cairo_region_create();
          gdk_window_input_shape_combine_region(tip_->get_window()->gobj(), none, 0, 0);
          cairo_region_destroy(none);
        },
        true);
    // Round corners need a screen that composes windows; else square.
    auto screen = tip_->get_screen();
    rounded_ = screen && screen->is_composited() && screen->get_rgba_visual();
    if (rounded_) gtk_widget_set_visual(GTK_WIDGET(tip_->gobj()), screen->get_rgba_visual()->gobj());
    label_ = std::make_unique<Gtk::Label>();
    tip_->add(*label_);
    label_->show();
    gtk_widget_set_tooltip_window(GTK_WIDGET(box().gobj()), tip_->gobj());
  }
  void showLook(const TooltipView& v) {
    const auto& p = v.params;
    label_->set_text(shownString(p.message));
    std::string css = "background-color:" + cssColor(*p.background) + ";border-radius:" + std::to_string(rounded_ ? p.radius : 0) +
                      "px;padding:" + std::to_string(p.padding.top) + "px " + std::to_string(p.padding.right) + "px " +
                      std::to_string(p.padding.bottom) + "px " + std::to_string(p.padding.left) + "px;";
    if (p.textColor) css += "color:" + cssColor(*p.textColor) + ";";
    // The label draws the box; the window only holds it (clear where it can
    // be, else the same colour).
    setWidgetCss(*label_, css);
    setWidgetCss(*tip_, "background-color:" + (rounded_ ? std::string("transparent") : cssColor(*p.background)) + ";");
  }

  RenderElement& element_;
  std::unique_ptr<Gtk::Window> tip_;
  std::unique_ptr<Gtk::Label> label_;
  bool rounded_ = false;
};

const char* cursorName(CursorShape shape) {
  switch (shape) {
    case CursorShape::Default: return "default";
    case CursorShape::Pointer: return "pointer";
    case CursorShape::Text: return "text";
    case CursorShape::Move: return "move";
    case CursorShape::ResizeHorizontal: return "ew-resize";
    case CursorShape::ResizeVertical: return "ns-resize";
    case CursorShape::NotAllowed: return "not-allowed";
    case CursorShape::Wait: return "wait";
    case CursorShape::Help: return "help";
  }
  return "default";
}

// A cursor belongs to a window: the node's event box has one of its own
// (drawing nothing), which the windows of the widgets inside it are children
// of, so that they show its cursor unless they set one.
class CursorNode final : public GtkNode {
 public:
  CursorNode(const CursorView& v, RenderElement& e) : GtkNode(std::make_unique<Gtk::EventBox>()), element_(e) {
    events().set_visible_window(true);
    events().signal_realize().connect([this] { showShape(); });
  }
  void update(const View& o, const View& n) override {
    if (as<CursorView>(o).params.shape != as<CursorView>(n).params.shape) showShape();
  }
  void insertChild(Node& child, std::size_t) override { events().add(widgetOf(child)); }
  void removeChild(Node& child) override {
    if (events().get_child() == &widgetOf(child)) events().remove();
  }

 private:
  Gtk::EventBox& events() { return static_cast<Gtk::EventBox&>(*widget_); }
  void showShape() {
    auto window = events().get_window();
    if (!window) return;
    window->set_cursor(Gdk::Cursor::create(window->get_display(), cursorName(as<CursorView>(element_.view()).params.shape)));
  }
  RenderElement& element_;
};

}  // namespace

void registerPointerNodes(GtkBackend& b) {
  b.registerNode<TooltipView, TooltipNode>();
  b.registerNode<CursorView, CursorNode>();
}

}  // namespace engine::view::gtk
