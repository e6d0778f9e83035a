#pragma once

// Drags through stacked layers (layer_input.h). GTK looks for the drag
// destination under the pointer by the widgets' places alone, the topmost
// layer first, whatever input it takes: a layer that lets the pointer through
// (lines painted over a form row, a badge's corner) hides every destination
// below it from drags, though a click there reaches them.
//
// So a stack is a drag destination itself, and GTK's search, going up from
// the widget it found, comes to it. When that widget lies in one of its
// layers that takes no input at the point, the stack searches again as the
// pointer would (the topmost layer that takes input there, and the same rule
// in the stacks inside it) and hands the drag to the drop sites it finds
// there, innermost first. Otherwise GTK's search went the right way and
// goes on.
//
// Only drop sites of the toolkit take part: GTK destinations without
// defaults, whose signals alone decide (markDropSite).

#include <gtk/gtk.h>

namespace engine::view::gtk {

// Marks the widget as one of the toolkit's drop sites.
void markDropSite(GtkWidget* widget);

class LayerDrops {
 public:
  // The stack becomes a drag destination; its children are its layers.
  explicit LayerDrops(GtkWidget* stack);
  ~LayerDrops();
  LayerDrops(const LayerDrops&) = delete;
  LayerDrops& operator=(const LayerDrops&) = delete;

  // GTK's drag signals of the stack, with the point in its allocation.
  bool motion(GdkDragContext* context, int x, int y, guint time);
  void leave(GdkDragContext* context, guint time);
  bool drop(GdkDragContext* context, int x, int y, guint time);

 private:
  // The drop site under the point that takes the drag (motion or drop),
  // with a reference for the caller; nothing when none does or when GTK's
  // own search goes through the right layer.
  GtkWidget* handOn(const char* signal, GdkDragContext* context, int x, int y, guint time);
  void setTaker(GtkWidget* widget, GdkDragContext* context, guint time);

  GtkWidget* stack_;
  // The drop site that took the last motion handed on (weak).
  GtkWidget* taker_ = nullptr;
};

}  // namespace engine::view::gtk
