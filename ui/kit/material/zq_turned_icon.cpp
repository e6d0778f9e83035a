/*
 * Paints an icon through a cairo transformation and looks its colour up at each paint, so a
 * repaint picks up the palette then current.
 */
#include "ui/kit/material/zq_turned_icon.h"

#include <cairo.h>

#include <numbers>

#include "engine/view/basic_views.h"
#include "engine/view/palette.h"

namespace tavrix::material {

namespace ev = engine::view;

ev::ViewPtr turnedIcon(ZQIcons icon, ev::ColorRef color, double size, double turns, bool mirrored) {
  return ev::Paint({.painter =
                        [icon, color, size, turns, mirrored](cairo_t* cr, double width, double height) {
                          const ev::Color value = ev::Palette::current().resolve(color).value_or(ev::Color{});
                          cairo_save(cr);
                          // Cairo applies the last transformation to the drawing first: the icon
                          // is centred on the origin, mirrored, turned, then moved to the middle
                          // of the area. Turning before centring would swing it about its corner.
                          cairo_translate(cr, width / 2, height / 2);
                          cairo_rotate(cr, 2 * std::numbers::pi * turns);
                          if (mirrored) cairo_scale(cr, -1, 1);
                          cairo_translate(cr, -size / 2, -size / 2);
                          ZQIcon::paint(cr, icon, size, value);
                          cairo_restore(cr);
                        },
                    .width = size,
                    .height = size});
}

}  // namespace tavrix::material
