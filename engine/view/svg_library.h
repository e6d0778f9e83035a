#pragma once

#include <librsvg/rsvg.h>

namespace engine::view {

// The SVG library's calls that the program makes, the library loaded on the
// first SVG picture: a start that draws none neither loads nor relocates it
// (some 37,000 relocations and 1.8 MiB of written pages).
struct SvgLibrary {
  decltype(&rsvg_handle_new_from_data) newFromData = nullptr;
  decltype(&rsvg_handle_get_intrinsic_size_in_pixels) intrinsicSizeInPixels = nullptr;
  decltype(&rsvg_handle_get_geometry_for_layer) geometryForLayer = nullptr;
  decltype(&rsvg_handle_render_document) renderDocument = nullptr;
};

// The library's calls, or null where it cannot be loaded (its absence is
// logged once): SVG pictures are then not shown.
const SvgLibrary* svgLibrary();

}  // namespace engine::view
