/*
 * Works out where a layer's window takes input by walking its visible child windows, and stores
 * the resulting region on the window itself. That stored region links the two entry points: the
 * walk reuses it for nested layers, and the point test reads it. Nested layers therefore have to
 * be shaped before the layer around them.
 */
#include "engine/view/gtk/layer_input.h"

#include <cairo.h>

namespace engine::view::gtk {

namespace {

constexpr const char* kLayerArea = "engine-view-layer-input";

const cairo_region_t* layerArea(GdkWindow* window) {
  return static_cast<const cairo_region_t*>(g_object_get_data(G_OBJECT(window), kLayerArea));
}

// Adds to `area` (in the coordinates of the window whose children these
// are, moved by dx, dy) where the shown children take input.
void addInputOfChildren(GdkWindow* parent, int dx, int dy, cairo_region_t* area) {
  for (GList* l = gdk_window_peek_children(parent); l != nullptr; l = l->next) {
    auto* child = GDK_WINDOW(l->data);
    if (!gdk_window_is_visible(child)) continue;
    int x = 0, y = 0;
    gdk_window_get_position(child, &x, &y);
    const cairo_rectangle_int_t bounds{dx + x, dy + y, gdk_window_get_width(child), gdk_window_get_height(child)};
    if (const cairo_region_t* inner = layerArea(child)) {
      // The stored region starts at the child's own corner, so a copy is moved: with the child at
      // 10,5, a part at 0,0 lands at 10,5.
      cairo_region_t* part = cairo_region_copy(inner);
      cairo_region_translate(part, bounds.x, bounds.y);
      cairo_region_intersect_rectangle(part, &bounds);
      cairo_region_union(area, part);
      cairo_region_destroy(part);
    } else if (gdk_window_get_pass_through(child)) {
      // A separate region lets the clip to this child's bounds leave alone what its siblings
      // already added.
      cairo_region_t* part = cairo_region_create();
      addInputOfChildren(child, bounds.x, bounds.y, part);
      cairo_region_intersect_rectangle(part, &bounds);
      cairo_region_union(area, part);
      cairo_region_destroy(part);
    } else {
      cairo_region_union_rectangle(area, &bounds);
    }
  }
}

}  // namespace

void shapeLayerInput(GdkWindow* layer) {
  if (layer == nullptr) return;
  if (gdk_window_get_pass_through(layer)) gdk_window_set_pass_through(layer, FALSE);
  cairo_region_t* area = cairo_region_create();
  addInputOfChildren(layer, 0, 0, area);
  const cairo_region_t* before = layerArea(layer);
  if (before != nullptr && cairo_region_equal(before, area)) {
    cairo_region_destroy(area);
    return;
  }
  gdk_window_input_shape_combine_region(layer, area, 0, 0);
  // The window owns the region from here and destroys the one it replaces, so `before` is dangling
  // afterwards.
  g_object_set_data_full(G_OBJECT(layer), kLayerArea, area, reinterpret_cast<GDestroyNotify>(cairo_region_destroy));
}

bool takesInputAt(GdkWindow* window, int x, int y) {
  const cairo_region_t* area = layerArea(window);
  // An empty region is not null: such a layer takes input nowhere.
  return area == nullptr || cairo_region_contains_point(area, x, y);
}

}  // namespace engine::view::gtk
