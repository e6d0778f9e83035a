#include "engine/view/gtk/layer_drops.h"

#include <vector>

#include "engine/view/gtk/layer_input.h"

namespace engine::view::gtk {

namespace {

constexpr const char* kDropSite = "engine-view-drop-site";

bool isDropSite(GtkWidget* widget) { return g_object_get_data(G_OBJECT(widget), kDropSite) != nullptr; }

std::vector<GtkWidget*> childrenOf(GtkWidget* container) {
  std::vector<GtkWidget*> children;
  if (!GTK_IS_CONTAINER(container)) return children;
  gtk_container_forall(
      GTK_CONTAINER(container),
      [](GtkWidget* child, gpointer data) { static_cast<std::vector<GtkWidget*>*>(data)->push_back(child); },
      &children);
  return children;
}

// Whether the child, at a point of its allocation, lies in a part of its
// window that takes input. Only a window that the container made for the
// child (a stack's layer) can say no.
bool takesInput(GtkWidget* container, GtkWidget* child, int x, int y) {
  GdkWindow* window = gtk_widget_get_parent_window(child);
  if (window == nullptr || window == gtk_widget_get_window(container)) return true;
  GtkAllocation place;
  gtk_widget_get_allocation(child, &place);
  return takesInputAt(window, place.x + x, place.y + y);
}

struct Point {
  GtkWidget* widget = nullptr;
  int x = 0, y = 0;  // in the widget's allocation
};

// The topmost shown child of the container whose allocation holds the point,
// as GTK's search takes it; with `asPointer`, among those that take input
// there.
Point childAt(const Point& in, bool asPointer) {
  const std::vector<GtkWidget*> children = childrenOf(in.widget);
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    GtkWidget* child = *it;
    int x = 0, y = 0;
    if (!gtk_widget_is_drawable(child) || !gtk_widget_translate_coordinates(in.widget, child, in.x, in.y, &x, &y)) continue;
    if (x < 0 || y < 0 || x >= gtk_widget_get_allocated_width(child) || y >= gtk_widget_get_allocated_height(child)) continue;
    if (asPointer && !takesInput(in.widget, child, x, y)) continue;
    return {child, x, y};
  }
  return {};
}

// The innermost widget at the point, found as the pointer finds it.
Point innermostAt(Point at) {
  for (Point child = childAt(at, true); child.widget != nullptr; child = childAt(at, true)) at = child;
  return at;
}

}  // namespace

void markDropSite(GtkWidget* widget) { g_object_set_data(G_OBJECT(widget), kDropSite, widget); }

LayerDrops::LayerDrops(GtkWidget* stack) : stack_(stack) {
  // No defaults: the signals decide, and a stack that hands nothing on lets
  // GTK go on with the destinations around it.
  gtk_drag_dest_set(stack, GtkDestDefaults(0), nullptr, 0, GdkDragAction(GDK_ACTION_COPY | GDK_ACTION_MOVE));
}

LayerDrops::~LayerDrops() {
  if (taker_ != nullptr) g_object_remove_weak_pointer(G_OBJECT(taker_), reinterpret_cast<gpointer*>(&taker_));
}

GtkWidget* LayerDrops::handOn(const char* signal, GdkDragContext* context, int x, int y, guint time) {
  const Point here{stack_, x, y};
  const Point byInput = childAt(here, true);
  if (byInput.widget == nullptr || byInput.widget == childAt(here, false).widget) return nullptr;
  // Up from the innermost widget to the stack, as GTK goes; a site's
  // handler may change the tree, so each step holds what it stands on.
  Point at = innermostAt(byInput);
  while (at.widget != nullptr && at.widget != stack_ && gtk_widget_get_mapped(at.widget)) {
    g_object_ref(at.widget);
    gboolean taken = FALSE;
    if (isDropSite(at.widget) && !(gtk_widget_get_state_flags(at.widget) & GTK_STATE_FLAG_INSENSITIVE)) {
      g_signal_emit_by_name(at.widget, signal, context, at.x, at.y, time, &taken);
    }
    Point up{gtk_widget_get_parent(at.widget)};
    const bool onwards = !taken && up.widget != nullptr &&
                         gtk_widget_translate_coordinates(at.widget, up.widget, at.x, at.y, &up.x, &up.y);
    if (taken) return at.widget;
    g_object_unref(at.widget);
    if (!onwards) break;
    at = up;
  }
  return nullptr;
}

void LayerDrops::setTaker(GtkWidget* widget, GdkDragContext* context, guint time) {
  if (widget == taker_) return;
  GtkWidget* left = taker_;
  if (left != nullptr) g_object_remove_weak_pointer(G_OBJECT(left), reinterpret_cast<gpointer*>(&taker_));
  taker_ = widget;
  if (taker_ != nullptr) g_object_add_weak_pointer(G_OBJECT(taker_), reinterpret_cast<gpointer*>(&taker_));
  if (left != nullptr) g_signal_emit_by_name(left, "drag-leave", context, time);
}

bool LayerDrops::motion(GdkDragContext* context, int x, int y, guint time) {
  GtkWidget* taker = handOn("drag-motion", context, x, y, time);
  setTaker(taker, context, time);
  if (taker == nullptr) return false;
  g_object_unref(taker);
  return true;
}

void LayerDrops::leave(GdkDragContext* context, guint time) { setTaker(nullptr, context, time); }

bool LayerDrops::drop(GdkDragContext* context, int x, int y, guint time) {
  GtkWidget* taker = handOn("drag-drop", context, x, y, time);
  if (taker == nullptr) return false;
  g_object_unref(taker);
  return true;
}

}  // namespace engine::view::gtk
