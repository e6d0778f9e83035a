// The widgets of a window's overlay: a GtkOverlay with the page as its main
// child and, over it, each entry's barrier and surface, placed by the layer;
// and pop-up menus, which are GTK's own menus.

#include <gdkmm/device.h>
#include <gdkmm/seat.h>
#include <gdkmm/window.h>
#include <glibmm/main.h>
#include <gtkmm/box.h>
#include <gtkmm/gesturemultipress.h>
#include <gtkmm/image.h>
#include <gtkmm/label.h>
#include <gtkmm/menu.h>
#include <gtkmm/menuitem.h>
#include <gtkmm/overlay.h>
#include <gtkmm/separatormenuitem.h>
#include <gtkmm/window.h>

#include <algorithm>
#include <cmath>

#include "engine/view/element.h"
#include "engine/view/gtk/gtk_backend.h"
#include "engine/view/gtk/view_host.h"
#include "engine/view/gtk/widget_focus.h"
#include "engine/view/overlay_views.h"

namespace engine::view::gtk {

namespace {

// Room around a surface for its shadow (its CSS margin), and its border.
constexpr int kShadow = 6;
constexpr int kBorder = 1;
// Between toasts, and between them and the window's edges.
constexpr double kToastMargin = 16;
constexpr double kToastSpacing = 8;

const char* const kSurfaceCss =
    "background-color:@theme_bg_color;"
    "border:1px solid alpha(currentColor,0.18);"
    "border-radius:8px;"
    "margin:6px;"
    "box-shadow:0 2px 6px rgba(0,0,0,0.35);";
// A surface whose content draws its own box: the same room, nothing drawn.
const char* const kPlainSurfaceCss =
    "background-color:transparent;"
    "border:1px solid transparent;"
    "margin:6px;"
    "box-shadow:none;";

bool contains(const Rect& r, double x, double y) { return x >= r.x && y >= r.y && x < r.x + r.width && y < r.y + r.height; }

class LayerWidget;

// An entry: its child on a surface and, for dialogs, a barrier under it.
class EntryNode final : public GtkNode {
 public:
  EntryNode(const OverlayEntryView& v, RenderElement& e)
      : GtkNode(std::make_unique<Gtk::Box>(Gtk::ORIENTATION_VERTICAL)), element_(e) {
    setWidgetCss(surface(), v.params.plain ? kPlainSurfaceCss : kSurfaceCss);
    if (v.params.barrier) {
      barrier_ = std::make_unique<Gtk::Box>();
      barrier_->show();
    }
    applyLook(nullptr);
  }
  ~EntryNode() override;

  void update(const View& o, const View&) override;
  void insertChild(Node& child, std::size_t) override { surface().pack_start(widgetOf(child), Gtk::PACK_EXPAND_WIDGET); }
  void removeChild(Node& child) override { surface().remove(widgetOf(child)); }

  const OverlayEntryParams& params() const { return as<OverlayEntryView>(element_.view()).params; }
  Gtk::Box& surface() const { return static_cast<Gtk::Box&>(*widget_); }
  Gtk::Box* barrier() const { return barrier_.get(); }
  void setLayer(LayerWidget* layer) { layer_ = layer; }

  // Where the focus was before this entry became modal.
  FocusReturn savedFocus;
  // Where the layer last put the surface (without its shadow), and the anchor
  // it used, both in the layer's coordinates.
  Rect placed{};
  std::optional<Rect> anchorUsed{};

 private:
  void applyLook(const OverlayEntryParams* old) {
    const auto& p = params();
    if (old && old->plain != p.plain) setWidgetCss(surface(), p.plain ? kPlainSurfaceCss : kSurfaceCss);
    if (!old || old->opacity != p.opacity) {
      surface().set_opacity(std::clamp(p.opacity, 0.0, 1.0));
      if (barrier_) barrier_->set_opacity(std::clamp(p.opacity, 0.0, 1.0));
    }
    if (barrier_ && (!old || old->barrier != p.barrier) && p.barrier) {
      setWidgetCss(*barrier_, "background-color:" + cssColor(*p.barrier) + ";");
    }
  }

