/*
 * Maps the parameters straight onto a ScrollView and keeps its bars shown, leaving the directions
 * and the controller to the caller.
 */
#include "ui/kit/material/zq_scrollbar.h"

namespace tavrix::material {

namespace ev = engine::view;

ev::ViewPtr ZQScrollbar::build(ev::BuildContext&) const {
  return ev::ScrollView({.child = params.child,
                         .horizontal = params.horizontal,
                         .vertical = params.vertical,
                         .controller = params.controller,
                         .alwaysShowScrollbars = true});
}

}  // namespace tavrix::material
