/*
 * Loads the SVG library on the first call and keeps the outcome, a null one included, for every
 * later call.
 */
#include "engine/view/svg_library.h"

#include "engine/loading/library_calls.h"

namespace engine::view {

const SvgLibrary* svgLibrary() {
  // The library of the librsvg-2.0 interface, by its ABI's file name.
  static const SvgLibrary* const loaded = loading::loadCalls<SvgLibrary>(
      "librsvg-2.so.2", "SVG pictures are not shown", [](loading::CallBinder& bind, SvgLibrary& calls) {
        // The name is a plain string, so each must be paired by hand with the member of that
        // function's type.
        bind("rsvg_handle_new_from_data", calls.newFromData);
        bind("rsvg_handle_get_intrinsic_size_in_pixels", calls.intrinsicSizeInPixels);
        bind("rsvg_handle_get_geometry_for_layer", calls.geometryForLayer);
        bind("rsvg_handle_render_document", calls.renderDocument);
      });
  return loaded;
}

}  // namespace engine::view