  RenderElement& element_;
  // Has no window of its own: the layer's window for it takes the clicks.
  std::unique_ptr<Gtk::Box> barrier_;
  LayerWidget* layer_ = nullptr;
};

// A pop-up menu: a GTK menu built from the items, popped up in the layer's
// window while the node exists.
class MenuNode final : public GtkNode {
 public:
  MenuNode(const PopupMenuView& v, RenderElement& e) : GtkNode(std::make_unique<Gtk::Box>()), element_(e) {
    fill(menu_, v.params.items);
    menu_.signal_deactivate().connect([this] {
      if (closing_) return;
      // GTK deactivates the menu before it activates the chosen item.
      idle_ = Glib::signal_idle().connect([this] {
        finish();
        return false;
      });
    });
  }
  ~MenuNode() override {
    closing_ = true;
    idle_.disconnect();
    mapped_.disconnect();
    if (menu_.get_visible()) menu_.popdown();
    if (menu_.get_attach_widget()) menu_.detach();
  }
  void popupIn(LayerWidget& layer);
  Gtk::Menu& menu() { return menu_; }

 private:
  const PopupMenuParams& params() const { return as<PopupMenuView>(element_.view()).params; }
  void fill(Gtk::Menu& menu, const std::vector<MenuItem>& items) {
    for (const MenuItem& item : items) {
      if (item.separator) {
        auto* line = Gtk::make_managed<Gtk::SeparatorMenuItem>();
        line->show();
        menu.append(*line);
        continue;
      }
      auto* row = Gtk::make_managed<Gtk::Box>(Gtk::ORIENTATION_HORIZONTAL, 8);
      if (!item.iconName.empty()) {
        auto* icon = Gtk::make_managed<Gtk::Image>();
        icon->set_from_icon_name(item.iconName, Gtk::ICON_SIZE_MENU);
        row->pack_start(*icon, Gtk::PACK_SHRINK);
      }
      auto* label = Gtk::make_managed<Gtk::Label>(item.label);
      label->set_xalign(0);
      row->pack_start(*label, Gtk::PACK_EXPAND_WIDGET);
      if (!item.shortcut.empty()) {
        auto* shortcut = Gtk::make_managed<Gtk::Label>(item.shortcut);
        shortcut->get_style_context()->add_class("dim-label");
        shortcut->set_margin_start(16);
        row->pack_end(*shortcut, Gtk::PACK_SHRINK);
      }
      auto* entry = Gtk::make_managed<Gtk::MenuItem>();
      entry->add(*row);
      entry->set_sensitive(item.enabled);
      if (!item.submenu.empty()) {
        auto* sub = Gtk::make_managed<Gtk::Menu>();
        fill(*sub, item.submenu);
        entry->set_submenu(*sub);
      } else {
        entry->signal_activate().connect([this, id = item.id] { chosen_ = id; });
      }
      entry->show_all();
      menu.append(*entry);
    }
  }
  void finish() {
    if (finished_) return;
    finished_ = true;
    call(params().onClosed, chosen_);
  }

  RenderElement& element_;
  Gtk::Menu menu_;
  std::optional<std::string> chosen_;
  bool closing_ = false;
  bool finished_ = false;
  sigc::connection idle_;
  sigc::connection mapped_;
};

class LayerWidget final : public Gtk::Overlay {
 public:
  LayerWidget() {
    press_ = Gtk::GestureMultiPress::create(*this);
    press_->set_button(0);
    press_->set_propagation_phase(Gtk::PHASE_CAPTURE);
    press_->signal_pressed().connect([this](int, double x, double y) { pressed(x, y); });
    // The windows the overlay makes for its barriers report clicks.
    add_events(Gdk::BUTTON_PRESS_MASK);
  }
  ~LayerWidget() override { stopFollowing(); }

  void insertNode(Node& node, std::size_t slot) {
    nodes_.insert(nodes_.begin() + static_cast<std::ptrdiff_t>(std::min(slot, nodes_.size())), &node);
    if (auto* entry = dynamic_cast<EntryNode*>(&node)) {
      entry->setLayer(this);
      if (entry->params().modal) becameModal(*entry);
      // Shown as soon as it is added, when the layer is.
      entry->surface().signal_map().connect([this, entry] {
        applyInput(*entry);
        if (entry->params().modal) {
          focusInto(*entry);
          closeTooltips();
        }
      });
      if (Gtk::Box* barrier = entry->barrier()) add_overlay(*barrier);
      add_overlay(entry->surface());
      restack();
      applyInput(*entry);
    } else if (auto* menu = dynamic_cast<MenuNode*>(&node)) {
      menu->popupIn(*this);
    } else {
      add(widgetOf(node));
    }
  }
  void moveNode(Node& node, std::size_t slot) {
    std::erase(nodes_, &node);
    nodes_.insert(nodes_.begin() + static_cast<std::ptrdiff_t>(std::min(slot, nodes_.size())), &node);
    restack();
  }
  void removeNode(Node& node) {
    std::erase(nodes_, &node);
    if (auto* entry = dynamic_cast<EntryNode*>(&node)) {
      if (entry->params().modal) restoreFocus(*entry);
      entry->setLayer(nullptr);
      if (Gtk::Box* barrier = entry->barrier()) Gtk::Container::remove(*barrier);
      Gtk::Container::remove(entry->surface());
      std::erase(stacked_, entry->barrier());
      std::erase(stacked_, &entry->surface());
    } else if (!dynamic_cast<MenuNode*>(&node)) {
      Gtk::Container::remove(widgetOf(node));
    }
  }

  // The entry's view changed from old.
  void entryChanged(EntryNode& entry, const OverlayEntryParams& old) {
    const auto& p = entry.params();
    applyInput(entry);
    if (old.modal && !p.modal) restoreFocus(entry);
    if (!old.modal && p.modal) {
      becameModal(entry);
      if (entry.surface().get_mapped()) {
        focusInto(entry);
        closeTooltips();
      }
    }
    queue_allocate();
  }

  // A rectangle relative to the root view, in this layer's coordinates.
  std::optional<Rect> fromRoot(const Rect& r) {
    Gtk::Widget* host = get_parent();
    while (host && !dynamic_cast<ViewHost*>(host)) host = host->get_parent();
    int x = 0, y = 0;
    if (!host || !translate_coordinates(*host, 0, 0, x, y)) return std::nullopt;
    return Rect{r.x - x, r.y - y, r.width, r.height};
  }

 protected:
  bool on_get_child_position(Gtk::Widget* widget, Gdk::Rectangle& allocation) override {
    const Size area{static_cast<double>(get_allocated_width()), static_cast<double>(get_allocated_height())};
    for (Node* node : nodes_) {
      auto* entry = dynamic_cast<EntryNode*>(node);
      if (!entry) continue;
      if (widget == entry->barrier()) {
        allocation = Gdk::Rectangle(0, 0, static_cast<int>(area.width), static_cast<int>(area.height));
        return true;
      }
      if (widget != &entry->surface()) continue;
      Rect r = place(*entry, area);
      entry->placed = r;
      allocation = Gdk::Rectangle(static_cast<int>(std::lround(r.x)) - kShadow, static_cast<int>(std::lround(r.y)) - kShadow,
                                  static_cast<int>(std::lround(r.width)) + 2 * kShadow,
                                  static_cast<int>(std::lround(r.height)) + 2 * kShadow);
      return true;
    }
    return Gtk::Overlay::on_get_child_position(widget, allocation);
  }

  // Keyboard focus moves inside the topmost modal entry only, round and round.
  bool on_focus(Gtk::DirectionType direction) override {
    EntryNode* top = topModal();
    if (!top) return Gtk::Overlay::on_focus(direction);
    return focusRoundInside(top->surface(), direction);
  }

  bool on_button_press_event(GdkEventButton* ev) override {
    for (Node* node : nodes_) {
      auto* entry = dynamic_cast<EntryNode*>(node);
      if (!entry || !entry->barrier() || gtk_widget_get_window(GTK_WIDGET(entry->barrier()->gobj())) != ev->window) continue;
      if (ev->type == GDK_BUTTON_PRESS && entry->params().modal) call(entry->params().onBarrierTap);
      return true;
    }
    return Gtk::Overlay::on_button_press_event(ev);
  }

  bool on_key_press_event(GdkEventKey* ev) override {
    if (ev->keyval == GDK_KEY_Escape) {
      GtkWidget* focus = focusWidget();
      for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it) {
        auto* entry = dynamic_cast<EntryNode*>(*it);
        if (!entry || !isInside(focus, entry->surface())) continue;
        if (!entry->params().onEscape) break;
        call(entry->params().onEscape);
        return true;
      }
    }
    return Gtk::Overlay::on_key_press_event(ev);
  }

  void on_realize() override {
    Gtk::Overlay::on_realize();
    follow();
  }
  void on_unrealize() override {
    stopFollowing();
    Gtk::Overlay::on_unrealize();
  }

 private:
  static void onAfterPaint(GdkFrameClock*, gpointer self) { static_cast<LayerWidget*>(self)->anchorsMoved(); }

  Rect place(EntryNode& entry, Size area) {
    Gtk::Widget& surface = entry.surface();
    int minimum = 0, natural = 0, minimumHeight = 0, naturalHeight = 0;
    surface.get_preferred_width(minimum, natural);
    natural = std::min(natural, static_cast<int>(area.width));
    surface.get_preferred_height_for_width(std::max(minimum, natural), minimumHeight, naturalHeight);
    const Size size{std::max(0.0, natural - 2.0 * kShadow), std::max(0.0, naturalHeight - 2.0 * kShadow)};
    const auto& p = entry.params();
    Rect r;
    switch (p.placement) {
      case OverlayEntryPlacement::center:
        r = centerIn(size, area);
        break;
      case OverlayEntryPlacement::toast:
        r = placeToast(entry, size, area);
        break;
      case OverlayEntryPlacement::floater:
        entry.anchorUsed = p.anchor ? p.anchor() : std::nullopt;
        if (entry.anchorUsed) entry.anchorUsed = fromRoot(*entry.anchorUsed);
        // Out of sight until the anchor has been laid out, and while there
        // is nothing to show.
        if (!entry.anchorUsed) return outOfSight(size, area);
        if (p.floaterPin) {
          r = pinFloater(*p.floaterPin, *entry.anchorUsed, size);
          break;
        }
        if (!p.floaterArea) {
          if (contentHeight(entry, static_cast<int>(size.width)) <= 0) return outOfSight(size, area);
          r = placeFloater(p.floater, *entry.anchorUsed, size, area);
          break;
        }
        r = p.floaterArea(*entry.anchorUsed, area);
        r.height = std::min(r.height, contentHeight(entry, static_cast<int>(r.width)) + 2 * kBorder);
        if (r.width <= 2 * kBorder || r.height <= 2 * kBorder) return outOfSight(size, area);
        break;
    }
    r.y += p.offsetY;
    return r;
  }

  static Rect outOfSight(Size size, Size area) { return Rect{area.width + kShadow, 0, size.width, size.height}; }

  // The natural height of an entry's content when its surface is width wide.
  static double contentHeight(EntryNode& entry, int width) {
    std::vector<Gtk::Widget*> children = entry.surface().get_children();
    if (children.empty() || !children[0]->get_visible()) return 0;
    int minimum = 0, natural = 0;
    children[0]->get_preferred_height_for_width(std::max(0, width - 2 * kBorder), minimum, natural);
    return natural;
  }

  Rect placeToast(EntryNode& entry, Size size, Size area) {
    std::vector<std::pair<ToastPlace, Size>> toasts;
    std::size_t index = 0;
    for (Node* node : nodes_) {
      auto* toast = dynamic_cast<EntryNode*>(node);
      if (!toast || toast->params().placement != OverlayEntryPlacement::toast) continue;
      if (toast == &entry) {
        index = toasts.size();
        toasts.emplace_back(toast->params().toastPlace, size);
        continue;
      }
      int minimum = 0, natural = 0, minimumHeight = 0, naturalHeight = 0;
      toast->surface().get_preferred_width(minimum, natural);
      toast->surface().get_preferred_height_for_width(natural, minimumHeight, naturalHeight);
      toasts.emplace_back(toast->params().toastPlace, Size{natural - 2.0 * kShadow, naturalHeight - 2.0 * kShadow});
    }
    return placeToasts(toasts, area, kToastMargin, kToastSpacing)[index];
  }

  // Puts the barriers and surfaces in the order of the entries, the last on top.
  void restack() {
    std::vector<Gtk::Widget*> wanted;
    for (Node* node : nodes_) {
      auto* entry = dynamic_cast<EntryNode*>(node);
      if (!entry) continue;
      if (entry->barrier()) wanted.push_back(entry->barrier());
      wanted.push_back(&entry->surface());
    }
    if (wanted == stacked_) return;
    for (std::size_t i = 0; i < wanted.size(); ++i) reorder_overlay(*wanted[i], static_cast<int>(i));
    stacked_ = std::move(wanted);
  }

 public:
  // Whether the topmost modal entry lies over this child of the layer.
  bool covers(Gtk::Widget& child) const {
    EntryNode* top = topModal();
    return top != nullptr && &child != &top->surface();
  }

 private:
  EntryNode* topModal() const {
    for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it) {
      auto* entry = dynamic_cast<EntryNode*>(*it);
      if (entry && entry->params().modal) return entry;
    }
    return nullptr;
  }

  Gtk::Window* window() {
    auto* top = get_toplevel();
    return top && top->get_is_toplevel() ? dynamic_cast<Gtk::Window*>(top) : nullptr;
  }
  GtkWidget* focusWidget() {
    Gtk::Window* w = window();
    return w ? gtk_window_get_focus(w->gobj()) : nullptr;
  }

  // A barrier takes the clicks only while its entry is modal. An entry that
  // ignores input takes none: its windows' input areas are empty, so that
  // GDK's search passes them with all they hold (a pass-through window's
  // children would still take clicks).
  void applyInput(EntryNode& entry) {
    const auto& p = entry.params();
    if (Gtk::Box* barrier = entry.barrier()) {
      set_overlay_pass_through(*barrier, !p.modal);
      shapeInput(*barrier, !p.ignoreInput);
    }
    set_overlay_pass_through(entry.surface(), p.passPointer);
    shapeInput(entry.surface(), !p.ignoreInput);
  }
  // The overlay's window of its own for the child, never the layer's.
  void shapeInput(Gtk::Widget& child, bool takesInput) {
    GdkWindow* window = gtk_widget_get_parent_window(child.gobj());
    if (window == nullptr || !child.get_realized() || !get_realized() || window == get_window()->gobj()) return;
    if (takesInput) {
      gdk_window_input_shape_combine_region(window, nullptr, 0, 0);
      return;
    }
    cairo_region_t* none = cairo_region_create();
    gdk_window_input_shape_combine_region(window, none, 0, 0);
    cairo_region_destroy(none);
  }

  void becameModal(EntryNode& entry) { entry.savedFocus.save(focusWidget(), entry.surface()); }

  // A tooltip of the page would stay over the dialog until the pointer
  // moves: GTK asks again now, and what lies under the dialog declines.
  void closeTooltips() {
    if (GdkDisplay* display = gtk_widget_get_display(GTK_WIDGET(gobj()))) gtk_tooltip_trigger_tooltip_query(display);
  }

  void focusInto(EntryNode& entry) {
    Gtk::Box& surface = entry.surface();
    if (isInside(focusWidget(), surface)) return;
    if (surface.child_focus(Gtk::DIR_TAB_FORWARD)) return;
    // Nothing to focus inside: the surface itself holds the focus, so that
    // Escape reaches the entry.
    surface.set_can_focus(true);
    surface.grab_focus();
  }

  void restoreFocus(EntryNode& entry) { entry.savedFocus.giveBack(entry.surface()); }

  // A press outside a floater and its anchor may dismiss the floater.
  void pressed(double x, double y) {
    std::vector<std::function<void()>> dismiss;
    for (Node* node : nodes_) {
      auto* entry = dynamic_cast<EntryNode*>(node);
      if (!entry || entry->params().placement != OverlayEntryPlacement::floater || !entry->params().onOutsideClick) continue;
      // Where the anchor is now: a click that comes before the floater was
      // placed beside it (right after the page was built) is no outside click.
      std::optional<Rect> anchor = entry->params().anchor ? entry->params().anchor() : std::nullopt;
      if (anchor) anchor = fromRoot(*anchor);
      if (contains(entry->placed, x, y) || (anchor && contains(*anchor, x, y))) continue;
      dismiss.push_back(entry->params().onOutsideClick);
    }
    for (auto& fn : dismiss) fn();
  }

  // After each frame, a floater whose anchor moved is placed again.
  void follow() {
    if (clock_) return;
    clock_ = gtk_widget_get_frame_clock(GTK_WIDGET(gobj()));
    if (clock_) afterPaint_ = g_signal_connect(clock_, "after-paint", G_CALLBACK(&LayerWidget::onAfterPaint), this);
  }
  void stopFollowing() {
    if (clock_ && afterPaint_) g_signal_handler_disconnect(clock_, afterPaint_);
    clock_ = nullptr;
    afterPaint_ = 0;
  }
  void anchorsMoved() {
    for (Node* node : nodes_) {
      auto* entry = dynamic_cast<EntryNode*>(node);
      if (!entry || entry->params().placement != OverlayEntryPlacement::floater) continue;
      std::optional<Rect> now = entry->params().anchor ? entry->params().anchor() : std::nullopt;
      if (now) now = fromRoot(*now);
      if (now != entry->anchorUsed) {
        queue_allocate();
        return;
      }
    }
  }

  std::vector<Node*> nodes_;  // in slot order: the page, then entries and menus
  std::vector<Gtk::Widget*> stacked_;
  Glib::RefPtr<Gtk::GestureMultiPress> press_;
  GdkFrameClock* clock_ = nullptr;
  gulong afterPaint_ = 0;
};

EntryNode::~EntryNode() {
  if (barrier_ && barrier_->get_parent()) barrier_->get_parent()->remove(*barrier_);
}

void EntryNode::update(const View& o, const View&) {
  const auto& old = as<OverlayEntryView>(o).params;
  applyLook(&old);
  if (layer_) layer_->entryChanged(*this, old);
}

void MenuNode::popupIn(LayerWidget& layer) {
  // A menu takes the pointer, which only a window on screen can give.
  if (!layer.get_mapped() || !gdk_window_is_viewable(layer.get_window()->gobj())) {
    mapped_ = layer.get_toplevel()->signal_map_event().connect([this, &layer](GdkEventAny*) {
      mapped_.disconnect();
      popupIn(layer);
      return false;
    });
    return;
  }
  Glib::RefPtr<Gdk::Window> window = layer.get_window();
  Glib::RefPtr<Gdk::Device> pointer = layer.get_display()->get_default_seat()->get_pointer();
  Gtk::Allocation a = layer.get_allocation();
  Gdk::Rectangle rect;
  Gdk::Gravity anchorCorner = Gdk::GRAVITY_SOUTH_WEST;
  if (auto anchor = params().anchor ? layer.fromRoot(*params().anchor) : std::nullopt) {
    rect = Gdk::Rectangle(a.get_x() + static_cast<int>(anchor->x), a.get_y() + static_cast<int>(anchor->y),
                          std::max(1, static_cast<int>(anchor->width)), std::max(1, static_cast<int>(anchor->height)));
  } else {
    int x = 0, y = 0;
    Gdk::ModifierType mask;
    window->get_device_position(pointer, x, y, mask);
    rect = Gdk::Rectangle(x, y, 1, 1);
    anchorCorner = Gdk::GRAVITY_NORTH_WEST;
  }
  menu_.attach_to_widget(layer);
  // The menu opens after a frame, not in the handler of the click or key that
  // asked for it: it gets an event of its own to take the pointer with.
  GdkEvent* trigger = gdk_event_new(GDK_BUTTON_PRESS);
  trigger->button.window = GDK_WINDOW(g_object_ref(window->gobj()));
  trigger->button.time = GDK_CURRENT_TIME;
  gdk_event_set_device(trigger, pointer->gobj());
  menu_.popup_at_rect(window, rect, anchorCorner, Gdk::GRAVITY_NORTH_WEST, trigger);
  gdk_event_free(trigger);
}

class LayerNode final : public GtkNode {
 public:
  LayerNode(const OverlayLayerView&, RenderElement&) : GtkNode(std::make_unique<LayerWidget>()) {}
  void insertChild(Node& child, std::size_t slot) override { layer().insertNode(child, slot); }
  void moveChild(Node& child, std::size_t slot) override { layer().moveNode(child, slot); }
  void removeChild(Node& child) override { layer().removeNode(child); }

 private:
  LayerWidget& layer() { return static_cast<LayerWidget&>(*widget_); }
};

}  // namespace

bool underModalEntry(Gtk::Widget& widget) {
  Gtk::Widget* child = &widget;
  for (Gtk::Widget* w = widget.get_parent(); w != nullptr; child = w, w = w->get_parent()) {
    if (auto* layer = dynamic_cast<LayerWidget*>(w); layer && layer->covers(*child)) return true;
  }
  return false;
}

void keepTooltipUnderDialogs(Gtk::Widget& widget) {
  widget.signal_query_tooltip().connect(
      [&widget](int, int, bool, const Glib::RefPtr<Gtk::Tooltip>&) {
        if (!underModalEntry(widget)) return false;
        // None here, nor from GTK's own handler after this one.
        g_signal_stop_emission_by_name(widget.gobj(), "query-tooltip");
        return false;
      },
      false);
}

void registerOverlayNodes(GtkBackend& b) {
  b.registerNode<OverlayLayerView, LayerNode>();
  b.registerNode<OverlayEntryView, EntryNode>();
  b.registerNode<PopupMenuView, MenuNode>();
}

}  // namespace engine::view::gtk
